/*
 * Runs the till window: it shows one receipt's header, rows and totals, adds articles by barcode,
 * code, list or quick entry, and sends the receipt to the cash register. The header and row
 * datasets are shared through form_DB, while rows are changed by routines working on the
 * connection. Hence the usual path of an action: salvaTestata stores the pending header, a routine
 * changes the rows, and righeCambiate reads rows and header again and returns the focus to the
 * barcode field. Actions that may be refused by the database go through cambiaRiga, which reports
 * the error and refreshes.
 */
#include "TfrmRegCassa.h"
#include "sales/EditorVendita.h"

#include "RichiestaRegistratore.h"
#include "Scontrini.h"
#include "TastierinoVirtuale.h"
#include "TfrmGrigliaRegCassa.h"
#include "TfrmModificaRegCassa.h"
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "core/forms/FormTools.h"
#include "documents/RigheDocumento.h"
#include "documents/forms/RigheSenzaAliquotaForm.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DbError.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "platform/Launcher.h"
#include "registries/TfrmClienti.h"
#include "reports/PrintTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmRegCassa* frmRegCassa = nullptr;

namespace {

// These helpers read form_DB at each call instead of keeping a copy, so the data module has to
// exist before the window is built.
const TipoDocumento& tipo() { return scontrinoCassa(); }
bv::Connection& conn() { return form_DB->Connessione; }
bv::Dataset* testata() { return form_DB->TableCassaTestata; }
bv::Dataset* righe() { return form_DB->TableCassaRighe; }

void avviso(const QString& testo)
{
    bv::dialogs().message(testo, u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
}

}  // namespace

// Binds the form to the receipts' dataset, then builds the page in two columns: header and rows on
// the left, totals and keypad on the right.
TfrmRegCassa::TfrmRegCassa(QWidget* parent) : MasterForm(parent)
{
    setObjectName(u"frmRegCassa"_s);
    setWindowTitle(u"Registratore di Cassa"_s);
    setHelpContext(19990);
    setQuery(testata(), u"Id"_s);
    resize(1180, 720);
    const struct {
        const char* nome;
        const char* testo;
        void (TfrmRegCassa::*azione)();
    } stampe[] = {{"SpeedButton9", "Apri cassetto", &TfrmRegCassa::SpeedButton9Click},
                  {"SpeedButton30", "Stampa", &TfrmRegCassa::SpeedButton30Click},
                  {"SpeedButton3", "Scontrino +", &TfrmRegCassa::SpeedButton3Click}};
    for (const auto& s : stampe)
        connect(addSpeedButton(QLatin1String(s.nome), QString::fromUtf8(s.testo)), &QToolButton::clicked, this, s.azione);
    // SpeedButton8Click returns a bool and so does not fit the table's void member pointers; the
    // lambda drops the result.
    connect(addSpeedButton(u"SpeedButton8"_s, u"Scontrino"_s), &QToolButton::clicked, this, [this] { SpeedButton8Click(); });

    QWidget* pagina = aggiungiPagina(u"TabSheet1"_s, u"Scontrino"_s);
    PageControl1->tabBar()->hide();
    auto* colonne = colonnePagina(pagina);
    auto* sinistra = new QVBoxLayout;
    auto* destra = new QVBoxLayout;
    colonne->addLayout(sinistra, 1);
    colonne->addLayout(destra, 0);

    creaTestata(pagina, sinistra);
    creaRighe(pagina, sinistra);
    creaTotali(pagina, destra);
    // Tab goes from the barcode to the code, although the two are laid out and created by
    // creaRighe among other widgets.
    setTabOrder(Edit2, Edit1);
}

// Builds the header fields, bound to the receipts' dataset. The customer lookup is bound to
// Cliente_ID alone; the name kept in Cliente is written by DBLookupComboBox2Click, which therefore
// has to run at each change of customer.
void TfrmRegCassa::creaTestata(QWidget* pagina, QVBoxLayout* sinistra)
{
    const CampiDati campi(testata());
    auto* g = new QGridLayout;
    sinistra->addLayout(g);
    auto posto = bv::layout::Campi::dimensionati(g, 1);
    DBEdit1 = campi.edit(pagina, "DBEdit1", "Numero", 90);
    DBEdit2 = campi.edit(pagina, "DBEdit2", "Data", 110);
    posto.aggiungi(u"Numero"_s, DBEdit1);
    posto.aggiungi(u"Data"_s, DBEdit2);
    DBLookupComboBox2 = campi.lookup(pagina, "DBLookupComboBox2", "Cliente_ID", form_DB->Table7, "Id", "NominativoVisualizzato", 300);
    QToolButton* trova = bottone(pagina, "spdTrova", u"Cerca"_s, u"Cerca il cliente"_s);
    QToolButton* nuovo = bottone(pagina, "SpeedButton1", u"Nuovo"_s, u"Nuovo cliente"_s);
    QToolButton* scheda = bottone(pagina, "SpeedButton2", u"Scheda"_s, u"Scheda del cliente"_s);
    connect(trova, &QToolButton::clicked, this, &TfrmRegCassa::spdTrovaClick);
    connect(nuovo, &QToolButton::clicked, this, &TfrmRegCassa::SpeedButton1Click);
    connect(scheda, &QToolButton::clicked, this, &TfrmRegCassa::SpeedButton2Click);
    connect(DBLookupComboBox2, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmRegCassa::DBLookupComboBox2Click);
    posto.aggiungi(u"Cliente...."_s, DBLookupComboBox2, {trova, nuovo, scheda});
    DBLookupComboBox1 = campi.lookup(pagina, "DBLookupComboBox1", "Pagamento_ID", form_DB->TableModPaga, "Id", "Descrizione", 240);
    posto.aggiungi(u"Pagamento"_s, DBLookupComboBox1);
    DBEdit3 = campi.edit(pagina, "DBEdit3", "Note", 0);
    posto.aggiungi(u"Note"_s, DBEdit3);
    // The receipt's states on one line under its fields.
    auto* stati = new QWidget(pagina);
    auto* caselle = new QHBoxLayout(stati);
    caselle->setContentsMargins({});
    caselle->addWidget(campi.check(stati, "DBCheckBox1", "Stampato", u"Già stampato"_s));
    caselle->addWidget(campi.check(stati, "DBCheckBox2", "Fiscale", u"Scontrino Fiscale"_s));
    caselle->addWidget(DBCheckBox3 = campi.check(stati, "DBCheckBox3", "Fatturato", u"Fatturato"_s));
    caselle->addWidget(campi.check(stati, "DBCheckBox4", "Pagato", u"Pagato"_s));
    caselle->addStretch(1);
    posto.controllo(stati);
    // Lets eventFilter see the focus arriving on "Fatturato", where a barcode still waiting in its
    // field is looked up.
    DBCheckBox3->installEventFilter(this);
}

// Builds the search fields, the row commands and the grid. Buttons are described in tables of
// name, caption and member function, so a new command needs one more entry and its slot.
void TfrmRegCassa::creaRighe(QWidget* pagina, QVBoxLayout* sinistra)
{
    auto* ricerca = new QGridLayout;
    Edit2 = new QLineEdit(pagina);
    Edit2->setObjectName(u"Edit2"_s);
    Edit2->setMinimumWidth(200);
    Edit1 = new QLineEdit(pagina);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMinimumWidth(150);
    Edit1->setToolTip(u"F3: trova la riga con questo codice"_s);
    auto posto = bv::layout::Campi::aMano(ricerca);
    posto.in({0, 0}, u"Codice Barre"_s, Edit2);
    // Column 2 is the gap between the two search fields: the second pair starts at column 3, and
    // column 5 takes the spare width.
    ricerca->setColumnMinimumWidth(2, 12);
    posto.in({0, 3}, u"Codice"_s, Edit1);
    ricerca->setColumnStretch(5, 1);
    QLabel* etichettaBarre = posto.etichettaDi(Edit2);
    etichettaBarre->setObjectName(u"Label5"_s);
    QLabel* etichettaCodice = posto.etichettaDi(Edit1);
    etichettaCodice->setObjectName(u"Label6"_s);
    // The captions are watched for clicks and the two fields for F4, both handled in eventFilter.
    for (QObject* o : {static_cast<QObject*>(etichettaBarre), static_cast<QObject*>(etichettaCodice),
                       static_cast<QObject*>(Edit1), static_cast<QObject*>(Edit2)})
        o->installEventFilter(this);
    bv::FieldMechanics::onEnter(Edit2, this, &TfrmRegCassa::Edit2KeyPress);
    bv::FieldMechanics::onEnter(Edit1, this, &TfrmRegCassa::Edit1KeyPress);
    sinistra->addLayout(ricerca);

    auto* comandi = new QHBoxLayout;
    const struct {
        const char* nome;
        const char* testo;
        void (TfrmRegCassa::*azione)();
    } pulsanti[] = {
        {"spdInserisciDett", "Aggiungi", &TfrmRegCassa::spdInserisciDettClick},
        {"spdAvantiDett", "Modifica", &TfrmRegCassa::spdAvantiDettClick},
        {"spdEliminaDett", "Elimina", &TfrmRegCassa::spdEliminaDettClick},
        {"spdArticoloNonArchivio", "Articolo non in archivio", &TfrmRegCassa::spdArticoloNonArchivioClick},
        {"spdAggiungiVeloce", "Aggiungi Veloce", &TfrmRegCassa::spdAggiungiVeloceClick},
    };
    for (const auto& p : pulsanti) {
        QToolButton* b = bottone(pagina, p.nome, QString::fromUtf8(p.testo));
        connect(b, &QToolButton::clicked, this, p.azione);
        comandi->addWidget(b);
    }
    comandi->addSpacing(12);
    comandi->addWidget(new QLabel(u"Modif. Qua."_s, pagina));
    const struct {
        const char* nome;
        const char* testo;
        const char* suggerimento;
        void (TfrmRegCassa::*azione)();
    } accanto[] = {{"SpeedButton6", "+", "Quantità più uno", &TfrmRegCassa::SpeedButton6Click},
                   {"SpeedButton7", "-", "Quantità meno uno", &TfrmRegCassa::SpeedButton7Click},
                   {"SpeedButton4", "Nuovo", "Nuovo articolo", &TfrmRegCassa::SpeedButton4Click},
                   {"SpeedButton5", "Scheda", "Scheda dell'articolo della riga", &TfrmRegCassa::SpeedButton5Click}};
    for (int i = 0; i < 4; ++i) {
        // The first two buttons change the quantity, the last two concern the article, so the
        // second caption goes in before index 2. Changing the table's order or length means
        // changing this index and the loop's bound.
        if (i == 2) comandi->addWidget(new QLabel(u"Modif. Art."_s, pagina));
        QToolButton* b = bottone(pagina, accanto[i].nome, QString::fromUtf8(accanto[i].testo),
                                 QString::fromUtf8(accanto[i].suggerimento));
        connect(b, &QToolButton::clicked, this, accanto[i].azione);
        comandi->addWidget(b);
    }
    comandi->addStretch(1);
    sinistra->addLayout(comandi);
    DBGrid2 = creaGriglia(pagina, {u"DBGrid2"_s, righe(),
                                   {{u"Um"_s, u"Quantità"_s, 70},
                                    {u"Codice"_s, u"Codice"_s, 110},
                                    {u"Descrizione"_s, u"Descrizione"_s, 340},
                                    {u"PrezzoCompleto"_s, u"Prezzo"_s, 90},
                                    {u"Note"_s, u"Note"_s, 160}},
                                   QString::fromLatin1(tipo().stampe.layoutRighe)});
    sinistra->addWidget(DBGrid2, 1);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TfrmRegCassa::spdAvantiDettClick);
    collegaRicercaF3(Edit1, righe(), u"Codice"_s);

}

// Builds the totals, the banknote buttons and the keypad. The amounts are bound to the header, so
// calcolaResto and banconota write to the dataset's fields and not to the widgets.
void TfrmRegCassa::creaTotali(QWidget* pagina, QVBoxLayout* destra)
{
    const CampiDati campi(testata());
    auto* totali = new QGroupBox(u"Totali"_s, pagina);
    auto* colonna = new QVBoxLayout(totali);
    auto* gt = new QGridLayout;
    colonna->addLayout(gt);
    auto posto = bv::layout::Campi::dimensionati(gt, 1);
    DBEdit4 = campi.edit(totali, "DBEdit4", "TotFattura", 120);
    DBEdit5 = campi.edit(totali, "DBEdit5", "SoldiDati", 120);
    DBEdit6 = campi.edit(totali, "DBEdit6", "Resto", 120);
    for (bv::DBEdit* e : {DBEdit4, DBEdit5, DBEdit6}) {
        QFont f = e->font();
        f.setPointSizeF(f.pointSizeF() * 1.4);
        f.setBold(true);
        e->setFont(f);
    }
    posto.aggiungi(u"Totale Scontrino"_s, DBEdit4);
    posto.aggiungi(u"Totale di incasso"_s, DBEdit5);
    posto.aggiungi(u"Resto"_s, DBEdit6);
    auto* banconote = new QGridLayout;
    int n = 0;
    for (int v : {5, 10, 20, 50, 100}) {
        auto* b = new QPushButton(u"%1 €"_s.arg(v), totali);
        b->setObjectName(u"btn%1"_s.arg(v));
        // The button takes no focus when clicked; banconota moves it to the barcode field itself.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, v] { banconota(v); });
        // Three buttons to a row: 5, 10 and 20 fill the first, 50 and 100 the first two places of
        // the second, and "Resto" takes the free place at row 1, column 2.
        banconote->addWidget(b, n / 3, n % 3);
        ++n;
    }
    auto* resto = new QPushButton(u"Resto"_s, totali);
    resto->setObjectName(u"btnResto"_s);
    connect(resto, &QPushButton::clicked, this, &TfrmRegCassa::RestoClick);
    banconote->addWidget(resto, 1, 2);
    colonna->addLayout(banconote);
    destra->addWidget(totali);
    Tastierino = new TastierinoVirtuale(pagina);
    connect(Tastierino, &TastierinoVirtuale::premuto, this, [this] { RecordModificato = 1; });
    destra->addWidget(Tastierino);
    destra->addStretch(1);
}

// Zero stands for "no receipt", as in rigaCorrente for "no row".
qint64 TfrmRegCassa::idScontrino() const
{
    return testata()->isEmpty() ? 0 : testata()->fieldByName(u"Id"_s).asLargeInt();
}

qint64 TfrmRegCassa::rigaCorrente() const
{
    return righe()->isEmpty() ? 0 : righe()->fieldByName(u"Id"_s).asLargeInt();
}

// Stores the header before an action on the rows and answers whether the action may go on: false
// with no receipt open or when the save is refused. Callers need it first because righeCambiate
// reloads the header afterwards.
bool TfrmRegCassa::salvaTestata()
{
    bv::Dataset* t = testata();
    return !t->isEmpty() && salvaTestataDocumento(t, tipo());
}

bool TfrmRegCassa::salvaRiga() { return salvaTestataDocumento(testata(), tipo()); }

// Reads the rows again, returns to the given one, then reloads the header, whose totals depend on
// the rows. Zero means no particular row to look for.
void TfrmRegCassa::righeCambiate(qint64 riga)
{
    bv::Dataset* r = righe();
    r->requery();
    if (riga > 0) r->locate(u"Id"_s, riga);
    RicaricaQuery(*testata(), u"Id"_s);
    Edit2->setFocus(Qt::OtherFocusReason);
}

// Runs a change and returns true without refreshing, so that the caller chooses the row to land
// on. On a DbError it shows the message, refreshes on the row given and returns false; the caller
// must then not refresh again. Other exceptions pass through.
bool TfrmRegCassa::cambiaRiga(qint64 riga, const std::function<void()>& cambio)
{
    try {
        cambio();
        return true;
    } catch (const bv::DbError& e) {
        bv::dialogs().message(e.message(), u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
    }
    righeCambiate(riga);
    return false;
}

void TfrmRegCassa::mostraErrore(const QString& testo)
{
    bv::dialogs().message(testo, u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
}

void TfrmRegCassa::showEvent(QShowEvent* e)
{
    MasterForm::showEvent(e);
    Edit2->setFocus(Qt::ActiveWindowFocusReason);
}

QList<DetailForm::Controllo> TfrmRegCassa::controlli()
{
    const QString errore = u"Messaggio di errore"_s;
    return {{DBEdit2, [this] { return vuoto(DBEdit2); }, u"Attenzione manca la data"_s, errore},
            {DBEdit1, [this] { return vuoto(DBEdit1); }, u"Attenzione manca il numero di scontrino"_s, errore}};
}

// Adds a row for the barcode. The field is emptied before anything can fail, so the next reading
// does not join on to this one. A result without a row brings the warning unless rinuncia is set,
// and the refresh follows in either case.
void TfrmRegCassa::Edit2KeyPress()
{
    const QString barre = Edit2->text();
    Edit2->clear();
    if (barre.isEmpty() || !salvaTestata()) return;
    const RigaPerBarre letta = AggiungiRigaPerBarre(conn(), tipo(), idScontrino(), barre);
    if (!letta.riga && !letta.rinuncia) avviso(u"Attenzione il codice a barre non risulta in archivio!!!"_s);
    rigaArticoloLetta(letta.riga);
}

// Same path as the barcode's, for a typed article code; here a zero row always means the code was
// not found.
void TfrmRegCassa::Edit1KeyPress()
{
    const QString codice = Edit1->text();
    Edit1->clear();
    if (codice.isEmpty() || !salvaTestata()) return;
    const qint64 riga = AggiungiRigaPerCodice(conn(), tipo(), idScontrino(), codice);
    if (!riga) avviso(u"Attenzione il codice non risulta in archivio!!!"_s);
    rigaArticoloLetta(riga);
}

// Row zero, nothing added, goes straight to the refresh.
void TfrmRegCassa::rigaArticoloLetta(qint64 riga)
{
    // An article without a rate, and none standard: the row's editor asks for it now, rather than
    // ring it up at 0 %.
    if (riga && !RigheSenzaAliquota(conn(), tipo(), idScontrino(), riga).isEmpty()) apriEditorNuovo(riga);
    else righeCambiate(riga);
}

// The window may be left only when TornaARigheSenzaAliquota finds nothing to go back to; it is
// given the grid along with the receipt.
bool TfrmRegCassa::lasciabile()
{
    return !TornaARigheSenzaAliquota(*this, conn(), tipo(), idScontrino(), DBGrid2);
}

// F4 rounds the receipt, acting through the current row. The refresh happens only if
// ArrotondaScontrino reports a change; after an error cambiaRiga has already done it.
void TfrmRegCassa::F4KeyDown()
{
    if (DBEdit4->text().isEmpty() || righe()->isEmpty() || !salvaTestata()) return;
    const qint64 riga = rigaCorrente();
    bool arrotondato = false;
    if (cambiaRiga(riga, [&] { arrotondato = ArrotondaScontrino(conn(), idScontrino(), riga); }) && arrotondato)
        righeCambiate(riga);
}

void TfrmRegCassa::spdInserisciDettClick()
{
    if (!salvaTestata()) return;
    QList<int> articoli;
    for (const QVariant& id : scegliArticoli(true)) articoli << id.toInt();
    if (articoli.isEmpty()) return;
    const qint64 riga = aggiungiArticoliScelti(tipo(), idScontrino(), articoli);
    if (!riga) return;
    // The rows lacking a rate are collected before any editor opens, from the row returned and the
    // number of articles chosen. If five are chosen and two lack a rate, two editors open one
    // after the other.
    const QList<qint64> senzaAliquota =
        RigheAggiunteSenzaAliquota(conn(), tipo(), idScontrino(), riga, articoli.size());
    righeCambiate(riga);
    for (const qint64 r : senzaAliquota) apriEditorNuovo(r);
}

// Opens the editor on the current row. The callbacks are set at each opening because the instance
// is shared, and RecordModificato starts at 0, so an untouched row does not count as modified.
void TfrmRegCassa::spdAvantiDettClick()
{
    if (righe()->isEmpty()) return;
    TfrmModificaRegCassa& editor = istanza(frmModificaRegCassa);
    editor.dopoModifica = [this] { righeCambiate(0); };
    editor.eliminaRiga = [this] { spdEliminaDettClick(); };
    editor.RecordModificato = 0;
    editor.apri();
    righeCambiate(0);
}

// Deletes the current row and lands on a neighbour. With rows 10, 11 and 12, deleting 11 lands on
// 10; deleting 10 leaves prior() where it was, so next() gives 11. If the row is the only one,
// both moves stay on it and 0 is passed on. A refused delete returns to the row itself.
void TfrmRegCassa::spdEliminaDettClick()
{
    bv::Dataset* r = righe();
    if (r->isEmpty()) return;
    // Pending edits are dropped before the cursor leaves the row.
    if (r->state() != bv::Dataset::State::Browse) r->cancel();
    const qint64 riga = rigaCorrente();
    // The row before it becomes current, the one after when it was the first.
    r->prior();
    qint64 prossima = rigaCorrente();
    if (prossima == riga) {
        r->next();
        prossima = rigaCorrente();
    }
    salvaTestata();
    if (cambiaRiga(riga, [&] { EliminaRigaDocumento(conn(), tipo(), riga); })) righeCambiate(prossima == riga ? 0 : prossima);
}

// Opens the editor on a row already stored by the caller. The refresh comes first because the
// editor works on the dataset's current row. RecordModificato starts at 1, unlike in
// spdAvantiDettClick, so the row counts as modified even if nothing is typed.
void TfrmRegCassa::apriEditorNuovo(qint64 riga)
{
    righeCambiate(riga);
    TfrmModificaRegCassa& editor = istanza(frmModificaRegCassa);
    editor.dopoModifica = [this] { righeCambiate(0); };
    editor.eliminaRiga = [this] { spdEliminaDettClick(); };
    editor.RecordModificato = 1;
    editor.apriNuovo();
    righeCambiate(0);
}

void TfrmRegCassa::spdArticoloNonArchivioClick()
{
    if (salvaTestata()) apriEditorNuovo(AggiungiRigaVeloce(conn(), idScontrino()));
}

// The generic row is stored and made current before the quick window opens; "Annulla" there takes
// it away again through eliminaRiga. The last refresh shows the outcome either way.
void TfrmRegCassa::spdAggiungiVeloceClick()
{
    if (!salvaTestata()) return;
    righeCambiate(AggiungiRigaVeloce(conn(), idScontrino()));
    TfrmModificaRegCassaVeloce& veloce = istanza(frmModificaRegCassaVeloce);
    veloce.eliminaRiga = [this] { spdEliminaDettClick(); };
    veloce.apriNuovo();
    righeCambiate(0);
}

// Adds one piece to the current row; SpeedButton7Click is the same with -1. Both return to the row
// so that the button can be pressed repeatedly.
void TfrmRegCassa::SpeedButton6Click()
{
    if (righe()->isEmpty() || !salvaTestata()) return;
    const qint64 riga = rigaCorrente();
    if (cambiaRiga(riga, [&] { VariaQuantitaRiga(conn(), riga, 1); })) righeCambiate(riga);
}

void TfrmRegCassa::SpeedButton7Click()
{
    if (righe()->isEmpty() || !salvaTestata()) return;
    const qint64 riga = rigaCorrente();
    if (cambiaRiga(riga, [&] { VariaQuantitaRiga(conn(), riga, -1); })) righeCambiate(riga);
}

void TfrmRegCassa::SpeedButton4Click()
{
    nuovoArticolo(true);
}

// A row whose Articolo_ID is not above zero has no article card to show.
void TfrmRegCassa::SpeedButton5Click()
{
    if (righe()->isEmpty()) return;
    const int articolo = righe()->fieldByName(u"Articolo_ID"_s).asInteger();
    if (articolo > 0) mostraSchedaArticolo(articolo);
}

// Keeps Cliente_ID and the name in Cliente in step. A null or zero key, or one that Table7 does
// not hold, clears both. The locate also moves Table7 to the customer, which is why the name can
// be read from its current record.
void TfrmRegCassa::DBLookupComboBox2Click()
{
    bv::Dataset* t = testata();
    if (t->isEmpty()) return;
    const QVariant k = DBLookupComboBox2->keyValue();
    if (t->state() == bv::Dataset::State::Browse) t->edit();
    if (k.isNull() || k.toInt() == 0 || !form_DB->Table7->locate(u"Id"_s, k)) {
        // Cleared by Backspace or Delete.
        t->fieldByName(u"Cliente_ID"_s).clear();
        t->fieldByName(u"Cliente"_s).clear();
    } else {
        t->fieldByName(u"Cliente_ID"_s).setValue(k);
        t->fieldByName(u"Cliente"_s).setValue(form_DB->Table7->fieldByName(u"NominativoDocumenti"_s).value());
    }
    RecordModificato = 1;
}

void TfrmRegCassa::spdTrovaClick()
{
    if (testata()->isEmpty()) return;
    const QVariant id = scegliCliente();
    if (!id.isValid() || id.isNull()) return;
    {
        // Signals are blocked while the key is set, so the slot does not run from here; it is
        // called once below, after the block has ended.
        const QSignalBlocker b(DBLookupComboBox2);
        if (testata()->state() == bv::Dataset::State::Browse) testata()->edit();
        DBLookupComboBox2->setKeyValue(id);
    }
    DBLookupComboBox2Click();
}

// Table7 is read again so that the lookup can offer the new customer.
void TfrmRegCassa::SpeedButton1Click()
{
    inserisciCliente();
    form_DB->Table7->requery();
}

void TfrmRegCassa::SpeedButton2Click()
{
    const int id = testata()->isEmpty() ? 0 : testata()->fieldByName(u"Cliente_ID"_s).asInteger();
    if (id >= 1) mostraCliente(id);
}

// The drawer request is sent only for register model 1; for the others the button does nothing.
void TfrmRegCassa::SpeedButton9Click()
{
    const OpzioniRegistratore o = OpzioniRegistratore::leggi(conn());
    if (o.modello != 1) return;
    QString errore;
    if (!InviaRichiesta(TestoApriCassetto(), bv::programFolder(), DriverRegistratore(o), errore)) mostraErrore(errore);
}

void TfrmRegCassa::SpeedButton30Click()
{
    // The report reads the archive: a header it refuses is not printed.
    if (!salvaTestata()) return;
    richiediStampa(tipo().stampe.codice);
}

// Prints the receipt on the cash register. The checks run from the header's save to the rows'
// quantities, and each failure returns false before anything is sent. True means that the request
// went through and the receipt is marked as printed.
bool TfrmRegCassa::SpeedButton8Click()
{
    if (testata()->isEmpty() || !salvaTestata()) return false;
    const qint64 id = idScontrino();
    const RichiestaScontrino richiesta = LeggiRichiesta(conn(), id);
    if (richiesta.righe.isEmpty()) {
        mostraErrore(u"Attenzione non ci sono righe da poter stampare per lo scontrino corrente"_s);
        return false;
    }
    // The register charges each row in the department of its rate: a row without one has none.
    if (const QStringList senza = RigheSenzaAliquota(conn(), tipo(), id); !senza.isEmpty()) {
        mostraErrore(u"Attenzione manca l'Aliquota Iva: %1.\nSceglierla prima di stampare lo scontrino."_s.arg(senza.join(u", "_s)));
        return false;
    }
    if (bv::dialogs().message(u"Sei sicuro di voler Stampare lo scontrino ?"_s, u"Messaggio di avviso"_s,
                              bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
        return false;
    // RigaSenzaQuantita gives an index, so 0 is a valid hit on the first row and only a negative
    // value means none.
    if (const int i = RigaSenzaQuantita(richiesta); i >= 0) {
        const QVariant descrizione = richiesta.righe.at(i).descrizione;
        mostraErrore(u"Attenzione la riga \"%1\" ha un importo ma non una quantità: correggerla prima di stampare lo scontrino"_s.arg(
            descrizione.toString()));
        return false;
    }
    const OpzioniRegistratore o = OpzioniRegistratore::leggi(conn());
    QString errore;
    if (!InviaRichiesta(TestoRichiesta(richiesta, o, RagioneSocialeDitta), bv::programFolder(), DriverRegistratore(o), errore)) {
        mostraErrore(errore);
        return false;
    }
    // Stampato is set after the request has succeeded, so a failed one leaves the receipt
    // unmarked. It is written by SQL, and the reload brings it to the check box.
    conn().exec(u"update RegCassaTestata set Stampato = 1 where Id = ?"_s, {id});
    RicaricaQuery(*testata(), u"Id"_s);
    return true;
}

// Prints the current receipt, then starts the next. The new one is created whatever the print
// returned, so a "No" to its question also leads here.
void TfrmRegCassa::SpeedButton3Click()
{
    SpeedButton8Click();
    const qint64 nuovo = NuovoScontrino(conn(), false);
    if (frmGrigliaRegCassa) frmGrigliaRegCassa->svuotaFiltri();
    // The filter goes before the locate, as a filter left on could hide the new receipt. The list
    // window's filter fields are emptied as well, to agree with it.
    testata()->setFilter({});
    testata()->requery();
    testata()->locate(u"Id"_s, nuovo);
    istanza(frmGrigliaRegCassa).btnRequeryClick();
    RecordModificato = 0;
    Edit2->setFocus(Qt::OtherFocusReason);
}

// Writes the change due into the header, or 0 while the total or the money given is blank. It does
// not touch RecordModificato: RestoClick sets that itself.
void TfrmRegCassa::calcolaResto()
{
    bv::Dataset* t = testata();
    if (t->isEmpty()) return;
    if (t->state() == bv::Dataset::State::Browse) t->edit();
    const bool vuoti = DBEdit4->text().isEmpty() || DBEdit5->text().isEmpty();
    t->fieldByName(u"Resto"_s)
        .setValue(vuoti ? 0.0
                        : RestoScontrino(t->fieldByName(u"SoldiDati"_s).asFloat(), t->fieldByName(u"TotFattura"_s).asFloat()));
}

void TfrmRegCassa::RestoClick()
{
    // What was typed is committed to the dataset first, because calcolaResto reads SoldiDati from
    // there.
    DBEdit5->commit();
    calcolaResto();
    RecordModificato = 1;
    Edit2->setFocus(Qt::OtherFocusReason);
}

// The note replaces the amount given and is not added to it: 20 and then 10 leaves 10. Without a
// receipt or a total only the focus moves.
void TfrmRegCassa::banconota(int valore)
{
    bv::Dataset* t = testata();
    if (!t->isEmpty() && !DBEdit4->text().isEmpty()) {
        if (t->state() == bv::Dataset::State::Browse) t->edit();
        t->fieldByName(u"SoldiDati"_s).setValue(double(valore));
        t->fieldByName(u"Resto"_s).setValue(RestoScontrino(valore, t->fieldByName(u"TotFattura"_s).asFloat()));
        RecordModificato = 1;
    }
    Edit2->setFocus(Qt::OtherFocusReason);
}

// Leaving the money field recalculates the change, so "Resto" need not be pressed.
void TfrmRegCassa::uscitaCampo(QWidget* campo)
{
    if (campo == DBEdit5 && testata()->isActive()) calcolaResto();
}

bool TfrmRegCassa::eventFilter(QObject* o, QEvent* e)
{
    // A barcode left in its field (the reader sent no Enter) is looked up when the focus moves on
    // to "Fatturato" or a caption of the two fields is clicked.
    const bool etichetta = e->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(o);
    if ((etichetta || (o == DBCheckBox3 && e->type() == QEvent::FocusIn)) && !Edit2->text().isEmpty()) {
        Edit2->setFocus(Qt::OtherFocusReason);
        Edit2KeyPress();
        // A click on a caption is consumed, while the focus event of "Fatturato" goes on to the
        // check box so that its own handling still takes place.
        return etichetta;
    }
    if ((o == Edit1 || o == Edit2) && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4) {
        F4KeyDown();
        return true;
    }
    return MasterForm::eventFilter(o, e);
}
