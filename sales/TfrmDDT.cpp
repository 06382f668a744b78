/*
 * Edits a transport document: its header is the current row of Table13, its rows are in
 * TableDDTRighe. Customer, quantity and totals pass between widgets and datasets, while the rows
 * are added and deleted in the archive by shared routines that take tipo() as their description of
 * the document. An added row follows one path: the header is stored, a transaction adds the row,
 * the grid and the header totals are read again, and the row editor opens where it is needed.
 * RecordModificato marks unsaved changes, and the header must be stored before a row can hang on
 * its Id.
 */
#include "TfrmDDT.h"

#include "EditorVendita.h"
#include "TfrmModificaDDTRighe.h"
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/forms/BarraCodici.h"
#include "core/forms/FormLayout.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "documents/DocumentiVendita.h"
#include "documents/RicercaArticolo.h"
#include "documents/RigheDocumento.h"
#include "documents/forms/RigheSenzaAliquotaForm.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmDDT* frmDDT = nullptr;

namespace {

// Handed to the shared document routines so that they work on this kind of document; the help
// topic, the print code, the grid layout and the key column of the rows come from it too.
const TipoDocumento& tipo() { return ddtVendita(); }

// Reads a yes/no setting from the current row of Table12. A closed or empty table counts as "no",
// so callers need no check of their own.
bool ditta(const char* colonna)
{
    bv::Dataset* d = form_DB->Table12;
    return d->isActive() && !d->isEmpty() && d->fieldByName(QString::fromLatin1(colonna)).asBoolean();
}

}  // namespace

// The pages are built before the signals are connected, because the connections below use
// PageControl1, DBLookupComboBox1 and DBEdit16, and a null sender would leave them unconnected.
TfrmDDT::TfrmDDT(QWidget* parent) : MasterForm(parent)
{
    setObjectName(u"frmDDT"_s);
    setWindowTitle(u"Documenti di Trasporto"_s);
    setHelpContext(tipo().stampe.helpEditor);
    bv::Dataset* t = form_DB->Table13;
    setQuery(t, u"Id"_s);
    resize(1100, 680);

    connect(addSpeedButton(u"SpeedButton1"_s, u"Stampa"_s), &QToolButton::clicked, this, &TfrmDDT::SpeedButton1Click);

    QWidget* testata = aggiungiPagina(u"TabSheet1"_s, u"  Testata  "_s);
    auto* colonne = colonnePagina(testata);
    creaTestata(testata, colonne);
    creaTotali(testata, colonne);
    creaRighe();

    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmDDT::PageControl1Change);
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant& k) {
        if (k.isNull() || k.toInt() == 0) {
            // Cleared by Backspace or Delete: the delivery address stays.
            bv::Dataset* t = form_DB->Table13;
            t->edit();
            // Key and name go together: clearing the key alone would leave the old customer's name
            // on a document that no longer points to a customer.
            t->fieldByName(u"Cliente_ID"_s).clear();
            t->fieldByName(u"Cliente"_s).clear();
            RecordModificato = 1;
        } else if (form_DB->Table7->locate(u"Id"_s, k)) {
            // Reached after locate has put Table7 on the chosen customer, which the slot relies
            // on: it copies from the current row and takes no key. A key that is not found changes
            // nothing here.
            DBLookupComboBox1Click();
        }
    });
    // textEdited fires for the user's typing but not for setText, so filling the field from
    // caricaQuantita does not mark the record as modified.
    connect(DBEdit16, &QLineEdit::textEdited, this, [this] { RecordModificato = 1; });
    // DBEdit16 is not bound to the dataset, so it has to be refilled by hand whenever the header
    // moves to another row or its rows are reloaded.
    for (auto segnale : {&bv::Dataset::scrolled, &bv::Dataset::rowsReset})
        connect(t, segnale, this, [this] { caricaQuantita(); });
}

// Number, date, customer, destination, carrier and the goods carried, on the left.
void TfrmDDT::creaTestata(QWidget* testata, QHBoxLayout* colonne)
{
    bv::Dataset* t = form_DB->Table13;
    const CampiDati campi(t);
    auto* sinistra = new QGridLayout;
    colonne->addLayout(sinistra, 3);
    DBEdit1 = campi.edit(testata, "DBEdit1", "Numero", 100);
    DBEdit2 = campi.edit(testata, "DBEdit2", "Data", 110);
    DBEdit3 = campi.edit(testata, "DBEdit3", "Ora", 70);
    DBSerie = campi.lookup(testata, "DBSerie", "SerieFatturazione", form_DB->TableSerieFatturazione, "Serie", "Serie", 80);
    DBSerie->setMaximumWidth(120);
    DBLookupComboBox1 = campi.lookup(testata, "DBLookupComboBox1", "Cliente_ID", form_DB->Table7, "Id", "NominativoVisualizzato", 340);
    auto* trova = new QToolButton(testata);
    trova->setObjectName(u"spdTrova"_s);
    trova->setText(u"Cerca"_s);
    connect(trova, &QToolButton::clicked, this, &TfrmDDT::spdTrovaClick);
    DBMemo2 = new bv::DBMemo(testata);
    DBMemo2->setObjectName(u"DBMemo2"_s);
    DBMemo2->setDataSource(t, u"DestinazioneMerce"_s);
    DBMemo2->setMaximumHeight(80);
    // Mind the captions below: this combo writes Personale_ID and is shown as "Vettore", while the
    // one writing Vettore_ID is shown as "Tipo trasporto".
    DBLookupComboBox4 = campi.lookup(testata, "DBLookupComboBox4", "Personale_ID", form_DB->TablePersonale, "Id", "Personale", 260);
    DBLookupComboBox2 = campi.lookup(testata, "DBLookupComboBox2", "Vettore_ID", form_DB->TableVettore, "Id", "Descrizione", 260);
    DBEdit4 = campi.edit(testata, "DBEdit4", "Note", 0);
    bv::layout::Campi posto(sinistra, 1);
    posto.aggiungi(u"N° "_s, DBEdit1);
    posto.aggiungi(u"Data"_s, DBEdit2);
    posto.aggiungi(u"Ora"_s, DBEdit3, bv::layout::Contenuto::Numero);  // hh:mm
    posto.aggiungi(u"Serie"_s, DBSerie);
    posto.aggiungi(u"Cliente:"_s, DBLookupComboBox1, {trova});
    posto.aggiungi(u"Destinazione Merce"_s, DBMemo2);
    posto.aggiungi(u"Vettore"_s, DBLookupComboBox4);
    posto.aggiungi(u"Tipo trasporto"_s, DBLookupComboBox2);
    auto* beni = new QGroupBox(u"Beni trasportati"_s, testata);
    DBEdit15 = campi.edit(beni, "DBEdit15", "Natura", 0);
    DBEdit14 = campi.edit(beni, "DBEdit14", "Qualita", 0);
    // A plain line edit, unlike its two neighbours: caricaQuantita brings the value in from the
    // Quantita column and adattamenti takes it back.
    DBEdit16 = new QLineEdit(beni);
    DBEdit16->setObjectName(u"DBEdit16"_s);
    DBEdit16->setMaximumWidth(140);
    bv::layout::Campi postoBeni(new QGridLayout(beni), 1);
    postoBeni.aggiungi(u"Natura"_s, DBEdit15);
    postoBeni.aggiungi(u"Qualità"_s, DBEdit14);
    postoBeni.aggiungi(u"Quantità"_s, DBEdit16);
    posto.riga(beni);
    posto.aggiungi(u"Note"_s, DBEdit4);
    sinistra->setRowStretch(sinistra->rowCount(), 1);
}

// The invoiced flag, the stamp duty and the totals, on the right.
void TfrmDDT::creaTotali(QWidget* testata, QHBoxLayout* colonne)
{
    const CampiDati campi(form_DB->Table13);
    auto* destra = new QGridLayout;
    colonne->addLayout(destra, 1);
    DBCheckBox1 = campi.check(testata, "DBCheckBox1", "Fatturato", u"Fatturato"_s);
    DBEdit8 = campi.edit(testata, "DBEdit8", "ImportoMarcaBollo", 110);
    TotImp = campi.edit(testata, "TotImp", "TotImponibile", 120);
    TotImposta = campi.edit(testata, "TotImposta", "TotImposta", 120);
    TotFattura = campi.edit(testata, "TotFattura", "TotDDT", 120);
    bv::layout::Campi posto(destra, 1);
    posto.controllo(DBCheckBox1);
    posto.aggiungi(u"Importo Bollo"_s, DBEdit8);
    posto.aggiungi(u"Totale Imponibile"_s, TotImp);
    posto.aggiungi(u"Totale Imposta"_s, TotImposta);
    posto.aggiungi(u"Totale DDT"_s, TotFattura);
    destra->setRowStretch(destra->rowCount(), 1);
}

// Righe: the code fields, the commands and the rows, in GroupBox1.
void TfrmDDT::creaRighe()
{
    QWidget* righe = aggiungiPagina(u"TabSheet2"_s, u"  Righe  "_s);
    GroupBox1 = new QGroupBox(righe);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    // The cast is unchecked: it holds as long as the page's layout is a QVBoxLayout, and the
    // stretch of 1 gives the group the spare height.
    static_cast<QVBoxLayout*>(righe->layout())->addWidget(GroupBox1, 1);
    auto* vr = new QVBoxLayout(GroupBox1);
    const BarraCodici codici = barraCodici(GroupBox1, "Edit1", "Edit2");
    Edit1 = codici.barre;
    Edit2 = codici.codice;
    codici.griglia->setColumnStretch(5, 1);
    // The first column becomes the object name, by which the clic calls further down find each
    // button; rename one in both places.
    const struct {
        const char* nome;
        const char* testo;
        const char* suggerimento;
    } bottoni[] = {{"spdEliminaDett", "Elimina", "Elimina il record corrente "},
                   {"spdInserisciDett", "Aggiungi", "Inserisce un nuovo Record"},
                   {"spdAvantiDett", "Modifica", ""},
                   {"SpeedButton3", "Spese di Trasporto", ""},
                   {"SpeedButton25", "Spese di Incasso", ""},
                   {"spdArticoloNonArchivio", "Articolo non in archivio", "Inserisci un articolo non codificato nel tariffario"},
                   {"SpeedButton4", "Scheda articolo", ""},
                   {"SpeedButton7", "Nuovo articolo", ""}};
    auto* pulsanti = new QHBoxLayout;
    for (const auto& b : bottoni) {
        auto* tb = new QToolButton(GroupBox1);
        tb->setObjectName(QString::fromLatin1(b.nome));
        tb->setText(QString::fromLatin1(b.testo));
        // fromLatin1 turns each byte into one character. The texts in the table are plain ASCII;
        // an accented letter from a UTF-8 source would come out as two wrong characters.
        tb->setToolTip(QString::fromLatin1(b.suggerimento));
        pulsanti->addWidget(tb);
    }
    pulsanti->addStretch();
    vr->addLayout(codici.griglia);
    vr->addLayout(pulsanti);
    // Looks the button up by name at run time. A name missing from the table gives a null sender,
    // so the button would stay dead with just a warning from Qt, not a compile error.
    const auto clic = [this](const char* nome, void (TfrmDDT::*slot)()) {
        connect(GroupBox1->findChild<QToolButton*>(QString::fromLatin1(nome)), &QToolButton::clicked, this, slot);
    };
    clic("spdEliminaDett", &TfrmDDT::spdEliminaDettClick);
    clic("spdInserisciDett", &TfrmDDT::spdInserisciDettClick);
    clic("spdAvantiDett", &TfrmDDT::spdAvantiDettClick);
    clic("SpeedButton3", &TfrmDDT::SpeedButton3Click);
    clic("SpeedButton25", &TfrmDDT::SpeedButton25Click);
    clic("spdArticoloNonArchivio", &TfrmDDT::spdArticoloNonArchivioClick);
    clic("SpeedButton4", &TfrmDDT::SpeedButton4Click);
    clic("SpeedButton7", &TfrmDDT::SpeedButton7Click);
    bv::FieldMechanics::onEnter(Edit1, this, &TfrmDDT::Edit1KeyPress);
    bv::FieldMechanics::onEnter(Edit2, this, &TfrmDDT::Edit2KeyPress);
    DBGrid1 = creaGriglia(GroupBox1, {u"DBGrid1"_s,
                                      form_DB->TableDDTRighe,
                                      {{u"Um"_s, u"Quantità"_s, 70},
                                       {u"Codice"_s, u"Codice"_s, 100},
                                       {u"Descrizione"_s, u"Descrizione"_s, 339},
                                       {u"ValoreTotale"_s, u"Valore Totale"_s, 89},
                                       {u"NumeroRiga"_s, u"N°Riga"_s, 47},
                                       {u"Note"_s, u"Note"_s, 286}},
                                      QString::fromLatin1(tipo().stampe.layoutRighe)});
    vr->addWidget(DBGrid1, 1);
    collegaRicercaF3(Edit2, form_DB->TableDDTRighe, u"Codice"_s);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmDDT::DBGrid1DblClick);
}

// 0 stands for "no document", which lets callers test the result as a condition.
qint64 TfrmDDT::idDdt() const
{
    bv::Dataset* t = form_DB->Table13;
    return t->isEmpty() ? 0 : t->fieldByName(u"Id"_s).asLargeInt();
}

// An empty table clears the field. The text is set only when it differs, since setText moves the
// cursor to the end and drops the undo history even for an equal text.
void TfrmDDT::caricaQuantita()
{
    bv::Dataset* t = form_DB->Table13;
    const QString testo = t->isEmpty() ? QString() : t->fieldByName(u"Quantita"_s).asString();
    if (DBEdit16->text() != testo) DBEdit16->setText(testo);
}

void TfrmDDT::showEvent(QShowEvent* e)
{
    caricaQuantita();
    GroupBox1->setVisible(true);
    MasterForm::showEvent(e);
}

// Three steps in fixed order: store the header, let the archive compute the totals, read the row
// back. If the header is not stored the totals are left as they were.
void TfrmDDT::CalcolaTotaliDdt()
{
    bv::Dataset* t = form_DB->Table13;
    if (t->isEmpty()) return;
    // The header as on screen first: the totals are written over it in the archive.
    if (!salvaTestataDocumento(t, tipo())) return;
    ::CalcolaTotaliDdt(form_DB->Connessione, tipo(), idDdt());
    // The computation wrote to the archive and not to the dataset, so the query is reloaded, keyed
    // on Id, before the quantity is shown again.
    RicaricaQuery(*t, u"Id"_s);
    caricaQuantita();
}

// Warns when the preceding document carries a later date than the one being entered, for example
// number 11 dated 15/03/2024 against number 12 dated 10/03/2024. It has just an OK button and
// returns nothing, so the user can go on regardless.
void TfrmDDT::ControllaDataDdtPrecedente()
{
    if (DBEdit1->text().isEmpty() || DBEdit2->text().isEmpty()) return;
    // A number or date that does not read as one is the field's own error; nothing to compare.
    bool ok = false;
    const qint64 numero = DBEdit1->text().trimmed().toLongLong(&ok);
    const QDate data = QDate::fromString(DBEdit2->text().trimmed(), u"dd/MM/yyyy"_s);
    if (!ok || !data.isValid()) return;
    // The series narrows the comparison only where the company row has FatturazioneMultipla set;
    // otherwise an empty string is passed, whatever DBSerie shows.
    const QVariant precedente = DocumentoVenditaPrecedente(form_DB->Connessione, tipo(), numero, data,
                                                           ditta("FatturazioneMultipla") ? DBSerie->currentText() : QString());
    if (precedente.isValid() && !precedente.isNull())
        bv::dialogs().message(u"Attenzione il ddt precedente: il numero "_s + precedente.toString() +
                                  u" presenta una data maggiore di quella che si sta registrando "_s,
                              u"Attenzione si sta registrando un documento in modo errato"_s, bv::MsgIcon::Warning, bv::mbOK);
}

// Each condition is true when its field is missing. The lambdas read the widgets when they are
// called, not when the list is built, so they see what is on screen at that moment.
QList<DetailForm::Controllo> TfrmDDT::controlli()
{
    const QString errore = u"Messaggio di errore"_s;
    return {
        {DBEdit1, [this] { return DBEdit1->text().isEmpty(); }, u"Attenzione manca il numero del D.D.T."_s, errore},
        {DBEdit2, [this] { return DBEdit2->text().isEmpty(); }, u"Attenzione manca la data del D.D.T."_s, errore},
        {DBLookupComboBox1, [this] { return DBLookupComboBox1->currentText().isEmpty(); },
         u"Attenzione manca il Cliente destinatario della merce"_s, errore},
        {DBEdit15, [this] { return DBEdit15->text().isEmpty(); }, u"Attenzione manca la natura della merce da trasportare"_s,
         errore},
        {DBEdit16, [this] { return DBEdit16->text().isEmpty(); }, u"Attenzione manca la Quantità della merce"_s, errore},
    };
}

// Carries the typed quantity into the header row before it is stored. When the text already
// matches, it returns before edit(), so an unchanged document is not put into edit state.
void TfrmDDT::adattamenti()
{
    bv::Dataset* t = form_DB->Table13;
    if (t->fieldByName(u"Quantita"_s).asString() == DBEdit16->text()) return;
    t->edit();
    t->fieldByName(u"Quantita"_s).setValue(DBEdit16->text());
}

// The date check waits for the series, which comes after number and date in the header and may
// take part in the comparison. Leaving the field on an unmodified record checks nothing.
void TfrmDDT::uscitaCampo(QWidget* campo)
{
    if (campo == DBSerie && RecordModificato) ControllaDataDdtPrecedente();
}

// Index 1 is the rows page, the second one the constructor adds; changing the order of the pages
// there means changing the number here.
void TfrmDDT::PageControl1Change(int index)
{
    salvaPrimaDellaPagina(PageControl1, index, 1, {GroupBox1});
}

// Copies the customer from the current row of Table7, so the caller must have positioned it first.
// The delivery address is overwritten, including one typed by hand. The name stored is
// NominativoDocumenti, which is not the column the combo lists.
void TfrmDDT::DBLookupComboBox1Click()
{
    bv::Dataset* t = form_DB->Table13;
    bv::Dataset* clienti = form_DB->Table7;
    if (clienti->isEmpty()) return;
    t->edit();
    t->fieldByName(u"DestinazioneMerce"_s).setValue(clienti->fieldByName(u"DestinazioneMerce"_s).value());
    t->fieldByName(u"Cliente"_s).setValue(clienti->fieldByName(u"NominativoDocumenti"_s).value());
    t->fieldByName(u"Cliente_ID"_s).setValue(clienti->fieldByName(u"Id"_s).value());
    RecordModificato = 1;
}

void TfrmDDT::spdTrovaClick()
{
    // The chooser is a callable set from elsewhere: without one the button does nothing. An
    // invalid or null id, or one not found in Table7, leaves the document untouched.
    if (!sceltaCliente) return;
    const QVariant id = sceltaCliente();
    if (!id.isValid() || id.isNull() || !form_DB->Table7->locate(u"Id"_s, id)) return;
    {
        // Without the blocker setKeyValue could set off the keyValueChanged handler, which copies
        // the customer's data itself, and the call after this block would then do it a second
        // time.
        const QSignalBlocker b(DBLookupComboBox1);
        form_DB->Table13->edit();
        DBLookupComboBox1->setKeyValue(id);
    }
    DBLookupComboBox1Click();
}

void TfrmDDT::SpeedButton1Click()
{
    bv::Dataset* t = form_DB->Table13;
    if (t->isEmpty()) return;
    // Printed as it stands, checks or not: the report reads the archive, so a header the archive
    // refuses (its number taken) is not printed.
    adattamenti();
    if (!salvaTestataDocumento(t, tipo())) return;
    // Button2Click takes no argument, so the code of the report to print has to be set before the
    // call.
    CodiceStampa = tipo().stampe.codice;
    form_DB->Button2Click();
}

bool TfrmDDT::salvaRiga() { return salvaTestataDocumento(form_DB->Table13, tipo()); }

// Rows refer to the header's Id, so the header is stored before they are touched. Returns 0 when
// there is no header or it could not be stored, and callers stop there.
qint64 TfrmDDT::testataPerRighe()
{
    bv::Dataset* t = form_DB->Table13;
    if (t->isEmpty() || !salvaTestataDocumento(t, tipo())) return 0;
    return idDdt();
}

// Refreshes the grid after a change to the rows. A positive `riga` puts the cursor on that row; 0
// asks for no positioning.
void TfrmDDT::righeCambiate(qint64 riga)
{
    bv::Dataset* r = form_DB->TableDDTRighe;
    r->requery();
    if (riga > 0) r->locate(QString::fromLatin1(tipo().righe.chiave), riga);
    // Only this document's row is read again for the totals its rows made: the list under the form may
    // hold every document of the year. The values are the archive's own, so nothing is written back.
    bv::Dataset* t = form_DB->Table13;
    // A header still being edited is not re-read, so the totals on screen stay as they were until
    // a later refresh.
    if (!idDdt() || t->state() != bv::Dataset::State::Browse) return;
    t->resync();
    caricaQuantita();
}

// Runs one insertion with the steps common to all of them. The result is the new row's id when
// positive, 0 when nothing was added, and -1 when the user declined to change an invoiced
// document. Callers tell the last two apart: after -1 a typed code is put back, after 0 it is
// reported as not found.
qint64 TfrmDDT::aggiungiRiga(const std::function<qint64(bv::Connection&, qint64)>& aggiunta)
{
    const qint64 id = testataPerRighe();
    if (!id) return 0;
    bv::Connection& c = form_DB->Connessione;
    if (!ConfermaModificaDocumentoFatturato(c, tipo(), id)) return -1;
    try {
        // The confirmation comes before this point, so the transaction is not held open while the
        // user thinks. Commit is the last step: an exception from the insertion or from the
        // re-read skips it.
        bv::Connection::Transaction tx(c);
        const qint64 riga = aggiunta(c, id);
        if (riga) righeCambiate(riga);
        tx.commit();
        return riga;
    } catch (const bv::DbError& e) {
        // Refused (an article deleted at another workstation since it was chosen): nothing added.
        bv::messaggioErrore(testoRifiutoAggiunta(e));
        return 0;
    }
}

// Opens the editor on the current row of the grid. `riga` is just tested and not used to move
// there, so righeCambiate must have positioned the dataset already. Results of 0 and -1 are
// ignored, which lets callers pass what aggiungiRiga returned directly.
void TfrmDDT::apriRigaNuova(qint64 riga)
{
    if (riga <= 0) return;
    TfrmModificaDDTRighe& editor = istanza(frmModificaDDTRighe);
    // The editor instance is shared with spdAvantiDettClick, which sets a different
    // primaDiSalvare; the callbacks are therefore assigned at each opening, or those of the
    // previous use would remain.
    editor.dopoModifica = [this] { righeCambiate(0); };
    editor.eliminaRiga = [this] { spdEliminaDettClick(); };
    editor.primaDiSalvare = {};  // the row's adding asked already
    // Leaving the editor stores the row even when nothing was typed.
    editor.RecordModificato = 1;
    editor.apriNuovo();
}

void TfrmDDT::rigaArticoloLetta(qint64 riga)
{
    // An article without a rate, and none standard: the row's editor asks for it now.
    if (!RigheSenzaAliquota(form_DB->Connessione, tipo(), idDdt(), riga).isEmpty()) apriRigaNuova(riga);
}

// The sense is inverted: when the routine reports that it has gone back to rows without a rate,
// the form must not be left.
bool TfrmDDT::lasciabile()
{
    return !TornaARigheSenzaAliquota(*this, form_DB->Connessione, tipo(), idDdt(), DBGrid1);
}

// The field is emptied at once, ready for the next reading, and gets its text back only if the
// user declines the change to an invoiced document.
void TfrmDDT::Edit1KeyPress()
{
    const QString testo = Edit1->text();
    if (testo.isEmpty()) return;
    Edit1->clear();
    if (!testataPerRighe()) return;
    // The article is chosen before the row's transaction, which holds the archive.
    const ArticoloLetto letto = ScegliArticoloPerBarre(form_DB->Connessione, testo);
    // Giving up the choice is not an unknown code, so it ends without the message. An unknown code
    // has id 0 instead: no transaction is opened and the warning below appears.
    if (letto.rinuncia) return;
    const qint64 riga = letto.id ? aggiungiRiga([&](bv::Connection& c, qint64 id) {
        return AggiungiRigaArticoloLetto(c, tipo(), id, testo, letto.id);
    })
                                 : 0;
    if (riga < 0) Edit1->setText(testo);  // nothing added: the code stays for the user
    if (riga > 0) rigaArticoloLetta(riga);
    // Both a new row and a refusal (-1) are non-zero and end here; 0 alone reaches the message.
    if (riga) return;
    bv::dialogs().message(u"Attenzione il codice a barre non risulta in archivio!!!"_s, u"Messaggio di avviso"_s,
                          bv::MsgIcon::Warning, bv::mbOK);
}

// Same results as in Edit1KeyPress, but with no separate choice of the article: the code is
// resolved by the same call that adds the row, inside the transaction.
void TfrmDDT::Edit2KeyPress()
{
    const QString testo = Edit2->text();
    if (testo.isEmpty()) return;
    Edit2->clear();
    if (!testataPerRighe()) return;
    const qint64 riga = aggiungiRiga([&](bv::Connection& c, qint64 id) { return AggiungiRigaPerCodice(c, tipo(), id, testo); });
    if (riga < 0) Edit2->setText(testo);  // nothing added: the code stays for the user
    if (riga > 0) rigaArticoloLetta(riga);
    if (riga) return;
    bv::dialogs().message(u"Attenzione il codice non risulta in archivio!!!"_s, u"Messaggio di avviso"_s,
                          bv::MsgIcon::Warning, bv::mbOK);
}

// The header is stored before the article list opens, so nobody picks articles for a document that
// cannot take them. The whole selection goes into one transaction.
void TfrmDDT::spdInserisciDettClick()
{
    if (!testataPerRighe()) return;
    QList<int> articoli;
    for (const QVariant& a : scegliArticoli(true)) articoli << a.toInt();
    if (articoli.isEmpty()) return;
    const qint64 riga =
        aggiungiRiga([&](bv::Connection& c, qint64 id) { return AggiungiRigheArticoli(c, tipo(), id, articoli); });
    if (riga <= 0) return;
    // An article without a rate, and none standard: each such row's editor asks for it now.
    for (const qint64 r : RigheAggiunteSenzaAliquota(form_DB->Connessione, tipo(), idDdt(), riga, articoli.size())) {
        // The editor works on the current row, so the grid is moved to each row before opening it.
        righeCambiate(r);
        apriRigaNuova(r);
    }
}

void TfrmDDT::spdEliminaDettClick()
{
    // No question: a row goes at once; the row editor's "Annulla" asked its own.
    bv::Dataset* r = form_DB->TableDDTRighe;
    if (!r->isActive() || r->isEmpty() || !testataPerRighe()) return;
    // A row withdrawn as soon as it was added: its adding asked.
    if (!EliminaSenzaConferma && !ConfermaModificaDocumentoFatturato(form_DB->Connessione, tipo(), idDdt())) return;
    // Pending changes are dropped before the cursor moves, as the row they belong to is about to
    // go.
    if (r->state() != bv::Dataset::State::Browse) r->cancel();
    const QString chiave = QString::fromLatin1(tipo().righe.chiave);
    const qint64 riga = r->fieldByName(chiave).asLargeInt();
    // Finds the row to stand on afterwards, the next one or, at the end, the previous. With rows
    // 10, 20, 30, deleting 20 leaves the cursor on 30 and deleting 30 leaves it on 20. A sole row
    // has no neighbour: both ids are equal and 0 is passed on.
    r->next();
    if (r->eof()) r->prior();
    const qint64 vicina = r->fieldByName(chiave).asLargeInt();
    EliminaRigaDocumento(form_DB->Connessione, tipo(), riga);
    righeCambiate(vicina == riga ? 0 : vicina);
}

// The editor opens on each charge added, whereas article rows open it only when they lack a rate.
// A declined or failed insertion opens nothing.
void TfrmDDT::SpeedButton3Click()
{
    apriRigaNuova(aggiungiRiga([](bv::Connection& c, qint64 id) { return AggiungiSpeseTrasporto(c, tipo(), id); }));
}

void TfrmDDT::SpeedButton25Click()
{
    apriRigaNuova(aggiungiRiga([](bv::Connection& c, qint64 id) { return AggiungiSpeseIncasso(c, tipo(), id); }));
}

void TfrmDDT::spdArticoloNonArchivioClick()
{
    apriRigaNuova(aggiungiRiga([](bv::Connection& c, qint64 id) { return AggiungiRigaLibera(c, tipo(), id); }));
}

// Edits an existing row, so the question about an invoiced document is asked on saving rather than
// beforehand. RecordModificato starts at 0, unlike for a new row: merely looking at the row does
// not count as a change.
void TfrmDDT::spdAvantiDettClick()
{
    bv::Dataset* r = form_DB->TableDDTRighe;
    if (!r->isActive() || r->isEmpty()) return;
    TfrmModificaDDTRighe& editor = istanza(frmModificaDDTRighe);
    editor.dopoModifica = [this] { righeCambiate(0); };
    editor.eliminaRiga = [this] { spdEliminaDettClick(); };
    editor.primaDiSalvare = [this] {
        return ConsentiModificaRigaDocumentoFatturato(form_DB->Connessione, tipo(), idDdt(), *form_DB->TableDDTRighe);
    };
    editor.RecordModificato = 0;
    editor.apri();
}

void TfrmDDT::DBGrid1DblClick() { spdAvantiDettClick(); }

void TfrmDDT::SpeedButton4Click()
{
    bv::Dataset* r = form_DB->TableDDTRighe;
    // A row without a positive Articolo_ID is not tied to an article, so it has no card to open.
    if (!r->isActive() || r->isEmpty() || r->fieldByName(u"Articolo_ID"_s).asInteger() <= 0) return;
    // A withdrawn article is outside the article list: nothing to show.
    if (form_DB->Table1->locate(u"Id"_s, r->fieldByName(u"Articolo_ID"_s).value())) istanza(Form3).apri();
}

void TfrmDDT::SpeedButton7Click() { nuovoArticolo(true); }
