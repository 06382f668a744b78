#pragma once

namespace bv { class Dataset; }

// The article's two sale prices, two purchase prices and the mark-up that links them. Every
// figure comes from the shared row arithmetic, whose rounding is part of the result.

// Sale side: final price with VAT from the unit value, the discount and the rate (cents).
double prezzoCompletoArticolo(double prezzo, double sconto, double aliquota);
// ... and back: the unit value (4 decimals); no VAT step at rate 0, no discount step at 0.
double prezzoDaCompleto(double prezzoCompleto, double aliquota, double sconto);
// "=": the unit value for a final price. A unit value that already gives that final price is the
// one the user typed and stays: worked back from the rounded final price, 1,99 would become 1,9918.
double prezzoPerCompleto(double prezzoAttuale, double prezzoCompleto, double aliquota, double sconto);

struct AcquistoArticolo {
    double valoreUnitario = 0;
    double sconto1 = 0, sconto2 = 0, sconto3 = 0, sconto4 = 0;
    double aliquota = 0;  // taken with its decimals both ways
};
// The supplier's value less the four discounts in cascade, unrounded.
double nettoAcquisto(const AcquistoArticolo& a);
// Final purchase price with VAT (cents).
double prezzoFornitoreArticolo(const AcquistoArticolo& a);
// The supplier's unit value (4 decimals) that gives the final purchase price.
double valoreFornitoreDaPrezzo(double prezzoFornitore, const AcquistoArticolo& a);
// "=" on the purchase side: `a.valoreUnitario` stays when it already gives the final purchase price.
double valoreFornitorePerPrezzo(double prezzoFornitore, const AcquistoArticolo& a);
// "Ricalcola prezzi di vendita", "Calcola Percentuale", "Calcola prezzi di acquisto" (cents; 0 when
// the amount is 0, or for the percentage when either input is). A mark-up of 0 makes the sale
// price equal the cost.
double prezzoDaRicarico(double netto, double ricarico);
double ricaricoDaPrezzo(double netto, double prezzo);
double valoreAcquistoDaRicarico(double prezzo, double ricarico);

// The final sale price of the article under the query's cursor, as the purchase documents and the
// e-invoice import call it with the article form hidden: only when the article names a VAT record
// of the archive and has a unit value. Puts the row in edit (never posts). True when it wrote.
bool CalcoloPrezzoIvato(bv::Dataset& articoli);
// The same for the final purchase price (purchase VAT record and supplier's unit value).
bool CalcoloPrezzoFornitore(bv::Dataset& articoli);
