/*
 * Runs the editor window for purchase invoices and supplier credit notes, one class whose document
 * type picks the datasets, labels and checks. The constructor builds the header, rows and import
 * pages and then wires the lookups. Edits go to the header dataset and mark it through
 * RecordModificato, while totals and imports work on the archive, so they save the header first
 * and reload it afterwards. A change of supplier, payment terms or total can lead to new
 * instalments, and the user is asked before imported or paid ones are touched.
 */
#include "TfrmCarico.h"

#include "accounting/forms/RateDocumento.h"
#include "accounting/forms/TForm5.h"
#include "ControlliAcquisto.h"
#include "RigheFatturaRiferimento.h"
#include "TfrmTrovaFatturaAcquisto.h"
#include "core/forms/FormLayout.h"
#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/PictureAcquisition.h"
#include "core/RecordRoutines.h"
#include "core/StockRoutines.h"
#include "core/forms/CampiDati.h"
#include "documents/RigheDocumento.h"
#include "documents/forms/RigheSenzaAliquotaForm.h"
#include "documents/Scadenze.h"
#include "documents/TipiDocumento.h"
#include "documents/Totali.h"
#include "core/StatoProgramma.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/Launcher.h"
#include "registries/TFornitori.h"
#include "registries/TfrmModPagam.h"
#include "registries/TfrmModPagamDett.h"
#include "sales/EditorVendita.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmCarico* frmCarico = nullptr;
TfrmNotaCreditoFornitore* frmNotaCreditoFornitore = nullptr;

// Labels and patterns alternate between the bars. A new picture type needs its own pair and also
// its pattern in the first entry, which gathers all of them. The open and the save dialog both use
// this list.
const char* const FiltroImmaginiDocumento =
    "Tutti i tipi di immagini|*.png;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.pdf|Portable Network Graphics (*.png)|*.png|"
    "GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|Portable Document Format (*.pdf)|*.pdf|";

namespace {

const QString kErrore = u"Messaggio di errore"_s;
const QString kDoppio = u"Attenzione si è inserito un numero progressivo già presente in archivio"_s;

void avviso(const QString& testo, const QString& titolo)
{
    bv::dialogs().message(testo, titolo, bv::MsgIcon::Warning, bv::mbOK);
}

// No choice comes either as a null key or as 0, and a key that is not a number counts as 0 too.
bool vuota(const QVariant& k) { return k.isNull() || k.toInt() == 0; }

}  // namespace

TfrmCarico::TfrmCarico(QWidget* parent) : TfrmCarico(fatturaAcquisto(), parent) {}

TfrmNotaCreditoFornitore::TfrmNotaCreditoFornitore(QWidget* parent) : TfrmCarico(notaCreditoFornitore(), parent) {}

// Only the address of the type is kept, so the descriptor must outlive the form. The header and
// row datasets are settled here, before the body, because the page builders bind their controls to
// them.
TfrmCarico::TfrmCarico(const TipoDocumento& tipo, QWidget* parent)
    : MasterForm(parent),
      m_tipo(&tipo),
      m_testata(tipo.testata.nota ? form_DB->TableNotaCreditoFornitore : form_DB->TableMovimentiCaricoTestata),
      m_righe(tipo.testata.nota ? form_DB->TableNotaCreditoRigheFornitori : form_DB->TableMovimentiCarico)
{
    const bool nota = tipo.testata.nota;
    setObjectName(nota ? u"frmNotaCreditoFornitore"_s : u"frmCarico"_s);
    setWindowTitle(nota ? u"Note di Credito Fornitori"_s : u"Fatture di Acquisto"_s);
    setHelpContext(tipo.stampe.helpEditor);
    setQuery(m_testata, u"Id"_s);
    resize(1180, 690);
    connect(addSpeedButton(u"spdPrimaNota"_s, u"prima nota"_s, u"Visualizza in prima nota"_s), &QToolButton::clicked, this,
            &TfrmCarico::spdPrimaNotaClick);

    creaTestata(aggiungiPagina(u"TabSheet1"_s, u"  Testata  "_s));
    creaPaginaRighe(aggiungiPagina(u"TabSheet2"_s, u"  Righe  "_s));
    paginaImportazioni = aggiungiPagina(u"TabSheet3"_s, nota ? u"   Importazioni   "_s : u"  Importazioni  "_s);
    creaPaginaImportazioni(paginaImportazioni);
    // Connected after the pages are in place: a QTabWidget also signals a change of current page
    // when it receives its first tab, and the handler would then run on a half-built form.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmCarico::PageControl1Change);

    // The choices with consequences; a lookup emptied by Backspace or Delete gives a null key.
    connect(DBLookupComboBox2, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant& k) {
        // The handler reads the supplier from the current record of Table9, so it runs only once
        // that table has been moved to the chosen key.
        if (vuota(k)) svuotaFornitore();
        else if (form_DB->Table9->locate(u"Id"_s, k)) DBLookupComboBox2Click();
    });
    connect(DBLookupComboBox6, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant& k) {
        if (vuota(k)) svuotaModalita();
        else DBLookupComboBox6Click();
    });
    // An emptied bank needs no branch of its own: the handler passes on whatever key the lookup
    // holds, null included.
    connect(DBLookupComboBox4, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant&) { DBLookupComboBox4Click(); });
}

// Creates a button owned by padre. A null azione leaves it unconnected, for buttons whose handler
// is attached elsewhere.
QToolButton* TfrmCarico::bottone(QWidget* padre, const char* nome, const QString& testo, void (TfrmCarico::*azione)())
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(testo);
    if (azione) connect(b, &QToolButton::clicked, this, azione);
    return b;
}

// Lays out the header page in two columns: document data and payments on the left, totals on the
// right. For a note the box with the referenced invoice goes between the data and the payments.
void TfrmCarico::creaTestata(QWidget* pagina)
{
    const bool nota = tipo().testata.nota;
    const CampiDati campi(m_testata);
    auto* colonne = colonnePagina(pagina);
    auto* sinistra = new QVBoxLayout;
    colonne->addLayout(sinistra, 3);
    auto* griglia = new QGridLayout;
    sinistra->addLayout(griglia);
    auto dati = bv::layout::Campi::dimensionati(griglia, 1);
    DBEdit9 = campi.edit(pagina, "DBEdit9", "ProgressivoCarico", 90);
    DBEdit10 = campi.edit(pagina, "DBEdit10", "DataRegistrazione", 110);
    DBEdit3 = campi.edit(pagina, "DBEdit3", "Data", 110);
    DBEdit2 = campi.edit(pagina, "DBEdit2", "NumeroCarico", 160);
    dati.aggiungi(u"Progressivo"_s, DBEdit9);
    dati.aggiungi(u"Data Registrazione"_s, DBEdit10);
    dati.aggiungi(u"Data"_s, DBEdit3);
    dati.aggiungi(nota ? u"N° Nota di Credito"_s : u"N° Fattura"_s, DBEdit2);

    DBLookupComboBox2 = campi.lookup(pagina, "DBLookupComboBox2", "Fornitore_ID", form_DB->Table9, "Id", "Fornitore", 320);
    const QList<QWidget*> bottoniFornitore{bottone(pagina, "spdTrova", u"Cerca"_s, &TfrmCarico::spdTrovaClick),
                                           bottone(pagina, "SpeedButton1", u"+"_s, &TfrmCarico::SpeedButton1Click),
                                           bottone(pagina, "SpeedButton4", u"..."_s, &TfrmCarico::SpeedButton4Click)};
    auto* pagamenti = new QGroupBox(u"Pagamenti"_s, pagina);
    pagamenti->setObjectName(u"GroupBox1"_s);
    auto* righePagamenti = new QGridLayout;
    (new QVBoxLayout(pagamenti))->addLayout(righePagamenti);
    auto campiPagamenti = bv::layout::Campi::dimensionati(righePagamenti, 1);
    // The credit note shows its supplier with the document's data, the invoice with its payments.
    (nota ? dati : campiPagamenti).aggiungi(u"Fornitore"_s, DBLookupComboBox2, bottoniFornitore);
    // An invoice never gets this box, so DBText2, DBText4, Button1 and btnImporta are created for
    // notes alone.
    if (nota) sinistra->addWidget(creaRiferimento(pagina));
    creaPagamenti(pagamenti, campiPagamenti);
    sinistra->addWidget(pagamenti, 1);
    creaTotali(pagina, colonne);
}

// Shows the reference that Button1Click writes into the header; the same header also carries the
// invoice's id, which the import relies on but which is not displayed here.
QGroupBox* TfrmCarico::creaRiferimento(QWidget* pagina)
{
    auto* riferimento = new QGroupBox(u"Fattura di Riferimento"_s, pagina);
    auto* gr = new QGridLayout(riferimento);
    const auto testo = [&](const char* nome, const char* colonna) {
        auto* l = new bv::DBText(riferimento);
        l->setObjectName(QString::fromLatin1(nome));
        l->setDataSource(m_testata, QString::fromLatin1(colonna));
        l->setMinimumWidth(100);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    DBText2 = testo("DBText2", "NCFattNumRifCarico");
    DBText4 = testo("DBText4", "NCFattDataRif");
    Button1 = bottone(riferimento, "Button1", u"Trova Fattura"_s, &TfrmCarico::Button1Click);
    btnImporta = bottone(riferimento, "btnImporta", u"Importa Righe"_s, &TfrmCarico::btnImportaClick);
    // One line of what the note credits, read-only, with its two actions.
    auto posto = bv::layout::Campi::aMano(gr);
    posto.in({0, 0}, u"Numero"_s, DBText2);
    posto.in({0, 2}, u"Data"_s, DBText4);
    posto.in({0, 4}, Button1);
    posto.in({0, 5}, btnImporta);
    // The empty column after the buttons takes the spare width, so the fields keep their place at
    // the left.
    gr->setColumnStretch(6, 1);
    return riferimento;
}

// Fills the payments box with the bank, the terms and the instalment grid. The caller supplies
// campiPagamenti because an invoice has already put its supplier in that same grid of fields.
void TfrmCarico::creaPagamenti(QGroupBox* pagamenti, bv::layout::Campi& campiPagamenti)
{
    const CampiDati campi(m_testata);
    // The cast holds because creaTestata gives the box a QVBoxLayout before calling this; another
    // kind of layout there would break it.
    auto* colonna = static_cast<QVBoxLayout*>(pagamenti->layout());
    DBLookupComboBox4 = campi.lookup(pagamenti, "DBLookupComboBox4", "Banca_ID", form_DB->Table5, "Id", "Banca", 280);
    DBLookupComboBox6 = campi.lookup(pagamenti, "DBLookupComboBox6", "ModPagamento_Id", form_DB->TableModPaga, "Id", "Descrizione", 280);
    campiPagamenti.aggiungi(u"Banca"_s, DBLookupComboBox4);
    campiPagamenti.aggiungi(u"Modalità Pagamento"_s, DBLookupComboBox6,
                            {bottone(pagamenti, "SpeedButton5", u"+"_s, &TfrmCarico::SpeedButton5Click),
                             bottone(pagamenti, "SpeedButton3", u"..."_s, &TfrmCarico::SpeedButton3Click)});
    colonna->addWidget(new QLabel(u"Scadenza Pagamenti"_s));
    DBGrid3 = creaGriglia(pagamenti, {u"DBGrid3"_s,
                                      form_DB->TableFatturaScadenze,
                                      {{u"Operazione"_s, u"Operazione"_s, 380},
                                       {u"DataScadenza"_s, u"Data Scadenza"_s, 100},
                                       {u"Importo"_s, u"Importo"_s, 90}},
                                      QString::fromLatin1(tipo().stampe.layoutScadenze)});
    DBGrid3->setToolTip(u"Modifica e visualizza le date relative alla scadenza dei pagamenti"_s);
    DBGrid3->setItemDelegate(new ScadenzePagateDelegate(form_DB->TableFatturaScadenze, DBGrid3));
    colonna->addWidget(DBGrid3);
    auto* piccoli = new QHBoxLayout;
    piccoli->addWidget(bottone(pagamenti, "spdInserisciPiccolo", u"Aggiungi"_s, &TfrmCarico::spdInserisciPiccoloClick));
    piccoli->addWidget(bottone(pagamenti, "spdModificaPiccolo", u"Modifica"_s, &TfrmCarico::spdModificaPiccoloClick));
    piccoli->addWidget(bottone(pagamenti, "spdEliminaPiccolo", u"Elimina"_s, &TfrmCarico::spdEliminaPiccoloClick));
    // A double click on an instalment does the same as the Modifica button.
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, &TfrmCarico::spdModificaPiccoloClick);
    piccoli->addStretch();
    colonna->addLayout(piccoli);
}

// Builds the right-hand column. The fields for withholding (DBEdit7) and stamp amount (DBEdit11)
// matter beyond display: on an invoice, leaving either one after a change recalculates the totals,
// see uscitaCampo.
void TfrmCarico::creaTotali(QWidget* pagina, QHBoxLayout* colonne)
{
    const bool nota = tipo().testata.nota;
    const CampiDati campi(m_testata);
    auto* destra = new QVBoxLayout;
    colonne->addLayout(destra, 2);
    auto* griglia = new QGridLayout;
    destra->addLayout(griglia);
    destra->addStretch(1);
    auto totali = bv::layout::Campi::dimensionati(griglia, 1);
    DBEdit5 = campi.edit(pagina, "DBEdit5", "TotImponibile", 120);
    DBEdit4 = campi.edit(pagina, "DBEdit4", "TotImposta", 120);
    DBEdit1 = campi.edit(pagina, "DBEdit1", "TotFattura", 120);
    DBEdit7 = campi.edit(pagina, "DBEdit7", "RitenutaAcconto", 120);
    DBEdit11 = campi.edit(pagina, "DBEdit11", "ImportoMarcaBollo", 120);
    DBEdit12 = campi.edit(pagina, "DBEdit12", "IdMarcaBollo", 180);
    DBCheckBox4 = campi.check(pagina, "DBCheckBox4", "MarcaBolloVirtuale", u"Virtuale"_s);
    DBCheckBox2 = campi.check(pagina, "DBCheckBox2", "ImportatoXml", u"importato da xml"_s);
    // On an invoice the box takes focus by mouse only, so the Tab key passes over it.
    if (!nota) DBCheckBox2->setFocusPolicy(Qt::ClickFocus);
    totali.aggiungi(u"Totale Imponibile"_s, DBEdit5);
    totali.aggiungi(u"Totale Imposta"_s, DBEdit4);
    totali.aggiungi(nota ? u"Totale Nota Credito"_s : u"Totale Fattura"_s, DBEdit1);
    totali.aggiungi(u"Ritenuta d'acconto"_s, DBEdit7);
    totali.aggiungi(u"Importo Bollo"_s, DBEdit11, {DBCheckBox4});
    totali.aggiungi(u"ID marca da bollo"_s, DBEdit12);
    totali.controllo(DBCheckBox2);
    DBEdit6 = campi.edit(pagina, "DBEdit6", "Note", 0);
    DBEdit8 = campi.edit(pagina, "DBEdit8", "Immagine", 0);
    totali.aggiungi(u"Note"_s, DBEdit6);
    totali.aggiungi(u"Immagine"_s, DBEdit8);
    // The picture's actions on a line of their own under its path.
    auto* azioni = new QWidget(pagina);
    auto* immagine = new QHBoxLayout(azioni);
    immagine->setContentsMargins({});
    immagine->addWidget(bottone(azioni, "Button4", u"Trova"_s, &TfrmCarico::Button4Click));
    immagine->addWidget(bottone(azioni, "Button6", u"Scanner"_s, &TfrmCarico::Button6Click));
    immagine->addWidget(bottone(azioni, "Button7", u"Vedi"_s, &TfrmCarico::Button7Click));
    immagine->addStretch();
    totali.controllo(azioni);
}

// Builds the rows page from top to bottom: the code entry bar, the row buttons, then the grid on
// m_righe.
void TfrmCarico::creaPaginaRighe(QWidget* pRighe)
{
    const bool nota = tipo().testata.nota;
    const CampiDati campi(m_testata);
    // The scanner's bar over the rows: the fields a barcode or a code is typed in, then the total.
    auto* barra = new QGridLayout;
    txtCodiceBarre = new QLineEdit(pRighe);
    txtCodiceBarre->setObjectName(u"txtCodiceBarre"_s);
    txtCodiceBarre->setMaximumWidth(200);
    Edit1 = new QLineEdit(pRighe);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMaximumWidth(200);
    SpeedButton6 = bottone(pRighe, "SpeedButton6", u"Articolo"_s, &TfrmCarico::SpeedButton6Click);
    SpeedButton7 = bottone(pRighe, "SpeedButton7", u"Nuovo articolo"_s, &TfrmCarico::SpeedButton7Click);
    auto posto = bv::layout::Campi::aMano(barra);
    posto.in({0, 0}, u"Codice Barre"_s, txtCodiceBarre);
    posto.in({0, 2}, SpeedButton6);
    posto.in({0, 3}, SpeedButton7);
    posto.in({0, 4}, u"Codice"_s, Edit1);
    // The code fields widen to their limit; the total stands at the right.
    for (int colonna : {1, 5, 6}) barra->setColumnStretch(colonna, 1);
    // The total shown over the rows is bound to the same column as DBEdit1 on the header page, but
    // cannot be edited here.
    if (!nota) {
        auto* totale = campi.edit(pRighe, "DBEdit13", "TotFattura", 120);
        totale->setReadOnly(true);
        posto.in({0, 7}, u"Totale Fattura"_s, totale);
    }
    // The cast relies on the page having been given a vertical layout when it was added.
    static_cast<QVBoxLayout*>(pRighe->layout())->addLayout(barra);
    auto* barraRighe = new QHBoxLayout;
    // Runs parallel to nomi below, and the loop pairs them by index: entry 2 is SpeedButton18 in
    // both. A button added to one list must be added to the other at the same position.
    QToolButton** bottoni[] = {&spdEliminaDett, &spdInserisciDett, &SpeedButton18, &SpeedButton25, &spdArticoloNonArchivio,
                               &spdAvantiDett};
    const std::pair<const char*, const char*> nomi[] = {
        {"spdEliminaDett", "Elimina"},           {"spdInserisciDett", "Aggiungi"},
        {"SpeedButton18", "Spese di Trasporto"}, {"SpeedButton25", "Spese di Incasso"},
        {"spdArticoloNonArchivio", "Articolo non in archivio"}, {"spdAvantiDett", "Modifica"}};
    // Their handlers are wired with the rows' (collegaRighe).
    for (size_t i = 0; i < std::size(nomi); ++i) {
        *bottoni[i] = bottone(pRighe, nomi[i].first, QString::fromUtf8(nomi[i].second), nullptr);
        barraRighe->addWidget(*bottoni[i]);
    }
    barraRighe->addStretch();
    static_cast<QVBoxLayout*>(pRighe->layout())->addLayout(barraRighe);
    // The row total is in ValoreTotale for a note and in PrezzoCompleto for an invoice, the same
    // pairing the import uses when it copies invoice rows into a note.
    DBGrid1 = creaGriglia(pRighe, {u"DBGrid1"_s,
                                   m_righe,
                                   {{u"Codice"_s, u"Codice"_s, 110},
                                    {u"Descrizione"_s, u"Descrizione"_s, 360},
                                    {u"Um"_s, u"Quantità"_s, 70},
                                    {u"ValoreUnitario"_s, u"Valore Unitario"_s, 100},
                                    {u"Sconto"_s, u"Sconto"_s, 60},
                                    {u"Sconto2"_s, u"Sconto 2"_s, 60},
                                    {u"Sconto3"_s, u"Sconto 3"_s, 60},
                                    {u"Sconto4"_s, u"Sconto 4"_s, 60},
                                    {u"AliquotaIva"_s, u"Iva"_s, 50},
                                    {nota ? u"ValoreTotale"_s : u"PrezzoCompleto"_s, u"Totale"_s, 90},
                                    {u"NumeroRiga"_s, u"N°Riga"_s, 50}},
                                   QString::fromLatin1(tipo().stampe.layoutRighe),
                                   {},
                                   quint8(nota ? 0 : 1),
                                   nota ? QString() : u"Id"_s});
    collegaRicercaF3(Edit1, m_righe, u"Codice"_s);
    // Comes last because the buttons it wires must already exist.
    collegaRighe();
}

// The form's common way of storing the header; callers that go on to work in the archive stop when
// it returns false.
bool TfrmCarico::salvaTestata()
{
    return salvaTestataDocumento(m_testata, tipo());
}

// Stores the header and then reads it back by ID, so the form goes on from what the archive holds.
// When the save fails nothing is reloaded and the edits stay on screen.
bool TfrmCarico::salvaRiga()
{
    if (!salvaTestata()) return false;
    RicaricaQuery(*m_testata, u"ID"_s);
    return true;
}

// The reason opens the question, for example "Il fornitore è cambiato." followed by the text on
// the imported instalments, so motivo must be a whole sentence. Only a Yes gives true; any other
// answer keeps the instalments of the file.
bool TfrmCarico::ricalcolaRateDelFile(const QString& motivo)
{
    return bv::dialogs().message(motivo + u" Le rate del documento sono quelle della fattura elettronica importata:"
                                          " ricalcolarle secondo la modalità di pagamento?"_s,
                                 u"Messaggio di avviso"_s, bv::MsgIcon::Question, bv::mbYes | bv::mbNo) == bv::mbYes;
}

// Used when the supplier or the terms change. Two questions may follow one another: this one for
// instalments that came with an electronic invoice, then the one in rigeneraScadenze for paid
// instalments. Declining either leaves the instalments as they are.
void TfrmCarico::ricostruisciScadenze(const QString& motivo)
{
    if (RateDelFile(form_DB->Connessione, tipo(), idDocumento(m_testata)) && !ricalcolaRateDelFile(motivo))
        return;
    rigeneraScadenze();
}

// Rebuilds without asking about imported instalments, so a caller must have settled that already,
// as ricostruisciScadenze and dopoTotali do.
void TfrmCarico::rigeneraScadenze()
{
    // A document without a positive id skips the check on payments and goes straight to the
    // rebuild.
    const qint64 id = idDocumento(m_testata);
    // A rebuild keeps what was paid and spreads the rest over the terms: only when the user says so.
    if (id > 0 && RatePagateConservate(form_DB->Connessione, tipo(), id).numero > 0 &&
        bv::dialogs().message(u"Attenzione il documento ha rate già pagate: rigenerando le scadenze restano pagate, con i"
                              " loro pagamenti in prima nota, e solo il resto da pagare segue la modalità di pagamento."
                              " Rigenerare le scadenze?"_s,
                              u"Messaggio di avviso"_s, bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    rigeneraScadenzeDocumento(m_testata, form_DB->TableFatturaScadenze, tipo());
}

// Takes the supplier from the current record of Table9, so callers move that table first. It
// copies id and name into the header, warns of a duplicate invoice, takes over the supplier's
// payment terms and offers to rebuild the instalments.
void TfrmCarico::DBLookupComboBox2Click()
{
    bv::Dataset* t = m_testata;
    bv::Dataset* fornitori = form_DB->Table9;
    if (t->isEmpty()) return;
    t->edit();
    if (fornitori->isEmpty() || fornitori->fieldByName(u"Id"_s).isNull()) {
        t->fieldByName(u"Fornitore"_s).clear();
        RecordModificato = 1;
        return;
    }
    t->fieldByName(u"Fornitore"_s).setValue(fornitori->fieldByName(u"Fornitore"_s).value());
    t->fieldByName(u"Fornitore_ID"_s).setValue(fornitori->fieldByName(u"Id"_s).value());
    // Checked only for an invoice whose number and date are both filled in, since the search needs
    // them together with the supplier. A match gives a warning and the choice still goes through.
    if (!tipo().testata.nota && !DBEdit2->text().isEmpty() && !DBEdit3->text().isEmpty()) {
        const QString numero = t->fieldByName(u"NumeroCarico"_s).asString();
        const int n = DuplicatiFatturaFornitore(form_DB->Connessione, idDocumento(t), numero,
                                                bv::parseDbDateTime(t->fieldByName(u"Data"_s).value()).date(),
                                                fornitori->fieldByName(u"Id"_s).asInteger());
        if (n > 0)
            avviso(u"Attenzione la fattura "_s + numero + u" è già presente in altri "_s + QString::number(n) + u" Record."_s,
                   u"Attenzione si è caricato una fattura fornitore già presente in archivio"_s);
    }
    const QVariant pagamento = fornitori->fieldByName(u"Pagamento_ID"_s).value();
    // Terms already on the document stay when the supplier has none of its own. They are set
    // before the instalments are rebuilt, so that the rebuild follows the new terms.
    if (!pagamento.isNull()) t->fieldByName(u"ModPagamento_Id"_s).setValue(pagamento);
    ricostruisciScadenze(u"Il fornitore è cambiato."_s);
    RecordModificato = 1;
}

// Clears the id and the name together, because the header stores both. Payment terms and
// instalments are not touched.
void TfrmCarico::svuotaFornitore()
{
    m_testata->edit();
    m_testata->fieldByName(u"Fornitore_ID"_s).clear();
    m_testata->fieldByName(u"Fornitore"_s).clear();
    RecordModificato = 1;
}

void TfrmCarico::spdTrovaClick()
{
    const QVariant id = scegliFornitore();
    // Stops when no supplier was chosen or the list does not hold it. The locate has a second use:
    // it puts Table9 on the record that DBLookupComboBox2Click reads.
    if (!id.isValid() || id.isNull() || !form_DB->Table9->locate(u"Id"_s, id)) return;
    {
        // Without the blocker, setting the key could run the handler through keyValueChanged and
        // the call below would run it again, repeating its warnings and questions. The block ends
        // with the inner scope, before that call.
        const QSignalBlocker b(DBLookupComboBox2);
        m_testata->edit();
        DBLookupComboBox2->setKeyValue(id);
    }
    DBLookupComboBox2Click();
}

void TfrmCarico::SpeedButton1Click()
{
    inserisciFornitore();
    // Reads the list again so that a supplier just added can be chosen in the lookup.
    form_DB->Table9->requery();
}

// Opens the card of the document's supplier. A note goes by the stored id; an invoice looks up the
// stored name in Table9, and nothing opens when the name is empty or no longer in the list.
void TfrmCarico::SpeedButton4Click()
{
    if (m_testata->isEmpty()) return;
    if (tipo().testata.nota) {
        mostraFornitore(m_testata->fieldByName(u"Fornitore_ID"_s).value());
        return;
    }
    const QString nome = m_testata->fieldByName(u"Fornitore"_s).asString();
    if (nome.isEmpty() || !form_DB->Table9->locate(u"Fornitore"_s, nome)) return;
    mostraFornitore(form_DB->Table9->fieldByName(u"Id"_s).value());
}

void TfrmCarico::SpeedButton3Click()
{
    // An empty header or missing terms give 0, and the terms window then opens wherever
    // TableModPaga happens to stand; otherwise it opens on the document's own terms.
    const int id = m_testata->isEmpty() ? 0 : m_testata->fieldByName(u"ModPagamento_Id"_s).asInteger();
    if (id > 0) form_DB->TableModPaga->locate(u"Id"_s, id);
    istanza(frmModPagamDett).apri();
}

void TfrmCarico::SpeedButton5Click()
{
    istanza(frmModPagam).spdInserisciClick();
    form_DB->TableModPaga->requery();
}

void TfrmCarico::DBLookupComboBox4Click()
{
    const QVariant banca = DBLookupComboBox4->keyValue();
    // Set before the write, so the document still counts as changed if storing the bank fails.
    RecordModificato = 1;
    // The header's bank and its instalments' are stored together at once, as a choice of the sales
    // editor is: no workstation ever reads them apart.
    try {
        BancaDocumento(form_DB->Connessione, tipo(), idDocumento(m_testata), banca);
    } catch (const bv::DbError& e) {
        // The bank chosen stays on screen: the header's save stores it with the instalments.
        bv::messaggioErrore(e.message());
        return;
    }
    // Reached only when the bank was stored; the grid then shows the instalments with what the
    // archive now holds.
    if (form_DB->TableFatturaScadenze->isActive()) form_DB->TableFatturaScadenze->requery();
}

void TfrmCarico::svuotaModalita()
{
    // The instalments to come go; payments recorded stay with their entries, as does the document's own.
    EliminaScadenzeDocumento(form_DB->Connessione, tipo(), idDocumento(m_testata));
    if (form_DB->TableFatturaScadenze->isActive()) form_DB->TableFatturaScadenze->requery();
    RecordModificato = 1;
    // Comes after the reload, so the grid already shows which instalments remained when the user
    // reads the notice.
    avvisaRatePagateConservate(tipo(), idDocumento(m_testata));
}

// Handles a real choice of terms; an emptied lookup goes to svuotaModalita instead.
void TfrmCarico::DBLookupComboBox6Click()
{
    if (m_testata->isEmpty()) return;
    RecordModificato = 1;
    ricostruisciScadenze(u"La modalità di pagamento è cambiata."_s);
    // Runs whatever was answered about the rebuild: if the user declined, the new terms are saved
    // while the old instalments stay.
    salvaInSilenzio();
}

void TfrmCarico::spdIndietroClick()
{
    // A silent save switches off the list in controlli, so the flag is cleared before leaving and
    // the required fields are checked again.
    SalvataggioSilenzioso = 0;
    MasterForm::spdIndietroClick();
}

// Decides whether the form may be left; false keeps the user here. Rows without a VAT rate are
// dealt with first, and the instalments are looked at only once the rows pass. A refusal over the
// instalments brings their grid into view.
bool TfrmCarico::lasciabile()
{
    if (TornaARigheSenzaAliquota(*this, form_DB->Connessione, tipo(), idDocumento(m_testata), DBGrid1)) return false;
    // Instalments edited by hand that no longer add up: the user may go back and mend them.
    if (LasciaRateDocumento(tipo(), idDocumento(m_testata))) return true;
    mostraControllo(DBGrid3);
    return false;
}

// Lists the required fields, each with its control, a test that is true when the field is missing,
// the message and its title. The tests are lambdas, so they read the text on screen when the check
// runs and not when the list is built.
QList<DetailForm::Controllo> TfrmCarico::controlli()
{
    // A silent save asks for nothing, so a document still being filled in can be stored with
    // fields missing.
    if (SalvataggioSilenzioso) return {};
    return {
        {DBEdit3, [this] { return DBEdit3->text().isEmpty(); }, u"Attenzione manca la data"_s, kErrore},
        {DBEdit10, [this] { return DBEdit10->text().isEmpty(); }, u"Attenzione manca la data di Registrazione"_s, kErrore},
        {DBEdit9, [this] { return DBEdit9->text().isEmpty(); }, u"Attenzione manca il numero Progressivo"_s, kErrore},
        {DBEdit2, [this] { return DBEdit2->text().isEmpty(); },
         tipo().testata.nota ? u"Attenzione manca il numero di Nota di Credito"_s : u"Attenzione manca il numero di fattura"_s, kErrore},
        {DBLookupComboBox2, [this] { return DBLookupComboBox2->currentText().isEmpty(); },
         u"Attenzione manca il Fornitore della fattura"_s, kErrore},
        {DBLookupComboBox6, [this] { return DBLookupComboBox6->currentText().isEmpty(); },
         u"Attenzione manca la Modalità di pagamento"_s, kErrore},
    };
}

// Marks the header as a purchase document, and a note also as a note. The invoice search in
// Button1Click filters on these two columns, so without FattNota a credit note would turn up there
// as an invoice to refer to.
void TfrmCarico::adattamenti()
{
    m_testata->edit();
    m_testata->fieldByName(u"Carico"_s).setValue(true);
    if (tipo().testata.nota) m_testata->fieldByName(u"FattNota"_s).setValue(true);
}

// Picks the check for the field just left. The progressive number is checked on both kinds of
// document, the rest on invoices only. Totals are recalculated only if something was changed, so
// tabbing through an untouched invoice writes nothing.
void TfrmCarico::uscitaCampo(QWidget* campo)
{
    if (campo == DBEdit9) DBEdit9Exit();
    else if (!tipo().testata.nota && (campo == DBEdit2 || campo == DBEdit3)) Button8Click();
    else if (!tipo().testata.nota && RecordModificato == 1 && (campo == DBEdit7 || campo == DBEdit11)) AggiornaTotali();
}

// Warns when the progressive number is already used, going by the registration date as well. It
// does not block: the number stays as typed.
void TfrmCarico::DBEdit9Exit()
{
    bv::Dataset* t = m_testata;
    if (t->isEmpty() || t->fieldByName(u"ProgressivoCarico"_s).isNull()) return;
    const qint64 progressivo = t->fieldByName(u"ProgressivoCarico"_s).asLargeInt();
    const int n = DuplicatiProgressivo(form_DB->Connessione, tipo(), idDocumento(t), progressivo,
                                       bv::parseDbDateTime(t->fieldByName(u"DataRegistrazione"_s).value()).date());
    if (n > 0)
        avviso(u"Attenzione il Numero Progressivo (Numero:"_s + QString::number(progressivo) + u") è già presente in altri "_s +
                   QString::number(n) + u" Record."_s,
               kDoppio);
}

// Looks for the same number and date without regard to the supplier, so it can warn before one is
// chosen; DBLookupComboBox2Click makes the narrower check that includes the supplier. Nothing is
// checked in ModalitaStorico or while number or date is missing.
void TfrmCarico::Button8Click()
{
    bv::Dataset* t = m_testata;
    if (t->isEmpty() || ModalitaStorico || t->fieldByName(u"NumeroCarico"_s).isNull() || t->fieldByName(u"Data"_s).isNull())
        return;
    const QString numero = t->fieldByName(u"NumeroCarico"_s).asString();
    const int n = DuplicatiNumeroData(form_DB->Connessione, idDocumento(t), numero,
                                      bv::parseDbDateTime(t->fieldByName(u"Data"_s).value()).date());
    if (n > 0)
        avviso(u"Attenzione la data ed il Numero di Fattura:"_s + numero + u" è già presente in altri "_s + QString::number(n) +
                   u" Record."_s,
               kDoppio);
}

// Recalculates the totals in the archive and brings the form into line. The header is saved first
// because the calculation is given only the document's id and would otherwise miss what was just
// typed; if that save fails, nothing else happens.
void TfrmCarico::AggiornaTotali()
{
    bv::Dataset* t = m_testata;
    if (t->isEmpty() || !salvaTestata()) return;
    // Read after the save and before the calculation, as dopoTotali needs the earlier total to
    // tell whether it moved.
    const double prima = totaleArchivio();
    try {
        AggiornaTotaliDocumento(form_DB->Connessione, tipo(), idDocumento(t), tipo().totali.variante);
    } catch (const bv::DbError& e) {
        // The error is shown and the method goes on, so the reload below still puts the archive's
        // figures on screen.
        bv::messaggioErrore(e.message());
    }
    // On its own record, even when a redating took it out of the list's period.
    RicaricaQuery(*t, u"ID"_s);
    if (form_DB->TableFatturaScadenze->isActive()) form_DB->TableFatturaScadenze->requery();
    dopoTotali(prima);
}

// Reads the stored total and not the one on screen, which may hold edits not yet saved; a null
// total counts as 0.
double TfrmCarico::totaleArchivio() const
{
    return form_DB->Connessione.scalar(u"select ifnull(TotFattura, 0) from fattura where ID = ?"_s, {idDocumento(m_testata)})
        .toDouble();
}

// Follows up a recalculation, with prima as the total before it. Imported instalments are offered
// for rebuilding only if the total moved by the cent: 100.001 and 100.004 both round to 100.00 and
// raise no question, while 100.00 against 100.01 does. The question comes last in the condition,
// so it appears only when the other tests call for it.
void TfrmCarico::dopoTotali(double prima)
{
    avvisaIncassiEccedenti(m_testata, tipo(), prima);
    if (ArrotondaDueDecimali(totaleArchivio()) == ArrotondaDueDecimali(prima) ||
        !RateDelFile(form_DB->Connessione, tipo(), idDocumento(m_testata)) ||
        !ricalcolaRateDelFile(u"Il totale del documento è cambiato."_s))
        return;
    // Called directly, since ricostruisciScadenze would ask about the imported instalments a
    // second time.
    rigeneraScadenze();
}

void TfrmCarico::Button4Click()
{
    const QString file = bv::dialogs().openFile(u"Apri"_s, {}, QString::fromUtf8(FiltroImmaginiDocumento));
    if (file.isEmpty() || m_testata->isEmpty()) return;
    m_testata->edit();
    // Only the path goes into the header, so the picture must stay where it is for Button7Click to
    // open it.
    m_testata->fieldByName(u"Immagine"_s).setValue(file);
    RecordModificato = 1;
}

void TfrmCarico::Button6Click()
{
    const std::optional<QImage> scansione = AcquisisciImmagineTwain();
    // Leaves before asking for a file name when the scan gave no image or there is no document to
    // attach it to.
    if (!scansione || scansione->isNull() || m_testata->isEmpty()) return;
    const QString file = bv::dialogs().saveFile(u"Salva con nome"_s, {}, QString::fromUtf8(FiltroImmaginiDocumento));
    // The path reaches the header only after the image was written, so a cancelled or failed save
    // leaves the earlier path in place.
    if (file.isEmpty() || !SalvaImmagineAcquisita(*scansione, file)) return;
    m_testata->edit();
    m_testata->fieldByName(u"Immagine"_s).setValue(file);
    RecordModificato = 1;
}

void TfrmCarico::Button7Click()
{
    if (m_testata->isEmpty() || m_testata->fieldByName(u"Immagine"_s).isNull()) {
        bv::dialogs().message(u"Attenzione manca il percorso dell'immagine"_s, kErrore, bv::MsgIcon::Error, bv::mbOK);
        return;
    }
    const QString percorso = m_testata->fieldByName(u"Immagine"_s).asString();
    // A path to a folder fails this test as well and gets the same message as a missing file.
    if (QFileInfo(percorso).isFile()) {
        bv::launcher().openDocument(percorso);
        return;
    }
    bv::dialogs().message(u"Il file: "_s + percorso + u" non esiste più!!!"_s, kErrore, bv::MsgIcon::Error, bv::mbOK);
}

// Lets the user pick the invoice a note refers to, among those of the note's supplier, latest
// registration first. The supplier is therefore required before the search opens.
void TfrmCarico::Button1Click()
{
    if (DBLookupComboBox2->currentText().isEmpty()) {
        bv::dialogs().message(u"Attenzione E' necessario scegliere il Fornitore prima di poter proseguire"_s, kErrore,
                              bv::MsgIcon::Error, bv::mbOK);
        DBLookupComboBox2->setFocus();
        return;
    }
    bv::Dataset* f = form_DB->TableCercaFattureAcquisto;
    // The dataset is closed before its SQL is replaced and opened again for the supplier now
    // chosen.
    f->close();
    f->setSql(u"SELECT fattura.ID, fattura.DataRegistrazione, fattura.ProgressivoCarico, fattura.Data, fattura.NumeroCarico,"
              " fattura.Fornitore FROM fattura WHERE FattNota = 0 AND Carico = 1 AND fattura.Fornitore_ID = ?"
              " ORDER BY fattura.DataRegistrazione DESC, fattura.ProgressivoCarico"_s,
              {DBLookupComboBox2->keyValue()});
    f->open();
    // After a choice, the invoice is read from the current record of the same dataset the window
    // was searching. Number and date are what the form shows; the id is what the import uses.
    if (istanza(frmTrovaFatturaAcquisto).scegliFattura()) {
        bv::Dataset* t = m_testata;
        t->edit();
        t->fieldByName(u"NCFattNumRifCarico"_s).setValue(f->fieldByName(u"NumeroCarico"_s).value());
        t->fieldByName(u"NCFattDataRif"_s).setValue(f->fieldByName(u"Data"_s).value());
        t->fieldByName(u"NCFattIDRif"_s).setValue(f->fieldByName(u"ID"_s).value());
        // Saved at once, because the import reads the reference from the archive and not from this
        // form.
        salvaTestata();
    }
    RecordModificato = 1;
}

void TfrmCarico::btnImportaClick()
{
    bv::Dataset* t = m_testata;
    // A reference never chosen reads as 0, and the user is sent to find an invoice first.
    if (t->isEmpty() || t->fieldByName(u"NCFattIDRif"_s).asInteger() == 0) {
        bv::dialogs().message(u"Attenzione E' necessario trovare e scegliere una fattura prima di poterne importare le righe"_s,
                              kErrore, bv::MsgIcon::Error, bv::mbOK);
        return;
    }
    // The import works from the stored header, so pending edits, the registration date among them,
    // must be in the archive before it starts.
    if (!salvaTestata()) return;
    try {
        ImportaRigheFatturaAcquistoInNota(form_DB->Connessione, idDocumento(t));
    } catch (const bv::DbError& e) {
        // Nothing is reloaded after a failure: the import is a single transaction, so the rows on
        // screen are still the stored ones.
        bv::messaggioErrore(e.message());
        return;
    }
    RicaricaQuery(*t, u"ID"_s);
    // The import wrote behind these datasets, so the open ones are read again; those that are
    // closed stay closed.
    for (bv::Dataset* q : {m_righe, form_DB->TableFatturaScadenze, form_DB->Table1})
        if (q->isActive()) q->requery();
    bv::dialogs().message(u"Importazione avvenuta con successo !"_s, u"Messaggio di Conferma"_s, bv::MsgIcon::Information, bv::mbOK);
    RecordModificato = 1;
}

// The document type supplies the kind of journal entry to look for, so the same button serves
// invoices and notes.
void TfrmCarico::spdPrimaNotaClick()
{
    apriVoceDocumento(QString::fromLatin1(tipo().scadenze.tipoPrimaNota), idDocumento(m_testata));
}
