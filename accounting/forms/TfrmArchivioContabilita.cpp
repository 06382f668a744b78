/*
 * A small menu form with three buttons, each opening one list of the chart of accounts as a modal
 * window. The constructor builds the buttons through one local helper, and the click slots all go
 * through apriPulito, which empties the list's search boxes and query filter before and after the
 * window is shown. The accounts list has a second life as a picker, so its slot also resets the
 * picker globals first.
 */
#include "TfrmArchivioContabilita.h"

#include "TfrmGrigliaContabilita.h"
#include "core/DataModule.h"
#include "platform/Dataset.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmArchivioContabilita* frmArchivioContabilita = nullptr;

namespace {

// A list opened from the menu starts and ends with its searches and its query's filter empty.
void apriPulito(ListForm& lista)
{
    lista.svuotaRicerca();
    lista.query()->setFilter({});
    lista.showModal();
    // showModal has returned by now. The query belongs to the shared data module, so a filter left
    // on it would hide rows from whatever reads that dataset next.
    lista.svuotaRicerca();
    lista.query()->setFilter({});
}

}  // namespace

TfrmArchivioContabilita::TfrmArchivioContabilita(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmArchivioContabilita"_s);
    setWindowTitle(u"Contabilità"_s);
    setHelpContext(21800);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);
    const auto pulsante = [this](const char* nome, const QString& testo, void (TfrmArchivioContabilita::*click)()) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        b->setMinimumSize(220, 40);
        body()->addWidget(b);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    btnContabilitaClassi = pulsante("btnContabilitaClassi", u"Classi"_s, &TfrmArchivioContabilita::btnContabilitaClassiClick);
    btnContabilitaRaggruppamenti = pulsante("btnContabilitaRaggruppamenti", u"Raggruppamenti"_s,
                                            &TfrmArchivioContabilita::btnContabilitaRaggruppamentiClick);
    btnContabilitaConti = pulsante("btnContabilitaConti", u"Conti"_s, &TfrmArchivioContabilita::btnContabilitaContiClick);
    body()->addStretch();
}

void TfrmArchivioContabilita::btnContabilitaClassiClick() { apriPulito(istanza(frmGrigliaContabilitaClassi)); }

void TfrmArchivioContabilita::btnContabilitaRaggruppamentiClick()
{
    apriPulito(istanza(frmGrigliaContabilitaRaggruppamenti));
}

void TfrmArchivioContabilita::btnContabilitaContiClick()
{
    // The same accounts form is also opened by scegliConto with this flag at 1. With 0, the
    // forward button opens the account's detail instead of returning a choice, and insert and
    // delete stay enabled.
    ModalitaSceltaConto = 0;
    ContoScelto = 0;
    apriPulito(istanza(frmGrigliaContabilitaConti));
}
