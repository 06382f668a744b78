/*
 * Sets up the editors and lists for supplier transport documents and for returns to suppliers,
 * almost wholly as data. Two functions describe the editors: datasets, fields, required values,
 * row columns and messages. The constructors hand these descriptions to TfrmDocumentoCliente, and
 * similar ones to TfrmGrigliaDocumenti, which supply the behaviour. Editor and list of a kind work
 * on the same header and row datasets of form_DB, so form_DB must exist before one of these forms
 * is built. Each list reaches its editor through a function given to setDettaglio.
 */
#include "TfrmDocumentiFornitori.h"

#include "TfrmModificaRigheFornitori.h"
#include "core/DataModule.h"
#include "core/forms/BaseForm.h"
#include "documents/TipiDocumento.h"

using namespace Qt::StringLiterals;

// The two editor pointers are passed to istanza by the list constructors below, so they may still
// be null when a list is built.
TfrmDDTFornitori* frmDDTFornitori = nullptr;
TfrmResiDettaglio* frmResiDettaglio = nullptr;
TfrmGrigliaDDTFornitori* frmGrigliaDDTFornitori = nullptr;
TfrmGrigliaResi* frmGrigliaResi = nullptr;

namespace {

// Runs while the form's base class is being constructed, so it must not depend on the form itself.
SchedaDocumentoCliente schedaDDTFornitori()
{
    using C = CampoTestata;
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new entry has to go in its declared place. The names in controlli repeat control names from
    // campi: rename both together. In colonne the field Um is the one shown under the heading
    // Quantità.
    return {
        .tipo = ddtFornitore(),
        .oggetto = "frmDDTFornitori",
        .titolo = "Documento di Trasporto Fornitore",
        .testata = form_DB->TableDdtTestataFornitori,
        .righe = form_DB->TableDdtRigheFornitori,
        .campi = {{"DBEdit9", "Progressivo", "Progressivo", 100},
                  {"DBEdit10", "DataRegistrazione", "Data Registrazione", 110},
                  {"DBEdit1", "Numero", "N° ", 140},
                  {"DBEdit2", "Data", "Data", 110},
                  {"DBEdit3", "Ora", "Ora", 80},
                  {"DBLookupComboBox1", "Fornitore_ID", "Fornitore:", 0, C::Fornitore},
                  {"DBEdit4", "Note", "Note", 0},
                  {"DBCheckBox1", "Fatturato", "Fatturato", 0, C::Casella, true},
                  {"DBCheckBox2", "Reso", "Reso", 0, C::Casella, true},
                  {"DBCheckBox3", "ImportatoXml", "documento importato da fatturazione elettronica xml", 0, C::Casella,
                   true}},
        .controlli = {{"DBEdit1", "Attenzione manca il numero del D.D.T."},
                      {"DBEdit2", "Attenzione manca la data del D.D.T."},
                      {"DBEdit10", "Attenzione manca la data di registrazione del D.D.T."},
                      {"DBEdit9", "Attenzione manca il numero progressivo del DDT"},
                      {"DBLookupComboBox1", "Attenzione manca il Fornitore della merce"}},
        .layout = "frmDDTFornitori_dbgrid1",
        .colonne = {{u"Um"_s, u"Quantità"_s, 70},
                    {u"Codice"_s, u"Codice"_s, 120},
                    {u"Descrizione"_s, u"Descrizione"_s, 380},
                    {u"Note"_s, u"Note"_s, 220}},
        .storicoAlSalvataggio = true,
        .editor = []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaDDTRigheFornitori); },
        .articoliDelFornitore = SchedaDocumentoCliente::ArticoliFornitore::InUso,
        .barreMancante = "Attenzione il codice a barre non risulta in archivio!!! Vuoi inserire un nuovo articolo adesso ?",
        .codiceMancante = "Attenzione il codice articolo non risulta in archivio!!! Vuoi inserire un nuovo articolo adesso ?",
        .nuovoArticolo = true,
    };
}

// Differs from the transport document in more than its texts: it adds the carrier fields, the
// totals and a print button, and sets neither storicoAlSalvataggio nor nuovoArticolo. Its messages
// for an unknown code therefore only report it and do not ask whether to create an article.
SchedaDocumentoCliente schedaResi()
{
    using C = CampoTestata;
    // Go by the column and not by the label or control name: the box labelled Vettore stores
    // Personale_ID, while Vettore_ID is labelled Tipo trasporto. Likewise the control TotFattura
    // shows the column TotReso.
    return {
        .tipo = resoFornitore(),
        .oggetto = "frmResiDettaglio",
        .titolo = "Resi",
        .testata = form_DB->TableResiTestata,
        .righe = form_DB->TableResiRighe,
        .campi = {{"DBEdit1", "Numero", "N° ", 100},
                  {"DBEdit2", "Data", "Data", 110},
                  {"DBEdit3", "Ora", "Ora", 80},
                  {"DBLookupComboBox1", "Fornitore_ID", "Fornitore", 0, C::Fornitore},
                  {"DBLookupComboBox2", "Vettore_ID", "Tipo trasporto", 0, C::Vettore},
                  {"DBLookupComboBox4", "Personale_ID", "Vettore", 0, C::Personale},
                  {"DBEdit5", "Causale", "Causale", 0},
                  {"DBEdit4", "Note", "Note", 0},
                  {"DBCheckBox1", "Fatturato", "Fatturato", 0, C::Casella, true},
                  {"TotImp", "TotImponibile", "Totale Imponibile", 120, C::Testo, true},
                  {"TotImposta", "TotImposta", "Totale Imposta", 120, C::Testo, true},
                  {"TotFattura", "TotReso", "Totale Reso", 120, C::Testo, true},
                  {"DBEdit16", "Quantita", "Quantità", 120, C::Testo, true}},
        .controlli = {{"DBEdit1", "Attenzione manca il numero del reso"},
                      {"DBEdit2", "Attenzione manca la data del reso"},
                      {"DBLookupComboBox1", "Attenzione manca il Fornitore del reso"}},
        .layout = "frmResiDettaglio",
        .colonne = {{u"Um"_s, u"Quantità"_s, 70},
                    {u"Codice"_s, u"Codice"_s, 120},
                    {u"Descrizione"_s, u"Descrizione"_s, 340},
                    {u"ValoreTotale"_s, u"Valore Totale"_s, 100},
                    {u"Note"_s, u"Note"_s, 200}},
        .nuovoCliente = "SpeedButton5",
        .stampe = {{"SpeedButton3", "Stampa", 92}},
        .editor = []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaResiRighe); },
        .articoliDelFornitore = SchedaDocumentoCliente::ArticoliFornitore::InUso,
        .barreMancante = "Attenzione il codice a barre non risulta in archivio!!!",
        .codiceMancante = "Attenzione il codice non risulta in archivio!!!",
    };
}

}  // namespace

// The description is built anew for each form, so it picks up the dataset pointers form_DB holds
// at that moment.
TfrmDDTFornitori::TfrmDDTFornitori(QWidget* parent) : TfrmDocumentoCliente(schedaDDTFornitori(), parent) {}

TfrmResiDettaglio::TfrmResiDettaglio(QWidget* parent) : TfrmDocumentoCliente(schedaResi(), parent) {}

// List and editor share the header dataset, and with it the current record: moving in one moves
// the other.
TfrmGrigliaDDTFornitori::TfrmGrigliaDDTFornitori(QWidget* parent)
    : TfrmGrigliaDocumenti(
          {.tipo = ddtFornitore(), .oggetto = "frmGrigliaDDTFornitori", .titolo = "Documenti di trasporto Fornitori",
           .help = 2200, .testata = form_DB->TableDdtTestataFornitori, .righe = form_DB->TableDdtRigheFornitori,
           .colonne = {{u"Numero"_s, u"Numero"_s, 120}, {u"Data"_s, u"Data"_s, 110}, {u"Fornitore"_s, u"Fornitore"_s, 460}},
           .avanti = "Avanti", .domanda = "Sei sicuro di voler eliminare il DDT??", .ordineStorico = "Data,Numero",
           .fornitore = true, .colonnaNumeroFiltro = "Numero"},
          parent)
{
    // Passed as a function, so istanza runs only when the base class asks for the editor. The
    // pointer is a global, which is why the lambda captures nothing and sees its value at the time
    // of the call.
    setDettaglio([] { return &istanza(frmDDTFornitori); });
}

// Set up like the transport document list, but with the date as first column and without
// colonnaNumeroFiltro, which keeps its default.
TfrmGrigliaResi::TfrmGrigliaResi(QWidget* parent)
    : TfrmGrigliaDocumenti(
          {.tipo = resoFornitore(), .oggetto = "frmGrigliaResi", .titolo = "Resi", .help = 24000,
           .testata = form_DB->TableResiTestata, .righe = form_DB->TableResiRighe,
           .colonne = {{u"Data"_s, u"Data"_s, 110}, {u"Numero"_s, u"Numero"_s, 100}, {u"Fornitore"_s, u"Fornitore"_s, 460}},
           .avanti = "Avanti", .domanda = "Sei sicuro di voler eliminare il Reso??", .ordineStorico = "Data,Numero",
           .fornitore = true},
          parent)
{
    // The function returns an address, so the editor must outlive the use the list makes of it.
    setDettaglio([] { return &istanza(frmResiDettaglio); });
}
