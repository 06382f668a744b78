#pragma once
#include <QString>
#include <QVariantList>

#include <map>
#include <optional>
#include <vector>

namespace bv { class Connection; }

// The day receipts (takings) of a period, from the source the option
// TipologiaContabilitaCorrispettivi_Id names: 1 counter unloadings, 2 fiscal till receipts, any
// other value the cash-book entries marked as takings.
// A sale the takings certify is taxed once, row by row. The invoice rows that bill a sale take what
// they bill off its rows: those of the sale's own settlement period first, together, then those of
// each later invoice in the order of their dates, each taking only what the earlier ones left. A row
// takes the sale's row it names (an unloading is one row; a receipt's row is named by the invoice
// row); one written before rows were named takes first the receipt's rows it was copied from (its
// article, rate, unit price to four decimals and discount), then its article's other rows (the one
// row of it whatever its rate; several each for the quantity it holds, at its own rate; none when
// the receipt holds no row of it, so it bills beyond the sale), and without an article the rows at
// its rate, those without one first, a 0 % row only those of its nature. What the invoices of the
// sale's own settlement period bill is a sale of those invoices, and what they leave of a row (a
// row deleted from the invoice, a quantity lowered) stays in the takings. An invoice of another
// settlement period holds as already taxed what the takings declared of the rows it bills (its
// rows of it count neither in the settlement nor in the balance); what it bills beyond that (a
// quantity or a price raised, a higher rate, a row its period's invoices had billed) is its own,
// taxed in its period. Whatever range a book is asked for, each sale is judged by the settlement
// period that holds it, so a period computed again after a later invoice gives the same figures,
// and a book of many periods is the sum of theirs.

// Sets the guard of billed rows (documents/RigheFatturate.h) on every connection the program opens,
// an earlier version's invoice row holding the receipt's rows the takings match it with: called
// once at each program's start-up that writes the archive, before it is opened.
void RegistraGuardiaConCorrispettivi();

// The settlement period that holds a day: its month for a firm that settles by month, else its
// quarter.
enum class PeriodoIva : quint8 { Trimestre, Mese };
// The firm's, as the option ChiusuraIvaMensile says.
PeriodoIva PeriodoIvaDitta(bv::Connection& c);

// One row per source row of the period: its VAT-rate record, then the source's own columns (for
// unloadings and receipts last the sale's key, the row's, the row's article, quantity, unit price
// and discount: the unloading's row twice and no article, price or discount); its parameters are
// the period's two bounds.
QString sqlCorrispettivi(int opzione);

// The source's sales that no invoice of their own settlement period names, as SQL over its rows:
// unloadings (`Movimenti`), receipts (`RegCassaTestata`). Only for the sources 1 and 2.
QString nonFatturatoSql(int opzione, PeriodoIva periodo);

// Of an invoice's rows (`righe` names their table or alias in `fattdett`), those that take in a
// sale of the takings of another settlement period than the invoice's: SQL giving 1 for such a
// row, else 0, with no parameters. Empty for a source that no invoice takes in.
QString tassataAltroPeriodoSql(int opzione, const QString& righe, PeriodoIva periodo);

// The takings of the period per VAT-rate record. Receipts and unloadings are what was collected:
// per rate, the VAT-inclusive amounts of the rows (what the till charged, its price per piece as
// the receipt shows it times the quantity) added, then worked back at the rate by the rule every
// document paid at the till follows (RiepilogaIva); a row stored without that amount counts its
// taxable amount. Of a sale's row, what the invoice rows of its own settlement period bill of it
// is taken off what it collected, never below nothing: at the row's rate what they charge as paid
// (else their taxable amount with its VAT), at another rate the goods they bill, their taxable
// amount, at the row's rate. Each row keeps its own rate record. A cash-book entry includes VAT,
// taken out of each entry.
struct CorrispettivoAliquota {
    double imponibile = 0;
    double imposta = 0;
};
std::map<qint64, CorrispettivoAliquota> CorrispettiviPerAliquota(bv::Connection& c, int opzione, PeriodoIva periodo,
                                                                 const QVariantList& limiti);

// Of the invoice rows that take in a sale of another settlement period (tassataAltroPeriodoSql),
// what the sale's takings declared, read once for the rows given: of each sale's row, what the
// invoices of its own period left, taken by the invoices of the other periods in the order of
// their dates, each up to what is left.
class TassateCorrispettivi {
public:
    TassateCorrispettivi(bv::Connection& c, int opzione, PeriodoIva periodo, const std::vector<qint64>& righe);

    // What the takings declared of the rows, per rate of their sales' rows worked back as the
    // takings' own; none when each row bills, at its sale row's rate, no more than the takings
    // declared of it, so the rows were taxed whole.
    std::optional<CorrispettivoAliquota> dichiarato(const std::vector<qint64>& righe) const;

    // What one invoice row took of its sale's rows, in the rows' terms, per their rate.
    struct Presa {
        struct Parte {
            double pagato = 0, imponibile = 0;  // of rows that collected, of those stored without it
        };
        std::map<qint64, Parte> perAliquota;  // by the sale rows' rate, in hundredths of a percent
        bool intera = true;                   // at the invoice row's rate, all it bills
    };

private:
    std::map<qint64, Presa> m_prese;
};
