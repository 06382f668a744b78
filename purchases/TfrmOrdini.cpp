/*
 * Sets up the shared document form and the shared document list for supplier orders, and adds the
 * commands that belong to orders alone. Most behaviour comes from the descriptor built by
 * schedaOrdini(), which the base constructor receives; the order form itself adds an e-mail button
 * and three entries to the rows grid's popup menu. The import, clearing and e-mail commands save
 * the header first, because they work on the stored order through idDocumento(), and the two that
 * change rows finish with righeCambiate(). The list form is built from a similar descriptor and
 * uses the one frmOrdini as its detail.
 */
#include "TfrmOrdini.h"

#include "OrdiniFornitori.h"
#include "TfrmModificaOrdiniRighe.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/forms/BaseForm.h"
#include "documents/TipiDocumento.h"
#include "documents/Totali.h"
#include "exchange/TfrmEmail.h"
#include "platform/Connection.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QAction>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmOrdini* frmOrdini = nullptr;
TfrmGrigliaOrdini* frmGrigliaOrdini = nullptr;

namespace {

// The descriptor copies dataset pointers out of form_DB, so form_DB must exist before the form is
// constructed. That is why this is a function called by the constructor and not a constant at
// namespace level.
SchedaDocumentoCliente schedaOrdini()
{
    using C = CampoTestata;
    // Designated initialisers must follow the order in which the structure declares its members,
    // so a new entry can't go just anywhere. The editor is a lambda, so the row form is asked for
    // when it is needed and not while the order form is being built.
    return {
        .tipo = ordineFornitore(),
        .oggetto = "frmOrdini",
        .titolo = "Ordini",
        .testata = form_DB->TableOrdiniTestata,
        .righe = form_DB->TableOrdiniRighe,
        .campi = {{"DBEdit2", "Numero", "Numero", 100},
                  {"DBEdit1", "Data", "Data", 110},
                  {"DBLookupComboBox1", "Fornitore_ID", "Fornitore", 0, C::Fornitore},
                  {"DBEdit10", "Note", "Note", 0},
                  {"DBCheckBox1", "Fatturato", "Fatturato", 0, C::Casella, true},
                  {"DBEdit5", "TotImponibile", "Totale Imponibile", 120, C::Testo, true},
                  {"DBEdit4", "TotImposta", "Totale Imposta", 120, C::Testo, true},
                  {"DBEdit3", "TotaleOrdine", "Totale Ordine", 120, C::Testo, true}},
        .controlli = {{"DBEdit2", "Attenzione: Prima di inserire le righe è necessario salvare il numero di Ordine!!!"},
                      {"DBEdit1", "Attenzione: Prima di inserire le righe è necessario salvare la data di Ordine!!!"},
                      {"DBLookupComboBox1", "Attenzione: Prima di inserire le righe è necessario salvare il Fornitore!!!"}},
        .titoloControlli = "Messaggio di Avviso!!",
        .griglia = "DBGrid2",
        .layout = "frmOrdini_Griglia",
        .colonne = {{u"Codice"_s, u"Codice"_s, 100},
                    {u"Descrizione"_s, u"Descrizione"_s, 300},
                    {u"Um"_s, u"Quantità"_s, 70},
                    {u"ValoreUnitario"_s, u"Val. Unitario"_s, 90},
                    {u"Sconto"_s, u"Sconto"_s, 55},
                    {u"Sconto2"_s, u"Sconto 2"_s, 55},
                    {u"Sconto3"_s, u"Sconto 3"_s, 55},
                    {u"Sconto4"_s, u"Sconto 4"_s, 55},
                    {u"AliquotaIva"_s, u"Iva"_s, 50},
                    {u"TotaleImponibile"_s, u"Imponibile"_s, 90},
                    {u"ValoreTotale"_s, u"Prezzo Finale"_s, 90}},
        .campoBarre = "Edit2",
        .campoCodice = "Edit1",
        .speseTrasporto = true,
        .stampe = {{"SpeedButton2", "Stampa", 16}},
        .storicoAlSalvataggio = true,
        .editor = []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaOrdiniRighe); },
        .articoliDelFornitore = SchedaDocumentoCliente::ArticoliFornitore::ConAnnullati,
    };
}

}  // namespace

TfrmOrdini::TfrmOrdini(QWidget* parent) : TfrmDocumentoCliente(schedaOrdini(), parent)
{
    connect(addSpeedButton(u"spdEmail"_s, u"Invia Email"_s), &QToolButton::clicked, this, &TfrmOrdini::spdEmailClick);
    // A menu the grid already has is extended, which keeps its entries. A new one is made only
    // when there is none, with the grid as its parent so that Qt deletes it together with the
    // grid.
    QMenu* menu = grigliaRighe->popupMenu();
    if (!menu) {
        menu = new QMenu(grigliaRighe);
        grigliaRighe->setPopupMenu(menu);
    }
    // Adds one entry and gives it an object name, so that it can be found by name as well as by
    // its caption, and returns the action for the connect around the call.
    const auto voce = [&](const char* nome, const QString& testo) {
        QAction* a = menu->addAction(testo);
        a->setObjectName(QLatin1String(nome));
        return a;
    };
    connect(voce("PopupImportaTutti", u"Importa tutti gli articoli Sottoscorta"_s), &QAction::triggered, this,
            &TfrmOrdini::PopupImportaTuttiClick);
    connect(voce("PopupCancellaTutti", u"Cancella tutti i record"_s), &QAction::triggered, this,
            &TfrmOrdini::PopupCancellaTuttiClick);
    connect(voce("Ordinaperinserimento1", u"Ordina per inserimento"_s), &QAction::triggered, this,
            [this] { ordinaPerInserimento(scheda().righe, u"Id"_s); });
}

void TfrmOrdini::PopupImportaTuttiClick()
{
    // The imported rows are tied to the order's id, so an order whose header can't be saved gets
    // none.
    if (!salvaTestata()) return;
    EsitoSottoscorta esito;
    try {
        esito = ImportaSottoscorta(form_DB->Connessione, idDocumento());
    } catch (const bv::DbError& e) {
        // After a database error neither the refresh nor the summary runs, so a
        // default-constructed esito is never shown as a result.
        bv::messaggioErrore(e.message());
        return;
    }
    righeCambiate(esito.ultimaRiga);
    bv::dialogs().message(MessaggioSottoscorta(esito), u"Messaggio di Avviso"_s, bv::MsgIcon::Information, bv::mbOK);
}

void TfrmOrdini::PopupCancellaTuttiClick()
{
    // The empty test comes first: with no rows to clear, the header is not saved either.
    if (scheda().righe->isEmpty() || !salvaTestata()) return;
    try {
        EliminaRigheOrdine(form_DB->Connessione, idDocumento());
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
    // Reached after a failure too, unlike in the import, so the form is refreshed whether or not
    // the deletion went through.
    righeCambiate(0);
}

void TfrmOrdini::spdEmailClick()
{
    if (!salvaTestata()) return;
    // The option PrezzoOrdini is read at each click, so a change to it counts from the next
    // message on. An empty result is reported to the user as a missing supplier address, and the
    // mail form is not opened.
    const std::optional<EmailOrdine> m = EmailOrdineFornitore(
        form_DB->Connessione, idDocumento(), opzioneBool(opz::PrezzoOrdini, form_DB->Connessione), RagioneSocialeDitta);
    if (!m) {
        bv::dialogs().message(u"Attenzione manca l'email del fornitore !!"_s, u"Messaggio di avviso"_s, bv::MsgIcon::Warning,
                              bv::mbOK);
        return;
    }
    TfrmEmail& email = istanza(frmEmail);
    // The mail form is a shared instance and may still hold an earlier message. Recipients are
    // added to a list, so they must be cleared first, and old attachments must not go out with
    // this order; subject and text are simply overwritten.
    email.txtDestinatario->clear();
    email.txtDestinatario->addItem(m->destinatario);
    email.txtAllegati->clear();
    email.txtOggetto->setText(m->oggetto);
    email.txtTesto->setPlainText(m->testo);
    bv::dialogs().showModal(email);
}

TfrmGrigliaOrdini::TfrmGrigliaOrdini(QWidget* parent)
    : TfrmGrigliaDocumenti(
          {.tipo = ordineFornitore(), .oggetto = "frmGrigliaOrdini", .titolo = "Ordini", .help = 18700,
           .testata = form_DB->TableOrdiniTestata, .righe = form_DB->TableOrdiniRighe,
           .colonne = {{u"Numero"_s, u"Numero"_s, 80}, {u"Data"_s, u"Data"_s, 100}, {u"Fornitore"_s, u"Fornitore"_s, 420},
                       {u"TotaleOrdine"_s, u"Totale"_s, 110}},
           .avanti = "Avanti", .domanda = "Sei sicuro di voler eliminare l' ordine?", .ordineStorico = "Data,Numero",
           .fornitore = true},
          parent)
{
    // Passing a function delays istanza(frmOrdini) until the list wants its detail, so building
    // the list doesn't need the order form.
    setDettaglio([] { return &istanza(frmOrdini); });
}
