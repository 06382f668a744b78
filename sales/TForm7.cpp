/*
 * Builds the pages of the invoice editor, binds their controls to the header in Table3 and the
 * rows in Table4, and gives the shared editor it derives from the invoice's own rules. The
 * constructor passes the settings to the base class, adds the pages in tab order and connects the
 * tab change last. Choosing a customer copies that customer's data into the header, then goes on
 * to the payment terms. The checks, the field adjustments and the date and number control read
 * those same controls and the current row of Table3, so the pages must be built before they run.
 */
#include "TForm7.h"

#include "EditorVendita.h"
#include "PaginaAllegati.h"
#include "RigheEditorVendita.h"
#include "TfrmModificaFatture.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "documents/Testata.h"
#include "documents/TipiDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/controls/FieldMechanics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TForm7* Form7 = nullptr;

// The row editor is handed over as a function, not as an object, so it is looked up when the
// function is called.
TForm7::TForm7(QWidget* parent)
    : EditorDocumentoVendita({.tipo = fatturaVendita(),
                              .oggetto = "Form7",
                              .titolo = "Fatturazione",
                              .testata = form_DB->Table3,
                              .righe = form_DB->Table4,
                              .editorRighe = []() -> TfrmModificaRigheDocumento& { return istanza(frmModificaFatture); }},
                             parent)
{
    connect(addSpeedButton(u"SpeedButton1"_s, u"Stampa"_s), &QToolButton::clicked, this, &TForm7::SpeedButton1Click);
    connect(addSpeedButton(u"SpeedButton3"_s, u"Totali"_s), &QToolButton::clicked, this, &TForm7::SpeedButton3Click);
    // The totals button stays connected but hidden; its slot calls aggiornaTotali.
    setSpeedButtonVisible(u"SpeedButton3"_s, false);

    // The order of these calls is the order of the tabs. PageControl1Change refills the import
    // lists when the index is 2, counting from 0: Testata 0, Righe 1, Importazioni 2. A page
    // inserted before Importazioni would need that number changed too.
    creaTestata();
    creaRighe();
    creaPaginaImportazioni(aggiungiPagina(u"TabSheet3"_s, u"Importazioni"_s));

    paginaAccompagnatoria({.pagina = "TabSheet4", .dettaglioPorto = "SpeedButton8", .nuovoAspetto = "SpeedButton9",
                           .dettaglioAspetto = "SpeedButton10", .colli = "DBEdit5", .dataTrasporto = "DBEdit4",
                           .campiPrima = true},
                          &DBEdit5, &DBEdit4);

    new PaginaAllegati(*this, aggiungiPagina(u"TabSheet5"_s, u"Allegati"_s), tipo(), form_DB->Table3);
    creaAltro();

    // This needs creaTestata to have run, because that is where DBLookupComboBox2 gets its value.
    collegaScelte(DBLookupComboBox2);
    // Connected after the pages exist: a QTabWidget emits currentChanged when its first tab is
    // added, and the handler would then run on a half-built form.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm7::PageControl1Change);
}

// Testata: series, number, date, customer, agent and payments on the left, the totals on the right.
void TForm7::creaTestata()
{
    const CampiDati campi(form_DB->Table3);
    Testata testata = paginaTestata();
    // The list shows and stores the same column, Serie, so the text that
    // ControllaDataNumeroFattura reads from the box is the series itself.
    DBSerie = campi.lookup(testata.pagina, "DBSerie", "SerieFatturazione", form_DB->TableSerieFatturazione, "Serie", "Serie", 80);
    DBSerie->setMaximumWidth(120);
    DBEdit2 = campi.edit(testata.pagina, "DBEdit2", "Num", 100);
    DBEdit1 = campi.edit(testata.pagina, "DBEdit1", "Data", 110);
    testata.sinistra.aggiungi(u"Serie"_s, DBSerie);
    testata.sinistra.aggiungi(u"Numero fattura"_s, DBEdit2);
    testata.sinistra.aggiungi(u"Data di emissione Fatt."_s, DBEdit1);
    righeClienteAgente(testata, "DBLookupComboBox2", "SpeedButton4", "SpeedButton2");
    // righeClienteAgente leaves the customer box in the base class's m_cliente. This second
    // pointer to the same control is what the constructor, controlli and the receipt search use.
    DBLookupComboBox2 = m_cliente;
    testata.sinistra.riga(gruppoPagamenti(testata.pagina, true, u"Le righe azzurre sono state già pagate"_s));
    // The spare height goes to the row that is last at this moment, which keeps the fields above
    // it close together.
    testata.griglia->setRowStretch(testata.griglia->rowCount() - 1, 1);
    // Each control is placed by its `riga`, not by its position in the list: the withholding tax
    // comes sixth here but sits on row 3, between the invoice total on row 2 and the stamp id on
    // row 4. The stamp amount and "Virtuale" both have row 5 and so share a line.
    colonnaTotali(testata, {
        {.edit = &TotImp, .nome = "TotImp", .campo = "TotImponibile", .larghezza = 120, .riga = 0, .etichetta = "Totale Imponibile"},
        {.edit = &TotImposta, .nome = "TotImposta", .campo = "TotImposta", .larghezza = 120, .riga = 1, .etichetta = "Totale Imposta"},
        {.edit = &TotFattura, .nome = "TotFattura", .campo = "TotFattura", .larghezza = 120, .riga = 2, .etichetta = "Totale Fattura"},
        {.edit = &DBEdit7, .nome = "DBEdit7", .campo = "IdMarcaBollo", .larghezza = 160, .riga = 4, .etichetta = "ID marca da bollo"},
        {.edit = &DBEdit8, .nome = "DBEdit8", .campo = "ImportoMarcaBollo", .larghezza = 100, .riga = 5, .etichetta = "Importo Bollo"},
        {.edit = &DBEdit9, .nome = "DBEdit9", .campo = "RitenutaAcconto", .larghezza = 100, .riga = 3, .etichetta = "Ritenuta d'acconto"},
        {.edit = &DBEdit13, .nome = "DBEdit13", .campo = "DatiTrasmissione_NumeroInterno", .larghezza = 100, .riga = 6,
         .etichetta = "Tramissione Num. Interno"},
        {.edit = &DBEdit12, .nome = "DBEdit12", .campo = "DatiTrasmissione_ProgressivoInvio", .larghezza = 100, .riga = 7,
         .etichetta = "Progressivo Trasmissione"},
        {.check = &DBCheckBox2, .nome = "DBCheckBox2", .campo = "NonNumerare", .larghezza = 0, .riga = 8, .etichetta = "Non Numerare"},
        {.check = &DBCheckBox3, .nome = "DBCheckBox3", .campo = "EsportatoXml", .larghezza = 0, .riga = 9, .etichetta = "Esp. Xml"},
        {.check = &DBCheckBox4, .nome = "DBCheckBox4", .campo = "MarcaBolloVirtuale", .larghezza = 0, .riga = 5, .etichetta = "Virtuale"},
    });
}

// Righe: the code fields, the article and contract buttons, the commands and the rows.
void TForm7::creaRighe()
{
    QWidget* righe = aggiungiPagina(u"TabSheet2"_s, u"Righe"_s);
    auto* barraRighe = new QGridLayout;
    // Positions are given by hand as row and column, and a labelled field takes two columns.
    // "Codice" at column 0 puts Edit1 in column 1, the three buttons follow in 2, 3 and 4, column
    // 5 is a gap, and "Codice Barre" at 6 puts Edit2 in 7. The stretch set further down relies on
    // these numbers.
    auto posto = bv::layout::Campi::aMano(barraRighe);
    Edit1 = new QLineEdit(righe);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMaximumWidth(180);
    Edit1->setToolTip(u"F3: trova la riga con questo codice"_s);
    posto.in({0, 0}, u"Codice"_s, Edit1);
    // Opens the article of the current row. A row whose Articolo_ID is 0 has no article to show,
    // so nothing happens. dettaglioArticolo takes no argument, so Table1 must first be moved onto
    // the article; if it is not found there, the form does not open.
    posto.in({0, 2}, bottone(righe, "SpeedButton13", u"Articolo"_s, bool(anagrafiche.dettaglioArticolo), [] {
        bv::Dataset* r = form_DB->Table4;
        if (r->isEmpty() || r->fieldByName(u"Articolo_ID"_s).asInteger() == 0 || !anagrafiche.dettaglioArticolo) return;
        if (form_DB->Table1->locate(u"Id"_s, r->fieldByName(u"Articolo_ID"_s).value())) anagrafiche.dettaglioArticolo();
    }));
    posto.in({0, 3}, bottone(righe, "SpeedButton14", u"Nuovo articolo"_s, bool(anagrafiche.nuovoArticolo),
                             [] { if (anagrafiche.nuovoArticolo) anagrafiche.nuovoArticolo(); }));
    posto.in({0, 4}, creaBottoneContratti(righe));
    Edit2 = new QLineEdit(righe);
    Edit2->setObjectName(u"Edit2"_s);
    Edit2->setMaximumWidth(180);
    barraRighe->setColumnMinimumWidth(5, 12);
    posto.in({0, 6}, u"Codice Barre"_s, Edit2);
    // Both fields react to Enter. The barcode handler is this class's own, while Edit1 and its
    // handler are inherited from the base editor.
    bv::FieldMechanics::onEnter(Edit2, this, &TForm7::Edit2KeyPress);
    bv::FieldMechanics::onEnter(Edit1, this, &TForm7::Edit1KeyPress);
    // The code fields widen to their limit; the rest of the row stays empty.
    for (int colonna : {1, 7, 8}) barraRighe->setColumnStretch(colonna, 1);
    // The cast is unchecked and relies on aggiungiPagina giving the page a QVBoxLayout. The code
    // fields, the commands and the grid are then stacked in the order they are added.
    static_cast<QVBoxLayout*>(righe->layout())->addLayout(barraRighe);
    auto* comandiRighe = new QHBoxLayout;
    // The names are keys: paginaRighe finds the caption and the handler of each button by its
    // name. Their order here is the order on the toolbar.
    for (const char* nome : {"spdInserisciDett", "spdAvantiDett", "spdEliminaDett", "SpeedButton18", "SpeedButton25",
                             "spdArticoloNonArchivio"})
        comandiRighe->addWidget(paginaRighe->bottone(righe, nome));
    comandiRighe->addStretch();
    static_cast<QVBoxLayout*>(righe->layout())->addLayout(comandiRighe);
    DBGrid2 = creaGriglia(righe, {u"DBGrid2"_s,
                                  form_DB->Table4,
                                  {{u"NumeroRiga"_s, u"N°"_s, 40},
                                   {u"Codice"_s, u"Codice"_s, 110},
                                   {u"Descrizione"_s, u"Descrizione"_s, 420},
                                   {u"Um"_s, u"Quantità"_s, 70},
                                   {u"ValoreUnitario"_s, u"Prezzo"_s, 90},
                                   {u"Sconto"_s, u"Sconto"_s, 60},
                                   {u"AliquotaIva"_s, u"Iva"_s, 50},
                                   {u"TotaleImponibile"_s, u"Imponibile"_s, 90},
                                   {u"ValoreTotale"_s, u"Totale"_s, 90}},
                                  QString::fromLatin1(tipo().stampe.layoutRighe),
                                  u"Descrizione"_s,
                                  1,
                                  QString::fromLatin1(tipo().righe.chiave)});
    // The same grid under the name the base class knows; it must be set here because the base
    // class cannot see DBGrid2.
    grigliaRighe = DBGrid2;
    collegaRicercaF3(Edit1, form_DB->Table4, u"Codice"_s);
    // A double click on a row does the same as the spdAvantiDett button.
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TForm7::spdAvantiDettClick);
}

// Altro: reason, notes and the invoice's flags.
void TForm7::creaAltro()
{
    const CampiDati campi(form_DB->Table3);
    QGridLayout* gl = paginaCampi(u"TabSheet6"_s, u"Altro"_s);
    // paginaCampi returns the layout, but the controls need the page itself as parent, so it is
    // taken back from the layout.
    QWidget* altro = gl->parentWidget();
    DBEdit6 = campi.edit(altro, "DBEdit6", "Causale", 0);
    DBEdit3 = campi.edit(altro, "DBEdit3", "Note", 0);
    DBCheckBox5 = campi.check(altro, "DBCheckBox5", "ScissionePagamenti", u"Scissione pagamenti"_s);
    chkConaiAssolto = campi.check(altro, "chkConaiAssolto", "ConaiAssolto", u"Contributo Conai Assolto"_s);
    DBCheckBox1 = campi.check(altro, "DBCheckBox1", "Depositata", u"Pagamento depositato"_s);
    DBCheckBox6 = campi.check(altro, "DBCheckBox6", "RitAccontoAziende", u"Rit. Acconto"_s);
    bv::layout::Campi posto(gl, 1);
    posto.aggiungi(u"Causale"_s, DBEdit6);
    posto.aggiungi(u"Note"_s, DBEdit3);
    for (bv::DBCheckBox* casella : {DBCheckBox5, chkConaiAssolto, DBCheckBox1, DBCheckBox6}) posto.controllo(casella);
}

// DatiClienteDocumento returns a map from field name to value, and each value goes into the Table3
// field of that name, so its keys must be names of Table3 fields. The customer is read from the
// current row of Table7, not from the invoice: that dataset must already stand on the chosen
// customer. When it is empty the header is left alone.
void TForm7::DBLookupComboBox2Click()
{
    bv::Dataset* t = form_DB->Table3;
    bv::Dataset* clienti = form_DB->Table7;
    if (clienti->isEmpty()) return;
    const QVariantMap dati = DatiClienteDocumento(form_DB->Connessione, clienti->fieldByName(u"ID"_s).asInteger(),
                                                  opzioneBool(opz::RitenutaAcconto));
    t->edit();
    // A QVariantMap is walked in the order of its keys, so no field written here may depend on
    // another having been set before it.
    for (auto it = dati.begin(); it != dati.end(); ++it) t->fieldByName(it.key()).setValue(it.value());
    // Stored with its terms' schedule, or put back by the user's "No" on an exported invoice.
    DBLookupComboBox6Click();
}

// The leading :: picks the free function of the same name; without it the method would call itself
// without end.
void TForm7::avvisaTroppeRate()
{
    ::avvisaTroppeRate();
}

// Each entry holds a control, a condition that is true when the check fails, and the text and
// title of its message. The conditions read the controls when they are run, not when the list is
// built.
QList<DetailForm::Controllo> TForm7::controlli()
{
    const QString errore = u"Messaggio di errore"_s;
    // Worked out once per list and copied into the condition: an empty text means the number is
    // free, otherwise it is the message to show.
    const QString giaUsato = numeroGiaUsato(form_DB->Table3, tipo());
    // A quiet save skips the checks, never the number's.
    if (SalvataggioSilenzioso) return {{DBEdit2, [giaUsato] { return !giaUsato.isEmpty(); }, giaUsato, errore}};
    return {
        {DBEdit1, [this] { return DBEdit1->text().isEmpty(); }, u"Attenzione manca la data"_s, errore},
        {DBEdit2, [this] { return DBEdit2->text().isEmpty(); }, u"Attenzione manca il numero di fattura"_s, errore},
        {DBEdit2, [giaUsato] { return !giaUsato.isEmpty(); }, giaUsato, errore},
        {DBLookupComboBox2, [this] { return DBLookupComboBox2->currentText().isEmpty(); },
         u"Attenzione manca il cliente della fattura"_s, errore},
        {DBLookupComboBox6, [this] { return DBLookupComboBox6->currentText().isEmpty(); },
         u"Attenzione manca la Modalità di pagamento"_s, errore},
        {DBEdit7,
         [this] {
             // The stamp number is required when the option is on, the amount is above zero and
             // the stamp is not virtual. With an amount of 2 and "Virtuale" unticked, an empty
             // DBEdit7 fails the check; ticking the box or typing a number passes it.
             return opzioneBool(opz::MarcaDaBolloDocumenti) &&
                    form_DB->Table3->fieldByName(u"ImportoMarcaBollo"_s).asFloat() > 0 && !DBCheckBox4->isChecked() &&
                    DBEdit7->text().isEmpty();
         },
         u"Attenzione manca il numero della marca da bollo"_s, errore},
    };
}

void TForm7::adattamenti()
{
    bv::Dataset* t = form_DB->Table3;
    t->edit();
    // Writing the flag back through asBoolean leaves a definite true or false in the field, even
    // if the box was never touched.
    t->fieldByName(u"ConaiAssolto"_s).setValue(t->fieldByName(u"ConaiAssolto"_s).asBoolean());
    // Carico is set to false whatever it held before.
    t->fieldByName(u"Carico"_s).setValue(false);
}

// Date, number and series are checked together, so leaving one of the three starts the check. With
// RecordModificato at zero, moving through the fields costs nothing.
void TForm7::uscitaCampo(QWidget* campo)
{
    if (RecordModificato && (campo == DBEdit1 || campo == DBEdit2 || campo == DBSerie)) ControllaDataNumeroFattura();
}

void TForm7::ControllaDataNumeroFattura() { controllaDataNumero(DBEdit2, DBEdit1, DBSerie->currentText()); }
void TForm7::SpeedButton1Click() { stampaDocumento(form_DB->Table3, tipo()); }
void TForm7::SpeedButton3Click() { aggiornaTotali(); }
void TForm7::Edit2KeyPress() { paginaRighe->aggiungiPerBarre(Edit2); }
