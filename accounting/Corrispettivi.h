#pragma once
#include <QString>
#include <QVariantList>

// The day receipts (takings) of a period, from the source the option
// TipologiaContabilitaCorrispettivi_Id names: 1 counter unloadings, 2 fiscal till receipts, any
// other value the cash-book entries marked as takings.
// A sale the takings certify is taxed in the takings' period, once: an unloading or a receipt
// that an invoice of the same period took in is a sale of that invoice (the takings leave it
// out); an invoice of another period that takes it in holds it as already taxed with the takings
// (its rows of it count neither in the settlement nor in the balance). A period computed again
// after a later invoice gives the same figures.

// One row per source row: its VAT-rate record, its amount, its rate in percent; its parameters
// are those parametriCorrispettivi gives. The amount is taxable, but for the cash book (see below).
QString sqlCorrispettivi(int opzione);
QVariantList parametriCorrispettivi(int opzione, const QVariantList& limiti);

// What of the source no invoice of the period took, as SQL over its rows: unloadings
// (`Movimenti`), receipts (`RegCassaTestata`); two parameters, the period's bounds. Only for the
// sources 1 and 2.
QString nonFatturatoSql(int opzione);

// Of an invoice's rows (`righe` names their table or alias), those that take in a sale of the
// takings dated outside the period: SQL giving 1 for such a row, else 0, with two parameters, the
// period's bounds. Empty for a source that no invoice takes in.
QString tassataAltroPeriodoSql(int opzione, const QString& righe);

// Whether the source's amounts include VAT (the cash book's do).
bool corrispettiviIvati(int opzione);
