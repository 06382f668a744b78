/*
 * Opens a dataset on the unloading rows of a day or a period, sums what it holds and moves the
 * current rows to history. The dataset itself carries the state between calls: SeguiGiornoScarico
 * compares its bound parameters with today's, and the totals are computed from its statement,
 * filter and parameters.
 */
#include "Scarico.h"

#include "documents/Totali.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kRigheScarico =
    "SELECT prezziar.Taglia, prezziar.Colore, prezziar.Giacenza, prezziar.TipoColli, prezziar.NumColli, Movimenti.*"
    " FROM Movimenti LEFT JOIN prezziar ON Movimenti.Articolo_Id = prezziar.Id";

QVariantList periodo(const QDate& da, const QDate& a)
{
    // With da equal to a, the bounds are the bare date and the same date at 23:59:59, so rows that
    // carry a time on the last day are still inside.
    return {bv::dateText(da), bv::dateTimeText(QDateTime(a, QTime(23, 59, 59)))};
}

void mostra(bv::Dataset& righe, const QString& condizione, const QDate& da, const QDate& a)
{
    righe.close();
    // A filter left from the earlier view would go on narrowing the new rows.
    righe.setFilter({});
    righe.setSql(QString::fromLatin1(kRigheScarico) + u" where Movimenti.Data >= ? and Movimenti.Data <= ? and "_s +
                     condizione + u" order by Movimenti.Data"_s,
                 periodo(da, a));
    righe.open();
}

}  // namespace

std::function<QDate()> OggiScarico = [] { return QDate::currentDate(); };

void MostraScaricoGiorno(bv::Dataset& righe)
{
    const QDate oggi = OggiScarico();
    mostra(righe, u"Scarico = 1 and Storico = 0"_s, oggi, oggi);
}

void SeguiGiornoScarico(bv::Dataset& righe)
{
    const QDate oggi = OggiScarico();
    // Bounds other than today's, even those of a longer period, reopen the daily rows.
    if (righe.isActive() && righe.sqlParams() == periodo(oggi, oggi)) return;
    MostraScaricoGiorno(righe);
}

void MostraScaricoPeriodo(bv::Dataset& righe, const QDate& da, const QDate& a)
{
    // Current or history: both values named, so the period is a range of the unloadings' index.
    mostra(righe, u"Scarico = 1 and Storico in (0, 1)"_s, da, a);
}

TotaliScarico CalcolaTotaliScarico(const bv::Dataset& righe)
{
    // The statement becomes a subquery in parentheses, where a closing semicolon would be a syntax
    // error.
    QString sql = righe.sql().trimmed();
    while (sql.endsWith(u';')) sql.chop(1);
    QVariantList parametri = righe.sqlParams();
    QString condizione = u"1"_s;
    if (!righe.filter().trimmed().isEmpty()) {
        condizione = u"("_s + righe.filter() + u')';
        // Placeholders are positional and the filter stands after the statement, so its values go
        // last.
        parametri += righe.filterParams();
    }
    const TotaliDocumento t =
        CalcolaTotali(SommaRighe(righe.connection(), u"("_s + sql + u")"_s, condizione, parametri, VarianteTotali::Completa),
                      OpzioniTotali{}, TestataTotali{});
    return {t.TotImponibile, t.TotImposta, t.TotFattura};
}

int StoricizzaScarico(bv::Connection& c)
{
    bv::Connection::Transaction tx(c);
    // Testing Storico = 0 makes the count that of rows really moved: a second run straight after
    // returns 0.
    const int n = c.exec(u"update Movimenti set Storico = 1 where Scarico = 1 and Storico = 0"_s);
    tx.commit();
    return n;
}
