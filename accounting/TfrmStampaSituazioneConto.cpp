/*
 * Lets the user choose one account and starts the print of its movements, over a period that
 * belongs to the accounting prints' form. The click first refuses a missing account, then has
 * CompilaSituazioneConto prepare the data for this computer's name, and last sets the print code
 * and calls form_DB. casellaConto is a free function, so other forms can build the same account
 * box.
 */
#include "accounting/TfrmStampaSituazioneConto.h"

#include "accounting/SituazioneConto.h"
#include "accounting/TfrmStampaContabilita.h"
#include "core/DataModule.h"
#include "platform/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QToolButton>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmStampaSituazioneConto* frmStampaSituazioneConto = nullptr;

bv::DBLookupComboBox* casellaConto(QWidget* padre, const char* nome)
{
    // One dataset of form_DB feeds each box built here. The first box opens it, later ones find it
    // open and don't read the chart again.
    bv::Dataset* conti = form_DB->TableContabilitaCercaConti;
    if (!conti->isActive()) conti->open();
    auto* c = new bv::DBLookupComboBox(padre);
    c->setObjectName(QString::fromLatin1(nome));
    c->setListSource(conti, u"Id"_s, u"Conto"_s);
    c->setMinimumWidth(320);
    return c;
}

TfrmStampaSituazioneConto::TfrmStampaSituazioneConto(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmStampaSituazioneConto"_s);
    setWindowTitle(u"Cerca Conto"_s);
    setHelpContext(2815);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);
    auto* form = new QFormLayout;
    body()->addLayout(form);
    DBLookupComboBox2 = casellaConto(this, "DBLookupComboBox2");
    form->addRow(u"Conto"_s, DBLookupComboBox2);
    btnStampaSituazioneConto = new QPushButton(u"Situazione Conto"_s, this);
    btnStampaSituazioneConto->setObjectName(u"btnStampaSituazioneConto"_s);
    form->addRow(btnStampaSituazioneConto);
    connect(btnStampaSituazioneConto, &QPushButton::clicked, this, &TfrmStampaSituazioneConto::btnStampaSituazioneContoClick);
}

void TfrmStampaSituazioneConto::btnStampaSituazioneContoClick()
{
    // With nothing chosen the key converts to 0, so an empty box and a key of 0 both stop at the
    // warning.
    const qint64 conto = DBLookupComboBox2->keyValue().toLongLong();
    if (conto <= 0) {
        bv::dialogs().message(u"Attenzione manca il conto da esaminare"_s, u"Messaggio di avviso"_s, bv::MsgIcon::Warning,
                              bv::mbOK);
        return;
    }
    // The period is the accounting prints' as it stands now.
    TfrmStampaContabilita& stampe = istanza(frmStampaContabilita);
    // Button2Click takes no arguments: the account and the period reach the print through what is
    // compiled here, so this has to come before it.
    CompilaSituazioneConto(form_DB->Connessione, conto,
                           PeriodoStampa::daTesti(stampe.maskDa->text(), stampe.maskA->text()), NomeComputerLocale);
    CodiceStampa = 29;
    form_DB->Button2Click();
}
