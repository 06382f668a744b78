#pragma once
#include <QVariant>

// Whether an instalment (a row of FatturaScadenze) is paid: marked so, or given a payment date. The
// one test of every reader and writer of instalments (schedules, cumulative payment, due-date lists,
// reminders, prints, the start-up), so a date without the mark (older archives) or the mark without
// a date is a payment everywhere. A string literal, so fixed SQL texts can be built on it; it names
// the table, which a query must not alias.
#define BV_RATA_PAGATA "(FatturaScadenze.Pagato <> 0 or FatturaScadenze.DataPagamento is not null)"

// The same test on the columns of a row already read.
inline bool RataPagata(const QVariant& pagato, const QVariant& dataPagamento)
{
    return (!pagato.isNull() && pagato.toInt() != 0) || !dataPagamento.isNull();
}
