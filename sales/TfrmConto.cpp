/*
 * Edits one sales voucher on two pages: the header, bound to the current row of Table15, and the
 * rows, bound to Table14. Rows are added and deleted by the document functions, which work on the
 * connection with the voucher's Id, not through the grid's dataset. After such a change
 * righeCambiate reloads the rows and then the header, so the screen shows what is stored. The
 * header needs an Id before rows can refer to it: the page change saves first, and the two code
 * fields ask senzaBuono. RecordModificato carries the unsaved state from the customer look-up to
 * that save.
 */
#include "TfrmConto.h"

#include "EditorVendita.h"
#include "TfrmModificaCommesse.h"
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "core/forms/BarraCodici.h"
#include "core/forms/FormLayout.h"
#include "core/forms/FormTools.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "documents/DocumentiVendita.h"
#include "documents/RigheDocumento.h"
#include "documents/forms/RigheSenzaAliquotaForm.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "registries/TfrmClienti.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmConto* frmConto = nullptr;

namespace {

const TipoDocumento& tipo() { return buonoVendita(); }

// Both datasets belong to the data module, not to the form: moving the current row here moves it
// for their other users too.
bv::Dataset* testata() { return form_DB->Table15; }
bv::Dataset* righe() { return form_DB->Table14; }

}  // namespace

TfrmConto::TfrmConto(QWidget* parent) : MasterForm(parent)
{
    setObjectName(u"frmConto"_s);
    setWindowTitle(u"Buoni"_s);
    setHelpContext(tipo().stampe.helpEditor);
    bv::Dataset* t = testata();
    setQuery(t, u"Id"_s);
    resize(1000, 620);
    setMinimumSize(760, 480);

    connect(addSpeedButton(u"spdPrivacy"_s, u"Stampa "_s, u"Stampa del buono"_s), &QToolButton::clicked, this,
            &TfrmConto::spdPrivacyClick);

    creaTestata();
    creaRighe();

    // Connected after both pages exist: the slot uses GroupBox1, null until creaRighe has run, and
    // a tab widget emits currentChanged when it receives its first page.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmConto::PageControl1Change);
    connect(DBLookupComboBox3, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant& k) {
        // Key 12 moves Table7 to customer 12 and the click handler copies it into the voucher; a
        // key not found there changes nothing. Null and 0 fall through to the clearing below.
        if (!k.isNull() && k.toInt() != 0) {
            if (form_DB->Table7->locate(u"Id"_s, k)) DBLookupComboBox3Click();
            return;
        }
        // Cleared by Backspace or Delete: stored at once, before any save.
        bv::Dataset* t = testata();
        if (t->isEmpty()) return;
        // Not lowered after the store below, so the next page change still goes through
        // spdSalvaClick.
        RecordModificato = 1;
        if (t->state() == bv::Dataset::State::Browse) t->edit();
        t->fieldByName(u"Cliente_Id"_s).clear();
        salvaTestataDocumento(t, tipo());
    });
}

// Testata: number, date, customer and notes on the left, the totals on the right.
void TfrmConto::creaTestata()
{
    const CampiDati campi(testata());
    QWidget* pTestata = aggiungiPagina(u"TabSheet1"_s, u"  Testata  "_s);
    auto* colonne = colonnePagina(pTestata);
    auto* sinistra = new QGridLayout;
    colonne->addLayout(sinistra, 3);
    DBEdit5 = campi.edit(pTestata, "DBEdit5", "Numero", 100);
    DBEdit6 = campi.edit(pTestata, "DBEdit6", "Data", 110);
    DBLookupComboBox3 = campi.lookup(pTestata, "DBLookupComboBox3", "Cliente_Id", form_DB->Table7, "Id",
                                     "NominativoVisualizzato", 340);
    spdTrova = bottone(pTestata, "spdTrova", u"Cerca"_s, u"Scegli il cliente dall'elenco"_s);
    SpeedButton4 = bottone(pTestata, "SpeedButton4", u"Scheda"_s, u"Scheda del cliente"_s);
    SpeedButton2 = bottone(pTestata, "SpeedButton2", u"Nuovo"_s, u"Nuovo cliente"_s);
    connect(spdTrova, &QToolButton::clicked, this, &TfrmConto::spdTrovaClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TfrmConto::SpeedButton4Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmConto::SpeedButton2Click);
    DBEdit4 = campi.edit(pTestata, "DBEdit4", "Note", 0);
    bv::layout::Campi posto(sinistra, 1);
    posto.aggiungi(u"Buono N° "_s, DBEdit5);
    posto.aggiungi(u"Data"_s, DBEdit6);
    posto.aggiungi(u"Cliente"_s, DBLookupComboBox3, {spdTrova, SpeedButton4, SpeedButton2});
    posto.aggiungi(u"Note"_s, DBEdit4);
    // rowCount() is one past the last row in use, so the stretch goes to an empty row and the
    // fields stay together at the top.
    sinistra->setRowStretch(sinistra->rowCount(), 1);

    auto* totali = new QGroupBox(u"Totali"_s, pTestata);
    colonne->addWidget(totali, 1, Qt::AlignTop);
    DBEdit1 = campi.edit(totali, "DBEdit1", "TotImponibile", 120);
    DBEdit3 = campi.edit(totali, "DBEdit3", "TotImposta", 120);
    DBEdit8 = campi.edit(totali, "DBEdit8", "ImportoMarcaBollo", 120);
    DBEdit2 = campi.edit(totali, "DBEdit2", "TotFattura", 120);
    DBCheckBox1 = campi.check(totali, "DBCheckBox1", "Fatturato", u"Fatturato"_s);
    DBCheckBox2 = campi.check(totali, "DBCheckBox2", "Pagato", u"Pagato"_s);
    bv::layout::Campi postoTotali(new QGridLayout(totali), 1);
    postoTotali.aggiungi(u"Totale Imponibile"_s, DBEdit1);
    postoTotali.aggiungi(u"Totale Imposta"_s, DBEdit3);
    postoTotali.aggiungi(u"Importo Bollo"_s, DBEdit8);
    postoTotali.aggiungi(u"Totale Buono"_s, DBEdit2);
    postoTotali.controllo(DBCheckBox1);
    postoTotali.controllo(DBCheckBox2);
}

// Righe: the code fields, the commands and the rows, in GroupBox1.
void TfrmConto::creaRighe()
{
    QWidget* pRighe = aggiungiPagina(u"TabSheet2"_s, u"  Righe  "_s);
    GroupBox1 = new QGroupBox(pRighe);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    // Relies on aggiungiPagina giving the page a QVBoxLayout: static_cast checks nothing, so the
    // two must change together.
    static_cast<QVBoxLayout*>(pRighe->layout())->addWidget(GroupBox1, 1);
    auto* vr = new QVBoxLayout(GroupBox1);
    const BarraCodici codici = barraCodici(GroupBox1, "Edit2", "Edit1");
    Edit2 = codici.barre;
    Edit1 = codici.codice;
    codici.griglia->setColumnStretch(5, 1);
    vr->addLayout(codici.griglia);
    bv::FieldMechanics::onEnter(Edit2, this, &TfrmConto::Edit2KeyPress);
    bv::FieldMechanics::onEnter(Edit1, this, &TfrmConto::Edit1KeyPress);
    collegaRicercaF3(Edit1, righe(), u"Codice"_s);

    auto* comandi = new QHBoxLayout;
    // One entry per button, in screen order; the loop below creates and connects them alike, so a
    // new command needs an entry here and a slot without parameters.
    const struct {
        const char* nome;
        const char* testo;
        const char* suggerimento;
        void (TfrmConto::*azione)();
    } bottoni[] = {
        {"spdEliminaDett", "Elimina", "Elimina il record corrente ", &TfrmConto::spdEliminaDettClick},
        {"spdInserisciDett", "Aggiungi", "Inserisce un nuovo Record", &TfrmConto::spdInserisciDettClick},
        {"spdAvantiDett", "Modifica", "Sava le modifiche effettuate", &TfrmConto::spdAvantiDettClick},
        {"SpeedButton18", "Spese di Trasporto", "", &TfrmConto::SpeedButton18Click},
        {"SpeedButton25", "Spese di Incasso", "", &TfrmConto::SpeedButton25Click},
        {"spdArticoloNonArchivio", "Articolo non in archivio", "Inserisci un articolo non codificato nel tariffario",
         &TfrmConto::spdArticoloNonArchivioClick},
        {"SpeedButton5", "Scheda articolo", "Scheda dell'articolo della riga", &TfrmConto::SpeedButton5Click},
        {"SpeedButton7", "Nuovo articolo", "Inserisce un nuovo articolo in archivio", &TfrmConto::SpeedButton7Click},
    };
    for (const auto& b : bottoni) {
        QToolButton* tb = bottone(GroupBox1, b.nome, QString::fromUtf8(b.testo), QString::fromUtf8(b.suggerimento));
        connect(tb, &QToolButton::clicked, this, b.azione);
        comandi->addWidget(tb);
    }
    comandi->addStretch();
    vr->addLayout(comandi);
    DBGrid2 = creaGriglia(GroupBox1, {u"DBGrid2"_s,
                                      righe(),
                                      {{u"Um"_s, u"Quantità"_s, 72},
                                       {u"Codice"_s, u"Codice"_s, 100},
                                       {u"Descrizione"_s, u"Descrizione"_s, 420},
                                       {u"ValoreUnitario"_s, u"Valore Unitario"_s, 112},
                                       {u"Sconto"_s, u"Sconto"_s, 60},
                                       {u"ValoreTotale"_s, u"Prezzo Finale"_s, 104},
                                       {u"NumeroRiga"_s, u"N°Riga"_s, 62}},
                                      QString::fromLatin1(tipo().stampe.layoutRighe)});
    QFont grassetto = DBGrid2->horizontalHeader()->font();
    grassetto.setBold(true);
    DBGrid2->horizontalHeader()->setFont(grassetto);
    vr->addWidget(DBGrid2, 1);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TfrmConto::spdAvantiDettClick);
}

// Stores the header alone: rows reach the database through the functions that add, edit or delete
// them.
bool TfrmConto::salvaRiga() { return salvaTestataDocumento(testata(), tipo()); }

void TfrmConto::showEvent(QShowEvent* e)
{
    // Undoes the hiding done by PageControl1Change, so a voucher opened after an unsaved one does
    // not start with its rows hidden.
    GroupBox1->setVisible(true);
    MasterForm::showEvent(e);
}

// Returns 0 when there is no header row; senzaBuono reads 0 as a voucher not saved yet.
qint64 TfrmConto::idBuono() const
{
    bv::Dataset* t = testata();
    return t->isEmpty() ? 0 : t->fieldByName(u"Id"_s).asLargeInt();
}

// The free function of the same name works on the database, so the header is stored before it and
// reread after it; a refused save leaves the totals as they were. The leading :: is needed there,
// since the plain name would find this method, which takes no arguments.
void TfrmConto::CalcolaTotaliBuono()
{
    bv::Dataset* t = testata();
    if (t->isEmpty()) return;
    // The header as on screen first (a stamp amount typed by hand counts).
    if (!salvaTestataDocumento(t, tipo())) return;
    ::CalcolaTotaliBuono(form_DB->Connessione, idBuono());
    RicaricaQuery(*t, u"Id"_s);
}

void TfrmConto::righeCambiate(qint64 riga)
{
    bv::Dataset* r = righe();
    // Must come before the locate: a row just added through the connection is not among the loaded
    // ones until the requery.
    r->requery();
    if (riga > 0) r->locate(QString::fromLatin1(tipo().righe.chiave), riga);
    RicaricaQuery(*testata(), u"Id"_s);
}

void TfrmConto::PageControl1Change(int)
{
    // Shown first and hidden again only if the voucher still has no Id. The save has to precede
    // that test: a new header that is stored gets past it and its rows stay visible, while one
    // that is not ends in the warning with the rows hidden.
    GroupBox1->setVisible(true);
    if (RecordModificato == 1) spdSalvaClick();
    if (!testata()->isEmpty() && !testata()->fieldByName(u"Id"_s).isNull()) return;
    bv::dialogs().message(u"Attenzione: Prima di inserire le righe è necessario salvare la Testata!!!"_s,
                          u"Messaggio di Avviso!!"_s, bv::MsgIcon::Warning, bv::mbOK);
    GroupBox1->setVisible(false);
}

void TfrmConto::spdPrivacyClick()
{
    // RecordModificato keeps its value: printing is not a save.
    stampaDocumento(testata(), tipo());
}

// Takes the customer from the current row of Table7, so callers must locate it there first, as the
// look-up's handler and spdTrovaClick do. The voucher is changed in memory and marked modified,
// not stored.
void TfrmConto::DBLookupComboBox3Click()
{
    bv::Dataset* t = testata();
    bv::Dataset* clienti = form_DB->Table7;
    if (t->isEmpty() || clienti->isEmpty() || clienti->fieldByName(u"Id"_s).isNull()) return;
    if (t->state() == bv::Dataset::State::Browse) t->edit();
    t->fieldByName(u"Cliente_Id"_s).setValue(clienti->fieldByName(u"Id"_s).value());
    RecordModificato = 1;
}

void TfrmConto::spdTrovaClick()
{
    const QVariant id = scegliCliente();
    // The locate is tested last, so Table7 moves only for a valid choice and an existing voucher.
    if (!id.isValid() || id.isNull() || testata()->isEmpty() || !form_DB->Table7->locate(u"Id"_s, id)) return;
    {
        // Without the blocker setKeyValue could set off the look-up's handler and copy the
        // customer a first time. The braces end the blocking before the explicit call below, which
        // does the copy once.
        const QSignalBlocker b(DBLookupComboBox3);
        if (testata()->state() == bv::Dataset::State::Browse) testata()->edit();
        DBLookupComboBox3->setKeyValue(id);
    }
    DBLookupComboBox3Click();
}

void TfrmConto::SpeedButton4Click()
{
    bv::Dataset* t = testata();
    if (t->isEmpty() || t->fieldByName(u"Cliente_Id"_s).asInteger() < 1) return;
    mostraCliente(t->fieldByName(u"Cliente_Id"_s).value());
}

void TfrmConto::SpeedButton2Click()
{
    // The new customer is not put into the voucher: the user picks it afterwards.
    inserisciCliente();
}

// Tells the user itself and returns true when there is no stored voucher, so a caller has only to
// return.
bool TfrmConto::senzaBuono()
{
    if (!testata()->isEmpty() && idBuono() != 0) return false;
    bv::dialogs().message(u"Attenzione: Prima di inserire le righe è necessario salvare il Conto!!!"_s,
                          u"Messaggio di Avviso!!"_s, bv::MsgIcon::Warning, bv::mbOK);
    return true;
}

void TfrmConto::Edit2KeyPress()
{
    if (senzaBuono()) return;
    const QString testo = Edit2->text();
    if (testo.isEmpty()) return;
    // Emptied before the confirmation, so a second Enter meanwhile finds no text and adds no
    // second row; a refusal puts the text back.
    Edit2->clear();
    if (!righeModificabili()) {
        Edit2->setText(testo);  // nothing added: the code stays for the user
        return;
    }
    const RigaPerBarre letta = AggiungiRigaPerBarre(form_DB->Connessione, tipo(), idBuono(), testo);
    // Three outcomes: a row key means the row was added, rinuncia ends quietly without one, and
    // neither of them means the barcode was not found.
    if (letta.riga) {
        rigaArticoloLetta(letta.riga);
        return;
    }
    if (letta.rinuncia) return;
    bv::dialogs().message(u"Codice Barre non trovato!!!"_s, u"Errore di ricerca"_s, bv::MsgIcon::Warning, bv::mbOK);
}

// Follows the barcode field's course, but the result is a bare row key: 0 leads straight to the
// message, with no quiet way out.
void TfrmConto::Edit1KeyPress()
{
    if (senzaBuono()) return;
    const QString testo = Edit1->text();
    if (testo.isEmpty()) return;
    Edit1->clear();
    if (!righeModificabili()) {
        Edit1->setText(testo);  // nothing added: the code stays for the user
        return;
    }
    if (const qint64 riga = AggiungiRigaPerCodice(form_DB->Connessione, tipo(), idBuono(), testo)) {
        rigaArticoloLetta(riga);
        return;
    }
    bv::dialogs().message(u"Codice non trovato!!!"_s, u"Errore di ricerca"_s, bv::MsgIcon::Warning, bv::mbOK);
}

void TfrmConto::spdInserisciDettClick()
{
    if (testata()->isEmpty() || !righeModificabili()) return;
    QList<int> articoli;
    for (const QVariant& id : scegliArticoli(true)) articoli << id.toInt();
    if (articoli.isEmpty()) return;
    const qint64 riga = aggiungiArticoliScelti(tipo(), idBuono(), articoli);
    if (!riga) return;
    // Collected before an editor opens, so the loop below walks a fixed list even if an editor
    // deletes rows. With three articles chosen and two lacking a rate, it holds two keys and the
    // editor is opened twice.
    const QList<qint64> senzaAliquota =
        RigheAggiunteSenzaAliquota(form_DB->Connessione, tipo(), idBuono(), riga, articoli.size());
    righeCambiate(riga);
    for (const qint64 r : senzaAliquota) {
        // Makes the row current again, since reloads made by the previous editor may have moved
        // the position.
        righeCambiate(r);
        apriEditor(true);
    }
}

void TfrmConto::spdEliminaDettClick()
{
    bv::Dataset* r = righe();
    if (r->isEmpty()) return;
    // A row withdrawn as soon as it was added: its adding asked.
    if (!EliminaSenzaConferma && !righeModificabili()) return;
    // Drops a pending edit of the row about to go, so the moves below start from a browsing
    // dataset.
    if (r->state() != bv::Dataset::State::Browse) r->cancel();
    const QString chiave = QString::fromLatin1(tipo().righe.chiave);
    const qint64 riga = r->fieldByName(chiave).asLargeInt();
    // A neighbour becomes current: the row after it, the one before when it was the last.
    r->next();
    // With rows 10, 20 and 30, deleting 20 gives 30. Deleting 30 leaves next() on 30, so prior()
    // gives 20. With a single row both moves stay on it, and 0 is passed at the end to skip the
    // locate.
    qint64 prossima = r->fieldByName(chiave).asLargeInt();
    if (prossima == riga) {
        r->prior();
        prossima = r->fieldByName(chiave).asLargeInt();
    }
    // Deletes by key through the connection, after the neighbour's key has been read: the reload
    // that follows loses the position.
    EliminaRigaDocumento(form_DB->Connessione, tipo(), riga);
    righeCambiate(prossima == riga ? 0 : prossima);
}

bool TfrmConto::righeModificabili()
{
    return ConfermaModificaDocumentoFatturato(form_DB->Connessione, tipo(), idBuono());
}

void TfrmConto::rigaArticoloLetta(qint64 riga)
{
    righeCambiate(riga);
    // An article without a rate, and none standard: the row's editor asks for it now.
    if (!RigheSenzaAliquota(form_DB->Connessione, tipo(), idBuono(), riga).isEmpty()) apriEditor(true);
}

bool TfrmConto::lasciabile()
{
    // The result is inverted: true from the helper means rows without a rate call the user back,
    // so the form may not be left.
    return !TornaARigheSenzaAliquota(*this, form_DB->Connessione, tipo(), idBuono(), DBGrid2);
}

void TfrmConto::apriEditor(bool nuovaRiga)
{
    // The editor is one shared instance, so its callbacks are set again at each opening; otherwise
    // it would keep those meant for the row before.
    TfrmModificaCommesse& editor = istanza(frmModificaCommesse);
    editor.dopoModifica = [this] { righeCambiate(0); };
    editor.eliminaRiga = [this] { spdEliminaDettClick(); };
    // A new row's adding asked already; an edited one asks before it is stored.
    editor.primaDiSalvare = nuovaRiga ? std::function<Consenso()>() : [this] {
        // Evaluated when the editor calls it, not now, so it judges the row as it stands at that
        // moment.
        return ConsentiModificaRigaDocumentoFatturato(form_DB->Connessione, tipo(), idBuono(), *righe());
    };
    editor.RecordModificato = nuovaRiga ? 1 : 0;
    if (nuovaRiga) editor.apriNuovo();
    else editor.apri();
}

void TfrmConto::SpeedButton18Click()
{
    if (testata()->isEmpty() || !righeModificabili()) return;
    // The charge is added first and its key passed on, so the new row is current when the editor
    // opens. The editor opens whatever the rate, unlike for an article read by code.
    righeCambiate(AggiungiSpeseTrasporto(form_DB->Connessione, tipo(), idBuono()));
    apriEditor(true);
}

void TfrmConto::SpeedButton25Click()
{
    if (testata()->isEmpty() || !righeModificabili()) return;
    righeCambiate(AggiungiSpeseIncasso(form_DB->Connessione, tipo(), idBuono()));
    apriEditor(true);
}

void TfrmConto::spdArticoloNonArchivioClick()
{
    if (testata()->isEmpty() || !righeModificabili()) return;
    righeCambiate(AggiungiRigaLibera(form_DB->Connessione, tipo(), idBuono()));
    apriEditor(true);
}

void TfrmConto::spdAvantiDettClick()
{
    if (righe()->isEmpty()) return;
    apriEditor(false);
}

void TfrmConto::SpeedButton5Click()
{
    bv::Dataset* r = righe();
    // A row without an article has no card to show; ids below 1 count as none.
    if (r->isEmpty() || r->fieldByName(u"Articolo_ID"_s).asInteger() < 1) return;
    // A withdrawn article is outside the article list's filter: not shown.
    if (form_DB->Table1->locate(u"Id"_s, r->fieldByName(u"Articolo_ID"_s).value())) istanza(Form3).apri();
}

void TfrmConto::SpeedButton7Click()
{
    nuovoArticolo(true);
}
