/*
 * Asks for date, mode, bank and details of a cumulative payment and registers it for the
 * instalments this computer has in payment. BitBtn2Click checks the date, asks for confirmation
 * and for consent where exported documents would change, then registers. The outcome goes back to
 * frmPagaFatture, which refreshes its grids and totals before this form closes.
 */
#include "TfrmPagaFattureModPagamento.h"

#include "TfrmPagaFatture.h"
#include "core/DataModule.h"
#include "core/forms/FormLayout.h"
#include "documents/FileEsportato.h"
#include "documents/PagamentoCumulativo.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmPagaFattureModPagamento* frmPagaFattureModPagamento = nullptr;

TfrmPagaFattureModPagamento::TfrmPagaFattureModPagamento(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmPagaFattureModPagamento"_s);
    setWindowTitle(u"Paga fatture"_s);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    connect(addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, this, &BaseForm::spdIndietroClick);
    auto* griglia = new QGridLayout;
    auto posto = bv::layout::Campi::dimensionati(griglia, 1);
    maskData = new QLineEdit(this);
    maskData->setObjectName(u"maskData"_s);
    // The mask accepts digits in fixed places and shows "_" for blanks; BitBtn2Click relies on its
    // two slashes when it tests for an empty date.
    maskData->setInputMask(u"99/99/9999;_"_s);
    maskData->setMaximumWidth(110);
    Button1 = new QPushButton(u"Oggi"_s, this);
    Button1->setObjectName(u"Button1"_s);
    posto.aggiungi(u"Data Pagamento effettuato"_s, maskData, {Button1});
    DBLookupComboBox1 = new bv::DBLookupComboBox(this);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    // The two combos have a list but no bound field: the chosen keys stay in the controls until
    // BitBtn2Click reads them with keyValue().
    DBLookupComboBox1->setListSource(form_DB->TableModPaga, u"Id"_s, u"Descrizione"_s);
    DBLookupComboBox4 = new bv::DBLookupComboBox(this);
    DBLookupComboBox4->setObjectName(u"DBLookupComboBox4"_s);
    DBLookupComboBox4->setListSource(form_DB->Table5, u"ID"_s, u"Banca"_s);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(u"Edit2"_s);
    Edit2->setMaxLength(150);
    posto.aggiungi(u"Modalità di pagamento"_s, DBLookupComboBox1);
    posto.aggiungi(u"Banca"_s, DBLookupComboBox4);
    posto.aggiungi(u"Dettagli pagamento"_s, Edit2);
    // The fields stay at the top, the button at the bottom.
    griglia->setRowStretch(griglia->rowCount(), 1);
    body()->addLayout(griglia, 1);
    auto* paga = new QPushButton(u"Paga fatture"_s, this);
    paga->setObjectName(u"BitBtn2"_s);
    body()->addWidget(paga, 0, Qt::AlignRight);
    resize(520, 230);
    connect(Button1, &QPushButton::clicked, this, &TfrmPagaFattureModPagamento::Button1Click);
    connect(paga, &QPushButton::clicked, this, &TfrmPagaFattureModPagamento::BitBtn2Click);
}

void TfrmPagaFattureModPagamento::Button1Click()
{
    maskData->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
}

void TfrmPagaFattureModPagamento::BitBtn2Click()
{
    // An untouched mask leaves "//", two characters, which counts as no date.
    const QString testo = maskData->text().remove(u'_').trimmed();
    if (testo.size() <= 2) {  // the mask's separators alone
        bv::dialogs().message(u"Attenzione E' necessario definire la data pagamento..."_s, u"Messaggio di avviso!!"_s,
                              bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    // The mask checks digits, not the calendar: 31/02/2024 fits it but gives an invalid QDate and
    // is refused here. The form stays open for a correction.
    const QDate data = QDate::fromString(testo, u"dd/MM/yyyy"_s);
    if (!data.isValid()) {
        bv::dialogs().message(u"'%1' non è una data valida"_s.arg(testo), u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
        return;
    }
    // Answering no closes the form with nothing registered, and the instalments stay in payment.
    if (bv::dialogs().message(u"Sei sicuro di voler pagare le scadenze ?"_s, u"Messaggio di avviso"_s, bv::MsgIcon::Question,
                              bv::mbYes | bv::mbNo) != bv::mbYes) {
        chiudi();
        return;
    }
    bv::Connection& c = form_DB->Connessione;
    const Pagamento pagamento{data, DBLookupComboBox1->keyValue(), DBLookupComboBox4->keyValue(), Edit2->text()};
    EsitoPagamentoCumulativo esito;
    try {
        // Another mode or bank on an instalment an exported file lists is a change of that file, asked
        // as the due-date detail asks; "No" leaves each instalment its own, as stored, and pays nothing yet.
        const Consensi consensi = ConsentiModificaDocumenti(c, DocumentiCambiatiDalPagamento(c, NomeComputerLocale, pagamento));
        // Refusal clears mode and bank but keeps the form open with date and details, so pressing
        // the button again sends a payment without those two keys.
        if (!consensi) {
            DBLookupComboBox1->clearKey();
            DBLookupComboBox4->clearKey();
            return;
        }
        // Consent and registration share one try block. A database error in either is shown and
        // leaves the form open with the entered values.
        esito = RegistraPagamentoCumulativo(c, NomeComputerLocale, pagamento);
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    // The instalment search list may be open behind this form. It is read again before the outcome
    // is examined, so it is current in both cases.
    bv::Dataset* elenco = form_DB->TableCercaFattureScadenze;
    if (elenco->isActive()) elenco->requery();
    // A non-empty list means nothing was paid, not a partial payment. The changed instalments are
    // named to the user, joined one per line.
    if (!esito.cambiate.isEmpty()) {
        bv::dialogs().message(u"Attenzione nessun pagamento è stato registrato: un'altra postazione ha cambiato le scadenze"
                              " dopo che erano state messe in pagamento:\n- "_s +
                                  esito.cambiate.join(u";\n- "_s) +
                                  u".\nLe rate cambiate sono state tolte dalle scadenze in pagamento: controllarle e"
                                  " ripetere il pagamento."_s,
                              u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        // The pointer is tested because the payment form may not have been created.
        // scadenzeCambiate recomputes the totals from the remaining rows, whereas
        // pagamentoRegistrato, used after success, sets the amount in payment to zero.
        if (frmPagaFatture) frmPagaFatture->scadenzeCambiate();
        chiudi();
        return;
    }
    bv::dialogs().message(u"pagamenti registrati con successo!"_s, u"Messaggio di avviso"_s, bv::MsgIcon::Information, bv::mbOK);
    if (frmPagaFatture) frmPagaFatture->pagamentoRegistrato();
    chiudi();
}
