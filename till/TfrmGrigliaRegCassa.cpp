/*
 * Lists the till receipts, filters them by number and date, and opens, creates or deletes the
 * current one. The header table's current row is the receipt worked on; its lines are loaded into
 * the line table just before the till form opens. Both tables belong to form_DB, so a filter set
 * here stays on them after the list closes unless it is cleared. Two free functions serve callers
 * outside the form: one shows the list without filters, the other lets the user pick a customer's
 * receipt through a separate search form.
 */
#include "TfrmGrigliaRegCassa.h"

#include "Scontrini.h"
#include "TfrmRegCassa.h"
#include "TfrmTrovaRegCassa.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "documents/DocumentiVendita.h"
#include "platform/Connection.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "core/forms/RigheRosse.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

TfrmGrigliaRegCassa* frmGrigliaRegCassa = nullptr;

namespace {

bv::Dataset* testata() { return form_DB->TableCassaTestata; }
bv::Dataset* righe() { return form_DB->TableCassaRighe; }

// A receipt number typed in a filter field: counted only when it reads as a whole number.
std::optional<qint64> numeroFiltro(const QLineEdit* e)
{
    bool ok = false;
    // " 12 " gives 12, while an empty field or "12a" fails the conversion and gives no value.
    const qint64 n = e->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

TfrmGrigliaRegCassa::TfrmGrigliaRegCassa(QWidget* parent) : ListForm(parent)
{
    setObjectName(u"frmGrigliaRegCassa"_s);
    setWindowTitle(u"Scontrini"_s);
    setHelpContext(19990);
    setQuery(testata(), u"Id"_s);
    setColumns({{u"Data"_s, u"Data"_s, 110},
                {u"Numero"_s, u"Numero"_s, 80},
                {u"Cliente"_s, u"Cliente"_s, 300},
                {u"TotFattura"_s, u"Importo"_s, 110}});
    setGridLayoutKey(u"frmGrigliaRegCassa_Griglia"_s);
    setRequeryAfterDetail(true);
    // Marks a row red when its Pagato is 0. If the query has no such column the index is negative
    // and no row is coloured.
    DBGrid1->setRowColours(righeRosse([](int r) {
        const int col = testata()->fieldIndex(u"Pagato"_s);
        return col >= 0 && testata()->valueAt(r, col).toInt() == 0;
    }));
    DBGrid1->setToolTip(u"Le righe rosse identificano gli scontrini non pagati"_s);
    QToolButton* ricarica = speedButton(u"spdAggiorna"_s);
    // Removes the click handlers already tied to this form; otherwise they would run beside
    // spdAggiornaClick.
    disconnect(ricarica, &QToolButton::clicked, this, nullptr);
    connect(ricarica, &QToolButton::clicked, this, &TfrmGrigliaRegCassa::spdAggiornaClick);

    auto* gruppo = new QGroupBox(u"Filtra per "_s, this);
    gruppo->setObjectName(u"GroupBox1"_s);
    auto* g = new QGridLayout(gruppo);
    auto posto = bv::layout::Campi::aMano(g);
    // Creates a filter field, wider when it has a mask, and has each change of its text filter the
    // list at once.
    const auto campo = [&](const char* nome, const QString& maschera = {}) {
        QLineEdit* e = campoFiltro(gruppo, nome, maschera.isEmpty() ? 80 : 100, maschera);
        connect(e, &QLineEdit::textChanged, this, &TfrmGrigliaRegCassa::FiltraClick);
        return e;
    };
    txtDaNumero = campo("txtDaNumero");
    txtANumero = campo("txtANumero");
    maskDaData = campo("maskDaData", u"99/99/9999;_"_s);
    maskAData = campo("maskAData", u"99/99/9999;_"_s);
    posto.in({0, 0}, u"Dal numero"_s, txtDaNumero);
    posto.in({0, 2}, u"al numero"_s, txtANumero);
    posto.in({0, 4}, u"Dalla Data"_s, maskDaData);
    posto.in({0, 6}, u"alla Data"_s, maskAData);
    // Escape empties the date, which filters again through textChanged, and moves the focus to the
    // first number. The pointer d is captured by value because the loop variable is gone when the
    // key is pressed.
    for (QLineEdit* d : {maskDaData, maskAData})
        bv::FieldMechanics::onEscape(d, [this, d] { d->clear(); txtDaNumero->setFocus(Qt::OtherFocusReason); return true; });
    auto* filtra = new QPushButton(u"Filtra"_s, gruppo);
    filtra->setObjectName(u"Filtra"_s);
    connect(filtra, &QPushButton::clicked, this, &TfrmGrigliaRegCassa::FiltraClick);
    posto.in({0, 8}, filtra);
    g->setColumnStretch(9, 1);
    body()->insertWidget(0, gruppo);
}

// Returns 0 when the list is empty; opening and deleting both take 0 as "no receipt" and stop.
qint64 TfrmGrigliaRegCassa::idCorrente() const
{
    return testata()->isEmpty() ? 0 : testata()->fieldByName(u"Id"_s).asLargeInt();
}

// With the signals blocked, the four fields are emptied without a filter run for each, and the
// table's filter is removed once at the end.
void TfrmGrigliaRegCassa::svuotaFiltri()
{
    for (QLineEdit* e : {txtDaNumero, txtANumero, maskDaData, maskAData}) {
        const QSignalBlocker b(e);
        e->clear();
    }
    testata()->setFilter({});
}

// Conditions and values grow side by side, so each "?" finds its value in the same position. With
// 10 and 20 typed and no date condition, the filter is "Numero >= ? and Numero <= ?" with 10 and
// 20. If nothing is added, the joined text is empty and all the receipts show.
void TfrmGrigliaRegCassa::FiltraClick()
{
    QStringList cond;
    QVariantList p;
    condizioniPeriodo(maskDaData, maskAData, u"Data"_s, cond, p);
    // A number field that does not read as a number ("*" among them) adds nothing.
    if (const auto n = numeroFiltro(txtDaNumero)) {
        cond << u"Numero >= ?"_s;
        p << *n;
    }
    if (const auto n = numeroFiltro(txtANumero)) {
        cond << u"Numero <= ?"_s;
        p << *n;
    }
    testata()->setFilter(cond.join(u" and "_s), p);
}

// Loads the lines of the current receipt, highest NumeroRiga first. The table is closed before its
// SQL changes, and any earlier filter is dropped so that no line is left out.
void TfrmGrigliaRegCassa::btnRequeryClick()
{
    bv::Dataset* r = righe();
    r->setFilter({});
    r->close();
    r->setSql(u"select * from RegCassaRighe where Testata_ID = ? order by NumeroRiga desc"_s, {idCorrente()});
    r->open();
}

void TfrmGrigliaRegCassa::spdAggiornaClick()
{
    for (bv::Dataset* q : {righe(), testata()})
        if (q->isActive()) q->requery();
}

// Opens the till on the current receipt. The lines must be loaded first, because the line table
// may still hold those of another receipt.
void TfrmGrigliaRegCassa::spdAvantiClick()
{
    if (testata()->isEmpty() || idCorrente() == 0) return;
    form_DB->Table1->setFilter(u"Annullato = 0"_s);
    btnRequeryClick();
    TfrmRegCassa& cassa = istanza(frmRegCassa);
    cassa.setDeleteThroughList(this);
    // m_nuovo is true only while spdInserisciClick is calling this method.
    if (m_nuovo) cassa.apriNuovo();
    else cassa.apri();
    // Whatever filter Table1 was given while the till was open, it ends with this one.
    form_DB->Table1->setFilter(u"Annullato = 0"_s);
    // The till and the engine wrote the header (totals): the grid shows it as stored.
    RicaricaQuery(*testata(), u"Id"_s);
}

// Creates the receipt in the database and then opens it like an existing one. The filters go
// first: with "al numero" at 20, a new receipt numbered 21 would not be in the list and locate
// could not reach it.
void TfrmGrigliaRegCassa::spdInserisciClick()
{
    const qint64 id = NuovoScontrino(form_DB->Connessione, true);
    svuotaFiltri();
    testata()->requery();
    testata()->locate(u"Id"_s, id);
    m_nuovo = true;
    // Resets m_nuovo on every way out, exceptions included, so that the next receipt opened from
    // the list is not treated as new.
    struct Ripristina {
        bool& nuovo;
        ~Ripristina() { nuovo = false; }
    } ripristina{m_nuovo};
    spdAvantiClick();
}

void TfrmGrigliaRegCassa::spdEliminaClick()
{
    // With EliminaSenzaConferma set, the question is skipped together with its check for an empty
    // list; the test on the id below still stops that case.
    if (!EliminaSenzaConferma) {
        if (testata()->isEmpty()) return;
        if (bv::dialogs().message(u"Sei sicuro di voler eliminare lo scontrino?"_s, u"Messaggio di avviso"_s,
                                  bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
            return;
    }
    const qint64 id = idCorrente();
    if (id == 0) return;
    // Unsaved changes to the header are given up before the receipt is deleted through the
    // connection.
    if (testata()->state() != bv::Dataset::State::Browse) testata()->cancel();
    try {
        // When DocumentoFatturato is thrown, the user reads its message and the method ends
        // without touching the filter or reading the tables again. Other exceptions pass on to the
        // caller.
        EliminaScontrino(form_DB->Connessione, id);
    } catch (const DocumentoFatturato& e) {
        bv::dialogs().message(e.message(), u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    righe()->setFilter({});
    spdAggiornaClick();
}

// Shows the receipts modally, clearing the filters before and after: before, so the list starts
// complete; after, because the tables are shared and would keep the last filter.
void apriRegistratoreCassa()
{
    TfrmGrigliaRegCassa& lista = istanza(frmGrigliaRegCassa);
    const auto svuota = [&lista] {
        lista.svuotaFiltri();
        righe()->setFilter({});
    };
    svuota();
    // Another workstation may have rung up receipts since the list was last shown.
    if (testata()->isActive()) testata()->requery();
    lista.showModal();
    svuota();
}

// Offers the customer's receipts with Fatturato = 0 and Fiscale other than 0, latest date first
// and, within a date, lowest number first. Returns the ID of the row chosen.
QVariant scegliScontrino(qint64 cliente)
{
    TfrmTrovaRegCassa& trova = istanza(frmTrovaRegCassa);
    trova.TableTrovaRegCassa->close();
    trova.TableTrovaRegCassa->setSql(
        u"SELECT RegCassaTestata.ID, RegCassaTestata.Data, RegCassaTestata.Numero, RegCassaTestata.TotFattura FROM RegCassaTestata"
        " WHERE Fatturato = 0 and Fiscale <> 0 and Cliente_ID = ? order by Data desc, Numero"_s,
        {cliente});
    trova.TableTrovaRegCassa->open();
    trova.showModal();
    // A cancelled search and a customer without matching receipts both give an invalid QVariant,
    // which the caller must tell apart from an ID.
    if (trova.RicercaScontrinoAnnullata != 0 || trova.TableTrovaRegCassa->isEmpty()) return {};
    return trova.TableTrovaRegCassa->fieldByName(u"ID"_s).value();
}
