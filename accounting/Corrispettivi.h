#pragma once
#include <QString>
#include <QVariantList>

#include <map>

namespace bv { class Connection; }

// The day receipts (takings) of a period, from the source the option
// TipologiaContabilitaCorrispettivi_Id names: 1 counter unloadings, 2 fiscal till receipts, any
// other value the cash-book entries marked as takings.
// A sale the takings certify is taxed in the takings' settlement period, once: what invoices of the
// same settlement period bill of an unloading or a receipt is a sale of those invoices, and the rest
// of it (a row deleted from the invoice, a quantity lowered) stays in the takings; an invoice of
// another settlement period that takes it in holds it as already taxed with the takings (its rows
// of it count neither in the settlement nor in the balance). Whatever range a book is asked for,
// each sale is judged by the settlement period that holds it, so a period computed again after a
// later invoice gives the same figures, and a book of many periods is the sum of theirs.

// The settlement period that holds a day: its month for a firm that settles by month, else its
// quarter.
enum class PeriodoIva : quint8 { Trimestre, Mese };
// The firm's, as the option ChiusuraIvaMensile says.
PeriodoIva PeriodoIvaDitta(bv::Connection& c);

// One row per source row of the period: its VAT-rate record, then the source's own columns (for
// unloadings and receipts last the sale's key: the unloading's row, the receipt); its parameters
// are the period's two bounds.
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
// taxable amount. Of a sale, what the invoices of its own settlement period bill at a rate (what
// their rows charge as paid, else their taxable amount) is taken off what it collected at that
// rate, never below nothing. A cash-book entry includes VAT, taken out of each entry.
struct CorrispettivoAliquota {
    double imponibile = 0;
    double imposta = 0;
};
std::map<qint64, CorrispettivoAliquota> CorrispettiviPerAliquota(bv::Connection& c, int opzione, PeriodoIva periodo,
                                                                 const QVariantList& limiti);
