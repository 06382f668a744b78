/*
 * Shows a column of buttons for the material prints, built from one table of names, captions and
 * slots. Three slots pass a print number to richiediStampa; the fourth opens the history form on
 * the current year instead.
 */
#include "TfrmStampaMateriali.h"

#include "FormStoria.h"
#include "reports/PrintTab.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmStampaMateriali* frmStampaMateriali = nullptr;

TfrmStampaMateriali::TfrmStampaMateriali(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmStampaMateriali"_s);
    setWindowTitle(u"Stampa Materiali"_s);
    setHelpContext(22500);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);
    // Each row ties an object name and a caption to its slot, and the rows appear from top to
    // bottom in this order. A new button needs one more row here and a slot in the class.
    const struct {
        const char* nome;
        QString testo;
        void (TfrmStampaMateriali::*click)();
    } bottoni[] = {{"BitBtn8", u"Materiali"_s, &TfrmStampaMateriali::BitBtn8Click},
                   {"btnStampaMaterialiSottoscorta", u"Materiali sottoscorta"_s,
                    &TfrmStampaMateriali::btnStampaMaterialiSottoscortaClick},
                   {"BitBtn1", u"Materiali x Articoli"_s, &TfrmStampaMateriali::BitBtn1Click},
                   {"btnStampaStoriaMateriali", u"Storia Materiali"_s, &TfrmStampaMateriali::btnStampaStoriaMaterialiClick}};
    for (const auto& b : bottoni) {
        auto* pb = new QPushButton(b.testo, this);
        pb->setObjectName(QLatin1String(b.nome));
        pb->setAutoDefault(false);
        // Qt copies the slot pointer into the connection, so the table may go out of scope when
        // the constructor ends.
        connect(pb, &QPushButton::clicked, this, b.click);
        body()->addWidget(pb);
    }
    body()->addStretch(1);
    resize(300, 240);
}

// This slot and the next two differ only in the number passed. Caption and slot meet only in the
// constructor's table, so swapping two slots there would print something else than the button
// says.
void TfrmStampaMateriali::BitBtn8Click()
{
    richiediStampa(95);
}

void TfrmStampaMateriali::btnStampaMaterialiSottoscortaClick()
{
    richiediStampa(96);
}

void TfrmStampaMateriali::BitBtn1Click()
{
    richiediStampa(97);
}

void TfrmStampaMateriali::btnStampaStoriaMaterialiClick()
{
    // The two date fields belong to the history form and are dereferenced here, so they must exist
    // as soon as istanza returns it.
    TfrmStoriaMateriali& storia = istanza(frmStoriaMateriali);
    apriSuAnnoCorrente(storia, *storia.maskDa, *storia.maskA);
}
