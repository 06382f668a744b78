#pragma once
#include <QDate>
#include <QtGlobal>

namespace bv { class Connection; }
struct TipoDocumento;

// The till's receipts, a document kind of their own: what the receipt adds to the engine's row
// entry, namely the daily numbering, the totals of what the rows charge, the rounding key, the
// quantity buttons, the change and the deletion with the stock given back.

// The kind: a header of its own (RegCassaTestata) numbered per day, rows in RegCassaRighe.
const TipoDocumento& scontrinoCassa();

// The totals of the rows that have a quantity, written into the header: the total is what they
// charge, added exactly and rounded to the cent; the taxable amount is worked back from it rate by
// rate, the VAT the rest; money received equal to the total and no change. Returns them.
struct TotaliScontrino {
    double imponibile = 0;
    double imposta = 0;
    double totale = 0;
};
TotaliScontrino CalcolaTotaliScontrino(bv::Connection& c, qint64 scontrinoId);

// What to take off an amount so that it lands on .00 or .50, in whole cents, by the cents of its
// shortest text (further decimals ignored): 12.80 gives 0.30, 12.55 gives 0.05, 12.50 gives 0. A
// negative amount goes down to the grid as well: -12.37 gives 0.13 (to -12.50).
double CalcolaArrotondamento(double importo);

// The rounding key: takes CalcolaArrotondamento of the receipt's total off the given row, works
// its unit price and taxable amount back from the new total, and rewrites the totals, in one
// transaction. False when there was nothing to take off (or the row is not the receipt's).
bool ArrotondaScontrino(bv::Connection& c, qint64 scontrinoId, qint64 riga);

// The quantity buttons: the row's quantity plus or minus `delta`, its amounts recomputed as the row
// editor does, the article's stock moved by the change and the totals rewritten, in one
// transaction. The quantity may reach 0 and below.
void VariaQuantitaRiga(bv::Connection& c, qint64 riga, double delta);

// The next receipt of today: the day's highest number + 1 (1 for the day's first), read and
// inserted under one immediate transaction, so two workstations never take the same number. Fiscal
// as the options say, the record defaults of "RegCassaTestata" last. `daElenco` is the list's
// "Aggiungi": paid, with the options' payment method. Returns its key.
int ProssimoNumeroScontrino(bv::Connection& c, const QDate& giorno);
qint64 NuovoScontrino(bv::Connection& c, bool daElenco);

// Deletes a receipt with its rows, every article row giving its quantity back to stock (a row of
// quantity 0 took nothing and gives nothing), in one transaction. A receipt an invoice imported is
// refused with DocumentoFatturato, naming the invoice: the invoice's rows account for its goods.
void EliminaScontrino(bv::Connection& c, qint64 scontrinoId);

// "Aggiungi Veloce" and "Articolo non in archivio": a generic row whose VAT-inclusive total is still
// to be typed (quantity 1, unit value 1, no total and no taxable amount; the options' standard VAT
// rate, none when they have none), with the totals; returns its key. Until its save gives it a total
// the row charges nothing, counts in no takings, reaches no fiscal printer and no invoice takes it.
qint64 AggiungiRigaVeloce(bv::Connection& c, qint64 scontrinoId);

// The quick entry's save: quantity and VAT-inclusive unit price at the row's rate (the options'
// standard one it was added with), the totals rewritten; no stock moves (the row has no article).
// False, nothing written, when the row has no rate.
bool SalvaRigaVeloce(bv::Connection& c, qint64 riga, double quantita, double prezzo);

// The change for the money received.
double RestoScontrino(double ricevuti, double totale);
