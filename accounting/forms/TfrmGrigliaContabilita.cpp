/*
 * Runs the lists of the chart of accounts and their deletes, inserts and choices. Classes use a
 * simple registry list, while groupings and accounts share GrigliaContiLivello, configured by a
 * LivelloGrigliaConti. Each of those two works with a pair of datasets: elenco fills the grid, and
 * riga holds the single row that the detail form edits. Both lists also serve as pickers through
 * scegliLivello, which talks to the form's buttons through a mode flag and a chosen flag held in
 * globals.
 */
#include "TfrmGrigliaContabilita.h"

#include "TfrmContabilitaDettagli.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/SchedeNuove.h"
#include "platform/Connection.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmGrigliaContabilitaClassi* frmGrigliaContabilitaClassi = nullptr;
TfrmGrigliaContabilitaRaggruppamenti* frmGrigliaContabilitaRaggruppamenti = nullptr;
TfrmGrigliaContabilitaConti* frmGrigliaContabilitaConti = nullptr;
// Each picker has two flags: the mode flag is 1 while its list is open for a choice, and the
// chosen flag becomes 1 when the user confirms one. The level descriptions below hold pointers to
// them.
quint8 ModalitaSceltaConto = 0;
quint8 ContoScelto = 0;
quint8 ModalitaSceltaRaggruppamento = 0;
quint8 RaggruppamentoScelto = 0;

namespace {

// The delete of a chart level once confirmed: refused with its uses, else done, and the
// lists that show the level or the levels below read afresh.
void eliminaLivello(LivelloConti livello, qint64 id)
{
    // The call both checks and deletes: a result without uses means the row is gone, and any use
    // means the delete was refused and is explained to the user.
    const UsiConti usi = EliminaPianoConti(form_DB->Connessione, livello, id);
    if (!usi.nessuno()) {
        bv::dialogs().message(MessaggioPianoContiInUso(livello, usi), u"Messaggio di errore"_s, bv::MsgIcon::Error,
                              bv::mbOK);
        return;
    }
    for (bv::Dataset* q : {form_DB->TableContabilitaClassi, form_DB->TableContabilitaCercaRaggruppamenti,
                           form_DB->TableContabilitaCercaConti})
        if (q->isActive()) RicaricaQuery(*q, u"Id"_s);
}

// Only an explicit yes counts; any other answer from the dialog is a no.
bool conferma(const char* domanda)
{
    return bv::dialogs().message(QString::fromUtf8(domanda), u"Messaggio di avviso"_s, bv::MsgIcon::Question,
                                 bv::mbYes | bv::mbNo) == bv::mbYes;
}

}  // namespace

TfrmGrigliaContabilitaClassi::TfrmGrigliaContabilitaClassi(QWidget* parent)
    : SimpleRegistryList(form_DB->TableContabilitaClassi, &istanza(frmContabilitaClassiDettaglio),
                         {.titolo = u"Classi"_s,
                          .aiuto = 2750,
                          .titoloColonna = u"Classi"_s,
                          .griglia = u"frmGrigliaContabilitaClassi"_s,
                          .domanda = u"Sei sicuro di voler eliminare la Classe ?"_s},
                         parent)
{
    setObjectName(u"frmGrigliaContabilitaClassi"_s);
    setWindowState(Qt::WindowMaximized);
    QToolButton* ricarica = speedButton(u"spdAggiorna"_s);
    // Drops every connection from the button's click to this form, so that only the refresh below
    // runs. It has to precede the new connect, which it would otherwise remove as well.
    disconnect(ricarica, &QToolButton::clicked, this, nullptr);
    connect(ricarica, &QToolButton::clicked, this, &TfrmGrigliaContabilitaClassi::spdAggiornaClick);
}

// Refreshes all three levels, not just the classes on view, and passes over datasets that are not
// open.
void TfrmGrigliaContabilitaClassi::spdAggiornaClick()
{
    for (bv::Dataset* q : {form_DB->TableContabilitaClassi, form_DB->TableContabilitaConti, form_DB->TableContabilitaRaggruppamenti})
        if (q->isActive()) q->requery();
}

// Deletes through eliminaLivello, so a class still in use is refused with its uses listed.
void TfrmGrigliaContabilitaClassi::spdEliminaClick()
{
    bv::Dataset* q = form_DB->TableContabilitaClassi;
    if (q->isEmpty() || !conferma("Sei sicuro di voler eliminare la Classe ?")) return;
    eliminaLivello(LivelloConti::Classe, q->fieldByName(u"Id"_s).asLargeInt());
}

GrigliaContiLivello::GrigliaContiLivello(const LivelloGrigliaConti& livello, SimpleRegistryDetail* dettaglio,
                                         QWidget* parent)
    : ListForm(parent), m_l(livello), m_dettaglio(dettaglio)
{
    setObjectName(QLatin1String(m_l.nome));
    setWindowTitle(QString::fromUtf8(m_l.titolo));
    setHelpContext(m_l.aiuto);
    setQuery(elenco(), u"Id"_s);
    setColumns(m_l.colonne);
    setGridLayoutKey(QLatin1String(m_l.griglia));
    // Search box i filters on column i, so the search labels must follow the order of the columns
    // and cannot outnumber them. For accounts the three labels pair with Classe, Raggruppamento
    // and Conto.
    for (int i = 0; i < m_l.ricerche.size(); ++i) addSearchBox(m_l.ricerche[i], m_l.colonne[i].fieldName);
    setDeleteQuestion(QString::fromUtf8(m_l.domanda));
}

bv::Dataset* GrigliaContiLivello::elenco() const { return form_DB->*(m_l.elenco); }
bv::Dataset* GrigliaContiLivello::riga() const { return form_DB->*(m_l.riga); }

// Set at each show because one form serves both as list and as picker. When picking, accounts lose
// insert and delete while groupings keep them. The chosen flag is cleared so that closing the
// window without confirming counts as no choice.
void GrigliaContiLivello::showEvent(QShowEvent* e)
{
    const bool modifiche = !(modalitaScelta() && m_l.sceltaSenzaModifiche);
    speedButton(u"spdInserisci"_s)->setEnabled(modifiche);
    speedButton(u"spdElimina"_s)->setEnabled(modifiche);
    if (modalitaScelta()) *m_l.scelto = 0;
    ListForm::showEvent(e);
}

// Loads the row selected in the grid into the dataset of the detail form. The table name comes
// from the level description and the Id is bound as a parameter; the old result is closed before
// the statement changes.
void GrigliaContiLivello::btnRequeryClick()
{
    bv::Dataset* r = riga();
    r->setFilter({});
    r->close();
    r->setSql(u"select * from %1 where ID = ?"_s.arg(QLatin1String(m_l.tabella)),
              {elenco()->fieldByName(u"Id"_s).value()});
    r->open();
}

// Confirms the choice in picker mode, otherwise opens the detail of the selected row and then
// rereads the list so that edits show in the grid.
void GrigliaContiLivello::spdAvantiClick()
{
    if (modalitaScelta()) {
        // Chosen even on an empty list: the caller then finds no row and keeps its field.
        *m_l.scelto = 1;
        chiudi();
        return;
    }
    if (elenco()->isEmpty()) return;
    btnRequeryClick();
    m_dettaglio->apri();
    RicaricaQuery(*elenco(), u"Id"_s);
}

// Creates the row in the database first and only then opens its detail, so the form always works
// on a stored row with an Id.
void GrigliaContiLivello::spdInserisciClick()
{
    // A filter still in force could hide the new row and make the locate further down miss it.
    elenco()->setFilter({});
    bv::Connection& c = form_DB->Connessione;
    qint64 id = 0;
    {
        // The row a card fills in is noted with it, and so is a picker's choice, whose description
        // is typed later: a crash before the user saves it, or anything names it, is taken back.
        bv::Connection::Transaction t(c);
        // The parent starts at 0, meaning no class or grouping assigned yet.
        c.exec(u"insert into %1 (%2) values (0)"_s.arg(QLatin1String(m_l.tabella), QLatin1String(m_l.colonnaSuperiore)));
        // Read straight after the insert, before AnnotaSchedaNuova uses the same connection.
        id = c.lastInsertId();
        AnnotaSchedaNuova(c, QLatin1String(m_l.tabella), id, Postazione::locale());
        t.commit();
    }
    elenco()->requery();
    elenco()->locate(u"Id"_s, id);
    if (modalitaScelta()) {
        // The new row is the choice: its description is typed later in its own detail.
        spdAvantiClick();
        return;
    }
    btnRequeryClick();
    m_dettaglio->RecordModificato = 1;
    m_dettaglio->apriNuovo();
    RicaricaQuery(*elenco(), u"Id"_s);
}

void GrigliaContiLivello::spdEliminaClick()
{
    if (elenco()->isEmpty() || !conferma(m_l.domanda)) return;
    eliminaLivello(m_l.livello, elenco()->fieldByName(u"Id"_s).asLargeInt());
}

// Runs the list as a picker and returns the chosen Id, or a null value when nothing was confirmed
// or the list is empty. With corrente = 7 the list opens on row 7, yet closing it without
// confirming still returns null, so callers can leave their field alone.
QVariant GrigliaContiLivello::scegliLivello(qint64 corrente)
{
    bv::Dataset* q = elenco();
    q->setFilter({});
    if (corrente > 0) q->locate(u"Id"_s, corrente);
    *m_l.scelto = 0;
    *m_l.modalitaScelta = 1;
    scegli();
    // Taken before the searches and the filter are emptied, since that can change which row is
    // current.
    QVariant id;
    if (*m_l.scelto && !q->isEmpty()) id = q->fieldByName(u"Id"_s).value();
    svuotaRicerca();
    q->setFilter({});
    *m_l.modalitaScelta = 0;
    return id;
}

// sceltaSenzaModifiche is false here, so a missing grouping can be added while picking; inserting
// in that mode also chooses the new row.
TfrmGrigliaContabilitaRaggruppamenti::TfrmGrigliaContabilitaRaggruppamenti(QWidget* parent)
    : GrigliaContiLivello({.livello = LivelloConti::Raggruppamento,
                           .nome = "frmGrigliaContabilitaRaggruppamenti",
                           .titolo = "Raggruppamenti",
                           .aiuto = 2740,
                           .elenco = &Tform_DB::TableContabilitaCercaRaggruppamenti,
                           .riga = &Tform_DB::TableContabilitaRaggruppamenti,
                           .tabella = "ContabilitaRaggruppamenti",
                           .colonnaSuperiore = "Classe_ID",
                           .colonne = {{u"Classe"_s, u"Classe"_s, 300}, {u"Raggruppamento"_s, u"Raggruppamento"_s, 280}},
                           .ricerche = {u"Ricerca per Classe"_s, u"Raggruppamento"_s},
                           .griglia = "frmGrigliaContabilitaRaggruppamenti",
                           .domanda = "Sei sicuro di voler eliminare il Raggruppamento ?",
                           .modalitaScelta = &ModalitaSceltaRaggruppamento,
                           .scelto = &RaggruppamentoScelto,
                           .sceltaSenzaModifiche = false},
                          &istanza(frmContabilitaRaggruppamentiDettaglio), parent)
{
}

// With sceltaSenzaModifiche true, picking an account allows no insert or delete; those need the
// list opened from the menu.
TfrmGrigliaContabilitaConti::TfrmGrigliaContabilitaConti(QWidget* parent)
    : GrigliaContiLivello({.livello = LivelloConti::Conto,
                           .nome = "frmGrigliaContabilitaConti",
                           .titolo = "Conti",
                           .aiuto = 2730,
                           .elenco = &Tform_DB::TableContabilitaCercaConti,
                           .riga = &Tform_DB::TableContabilitaConti,
                           .tabella = "ContabilitaConti",
                           .colonnaSuperiore = "Raggruppamento_ID",
                           .colonne = {{u"Classe"_s, u"Classe"_s, 160},
                                       {u"Raggruppamento"_s, u"Raggruppamento"_s, 180},
                                       {u"Conto"_s, u"Conto"_s, 250}},
                           .ricerche = {u"Ricerca per classe"_s, u"Raggruppamento"_s, u"Conto"_s},
                           .griglia = "frmGrigliaContabilitaConti",
                           .domanda = "Sei sicuro di voler eliminare il Conto ?",
                           .modalitaScelta = &ModalitaSceltaConto,
                           .scelto = &ContoScelto,
                           .sceltaSenzaModifiche = true},
                          &istanza(frmContabilitaConti), parent)
{
    setWindowState(Qt::WindowMaximized);
}

QVariant scegliConto()
{
    return istanza(frmGrigliaContabilitaConti).scegliLivello();
}

QVariant scegliRaggruppamento(qint64 corrente)
{
    return istanza(frmGrigliaContabilitaRaggruppamenti).scegliLivello(corrente);
}

// Only builds the button, owned by the given parent; the caller connects its click.
QToolButton* pulsanteScelta(QWidget* padre)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(u"SpeedButton14"_s);
    b->setText(u"..."_s);
    b->setToolTip(u"Cerca il tipo di Conto"_s);
    return b;
}
