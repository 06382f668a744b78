/*
 * Edits a sales credit note. The constructor gives the shared sales editor its datasets and row
 * form, then builds the header, rows, transport, attachments and extra pages. Button3Click stores
 * the chosen invoice's number, date, ID and series on the note, and btnImportaClick needs that ID
 * before it can copy the invoice's rows. Leaving the header page goes through PageControl1Change,
 * which wants number, date and customer before the header is stored. RecordModificato, raised by
 * the handlers that change data, decides whether leaving a number field triggers the number check.
 */
#include "TfrmNotaCredito.h"

#include "EditorVendita.h"
#include "PaginaAllegati.h"
#include "RigheEditorVendita.h"
#include "TfrmModificaNotaCreditoRighe.h"
#include "TfrmTrovaFattura.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "documents/FileEsportato.h"
#include "documents/NotaCredito.h"
#include "documents/Testata.h"
#include "documents/TipiDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmNotaCredito* frmNotaCredito = nullptr;

// The row editor is handed over as a function, so istanza runs when that form is asked for and not
// while this one is being built.
TfrmNotaCredito::TfrmNotaCredito(QWidget* parent)
    : EditorDocumentoVendita(
          {.tipo = notaCreditoVendita(),
           .oggetto = "frmNotaCredito",
           .titolo = "Note di Credito",
           .testata = form_DB->TableNotaCredito,
           .righe = form_DB->TableNCRighe,
           .editorRighe = []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaNotaCreditoRighe); },
           .suggerimentoPrimaNota = "Visualizza in prima nota",
           .suggerimentoXml = "Fattura Elettronica"},
          parent)
{
    connect(addSpeedButton(u"SpeedButton8"_s, u"Stampa"_s), &QToolButton::clicked, this, &TfrmNotaCredito::SpeedButton8Click);
    connect(addSpeedButton(u"SpeedButton10"_s, u"Totali"_s), &QToolButton::clicked, this, &TfrmNotaCredito::SpeedButton10Click);
    setSpeedButtonVisible(u"SpeedButton10"_s, false);

    creaTestata();
    creaRighe();

    paginaAccompagnatoria({.pagina = "TabSheet3", .dettaglioPorto = "SpeedButton1", .nuovoAspetto = "SpeedButton3",
                           .dettaglioAspetto = "SpeedButton6", .colli = "DBEdit12", .dataTrasporto = "DBEdit13",
                           .campiPrima = false});

    // Allegati
    allegati = new PaginaAllegati(*this, aggiungiPagina(u"TabSheet4"_s, u"Allegati"_s), tipo(), testata());

    // Altro
    QGridLayout* gl = paginaCampi(u"TabSheet5"_s, u"Altro"_s);
    QWidget* pAltro = gl->parentWidget();
    const CampiDati campi(testata());
    bv::layout::Campi altro(gl, 1);
    altro.aggiungi(u"Causale"_s, campi.edit(pAltro, "Causale", "Causale", 0));
    altro.aggiungi(u"Note"_s, campi.edit(pAltro, "Note", "Note", 0));
    altro.controllo(campi.check(pAltro, "DBCheckBox5", "ScissionePagamenti", u"Scissione pagamenti"_s));
    altro.controllo(campi.check(pAltro, "DBCheckBox6", "RitAccontoAziende", u"Rit. Acconto"_s));

    // Connected once the pages above exist: QTabWidget also emits currentChanged when its first
    // tab is inserted, and the slot reads header controls that would still be null then.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmNotaCredito::PageControl1Change);
    // Has to follow creaTestata, which assigns DBLookupComboBox3; until then the pointer is null.
    collegaScelte(DBLookupComboBox3);
}

namespace {

// Makes a framed label bound to one field of t. The parent p owns it under Qt's parent rule, so
// callers keep the pointer without deleting it.
bv::DBText* testo(QWidget* p, bv::Dataset* t, const char* name, const char* field, int width)
{
    auto* l = new bv::DBText(p);
    l->setObjectName(QString::fromLatin1(name));
    l->setDataSource(t, QString::fromLatin1(field));
    l->setMinimumWidth(width);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

}  // namespace

// Testata: number, customer, the invoice it refers to and the payments on the left, the totals on the right.
void TfrmNotaCredito::creaTestata()
{
    const CampiDati campi(testata());
    Testata pTestata = paginaTestata();
    DBEdit2 = campi.edit(pTestata.pagina, "DBEdit2", "Data", 110);
    DBEdit1 = campi.edit(pTestata.pagina, "DBEdit1", "Num", 100);
    DBEdit7 = campi.edit(pTestata.pagina, "DBEdit7", "SerieFatturazione", 80);
    pTestata.sinistra.aggiungi(u"Data"_s, DBEdit2);
    pTestata.sinistra.aggiungi(u"Numero nota credito"_s, DBEdit1);
    pTestata.sinistra.aggiungi(u"Serie"_s, DBEdit7);
    righeClienteAgente(pTestata, "DBLookupComboBox3", "SpeedButton2", "SpeedButton4");
    // righeClienteAgente builds the combo and leaves it in m_cliente, so this copy must come after
    // that call. The save checks, Button3Click and PageControl1Change read the customer through
    // it.
    DBLookupComboBox3 = m_cliente;

    auto* riferimento = new QGroupBox(u"Fattura di Riferimento"_s, pTestata.pagina);
    auto* gr = new QGridLayout(riferimento);
    // These three labels show the reference that Button3Click writes. They are display fields, so
    // the invoice is changed by searching for it, not by typing a number.
    DBText7 = testo(riferimento, testata(), "DBText7", "NCFattNumRif", 70);
    DBText8 = testo(riferimento, testata(), "DBText8", "NCFatSerieRif", 50);
    DBText9 = testo(riferimento, testata(), "DBText9", "NCFattDataRif", 90);
    Button3 = bottone(riferimento, "Button3", u"Trova Fattura"_s, true, [this] { Button3Click(); });
    btnImporta = bottone(riferimento, "btnImporta", u"Importa Righe"_s, true, [this] { btnImportaClick(); });
    auto posto = bv::layout::Campi::aMano(gr);
    posto.in({0, 0}, u"Numero"_s, DBText7);
    posto.in({0, 2}, u"Serie"_s, DBText8);
    posto.in({0, 4}, u"Data"_s, DBText9);
    posto.in({0, 6}, Button3);
    posto.in({0, 7}, btnImporta);
    // The captions sit in columns 0, 2 and 4 with their values in 1, 3 and 5, and the buttons in 6
    // and 7. The empty column 8 takes the spare width and keeps the group packed to the left.
    gr->setColumnStretch(8, 1);
    pTestata.sinistra.riga(riferimento);
    pTestata.sinistra.riga(
        gruppoPagamenti(pTestata.pagina, false, u"Modifica e visualizza le date relative alla scadenza dei pagamenti"_s));
    pTestata.griglia->setRowStretch(pTestata.griglia->rowCount() - 1, 1);
    // Each entry passes the address of a member pointer, through which the new control is handed
    // back. Row 5 appears twice on purpose of layout: the stamp amount and its "Virtuale" box
    // share that line. A new entry needs a free row number or it lands beside an existing one.
    colonnaTotali(pTestata, {
        {.edit = &DBEdit4, .nome = "DBEdit4", .campo = "TotImponibile", .larghezza = 120, .riga = 0, .etichetta = "Totale Imponibile"},
        {.edit = &DBEdit5, .nome = "DBEdit5", .campo = "TotImposta", .larghezza = 120, .riga = 1, .etichetta = "Totale Imposta"},
        {.edit = &DBEdit6, .nome = "DBEdit6", .campo = "TotFattura", .larghezza = 120, .riga = 2, .etichetta = "Totale Nota Credito"},
        {.edit = &DBEdit11, .nome = "DBEdit11", .campo = "RitenutaAcconto", .larghezza = 100, .riga = 3, .etichetta = "Ritenuta d'acconto"},
        {.edit = &DBEdit9, .nome = "DBEdit9", .campo = "IdMarcaBollo", .larghezza = 160, .riga = 4, .etichetta = "ID marca da bollo"},
        {.edit = &DBEdit10, .nome = "DBEdit10", .campo = "ImportoMarcaBollo", .larghezza = 100, .riga = 5, .etichetta = "Importo Bollo"},
        {.check = &DBCheckBox4, .nome = "DBCheckBox4", .campo = "MarcaBolloVirtuale", .larghezza = 0, .riga = 5, .etichetta = "Virtuale"},
        {.edit = &DBEdit14, .nome = "DBEdit14", .campo = "DatiTrasmissione_NumeroInterno", .larghezza = 100, .riga = 6,
         .etichetta = "Tramissione Num. Interno"},
        {.edit = &DBEdit15, .nome = "DBEdit15", .campo = "DatiTrasmissione_ProgressivoInvio", .larghezza = 100, .riga = 7,
         .etichetta = "Progressivo Trasmissione"},
        {.check = &DBCheckBox2, .nome = "DBCheckBox2", .campo = "NonNumerare", .larghezza = 0, .riga = 8, .etichetta = "Non Numerare"},
        {.check = &DBCheckBox3, .nome = "DBCheckBox3", .campo = "EsportatoXml", .larghezza = 0, .riga = 9, .etichetta = "Esp. Xml"},
    });
}

// Righe: the invoice referred to, the code fields, the note's total, the commands and the rows.
void TfrmNotaCredito::creaRighe()
{
    const CampiDati campi(testata());
    QWidget* pRighe = aggiungiPagina(u"TabSheet2"_s, u"Righe"_s);
    auto* barra = new QGridLayout;
    auto posto = bv::layout::Campi::aMano(barra);
    posto.in({0, 0}, testo(pRighe, testata(), "DBText1", "NCFattNumRif", 70));
    txtCodiceBarre = new QLineEdit(pRighe);
    txtCodiceBarre->setObjectName(u"txtCodiceBarre"_s);
    txtCodiceBarre->setMaximumWidth(180);
    Edit1 = new QLineEdit(pRighe);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMaximumWidth(180);
    posto.in({0, 1}, u"Codice Barre"_s, txtCodiceBarre);
    posto.in({0, 3}, u"Codice"_s, Edit1);
    // Second view of TotFattura, the field DBEdit6 shows on the header page. It is read-only here,
    // so the total can be watched while rows change but not typed over.
    auto* totale = campi.edit(pRighe, "DBEdit3", "TotFattura", 120);
    totale->setReadOnly(true);
    posto.in({0, 6}, u"Totale nota di Credito"_s, totale);
    // The fields widen to their limit; the space left stays between the codes and the total.
    for (int colonna : {2, 4, 5, 7}) barra->setColumnStretch(colonna, 1);
    static_cast<QVBoxLayout*>(pRighe->layout())->addLayout(barra);
    auto* barraRighe = new QHBoxLayout;
    // The row commands are built by paginaRighe, which must therefore exist before this page is
    // created. The order of the names is the order of the buttons on the bar.
    for (const char* nome : {"spdEliminaDett", "spdInserisciDett", "SpeedButton18", "SpeedButton25",
                             "spdArticoloNonArchivio", "spdAvantiDett"})
        barraRighe->addWidget(paginaRighe->bottone(pRighe, nome));
    barraRighe->addStretch();
    // The callback may be unset, so it is tested twice: once while the page is built, for the
    // button's state, and again at the click, before it is called.
    barraRighe->addWidget(bottone(pRighe, "SpeedButton5", u"Nuovo articolo"_s, bool(anagrafiche.nuovoArticolo),
                                  [] { if (anagrafiche.nuovoArticolo) anagrafiche.nuovoArticolo(); }));
    barraRighe->addWidget(bottone(pRighe, "SpeedButton9", u"Articolo"_s, bool(anagrafiche.dettaglioArticolo), [] {
        bv::Dataset* r = form_DB->TableNCRighe;
        // Nothing opens when the rows are closed or empty, when the row has no Articolo_ID and so
        // points at no article, or when no detail callback is set.
        if (!r->isActive() || r->isEmpty() || r->fieldByName(u"Articolo_ID"_s).isNull() || !anagrafiche.dettaglioArticolo) return;
        // The callback takes no argument, so Table1 is first moved to the row's article. If locate
        // does not find the ID, the detail is not opened.
        if (form_DB->Table1->locate(u"Id"_s, r->fieldByName(u"Articolo_ID"_s).value())) anagrafiche.dettaglioArticolo();
    }));
    static_cast<QVBoxLayout*>(pRighe->layout())->addLayout(barraRighe);
    DBGrid1 = creaGriglia(pRighe, {u"DBGrid1"_s,
                                   form_DB->TableNCRighe,
                                   {{u"Um"_s, u"Quantita"_s, 70},
                                    {u"Codice"_s, u"Codice"_s, 110},
                                    {u"Descrizione"_s, u"Descrizione"_s, 400},
                                    {u"ValoreUnitario"_s, u"Valore Unitario"_s, 100},
                                    {u"AliquotaIva"_s, u"Iva"_s, 50},
                                    {u"Sconto"_s, u"Sconto"_s, 60},
                                    {u"ValoreTotale"_s, u"Totale"_s, 90},
                                    {u"NumeroRiga"_s, u"N°Riga"_s, 50},
                                    {u"Note"_s, u"Note"_s, 300}},
                                   QString::fromLatin1(tipo().stampe.layoutRighe),
                                   u"Descrizione"_s,
                                   1});
    grigliaRighe = DBGrid1;
    collegaRicercaF3(Edit1, form_DB->TableNCRighe, u"Codice"_s);
    bv::FieldMechanics::onEnter(txtCodiceBarre, this, &TfrmNotaCredito::txtCodiceBarreKeyPress);
    bv::FieldMechanics::onEnter(Edit1, this, &TfrmNotaCredito::Edit1KeyPress);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmNotaCredito::spdAvantiDettClick);
}

// Reached through clienteScelto when a customer is picked. DatiClienteDocumento returns a map from
// header field name to value, which is copied into the header before the due dates are generated
// again from it. The customer is the current row of Table7, so that dataset must already stand on
// the chosen one.
void TfrmNotaCredito::DBLookupComboBox3Click()
{
    bv::Dataset* t = testata();
    bv::Dataset* clienti = form_DB->Table7;
    // Without a current customer or a current note there is nothing to copy from or to, and the
    // header is not put into edit.
    if (clienti->isEmpty() || t->isEmpty()) return;
    const QVariantMap dati = DatiClienteDocumento(form_DB->Connessione, clienti->fieldByName(u"ID"_s).asInteger(),
                                                  opzioneBool(opz::RitenutaAcconto), true);
    t->edit();
    for (auto it = dati.begin(); it != dati.end(); ++it) t->fieldByName(it.key()).setValue(it.value());
    RecordModificato = 1;
    Esito esito;
    // A customer the user took back ("No" on an exported note) shows the one stored.
    if (!rigeneraScadenzeDocumento(t, form_DB->TableFatturaScadenze, tipo(), &esito) && esito == Esito::Rimesso) rimetti();
}

// Builds the list of save checks. Each entry pairs a control with a test that is true when the
// value is unacceptable, then the message and its title. The missing-number test comes before the
// number-in-use test, so an empty number gets its own message.
QList<DetailForm::Controllo> TfrmNotaCredito::controlli()
{
    const QString errore = u"Messaggio di errore"_s;
    // Worked out once, before either list is built; empty text means the number is free, otherwise
    // it is the message to show. The lambdas capture it by value because they can run after this
    // method has returned.
    const QString giaUsato = numeroGiaUsato(testata(), tipo());
    // A quiet save skips the checks, never the number's.
    if (SalvataggioSilenzioso) return {{DBEdit1, [giaUsato] { return !giaUsato.isEmpty(); }, giaUsato, errore}};
    // Brings the header page forward so the user can see the field a failed check refers to. The
    // quiet save has returned by now and leaves the current page as it is.
    PageControl1->setCurrentIndex(0);
    return {
        {DBEdit2, [this] { return DBEdit2->text().isEmpty(); }, u"Attenzione manca la data"_s, errore},
        {DBLookupComboBox6, [this] { return DBLookupComboBox6->currentText().isEmpty(); },
         u"Attenzione manca la Modalità di pagamento"_s, errore},
        {DBEdit1, [this] { return DBEdit1->text().isEmpty(); }, u"Attenzione manca il numero di nota credito"_s, errore},
        {DBEdit1, [giaUsato] { return !giaUsato.isEmpty(); }, giaUsato, errore},
        {DBLookupComboBox3, [this] { return DBLookupComboBox3->currentText().isEmpty(); }, u"Attenzione manca il Cliente"_s, errore},
    };
}

// Writes the two flags that tell the kinds of document apart. Button3Click lists rows with
// FattNota = 0 and Carico = 0 as invoices, whereas a note carries FattNota true. edit() comes
// first because the fields are then assigned.
void TfrmNotaCredito::adattamenti()
{
    bv::Dataset* t = testata();
    t->edit();
    t->fieldByName(u"FattNota"_s).setValue(true);
    t->fieldByName(u"Carico"_s).setValue(false);
}

// Number, date and series are checked together, so leaving one of the three fields starts the
// check, provided something was modified. Moving through an untouched note asks nothing.
void TfrmNotaCredito::uscitaCampo(QWidget* campo)
{
    if (RecordModificato && (campo == DBEdit1 || campo == DBEdit2 || campo == DBEdit7)) ControllaDataNumeroNotaCredito();
}

void TfrmNotaCredito::ControllaDataNumeroNotaCredito() { controllaDataNumero(DBEdit1, DBEdit2, DBEdit7->text()); }

void TfrmNotaCredito::Button3Click()
{
    // The customer is required because the search below filters on Cliente_ID; the focus goes to
    // the combo so that it can be chosen at once.
    if (DBLookupComboBox3->currentText().isEmpty()) {
        bv::dialogs().message(u"Attenzione E' necessario scegliere il Cliente prima di poter proseguire"_s, u"Messaggio di errore"_s,
                              bv::MsgIcon::Error, bv::mbOK);
        DBLookupComboBox3->setFocus();
        return;
    }
    bv::Dataset* f = form_DB->TableTrovaFattura;
    // The dataset is shared and may still hold the previous search, so it is closed before its SQL
    // and parameter are replaced.
    f->close();
    f->setSql(u"SELECT ID, Data, Num as Numero, SerieFatturazione, TotFattura as TotaleFattura, Agente_id FROM fattura"
              " WHERE FattNota = 0 AND Carico = 0 AND Cliente_ID = ? order by Data, Num"_s,
              {DBLookupComboBox3->keyValue()});
    f->open();
    istanza(frmTrovaFattura).showModal();
    // The search form is modal and reports through this static flag: 0 means the choice was
    // confirmed. The chosen invoice is then the current row of f, which stays open after the
    // dialog closes.
    if (TfrmTrovaFattura::SceltaFatturaAnnullata == 0) {
        bv::Dataset* t = testata();
        const bool vuota = f->isEmpty();
        // With an empty list there is no row to read, so da returns an invalid QVariant for each
        // column and the reference fields receive no value.
        const auto da = [&](const char* col) { return vuota ? QVariant() : f->fieldByName(QString::fromLatin1(col)).value(); };
        const QVariantMap fattura{{u"NCFattNumRif"_s, da("Numero")},
                                  {u"NCFattDataRif"_s, da("Data")},
                                  {u"NCFattIDRif"_s, da("ID")},
                                  {u"NCFatSerieRif"_s, da("SerieFatturazione")}};
        bv::Connection& c = form_DB->Connessione;
        // The invoice an exported note states it credits changes once the user goes on, and is stored
        // then: the note's save that follows does not ask again.
        if (const Consenso consenso = ConsentiModificaFileEsportato(c, tipo(), *t, {.testata = fattura})) {
            // The agent is taken from the invoice too, but it is added after the consent, which is
            // asked for the four reference fields alone.
            QVariantMap valori = fattura;
            valori.insert(u"Agente_id"_s, da("Agente_id"));
            ScriviColonneTestata(c, tipo(), idDocumento(t), valori);
            // The columns were just written straight to the database. The open header gets the
            // same values, so that the form shows them and the save below does not put older ones
            // back.
            t->edit();
            for (auto it = valori.cbegin(); it != valori.cend(); ++it) t->fieldByName(it.key()).setValue(it.value());
            salvaTestataDocumento(t, tipo());
        }
    }
    RecordModificato = 1;
}

// Copies the rows of the referenced invoice into the note. The steps are ordered: consent to
// change the rows, save of the header, import, then reload of what the import touched. A refusal
// or failure at one step ends the method before the next.
void TfrmNotaCredito::btnImportaClick()
{
    bv::Dataset* t = testata();
    // An invoice ID of 0 counts as no invoice chosen, so Button3Click has to be used before this
    // button.
    if (t->isEmpty() || t->fieldByName(u"NCFattIDRif"_s).asInteger() == 0) {
        bv::dialogs().message(u"Attenzione E' necessario trovare e scegliere una fattura prima di poterne importare le righe"_s,
                              u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
        return;
    }
    const Consenso consenso = paginaRighe->modificaConsentita();
    // The import receives just the connection and the note's ID, so the header, with its
    // NCFattIDRif, must be stored first. When consent is refused, the short circuit skips the save
    // as well.
    if (!consenso || !salvaTestataDocumento(t, tipo())) return;
    try {
        ImportaRigheFatturaInNota(form_DB->Connessione, idDocumento(t));
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    // The import works in the database, behind the open datasets. The header is read again by ID,
    // then rows, due dates and Table1; datasets that are closed are left closed.
    RicaricaQuery(*t, u"ID"_s);
    for (bv::Dataset* q : {form_DB->TableNCRighe, form_DB->TableFatturaScadenze, form_DB->Table1})
        if (q->isActive()) q->requery();
    bv::dialogs().message(u"Importazione avvenuta con successo !"_s, u"Messaggio di Conferma"_s, bv::MsgIcon::Information, bv::mbOK);
    RecordModificato = 1;
}

void TfrmNotaCredito::SpeedButton8Click()
{
    if (testata()->isEmpty()) return;
    QThread::msleep(300);  // the report runner reads the header just posted
    stampaDocumento(testata(), tipo());
}

void TfrmNotaCredito::SpeedButton10Click() { aggiornaTotali(); }

// Runs at each change of page. The pages are shown first, then the header is checked; a missing
// value hides them again through the call at the end.
void TfrmNotaCredito::PageControl1Change(int indice)
{
    mostraPagineDocumento(*this, true);
    // Index 0 is the header page, where the missing values are typed, so going back to it needs no
    // check.
    if (indice <= 0) return;
    QString avviso;
    // The first gap found is the one reported. With both number and date empty, the warning names
    // the number, and the date comes up at the next attempt.
    if (DBEdit1->text().isEmpty())
        avviso = u"Attenzione: Prima di inserire le righe è necessario salvare il numero di Nota Credito!!!"_s;
    else if (DBEdit2->text().isEmpty())
        avviso = u"Attenzione: Prima di inserire le righe è necessario salvare la data di Nota Credito!!!"_s;
    else if (DBLookupComboBox3->currentText().isEmpty())
        avviso = u"Attenzione: Prima di inserire le righe è necessario salvare la Fattura di riferimento!!!"_s;
    if (avviso.isEmpty()) {
        // The header is stored before any row changes, as on the invoice.
        salvaPrimaDellaPagina(PageControl1, indice, 1, contenutoPagine(PageControl1, 1));
        return;
    }
    bv::dialogs().message(avviso, u"Messaggio di Avviso!!"_s, bv::MsgIcon::Warning, bv::mbOK);
    // Undoes the call at the top of the method, so the user stays without the other pages'
    // contents until the header is complete.
    mostraPagineDocumento(*this, false);
}

// Enter in the barcode field passes the field itself to paginaRighe, which adds the row.
void TfrmNotaCredito::txtCodiceBarreKeyPress() { paginaRighe->aggiungiPerBarre(txtCodiceBarre); }
