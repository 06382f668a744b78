#pragma once
#include <QString>

// The day receipts (takings) of a period, from the source the option
// TipologiaContabilitaCorrispettivi_Id names: 1 counter unloadings, 2 fiscal till receipts, any
// other value the cash-book entries marked as takings. Takings are what was not invoiced: an
// unloading or a receipt that an invoice took in is a sale of that invoice, counted there once.

// One row per source row: its VAT-rate record, its amount, its rate in percent; two parameters,
// the period's first and last moment. The amount is taxable, but for the cash book (see below).
QString sqlCorrispettivi(int opzione);

// What of the source no invoice took, as SQL over its rows: unloadings (`Movimenti`), receipts
// (`RegCassaTestata`); "1" for the cash book.
QString nonFatturatoSql(int opzione);

// Whether the source's amounts include VAT (the cash book's do).
bool corrispettiviIvati(int opzione);
