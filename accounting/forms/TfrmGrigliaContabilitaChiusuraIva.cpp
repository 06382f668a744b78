/*
 * Runs the list of VAT settlement periods and opens one in its detail form. One class serves the
 * quarterly and the monthly list: a VistaChiusuraIva supplies the header dataset, captions, key
 * column and row queries, and two thin subclasses pick the view and the form. List and form work
 * on the shared datasets of form_DB, so btnRequeryClick must load the current period's rows before
 * the form is shown, and again after a period is added or deleted.
 */
#include "accounting/forms/TfrmGrigliaContabilitaChiusuraIva.h"

#include "accounting/forms/TfrmContabilitaChiusuraIva.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "mainwin/Navigazione.h"
#include "platform/DialogService.h"
#include "platform/Dataset.h"

#include <QDate>
#include <QLineEdit>
#include <QTabWidget>

using namespace Qt::StringLiterals;

TfrmGrigliaContabilitaChiusuraIva* frmGrigliaContabilitaChiusuraIva = nullptr;
TfrmGrigliaContabilitaChiusuraIvaMensile* frmGrigliaContabilitaChiusuraIvaMensile = nullptr;

// Only references to the view and the form are kept, so both must outlive the list.
GrigliaChiusuraIva::GrigliaChiusuraIva(const VistaChiusuraIva& vista, TfrmContabilitaChiusuraIvaBase& form,
                                       QWidget* parent)
    : ListForm(parent), m_vista(vista), m_form(form)
{
    setWindowTitle(QString::fromUtf8(vista.captionElenco));
    if (vista.aiutoElenco) setHelpContext(vista.aiutoElenco);
    setQuery(form_DB->*vista.testata, u"Id"_s);
    // The kind is told by address, not by content: a view holding a copy of LiquidazioneMensile
    // would get the "Trimestre" column.
    const bool mesi = &vista.tipo == &LiquidazioneMensile;
    setColumns({
        {u"Anno"_s, u"Anno"_s, 60},
        mesi ? bv::GridColumn{u"DescrizioneMese"_s, u"Mese"_s, 110} : bv::GridColumn{u"Trimestre"_s, u"Trimestre"_s, 70},
        {u"AcquistiImponibile"_s, u"Acquisti"_s, 100},
        {u"VenditaImponibile"_s, u"Vendita"_s, 100},
        {u"CorrispettiviImponibile"_s, u"Corrispettivi"_s, 100},
        {u"TotaleIvaCredito"_s, u"TotaleIvaCredito"_s, 110},
        {u"TotaleIvaDebito"_s, u"TotaleIvaDebito"_s, 110},
        {QString::fromLatin1(vista.tipo.colonnaCredito), u"Credito Residuo"_s, 110},
    });
    setGridLayoutKey(QString::fromLatin1(vista.layoutElenco));
    setDetailForm(&form);
    setDeleteQuestion(QString::fromUtf8(vista.domandaElimina));
    Edit1 = addSearchBox(u"Ricerca Per anno"_s, u"Anno"_s);
    // The base's handler is taken off first, or a keystroke would run its search as well as the
    // year filter.
    disconnect(Edit1, &QLineEdit::textChanged, this, &ListForm::Edit1Change);
    connect(Edit1, &QLineEdit::textChanged, this, &GrigliaChiusuraIva::Edit1Change);
    form.setDeleteThroughList(this);
}

void GrigliaChiusuraIva::Edit1Change()
{
    const QString anno = Edit1->text().trimmed();
    if (anno.isEmpty() || anno == "*"_L1) return query()->setFilter({});
    // The year is bound: a text that is not a year shows no period.
    bool numero = false;
    const int valore = anno.toInt(&numero);
    // The match is exact, not by prefix: "2024" binds the number 2024, "202" binds 202 and finds
    // no 2024 period, "20x" is bound as text.
    query()->setFilter(u"Anno = ?"_s, {numero ? QVariant(valore) : QVariant(anno)});
}

void GrigliaChiusuraIva::btnRequeryClick()
{
    // With no current period the key 0 is bound, so both row queries are still rebuilt and opened
    // rather than left on the previous period.
    const QVariant id = query()->isEmpty() ? QVariant(0) : query()->fieldByName(u"Id"_s).value();
    const QString chiave = QString::fromLatin1(m_vista.tipo.chiave);
    for (auto righe : {m_vista.righe, m_vista.righeNonSoggetta}) {
        bv::Dataset* q = form_DB->*righe;
        q->close();
        q->setFilter({});
        q->setSql(u"select * from %1 where %2 = ? order by Iva_ID"_s.arg(q->updateTable(), chiave), {id});
        q->open();
    }
}

void GrigliaChiusuraIva::spdAvantiClick()
{
    // Picker mode and an empty list go straight to the base, without loading rows.
    if (modalitaScelta() || query()->isEmpty()) return ListForm::spdAvantiClick();
    btnRequeryClick();
    m_form.PageControl1->setCurrentIndex(0);
    ListForm::spdAvantiClick();
    m_form.PageControl1->setCurrentIndex(0);
}

void GrigliaChiusuraIva::spdInserisciClick()
{
    bv::Dataset& q = *query();
    // A filter on 2024 would keep a new period of 2025 out of the grid, so it is dropped before
    // the append.
    q.setFilter({});
    q.setSort({});
    {
        // The last period is read and the next one stored under one lock: two workstations
        // never take the same period.
        bv::Connection::Transaction tx(q.connection());
        const NuovoPeriodo n = ProssimoPeriodoIva(q.connection(), m_vista.tipo, QDate::currentDate().year());
        q.append();
        try {
            q.fieldByName(QString::fromLatin1(m_vista.tipo.colonnaPeriodo)).setValue(n.numero);
            q.fieldByName(u"Anno"_s).setValue(n.anno);
            q.fieldByName(QString::fromLatin1(m_vista.tipo.colonnaCredito)).setValue(n.credito);
            ApplicaPersonalizzazioni(QString::fromLatin1(m_vista.personalizzazioni), q, *form_DB->TablePersonalizzazioni);
        } catch (...) {
            // The half-filled record is dropped before the error travels on; the transaction then
            // ends without its commit.
            q.cancel();
            throw;
        }
        if (!SalvaRecordConIdentity(q, u"Id"_s)) {
            q.cancel();
            return;
        }
        tx.commit();
    }
    m_form.RecordModificato = 1;
    // Run only now because the rows are looked up by the Id that the save has given the new
    // period.
    btnRequeryClick();
    m_form.PageControl1->setCurrentIndex(0);
    m_form.apriNuovo();
    RicaricaQuery(q, u"Id"_s);
}

void GrigliaChiusuraIva::spdEliminaClick()
{
    bv::Dataset& q = *query();
    if (!EliminaSenzaConferma) {
        if (q.isEmpty()) return;
        if (!bv::domanda(QString::fromUtf8(m_vista.domandaElimina))) return;
    }
    // Needed again: with EliminaSenzaConferma set, the block above and its own test are skipped.
    if (q.isEmpty()) return;
    const qint64 id = q.fieldByName(u"Id"_s).asLargeInt();
    EliminaPeriodoIva(q.connection(), m_vista.tipo, id);
    q.requery();
    // The current period has changed, so the row queries follow it, or go to key 0 when the last
    // period went.
    btnRequeryClick();
}

TfrmGrigliaContabilitaChiusuraIva::TfrmGrigliaContabilitaChiusuraIva(QWidget* parent)
    : GrigliaChiusuraIva(VistaTrimestrale, istanza(frmContabilitaChiusuraIva), parent)
{
    setObjectName(u"frmGrigliaContabilitaChiusuraIva"_s);
}

TfrmGrigliaContabilitaChiusuraIvaMensile::TfrmGrigliaContabilitaChiusuraIvaMensile(QWidget* parent)
    : GrigliaChiusuraIva(VistaMensile, istanza(frmContabilitaChiusuraIvaMensile), parent)
{
    setObjectName(u"frmGrigliaContabilitaChiusuraIvaMensile"_s);
}

void apriChiusuraIva()
{
    const bool mensile =
        form_DB->Connessione.scalar(u"select ChiusuraIvaMensile from opzioni limit 1"_s).toInt() != 0;
    // The cast gives both branches the common base type, which the conditional needs to yield one
    // reference.
    GrigliaChiusuraIva& elenco = mensile ? static_cast<GrigliaChiusuraIva&>(istanza(frmGrigliaContabilitaChiusuraIvaMensile))
                                         : istanza(frmGrigliaContabilitaChiusuraIva);
    elenco.svuotaRicerca();
    elenco.query()->setFilter({});
    if (!elenco.query()->isActive()) elenco.query()->open();
    mostraNonModale(elenco);
}
