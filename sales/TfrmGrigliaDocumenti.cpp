/*
 * Drives the lists of sales documents (transport documents, vouchers, contracts, customer orders,
 * quotes) from one shared form, with each kind described by an ElencoDocumenti that the small
 * constructors at the end fill in. The filter box turns its fields into one parameterised filter
 * on the header dataset. Opening a document first loads the rows of the current header into the
 * rows dataset, then shows the detail form, then reloads the header. Adding and deleting go
 * through the sales engine, after which the list is requeried. A new document is opened through
 * the same path as an existing one, told apart by m_nuovo, which is non-zero only for that time.
 */
#include "TfrmGrigliaDocumenti.h"

#include "EsportazioneDocumento.h"
#include "core/forms/RigheRosse.h"
#include "TfrmConto.h"
#include "TfrmContrattiDettaglio.h"
#include "TfrmDDT.h"
#include "TfrmPreventiviOrdini.h"
#include "TfrmSceltaSerieDdt.h"
#include "core/forms/CampiDati.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/forms/MasterForm.h"
#include "documents/DocumentiVendita.h"
#include "core/StatoProgramma.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmGrigliaDDT* frmGrigliaDDT = nullptr;
TfrmGrigliaConti* frmGrigliaConti = nullptr;
TfrmGrigliaContratti* frmGrigliaContratti = nullptr;
TfrmGrigliaOrdiniClienti* frmGrigliaOrdiniClienti = nullptr;
TfrmGrigliaPreventivi* frmGrigliaPreventivi = nullptr;

namespace {

// Reads the bytes as Latin-1, so a literal with a character outside ASCII, such as the "N°
// Interno" column title, has to be a u"" string instead.
QString L(const char* s) { return QString::fromLatin1(s); }

// An empty field and a lone "*" both mean no filter. "12*" is a value like any other, and being no
// number it goes on to be compared as text.
bool valorizzato(const QLineEdit* e) { return !e->text().isEmpty() && e->text() != u"*"_s; }

// A number as typed: compared as a number when it reads as one, else as the text (which then
// matches no document).
QVariant numeroDigitato(const QString& t)
{
    // Spaces around the digits are dropped, so " 42 " gives the number 42. "42/A", or a number too
    // large for 64 bits, leaves ok false and is passed on as typed.
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(t);
}

}  // namespace

// Builds the list from the description: optional fields and buttons are made only when their flag
// or text is set, and their pointers are tested for null wherever the filters are read or cleared.
TfrmGrigliaDocumenti::TfrmGrigliaDocumenti(const ElencoDocumenti& elenco, QWidget* parent) : ListForm(parent), m_e(elenco)
{
    setObjectName(L(m_e.oggetto));
    setWindowTitle(L(m_e.titolo));
    setHelpContext(m_e.help);
    resize(1200, 700);
    setQuery(m_e.testata, u"Id"_s);
    setColumns(m_e.colonne);
    setGridLayoutKey(L(m_e.tipo.stampe.layoutElenco));
    setDeleteQuestion(L(m_e.domanda));
    speedButton(u"spdAvanti"_s)->setText(L(m_e.avanti));
    QToolButton* ricarica = speedButton(u"spdAggiorna"_s);
    // Drops the connections from this button to the form, so that a click runs spdAggiornaClick
    // once and not the inherited handler as well.
    ricarica->disconnect(this);
    connect(ricarica, &QToolButton::clicked, this, &TfrmGrigliaDocumenti::spdAggiornaClick);
    if (m_e.prefissoEsportazione)
        connect(addSpeedButton(u"spdEsportaDocumento"_s, u"Esporta ed invia"_s), &QToolButton::clicked, this,
                &TfrmGrigliaDocumenti::spdEsportaDocumentoClick);
    if (m_e.colonnaRossa) {
        // Whole rows red while the row's flag is false.
        DBGrid1->setRowColours(righeRosse([ds = m_e.testata, colonna = L(m_e.colonnaRossa)](int r) {
            // The column is looked up at each call because the dataset's SQL can change under the
            // grid, as apriStorico does. Without the column no row is coloured. A value that does
            // not read as a number counts as 0, so an unset flag is red too.
            const int col = ds->fieldIndex(colonna);
            return col >= 0 && ds->valueAt(r, col).toInt() == 0;
        }));
        DBGrid1->setToolTip(L(m_e.suggerimentoRosso));
    }
    // Opening and adding need the kind's detail form.
    speedButton(u"spdAvanti"_s)->setEnabled(false);
    speedButton(u"spdInserisci"_s)->setEnabled(false);

    auto* gruppo = new QGroupBox(u"Filtra per "_s, this);
    gruppo->setObjectName(u"GroupBox1"_s);
    gruppo->setStyleSheet(u"QGroupBox#GroupBox1 { background-color: rgb(128, 255, 128); }"_s);
    auto* g = new QGridLayout(gruppo);
    // The event filter is what lets eventFilter see Enter in these fields.
    const auto campo = [&](const char* nome, int larghezza, const QString& maschera = {}) {
        QLineEdit* e = campoFiltro(gruppo, nome, larghezza, maschera);
        e->installEventFilter(this);
        return e;
    };
    // A choice here filters at once in every list, even where the typed fields wait for Enter or
    // for the search button.
    const auto lookup = [&](const char* nome, bv::Dataset* lista, const char* chiave, const char* mostra) {
        auto* l = new bv::DBLookupComboBox(gruppo);
        l->setObjectName(L(nome));
        l->setListSource(lista, L(chiave), L(mostra));
        l->setMinimumWidth(260);
        l->installEventFilter(this);
        connect(l, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmGrigliaDocumenti::Edit2Change);
        return l;
    };
    // The filters one after another on the first row.
    auto posto = bv::layout::Campi::aMano(g);
    // Next free grid column. Each field takes two, the label and its control.
    int colonna = 0;
    const auto metti = [&](const QString& etichetta, QWidget* w) {
        posto.in({0, colonna}, etichetta, w);
        colonna += 2;
    };
    Edit2 = campo("Edit2", 90);
    metti(u"Numero"_s, Edit2);
    if (m_e.numeroInterno) {
        Edit1 = campo("Edit1", 90);
        metti(u"Numero interno"_s, Edit1);
    }
    maskDaData = campo("maskDaData", 100, u"99/99/9999;_"_s);
    maskAData = campo("maskAData", 100, u"99/99/9999;_"_s);
    for (QLineEdit* d : {maskDaData, maskAData})
        bv::FieldMechanics::onEscape(d, [this, d] {
            // In lists searched on request Escape leaves the date as it is.
            if (m_e.cercaSuRichiesta) return false;
            // Clearing fires textChanged, and Edit2Change then rebuilds the filter without this
            // date bound.
            d->clear();
            if (m_e.escapeSuCliente) DBLookupComboBox1->setFocus();
            else Edit2->setFocus();
            return true;
        });
    metti(u"Dalla Data"_s, maskDaData);
    metti(u"alla Data"_s, maskAData);
    if (m_e.serie) {
        txtSerie = campo("txtSerie", 60);
        metti(u"Serie"_s, txtSerie);
    }
    DBLookupComboBox1 = m_e.fornitore ? lookup("DBLookupComboBox1", form_DB->Table9, "Id", "Fornitore")
                                      : lookup("DBLookupComboBox1", form_DB->Table7, "Id", "NominativoVisualizzato");
    metti(m_e.fornitore ? u"Fornitore"_s : u"Cliente"_s, DBLookupComboBox1);
    if (m_e.agenteEPagamento) {
        // Agents are picked from Table9, the same dataset that feeds the supplier filter.
        DBLookupComboBox2 = lookup("DBLookupComboBox2", form_DB->Table9, "Id", "Fornitore");
        DBLookupComboBox3 = lookup("DBLookupComboBox3", form_DB->TableModPaga, "Id", "Descrizione");
        posto.in({1, 0, 3}, u"Agente"_s, DBLookupComboBox2);
        posto.in({1, 4, 3}, u"Mod. Pagam."_s, DBLookupComboBox3);
        BitBtn2 = new QPushButton(u"cerca"_s, gruppo);
        BitBtn2->setObjectName(u"BitBtn2"_s);
        BitBtn3 = new QPushButton(u"reset"_s, gruppo);
        BitBtn3->setObjectName(u"BitBtn3"_s);
        // Both buttons share one column, one above the other. With number, two dates and customer
        // placed, that is column 8. The increment comes after the second button, so the stretch
        // below goes to the empty column 9 and keeps the fields packed to the left.
        posto.in({0, colonna}, BitBtn2);
        posto.in({1, colonna++}, BitBtn3);
        connect(BitBtn2, &QPushButton::clicked, this, &TfrmGrigliaDocumenti::BitBtn2Click);
        connect(BitBtn3, &QPushButton::clicked, this, &TfrmGrigliaDocumenti::BitBtn3Click);
    }
    g->setColumnStretch(colonna, 1);
    body()->addWidget(gruppo);
    // Search as you type. Edit1 and txtSerie are null in the lists that do not have them.
    if (!m_e.cercaSuRichiesta)
        for (QLineEdit* e : {Edit2, Edit1, maskDaData, maskAData, txtSerie})
            if (e) connect(e, &QLineEdit::textChanged, this, &TfrmGrigliaDocumenti::Edit2Change);
}

void TfrmGrigliaDocumenti::setDettaglio(std::function<MasterForm*()> crea)
{
    // The factory is kept and called at each opening, not here. An empty one turns both buttons
    // off again.
    m_creaDettaglio = std::move(crea);
    speedButton(u"spdAvanti"_s)->setEnabled(bool(m_creaDettaglio));
    speedButton(u"spdInserisci"_s)->setEnabled(bool(m_creaDettaglio));
}

bool TfrmGrigliaDocumenti::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Only the number and the two dates start a search on Enter. The key still goes on to the
        // base class afterwards.
        if (m_e.cercaSuRichiesta && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
            (watched == Edit2 || watched == maskDaData || watched == maskAData))
            Edit2Change();
    }
    return ListForm::eventFilter(watched, e);
}

// Rebuilds the whole filter from the fields on screen. Conditions and values are collected side by
// side, and each "?" must have its value added in the same order. Number 12 with a start date
// gives "Numero = ? and Data >= ?" with 12 and the date; with nothing filled in the filter is
// empty and all documents show.
void TfrmGrigliaDocumenti::Edit2Change()
{
    QStringList cond;
    QVariantList p;
    const QString numero = L(m_e.colonnaNumeroFiltro ? m_e.colonnaNumeroFiltro : m_e.tipo.testata.colonnaNumero);
    if (valorizzato(Edit2)) {
        cond << numero + u" = ?"_s;
        p << numeroDigitato(Edit2->text());
    }
    if (Edit1 && valorizzato(Edit1)) {
        cond << u"NumeroInterno = ?"_s;
        p << numeroDigitato(Edit1->text());
    }
    // A date still being typed is not valid and adds no condition, so the list does not jump at
    // each digit.
    if (const QDate d = dataCompleta(maskDaData); d.isValid()) {
        cond << u"Data >= ?"_s;
        p << bv::dateText(d);
    }
    if (txtSerie && valorizzato(txtSerie)) {
        cond << u"SerieFatturazione = ?"_s;
        p << txtSerie->text();
    }
    // The whole of the last day, whatever time a date carries.
    if (const QDate d = dataCompleta(maskAData); d.isValid()) {
        // An end date of 31 March becomes "before 1 April", which keeps a document dated 31 March
        // at 18:30.
        cond << u"Data < ?"_s;
        p << bv::dateText(d.addDays(1));
    }
    const auto chiave = [&](bv::DBLookupComboBox* l, const char* col) {
        // The shown text decides whether a choice was made, not the key. A control this list does
        // not have is skipped.
        if (!l || l->currentText().isEmpty()) return;
        cond << L(col) + u" = ?"_s;
        p << l->keyValue();
    };
    chiave(DBLookupComboBox1, m_e.fornitore ? "Fornitore_ID" : "Cliente_ID");
    chiave(DBLookupComboBox2, "Agente_id");
    chiave(DBLookupComboBox3, "ModPagamento_Id");
    m_e.testata->setFilter(cond.join(u" and "_s), p);
}

// Signals are blocked while the fields are emptied, otherwise each lookup that changes would run
// Edit2Change on a half-cleared set of filters. The filter is then removed once, at the end.
void TfrmGrigliaDocumenti::BitBtn3Click()
{
    for (QLineEdit* e : {Edit2, Edit1, maskDaData, maskAData, txtSerie}) {
        if (!e) continue;
        const QSignalBlocker b(e);
        e->clear();
    }
    for (bv::DBLookupComboBox* l : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3}) {
        if (!l) continue;
        const QSignalBlocker b(l);
        l->setKeyValue(0);
    }
    m_e.testata->setFilter({});
}

// Key of the current header, or 0 when the list is empty. Callers take 0 as "no document".
qint64 TfrmGrigliaDocumenti::idCorrente() const
{
    bv::Dataset* t = m_e.testata;
    return t->isEmpty() ? 0 : t->fieldByName(u"Id"_s).asLargeInt();
}

// Loads the rows of the current header. The old filter goes first, since it would hide rows of the
// new document. Table and column names cannot be bound as parameters, so they come from the kind's
// description, while the key is bound. On an empty list the key asked for is 0.
void TfrmGrigliaDocumenti::btnRequeryClick()
{
    bv::Dataset* r = m_e.righe;
    r->setFilter({});
    r->close();
    r->setSql(u"select * from %1 where %2 = ? order by %3"_s.arg(L(m_e.tipo.righe.tabella), L(m_e.tipo.righe.colonnaTestata),
                                                               L(m_e.tipo.righe.ordine)),
              {idCorrente()});
    r->open();
}

// Requeries the customers or suppliers along with headers and rows, so that the lookup filter is
// fresh too. Datasets that are closed stay closed.
void TfrmGrigliaDocumenti::spdAggiornaClick()
{
    for (bv::Dataset* q : {m_e.testata, m_e.righe, m_e.fornitore ? form_DB->Table9 : form_DB->Table7})
        if (q->isActive()) q->requery();
}

void TfrmGrigliaDocumenti::spdAvantiClick()
{
    // When the list is used to choose a document, or has no detail form, the base class decides
    // what this button does.
    if (modalitaScelta() || !m_creaDettaglio) return ListForm::spdAvantiClick();
    if (m_e.testata->isEmpty() || idCorrente() == 0) return;
    MasterForm* dettaglio = m_creaDettaglio();
    dettaglio->setDeleteThroughList(this);
    dettaglio->PageControl1->setCurrentIndex(0);
    // The rows must be loaded before the form opens, because it shows what the rows dataset holds
    // at that moment.
    btnRequeryClick();
    // Non-zero only when spdInserisciClick got here with the document it has just created.
    if (m_nuovo) dettaglio->apriNuovo();
    else dettaglio->apri();
    dettaglio->PageControl1->setCurrentIndex(0);
    // The form and the engine wrote the header (totals): the grid shows it as stored.
    RicaricaQuery(*m_e.testata, u"Id"_s);
}

void TfrmGrigliaDocumenti::spdInserisciClick()
{
    if (!m_creaDettaglio) return;
    bv::Dataset* t = m_e.testata;
    // A filter left on could hide the new document from the locate further down.
    t->setFilter({});
    NuovoDocumentoVendita nuovo;
    nuovo.storico = ModalitaStorico;
    if (m_e.tipo.testata.numeraPerSerie && form_DB->Table12->isActive() && !form_DB->Table12->isEmpty() &&
        form_DB->Table12->fieldByName(u"FatturazioneMultipla"_s).asBoolean()) {
        // The chooser writes the series into the header being inserted; the engine numbers within it.
        t->append();
        // The appended record exists only to receive the chosen series. It has to be read before
        // cancel, which throws the record away; the real header is created by the engine below.
        istanza(frmSceltaSerieDdt).showModal();
        nuovo.serie = t->fieldByName(u"SerieFatturazione"_s).asString();
        t->cancel();
    }
    // A period of the past takes the number after the last of the period; a transport document
    // is numbered among the year's in any case.
    if (ModalitaStorico && !m_e.tipo.testata.numeraPerSerie) {
        // Back to the query's own order, otherwise last() would land on the last row of whatever
        // sort the user had picked. If that row has number 57 the new document gets 58; an empty
        // period starts from 1.
        t->setSort({});
        if (t->isEmpty()) {
            nuovo.numero = 1;
        } else {
            t->last();
            nuovo.numero = t->fieldByName(L(m_e.tipo.testata.colonnaNumero)).asInteger() + 1;
        }
    }
    qint64 id = 0;
    try {
        id = CreaDocumentoVendita(form_DB->Connessione, m_e.tipo, nuovo);
    } catch (const bv::DbError& e) {
        // Nothing was stored: there is no new document to show or to withdraw.
        bv::messaggioErrore(e.message());
        return;
    }
    // The engine stored the document without passing through this dataset, so it must be read
    // again before the new key can be found.
    t->requery();
    t->locate(u"Id"_s, id);
    MasterForm* dettaglio = m_creaDettaglio();
    // Set before the form opens. spdAvantiClick calls the factory again, so the mark counts only
    // if the factory hands back the same form both times.
    dettaglio->RecordModificato = 1;
    m_nuovo = id;
    // Resets m_nuovo on every way out, exceptions included. Left set, the next document opened
    // would be treated as new, and a deletion without confirmation would hit the earlier one.
    struct Dimentica {
        qint64& id;
        ~Dimentica() { id = 0; }
    } dimentica{m_nuovo};
    spdAvantiClick();
}

void TfrmGrigliaDocumenti::spdEliminaClick()
{
    bv::Dataset* t = m_e.testata;
    const bool senzaConferma = EliminaSenzaConferma;
    // Withdrawing the document just added deletes that one, wherever the list stands.
    const qint64 id = senzaConferma && m_nuovo ? m_nuovo : idCorrente();
    if (id == 0) return;
    if (!senzaConferma && bv::dialogs().message(L(m_e.domanda), u"Messaggio di avviso"_s, bv::MsgIcon::Question,
                                                bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    // A pending edit is dropped before the deletion, and stays dropped even if the engine then
    // refuses.
    if (t->state() != bv::Dataset::State::Browse) t->cancel();
    // Taken before the deletion, as the requery loses the position.
    const int riga = t->recNo();
    try {
        // The engine may refuse an invoiced document, which is shown as a warning, while a
        // database failure is shown as an error. In both cases the list is not requeried.
        EliminaDocumentoVendita(form_DB->Connessione, m_e.tipo, id);
    } catch (const DocumentoFatturato& e) {
        bv::dialogs().message(e.message(), u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return;
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    // The neighbour before it becomes current (after the first: the one after).
    t->requery();
    // Record numbers start at 1. Deleting row 5 selects row 4; deleting row 1 selects the new row
    // 1, which was the second. The upper bound covers a list that has become shorter in the
    // meantime.
    if (!t->isEmpty()) t->setRecNo(qBound(1, riga > 1 ? riga - 1 : 1, t->recordCount()));
    if (form_DB->Table1->isActive()) form_DB->Table1->requery();
    // The rows dataset still holds the deleted document's rows, so it is reloaded for the new
    // current one.
    btnRequeryClick();
}

void TfrmGrigliaDocumenti::spdEsportaDocumentoClick()
{
    if (!m_e.prefissoEsportazione) return;
    esportaEdInviaDocumento(m_e.testata, m_e.tipo, L(m_e.prefissoEsportazione), L(m_e.oggettoEsportazione));
}

// Shows the documents from one day to another, both included, by swapping the header dataset's SQL
// while the modal list is open. The result is that of showModal.
int TfrmGrigliaDocumenti::apriStorico(const QDate& da, const QDate& a)
{
    bv::Dataset* t = m_e.testata;
    const QString sql = t->sql();
    const bool eraAttiva = t->isActive();
    t->close();
    t->setSql(u"select * from %1 where Data >= ? and Data < ? order by %2"_s.arg(L(m_e.tipo.testata.tabella),
                                                                              L(m_e.ordineStorico)),
              {bv::dateText(da), bv::dateText(a.addDays(1))});
    t->open();
    // Read by spdInserisciClick, which then numbers a new document after the last of the period.
    ModalitaStorico = true;
    // Runs once showModal has returned, or thrown: it ends the history mode, puts the previous SQL
    // back and reopens the dataset only if it was open before.
    struct Ripristina {
        bv::Dataset* t;
        QString sql;
        bool attiva;
        ~Ripristina()
        {
            ModalitaStorico = false;
            t->close();
            t->setSql(sql);
            if (attiva) t->open();
        }
    } ripristina{t, sql, eraAttiva};
    return showModal();
}

// The data module's queries exist only once it does: each list takes them as it is made.
TfrmGrigliaDDT::TfrmGrigliaDDT(QWidget* parent)
    : TfrmGrigliaDocumenti(
          {.tipo = ddtVendita(), .oggetto = "frmGrigliaDDT", .titolo = "Documenti di Trasporto Clienti", .help = 18600,
           .testata = form_DB->Table13, .righe = form_DB->TableDDTRighe,
           .colonne = {{u"Numero"_s, u"Numero"_s, 114}, {u"Data"_s, u"Data"_s, 124},
                       {u"SerieFatturazione"_s, u"Serie"_s, 64}, {u"Cliente"_s, u"Cliente"_s, 508}},
           .avanti = "Modifica", .domanda = "Sei sicuro di voler eliminare il DDT??", .ordineStorico = "Data,Numero",
           .serie = true},
          parent)
{
    // The detail form is asked for when a document is opened, not when the list is made.
    setDettaglio([] { return &istanza(frmDDT); });
}

// Vouchers are red until Pagato is set. The export prefix is what adds the export button.
TfrmGrigliaConti::TfrmGrigliaConti(QWidget* parent)
    : TfrmGrigliaDocumenti(
          {.tipo = buonoVendita(), .oggetto = "frmGrigliaConti", .titolo = "Buoni", .help = 18500,
           .testata = form_DB->Table15, .righe = form_DB->Table14,
           .colonne = {{u"Numero"_s, u"Numero"_s, 165}, {u"Data"_s, u"Data"_s, 123}, {u"TotFattura"_s, u"Totale Buono"_s, 135}},
           .avanti = "Avanti", .domanda = "Sei sicuro di voler eliminare il Buono ??", .ordineStorico = "Numero",
           .colonnaRossa = "Pagato", .suggerimentoRosso = "Le righe rosse identificano  i buoni ancora non pagati",
           .prefissoEsportazione = "Buono_", .oggettoEsportazione = "Conto numero"},
          parent)
{
    setDettaglio([] { return &istanza(frmConto); });
}

// The one list that searches on request, with agent and payment filters and the search and reset
// buttons. Contracts stay red until Chiuso is set. In history mode the order is by date first, so
// a new number follows that of the latest contract.
TfrmGrigliaContratti::TfrmGrigliaContratti(QWidget* parent)
    : TfrmGrigliaDocumenti(
          {.tipo = contrattoVendita(), .oggetto = "frmGrigliaContratti", .titolo = "Contratti", .help = 21000,
           .testata = form_DB->TableContrattiTestata, .righe = form_DB->TableContrattiRighe,
           .colonne = {{u"Numero"_s, u"Numero"_s, 81}, {u"Data"_s, u"Data"_s, 89}, {u"Cliente"_s, u"Cliente"_s, 313},
                       {u"Agente"_s, u"Agente"_s, 185}, {u"TotaleContratto"_s, u"Totale Contratto"_s, 99}},
           .avanti = "Avanti", .domanda = "Sei sicuro di voler eliminare il Contratto?", .ordineStorico = "Data,Numero",
           .agenteEPagamento = true, .cercaSuRichiesta = true, .colonnaRossa = "Chiuso",
           .suggerimentoRosso = "Le righe rosse identificano  i contratti ancora aperti"},
          parent)
{
    setDettaglio([] { return &istanza(frmContrattiDettaglio); });
}

// The flag numeroInterno adds the Edit1 field, which filters on the first column shown here.
TfrmGrigliaOrdiniClienti::TfrmGrigliaOrdiniClienti(QWidget* parent)
    : TfrmGrigliaDocumenti(
          {.tipo = ordineCliente(), .oggetto = "frmGrigliaOrdiniClienti", .titolo = "Ordini Clienti", .help = 14000,
           .testata = form_DB->TableOrdiniClientiTestata, .righe = form_DB->TableOrdiniClientiRighe,
           .colonne = {{u"NumeroInterno"_s, u"N° Interno"_s, 65}, {u"Numero"_s, u"Numero"_s, 55}, {u"Data"_s, u"Data"_s, 66},
                       {u"Cliente"_s, u"Cliente"_s, 442}, {u"CodiceCig"_s, u"Codice Cig"_s, 163},
                       {u"TotaleOrdine"_s, u"Totale"_s, 118}},
           .avanti = "Avanti", .domanda = "Sei sicuro di voler eliminare l' ordine?", .ordineStorico = "Data,Numero",
           .numeroInterno = true},
          parent)
{
    setDettaglio([] { return &istanza(frmOrdiniClienti); });
}

// Escape in a date moves to the customer here, not to the number. History is ordered by Numero
// alone, so a new quote follows the last one by number, whatever its date.
TfrmGrigliaPreventivi::TfrmGrigliaPreventivi(QWidget* parent)
    : TfrmGrigliaDocumenti(
          {.tipo = preventivoVendita(), .oggetto = "frmGrigliaPreventivi", .titolo = "Preventivi", .help = 18200,
           .testata = form_DB->Table16, .righe = form_DB->Table11,
           .colonne = {{u"Data"_s, u"Data"_s, 74}, {u"Numero"_s, u"Numero"_s, 130}, {u"Cliente"_s, u"Cliente"_s, 320},
                       {u"TotalePreventivo"_s, u"Totale Preventivo"_s, 109}, {u"Note"_s, u"Note"_s, 176}},
           .avanti = "Avanti", .domanda = "Sei sicuro di voler eliminare il preventivo?", .ordineStorico = "Numero",
           .prefissoEsportazione = "Preventivo_", .oggettoEsportazione = "Preventivo numero", .escapeSuCliente = true},
          parent)
{
    setDettaglio([] { return &istanza(frmPreventivi); });
}
