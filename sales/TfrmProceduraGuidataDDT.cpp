/*
 * Asks for the first and last date of the transport documents to bill and hands them over only
 * when both can be read and fall in the same year. "Continua" checks in order that each field is
 * filled, that both dates parse and that the years agree; the first check to fail shows its
 * message and leaves the form open. Accepted dates go into dataDa and dataA, while
 * DateDdtConfermate tells the wizard which button closed the form.
 */
#include "TfrmProceduraGuidataDDT.h"

#include "core/DateText.h"
#include "core/forms/FormLayout.h"
#include "platform/DbError.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmProceduraGuidataDDT* frmProceduraGuidataDDT = nullptr;
bool DateDdtConfermate = false;

namespace {

QLineEdit* campoData(QWidget* parent, const QString& nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    // The mask requires the digits of day and month and leaves those of the year optional; "_"
    // marks an empty place, which text() leaves out.
    e->setInputMask(u"99/99/0000;_"_s);
    e->setMaximumWidth(110);
    return e;
}

// What was typed, the mask's separators and blanks left out.
QString digitato(const QLineEdit* e)
{
    // An untouched field reads "//", not an empty text, because text() keeps the mask's
    // separators; without them nothing is left, while "01/03/2026" becomes "01032026".
    QString t = e->text();
    t.remove(u'/');
    return t.trimmed();
}

void avviso(const QString& testo)
{
    bv::dialogs().message(testo, u"Messaggio di avviso!!"_s, bv::MsgIcon::Warning, bv::mbOK);
}

}  // namespace

TfrmProceduraGuidataDDT::TfrmProceduraGuidataDDT(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmProceduraGuidataDDT"_s);
    setWindowTitle(u"Scegli le date dei DDT"_s);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this,
            &TfrmProceduraGuidataDDT::spdIndietroClick);
    auto* griglia = new QGridLayout;
    auto posto = bv::layout::Campi::dimensionati(griglia, 1);
    maskDa = campoData(this, u"maskDa"_s);
    maskA = campoData(this, u"maskA"_s);
    posto.aggiungi(u"Dalla data"_s, maskDa);
    posto.aggiungi(u"Alla data"_s, maskA);
    body()->addLayout(griglia);
    btnUtilityProceduraGuidataDDT = new QPushButton(u"Continua"_s, this);
    btnUtilityProceduraGuidataDDT->setObjectName(u"btnUtilityProceduraGuidataDDT"_s);
    body()->addWidget(btnUtilityProceduraGuidataDDT, 0, Qt::AlignRight);
    body()->addStretch();
    resize(340, 150);
    connect(btnUtilityProceduraGuidataDDT, &QPushButton::clicked, this,
            &TfrmProceduraGuidataDDT::btnUtilityProceduraGuidataDDTClick);
}

void TfrmProceduraGuidataDDT::btnUtilityProceduraGuidataDDTClick()
{
    if (digitato(maskDa).isEmpty()) {
        avviso(u"Attenzione E' necessario definire la data di inizio..."_s);
        return;
    }
    if (digitato(maskA).isEmpty()) {
        avviso(u"Attenzione E' necessario definire la data di fine..."_s);
        return;
    }
    bool anniDiversi = false;
    QDate da, a;
    // The dates are parsed into locals, so an entry that throws leaves dataDa, dataA and the flag
    // as the last use left them.
    try {
        CondizioneIntervalloDate(maskDa->text(), maskA->text(), anniDiversi, false);
        da = bv::dateFromShortText(maskDa->text());
        a = bv::dateFromShortText(maskA->text());
    } catch (const bv::Error&) {
        bv::messaggioErrore(u"Attenzione le date devono essere nella forma gg/mm/aaaa"_s);
        return;
    }
    if (anniDiversi) {
        avviso(u"Attenzione E' necessario che la data di inizio e la data di fine abbiano lo stesso anno..."_s);
        return;
    }
    dataDa = da;
    dataA = a;
    DateDdtConfermate = true;
    chiudi();
}

void TfrmProceduraGuidataDDT::spdIndietroClick()
{
    DateDdtConfermate = false;
    chiudi();
}
