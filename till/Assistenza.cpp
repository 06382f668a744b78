/*
 * Narrows and totals the lists of service tickets, works a repair's price out in both directions,
 * creates tickets and removes their spare parts. The two list functions meet in the Dataset:
 * FiltraAssistenza leaves its conditions and bound values there and CalcolaTotaliAssistenza reads
 * them back, so the totals follow the filter last set. The functions that write to the archive
 * each run in a transaction that they commit after their last write.
 */
#include "Assistenza.h"

#include "core/Arithmetic.h"
#include "core/RecordRoutines.h"
#include "core/Repricing.h"
#include "core/StockRoutines.h"
#include "core/TextHelpers.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

void FiltraAssistenza(bv::Dataset& elenco, const FiltroAssistenza& f)
{
    QStringList cond;
    QVariantList p;
    // Matches the start of a column: AB finds AB12 but not CAB. The column name goes into the SQL
    // as text and must stay a literal from this function; the typed text is bound.
    const auto prefisso = [&](const QString& testo, const char* colonna) {
        if (testo.isEmpty() || testo == u"*"_s) return;
        cond << u"%1 like ? escape '\\'"_s.arg(QLatin1String(colonna));
        p << ModelloLike(testo) + u"%"_s;
    };
    prefisso(f.articolo, "Articolo");
    prefisso(f.codice, "Codice");
    if (!f.numero.isEmpty() && f.numero != u"*"_s) {
        // Text that is no number names no ticket.
        bool ok = false;
        const qint64 n = f.numero.trimmed().toLongLong(&ok);
        cond << u"Id = ?"_s;
        // An unreadable number keeps its condition, with -1 as the value; dropping it would widen
        // the list instead of emptying it.
        p << (ok ? QVariant(n) : QVariant(-1));
    }
    if (f.cliente > 0) {
        cond << u"Cliente_ID = ?"_s;
        p << f.cliente;
    }
    // Both ends of the range count. The upper day runs to 23:59:59, so a ticket stamped at 15:00
    // on the last day is still listed.
    const auto data = [&](const QString& testo, const char* colonna, bool fine) {
        const QString t = testo.trimmed();
        if (t.size() != 10) return;
        const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
        if (!d.isValid()) return;
        cond << u"%1 %2 ?"_s.arg(QLatin1String(colonna), fine ? u"<="_s : u">="_s);
        p << (fine ? bv::dateTimeText(QDateTime(d, QTime(23, 59, 59))) : bv::dateText(d));
    };
    data(f.daConsegna, "DataConsegnaNegozio", false);
    data(f.aConsegna, "DataConsegnaNegozio", true);
    data(f.daRitiro, "DataConsegnaCliente", false);
    data(f.aRitiro, "DataConsegnaCliente", true);
    // cond and p grow in step, so each ? meets its own value; a new condition must add to both.
    elenco.setFilter(cond.join(u" and "_s), p);
}

TotaliAssistenza CalcolaTotaliAssistenza(const bv::Dataset& elenco)
{
    bv::Connection& c = elenco.connection();
    // The SQL below calls CalcolaTotaleRiga and CalcolaImponibileRiga by name, so this has to come
    // before the select.
    registraFunzioniPrezzi(c.handle());
    QString sql = elenco.sql().trimmed();
    while (sql.endsWith(u';')) sql.chop(1);
    // Values follow the order of the placeholders in the finished text: the inner query's first,
    // then the filter's.
    QVariantList parametri = elenco.sqlParams();
    QString condizione = u"1"_s;
    if (!elenco.filter().trimmed().isEmpty()) {
        condizione = u"("_s + elenco.filter() + u')';
        parametri += elenco.filterParams();
    }
    // A price typed without a unit value stands as typed, with the taxable part its save stored.
    const QString prezzo =
        u"case when ValoreUnitario is null then ifnull(ValoreTotale, 0)"
        " else CalcolaTotaleRiga(1, ifnull(Sconto, 0), 0, 0, 0, ifnull(AliquotaIva, 0), ValoreUnitario, 1) end"_s;
    const QString imponibile = u"case when ValoreUnitario is null then ifnull(TotaleImponibile, ifnull(ValoreTotale, 0))"
                               " else CalcolaImponibileRiga(0, ifnull(Sconto, 0), 0, 0, 0, ValoreUnitario, 1) end"_s;
    // Added here, exactly: the archive's sum of doubles drifts below the half cent it reads as.
    QSqlQuery q = c.select(u"select ifnull(ValoreUnitario, 0), %1, %2 from (%3) where %4"_s.arg(prezzo, imponibile, sql, condizione),
                           parametri);
    SommaDenaro valori, prezzi, imposte;
    while (q.next()) {
        const double p = q.value(1).toDouble();
        valori.aggiungi(q.value(0).toDouble());
        prezzi.aggiungi(p);
        // VAT is what the price holds beyond its taxable part: 122.00 less 100.00 adds 22.00.
        imposte.aggiungi(p - q.value(2).toDouble());
    }
    return {.valoreUnitario = valori.arrotondata(), .imposta = imposte.arrotondata(), .totale = prezzi.arrotondata()};
}

PrezzoAssistenza CalcolaPrezzoAssistenza(double valoreUnitario, double sconto, double aliquota)
{
    return {CalcolaImponibileRiga(0, sconto, 0, 0, 0, valoreUnitario, 1),
            CalcolaTotaleRiga(1, sconto, 0, 0, 0, aliquota, valoreUnitario, 1)};
}

// Undoes the price in reverse order, VAT first, then discount: 109.80 at 22 % is 90, and 90 after
// a 10 % discount comes from 100. On false valoreUnitario keeps its old value.
bool ValoreUnitarioDaPrezzo(double totale, double aliquota, double sconto, double& valoreUnitario)
{
    if (sconto >= 100) return false;
    double x = aliquota != 0 ? totale / (1 + aliquota / 100) : totale;
    if (sconto > 0) x = x * 100 / (100 - sconto);
    valoreUnitario = ArrotondaDueDecimali(x);
    return true;
}

qint64 NuovaAssistenza(bv::Connection& c)
{
    bv::Connection::Transaction tx(c);
    c.exec(u"insert into Assistenza (AliquotaIva, Iva_ID) select AliquotaIva, Iva_Id from opzioni order by Id limit 1"_s);
    qint64 id = c.lastInsertId();
    if (!id) {
        // An archive without its options row still gets its ticket.
        c.exec(u"insert into Assistenza (Storico) values (0)"_s);
        id = c.lastInsertId();
    }
    bv::Dataset ticket(c), personalizzazioni(c);
    ticket.setSql(u"select * from Assistenza where Id = ?"_s, {id});
    ticket.open();
    personalizzazioni.setSql(u"select * from Personalizzazioni"_s);
    personalizzazioni.open();
    ApplicaPersonalizzazioni(u"Assistenza"_s, ticket, personalizzazioni);
    // The defaults must be stored before the update that follows; posted after it, they could
    // replace the arrival date and the flags it sets.
    ticket.post();
    // Whatever the defaults say, the item arrives today and is not yet online.
    c.exec(u"update Assistenza set DataConsegnaNegozio = ?, trasferito_Online = 0, Storico = 0 where Id = ?"_s,
           {bv::dateText(QDate::currentDate()), id});
    tx.commit();
    return id;
}

void EliminaRicambiAssistenza(bv::Connection& c, qint64 assistenzaId)
{
    bv::Connection::Transaction tx(c);
    QSqlQuery q = c.select(u"select Articolo_ID, TipoRiga, Um from Assistenza_Ricambi where Assistenza_ID = ?"
                           " and ifnull(Um, 0) <> 0 and ifnull(Articolo_ID, 0) > 0"_s,
                           {assistenzaId});
    struct Movimento {
        int articolo;
        QString tipoRiga;
        double quantita;
    };
    // The rows are copied and the query closed before stock is written, so no read is still open
    // on the table when its rows are deleted.
    QList<Movimento> movimenti;
    while (q.next()) movimenti.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
    q.finish();
    for (const Movimento& m : movimenti) AggiornaGiacenzaArticolo(c, m.articolo, VersoGiacenza::Entrata, m.tipoRiga, m.quantita);
    c.exec(u"delete from Assistenza_Ricambi where Assistenza_ID = ?"_s, {assistenzaId});
    tx.commit();
}
