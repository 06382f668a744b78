#pragma once
#include <QDate>

#include <functional>

namespace bv {
class Connection;
class Dataset;
}

// Counter unloadings: rows of Movimenti with Scarico set, entered through the document engine's
// kind scaricoBanco(). What the counter form adds: which rows it shows, their totals, and the move
// of every current row to history.

// The rows the counter shows: the current rows of today, "today" taken at the call (a list opened
// after midnight shows the new day); or, from the history tab, every row of a period, current or
// history. The query is (re)opened on them.
void MostraScaricoGiorno(bv::Dataset& righe);
void MostraScaricoPeriodo(bv::Dataset& righe, const QDate& da, const QDate& a);
// The daily rows follow the day: once midnight has passed the query shows the new day's rows, so a
// scan made after it is in the list and its totals; on the same day the query is left as it is.
void SeguiGiornoScarico(bv::Dataset& righe);
// "Today" of the daily rows; a test puts its own clock here.
extern std::function<QDate()> OggiScarico;

// The totals of the rows the query shows (its statement under its filter), in one aggregate query:
// each sum rounded to cents, the total their sum.
struct TotaliScarico {
    double imponibile = 0;
    double imposta = 0;
    double totale = 0;
};
TotaliScarico CalcolaTotaliScarico(const bv::Dataset& righe);

// "Storicizza": every current unloading row, of every computer and date, becomes history, in one
// statement. Returns the rows moved.
int StoricizzaScarico(bv::Connection& c);
