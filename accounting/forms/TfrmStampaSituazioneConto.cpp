/*
 * Prints the movements of one account. The box and the picker button both end in the box's key,
 * and the print button reads nothing else to know the account. It compiles the account's data for
 * this computer first, then sets the shared report kind and triggers the data module's print. The
 * period is not asked here: it is read at the click from the two date boxes of the accounting
 * prints form.
 */
#include "accounting/forms/TfrmStampaSituazioneConto.h"

#include "accounting/SituazioneConto.h"
#include "accounting/forms/TfrmGrigliaContabilita.h"
#include "accounting/forms/TfrmStampaContabilita.h"
#include "core/DataModule.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmStampaSituazioneConto* frmStampaSituazioneConto = nullptr;

TfrmStampaSituazioneConto::TfrmStampaSituazioneConto(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmStampaSituazioneConto"_s);
    setWindowTitle(u"Cerca Conto"_s);
    setHelpContext(2815);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);
    bv::Dataset* conti = form_DB->TableContabilitaCercaConti;
    // The dataset belongs to the data module, so another form may have opened it already.
    if (!conti->isActive()) conti->open();
    DBLookupComboBox2 = new bv::DBLookupComboBox(this);
    DBLookupComboBox2->setObjectName(u"DBLookupComboBox2"_s);
    DBLookupComboBox2->setListSource(conti, u"Id"_s, u"Conto"_s);
    DBLookupComboBox2->setMinimumWidth(320);
    SpeedButton14 = pulsanteScelta(this);
    connect(SpeedButton14, &QToolButton::clicked, this, &TfrmStampaSituazioneConto::SpeedButton14Click);
    auto* g = new QGridLayout;
    body()->addLayout(g);
    auto posto = bv::layout::Campi::dimensionati(g, 1);
    posto.aggiungi(u"Conto"_s, DBLookupComboBox2, {SpeedButton14});
    btnStampaSituazioneConto = new QPushButton(u"Situazione Conto"_s, this);
    btnStampaSituazioneConto->setObjectName(u"btnStampaSituazioneConto"_s);
    posto.controllo(btnStampaSituazioneConto);
    connect(btnStampaSituazioneConto, &QPushButton::clicked, this, &TfrmStampaSituazioneConto::btnStampaSituazioneContoClick);
}

void TfrmStampaSituazioneConto::SpeedButton14Click()
{
    // Going back from the list, or choosing on an empty one, leaves the box as it was.
    const QVariant conto = scegliConto();
    // A null choice converts to 0 and fails this test, so just a positive id reaches the box.
    if (conto.toLongLong() > 0) DBLookupComboBox2->setKeyValue(conto);
}

void TfrmStampaSituazioneConto::btnStampaSituazioneContoClick()
{
    // A key that is null or not a number becomes 0, so one test covers a missing account as well
    // as zero and negative ids.
    const qint64 conto = DBLookupComboBox2->keyValue().toLongLong();
    if (conto <= 0) {
        bv::dialogs().message(u"Attenzione manca il conto da esaminare"_s, u"Messaggio di avviso"_s, bv::MsgIcon::Warning,
                              bv::mbOK);
        return;
    }
    // The period is the accounting prints' as it stands now.
    TfrmStampaContabilita& stampe = istanza(frmStampaContabilita);
    // The data has to be compiled before the print request below.
    CompilaSituazioneConto(form_DB->Connessione, conto,
                           PeriodoStampa::daTesti(stampe.maskDa->text(), stampe.maskA->text()), NomeComputerLocale);
    // The print call takes no argument, so the report wanted is passed through this shared
    // variable, which must be set first.
    CodiceStampa = 29;
    form_DB->Button2Click();
}
