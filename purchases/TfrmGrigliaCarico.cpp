/*
 * Keeps the list of purchase invoices or supplier credit notes, one class for both, with branches
 * that ask tipo().testata.nota. The filter fields feed Edit1Change, which turns them into one
 * parameterised condition on the list's dataset. Opening a row first points the child datasets at
 * its ID through Button1Click and then hands over to the kind's editor; a new document is created
 * in the database, located in the list and opened along the same path. The datasets belong to
 * form_DB and are shared with the editors, so the list must stand on the right row, and the
 * children must be reopened, before an editor is shown.
 */
#include "TfrmGrigliaCarico.h"

#include "TfrmCarico.h"
#include "core/DataModule.h"
#include "core/TextHelpers.h"
#include "core/forms/CampiDati.h"
#include "documents/Eliminazione.h"
#include "documents/Numerazione.h"
#include "core/StatoProgramma.h"
#include "core/forms/FormLayout.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "sales/EditorVendita.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmGrigliaCarico* frmGrigliaCarico = nullptr;
TfrmGrigliaNoteCreditoFornitori* frmGrigliaNoteCreditoFornitori = nullptr;

namespace {

// The constructor of the form already calls this, so form_DB has to exist before either list is
// made.
bv::Dataset* elencoDi(const TipoDocumento& tipo)
{
    return tipo.testata.nota ? form_DB->TableNotaCreditoFornitore : form_DB->TableMovimentiCaricoTestata;
}

}  // namespace

TfrmGrigliaCarico::TfrmGrigliaCarico(QWidget* parent) : TfrmGrigliaCarico(fatturaAcquisto(), parent) {}

TfrmGrigliaNoteCreditoFornitori::TfrmGrigliaNoteCreditoFornitori(QWidget* parent)
    : TfrmGrigliaCarico(notaCreditoFornitore(), parent)
{
}

// Both public constructors end here. The address of tipo is kept in m_tipo and read for the whole
// life of the form, so the object passed must outlive it.
TfrmGrigliaCarico::TfrmGrigliaCarico(const TipoDocumento& tipo, QWidget* parent) : ListForm(parent), m_tipo(&tipo)
{
    const bool nota = tipo.testata.nota;
    setObjectName(nota ? u"frmGrigliaNoteCreditoFornitori"_s : u"frmGrigliaCarico"_s);
    setWindowTitle(nota ? u"Note di Credito Fornitori"_s : u"Fatture di Acquisto"_s);
    setHelpContext(nota ? 2870 : 18300);
    resize(1000, 640);
    setQuery(elencoDi(tipo), u"ID"_s);
    if (nota)
        setColumns({{u"ProgressivoCarico"_s, u"Progressivo"_s, 71},
                    {u"Fornitore"_s, u"Fornitore"_s, 367},
                    {u"NumeroCarico"_s, u"Numero"_s, 80},
                    {u"Data"_s, u"Data "_s, 77},
                    {u"DataRegistrazione"_s, u"Data Registr."_s, 90},
                    {u"TotFattura"_s, u"Totale "_s, 96}});
    else
        setColumns({{u"ProgressivoCarico"_s, u"Progressivo"_s, 75},
                    {u"Fornitore"_s, u"Fornitore"_s, 419},
                    {u"NumeroCarico"_s, u"Numero"_s, 80},
                    {u"Data"_s, u"Data"_s, 87},
                    {u"DataRegistrazione"_s, u"Data Reg."_s, 90},
                    {u"TotFattura"_s, u"Totale"_s, 101}});
    setGridLayoutKey(QString::fromLatin1(tipo.stampe.layoutElenco));
    QToolButton* ricarica = speedButton(u"spdAggiorna"_s);
    // Removes any link from this button to the form that ListForm made, so that one click runs
    // spdAggiornaClick and not a second reload as well.
    ricarica->disconnect(this);
    connect(ricarica, &QToolButton::clicked, this, &TfrmGrigliaCarico::spdAggiornaClick);

    auto* gruppo = new QGroupBox(u"Filtra per "_s, this);
    auto* g = new QGridLayout(gruppo);
    Edit1 = campoFiltro(gruppo, "Edit1", nota ? 120 : 260);
    Edit2 = campoFiltro(gruppo, "Edit2", nota ? 80 : 120);
    // With this mask an untouched date field is not empty, as its slashes remain. That is why
    // Edit1Change looks at the length of the text and not at isEmpty() for the dates.
    maskDaData = campoFiltro(gruppo, "maskDaData", 100, u"99/99/9999;_"_s);
    maskAData = campoFiltro(gruppo, "maskAData", 100, u"99/99/9999;_"_s);
    maskDaDataRegistrazione = campoFiltro(gruppo, "maskDaDataRegistrazione", 100, u"99/99/9999;_"_s);
    maskADataRegistrazione = campoFiltro(gruppo, "maskADataRegistrazione", 100, u"99/99/9999;_"_s);
    auto posto = bv::layout::Campi::aMano(g);
    if (nota) {
        DBLookupComboBox1 = new bv::DBLookupComboBox(gruppo);
        DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
        DBLookupComboBox1->setListSource(form_DB->Table9, u"Id"_s, u"Fornitore"_s);
        DBLookupComboBox1->setMinimumWidth(300);
        posto.in({0, 0}, u"Progressivo"_s, Edit2);
        posto.in({0, 2}, u"Numero "_s, Edit1);
        posto.in({0, 4}, u"Fornitore"_s, DBLookupComboBox1);
        posto.in({1, 0}, u"Da Data "_s, maskDaData);
        posto.in({1, 2}, u"alla Data"_s, maskAData);
        posto.in({2, 0}, u"Da data di Registrazione"_s, maskDaDataRegistrazione);
        posto.in({2, 2}, u"alla Data di registraz."_s, maskADataRegistrazione);
        // The lookup is not a QLineEdit, so the loop at the end of the constructor can't connect
        // it and it gets its own connection to the same slot.
        connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmGrigliaCarico::Edit1Change);
    } else {
        posto.in({0, 0}, u"Fornitore"_s, Edit1);
        posto.in({0, 2}, u"Numero"_s, Edit2);
        posto.in({1, 0}, u"Dalla Data"_s, maskDaData);
        posto.in({1, 2}, u"alla Data"_s, maskAData);
        posto.in({2, 0}, u"Da Registraz."_s, maskDaDataRegistrazione);
        posto.in({2, 2}, u"alla Data"_s, maskADataRegistrazione);
        // Esc in a date field of the invoice list empties it and goes back to the supplier.
        for (QLineEdit* d : {maskDaData, maskAData, maskDaDataRegistrazione, maskADataRegistrazione})
            bv::FieldMechanics::onEscape(d, [this, d] {
                if (this->tipo().testata.nota) return false;
                // Clearing changes the text, which runs Edit1Change, so the list loses this date
                // bound without a further call.
                d->clear();
                Edit1->setFocus();
                return true;
            });
    }
    // Column 6 lies to the right of the fields and takes the spare width, which keeps them
    // together on the left when the window grows.
    g->setColumnStretch(6, 1);
    body()->insertWidget(0, gruppo);
    for (QLineEdit* e : {Edit1, Edit2, maskDaData, maskAData, maskDaDataRegistrazione, maskADataRegistrazione})
        connect(e, &QLineEdit::textChanged, this, &TfrmGrigliaCarico::Edit1Change);
}

// Rebuilds the whole filter from all the fields at each change, so no earlier condition has to be
// removed. Values are bound by position: a condition and its value must be appended together. On
// the invoice list, a supplier and a start date give "Data >= ? and Fornitore like ? escape '\'",
// with the date first and the name pattern second.
void TfrmGrigliaCarico::Edit1Change()
{
    QStringList cond;
    QVariantList p;
    // Matches the start of the column: 12 in the number finds 12, 120 and 1250. An empty field or
    // a lone * sets no condition. The column name goes into the SQL text itself, so it must be a
    // literal of this code; what the user types travels as a parameter.
    const auto prefisso = [&](QLineEdit* e, const char* colonna) {
        const QString t = e->text();
        if (t.isEmpty() || t == u"*"_s) return;
        cond << u"%1 like ? escape '\\'"_s.arg(QLatin1String(colonna));
        p << ModelloLike(t) + u"%"_s;
    };
    // A date still being typed is ignored until it has ten characters, and so is an impossible one
    // such as 31/02/2024. The list therefore doesn't go empty while the user types.
    const auto data = [&](QLineEdit* e, const char* condizione) {
        const QString t = testoMascherato(e);
        if (t.size() != 10) return;
        const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
        if (!d.isValid()) return;
        cond << QString::fromLatin1(condizione);
        p << bv::dateText(d);
    };
    prefisso(tipo().testata.nota ? Edit1 : Edit2, "NumeroCarico");
    if (tipo().testata.nota) {
        // The registration number is a number: other text filters nothing.
        const QString t = Edit2->text().trimmed();
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!t.isEmpty() && t != u"*"_s && ok) {
            cond << u"ProgressivoCarico = ?"_s;
            p << n;
        }
    }
    // The four bounds are independent: a start date alone leaves the range open at the end, and
    // document and registration dates can be combined.
    data(maskDaData, "Data >= ?");
    data(maskAData, "Data <= ?");
    data(maskDaDataRegistrazione, "DataRegistrazione >= ?");
    data(maskADataRegistrazione, "DataRegistrazione <= ?");
    if (tipo().testata.nota) {
        // The text is tested as well as the key, so emptying the box lifts the supplier condition
        // even if a key is still set. Null and 0 also count as no supplier.
        const QVariant fornitore = DBLookupComboBox1->keyValue();
        if (!DBLookupComboBox1->currentText().isEmpty() && !fornitore.isNull() && fornitore.toInt() != 0) {
            cond << u"Fornitore_ID = ?"_s;
            p << fornitore;
        }
    } else {
        prefisso(Edit1, "Fornitore");
    }
    // Runs even when no condition was collected: the empty text then removes the previous filter.
    query()->setFilter(cond.join(u" and "_s), p);
}

// The child datasets don't follow the list by themselves. This must run after the current row
// changes and before anything reads them, as spdAvantiClick and spdEliminaClick do.
void TfrmGrigliaCarico::Button1Click()
{
    const qint64 id = idDocumento(query());
    struct Figlio {
        bv::Dataset* q;
        const char* sql;
    };
    const Figlio fattura[] = {
        {form_DB->TableMovimentiCarico, "SELECT * FROM Movimenti where Fattura_ID = ? Order by NumeroRiga"},
        {form_DB->TableFatturaScadenze, "select * from FatturaScadenze where Fattura_ID = ? order by DataScadenza,Numero"},
        {form_DB->TableFatturaFornitoriDDTRighe, "select * from FatturaCaricoDDTRighe where FatturaCarico_ID = ? order by Data desc"},
        {form_DB->TableFatturaFornitoriOrdiniRighe, "select * from FatturaCaricoOrdiniRighe where Fattura_ID = ? order by Data desc"},
    };
    // TableFatturaScadenze appears in both sets, so opening a credit note takes the instalments
    // away from the invoice shown before. Neither kind can rely on what the dataset held earlier.
    const Figlio nota[] = {
        {form_DB->TableNotaCreditoRigheFornitori, "select * from NotaCreditoCaricoRighe where NotaCredito_ID = ? order by NumeroRiga"},
        {form_DB->TableFatturaScadenze, "select * from FatturaScadenze where Fattura_ID = ? order by DataScadenza,Numero"},
        {form_DB->TableNotaCreditoFornitoriResiRighe, "select * from NotaCreditoFornitoriResiRighe where Fattura_ID = ? order by Data desc"},
    };
    // A filter left from another document could hide rows of this one, so it is dropped first; the
    // dataset is then closed before its SQL changes. The statement must hold exactly one
    // placeholder, for the document's ID.
    const auto apri = [id](const Figlio& f) {
        f.q->setFilter({});
        f.q->close();
        f.q->setSql(QString::fromLatin1(f.sql), {id});
        f.q->open();
    };
    if (tipo().testata.nota) for (const Figlio& f : nota) apri(f);
    else for (const Figlio& f : fattura) apri(f);
}

// The credit note's form is returned as a TfrmCarico, which lets the opening and inserting code
// treat both editors alike.
TfrmCarico& TfrmGrigliaCarico::editor()
{
    if (tipo().testata.nota) return istanza(frmNotaCreditoFornitore);
    return istanza(frmCarico);
}

void TfrmGrigliaCarico::spdAvantiClick()
{
    bv::Dataset* t = query();
    if (t->isEmpty() || t->fieldByName(u"ID"_s).isNull()) return;
    TfrmCarico& form = editor();
    form.setDeleteThroughList(this);  // its "Annulla" deletes the new document with the whole cascade
    form.PageControl1->setCurrentIndex(0);
    // Comes before Button1Click, so that the instalment query opened there reads whatever this
    // step has changed.
    completaScadenzeAllApertura(t, tipo());
    Button1Click();
    form.apri();
    form.PageControl1->setCurrentIndex(0);
    // The credit-note list shows every note again; its filter fields keep their text.
    if (tipo().testata.nota) t->setFilter({});
}

void TfrmGrigliaCarico::spdInserisciClick()
{
    bv::Dataset* t = query();
    if (!tipo().testata.nota)
        for (QLineEdit* e : {Edit1, Edit2, maskDaData, maskAData}) {
            // Signals are blocked so that emptying the fields doesn't rebuild the filter once per
            // field; setFilter below clears it in one go.
            const QSignalBlocker b(e);
            e->clear();
        }
    // Without this the new document could fall outside the old filter, and locate would not find
    // it after the requery.
    t->setFilter({});
    NuovoDocumento nuovo;
    nuovo.storico = ModalitaStorico;
    qint64 id = 0;
    EsitoScadenze esito = EsitoScadenze::SenzaModalita;
    try {
        id = CreaDocumento(form_DB->Connessione, tipo(), nuovo, &esito);
    } catch (const bv::DbError& e) {
        // If creation fails, no editor opens and the list stays on its row, but the filter has
        // already been removed.
        bv::messaggioErrore(e.message());
        return;
    }
    // The document was written through the connection, not through this dataset, so it has to be
    // read again before locate can find the row. spdAvantiClick works on the current row and needs
    // that position.
    t->requery();
    t->locate(u"ID"_s, id);
    if (esito == EsitoScadenze::TroppeRate) avvisaTroppeRate();
    TfrmCarico& form = editor();
    // The flag and the "Annulla" button are set before spdAvantiClick, which fetches this same
    // form and opens it. The button is hidden again afterwards, so that an existing document
    // opened later doesn't offer it.
    form.RecordModificato = 1;
    form.setSpeedButtonVisible(u"spdAnnulla"_s, true);
    spdAvantiClick();
    form.setSpeedButtonVisible(u"spdAnnulla"_s, false);
}

void TfrmGrigliaCarico::spdEliminaClick()
{
    const QString domanda = tipo().testata.nota ? u"Sei sicuro di voler eliminare la nota di credito?"_s
                                                : u"Sei sicuro di voler eliminare la fattura?"_s;
    if (!eliminaDocumentoDaElenco(tipo(), query(), domanda, EliminaSenzaConferma,
                                  {form_DB->TableDdtTestataFornitori, form_DB->TableOrdiniTestata,
                                   form_DB->TableResiTestata, form_DB->Table1, form_DB->Table2}))
        return;
    // After a delete the child datasets would still show the rows of the deleted document, so they
    // are pointed at the row that is now current. If nothing was deleted they are left alone.
    Button1Click();
}

void TfrmGrigliaCarico::spdAggiornaClick()
{
    const std::initializer_list<bv::Dataset*> fattura{form_DB->TableMovimentiCarico, query(), form_DB->Table9};
    const std::initializer_list<bv::Dataset*> nota{query(), form_DB->Table2};
    // Closed datasets are skipped: a refresh before a document has been opened must not open its
    // rows.
    for (bv::Dataset* q : tipo().testata.nota ? nota : fattura)
        if (q->isActive()) q->requery();
}
