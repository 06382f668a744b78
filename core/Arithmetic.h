#pragma once
#include "platform/DbError.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

// Money and row arithmetic shared by every document. The callers store the results, so the same
// inputs must always give the same cents: each formula keeps its order of operations.
// Percentages are hundredths (22 means 22 %). A rounding flag rounds to cents only when exactly 1.

// Half away from zero to a whole number. Saturates instead of overflowing.
qint64 ArrotondaIntero(double v);
// An amount as it reads, counted in units of its `decimali`-th decimal: the digit after them, in
// its 15 significant digits (the value the user sees, not the binary expansion, where 139.325 is
// 139.32499…), rounds half away from zero, or is dropped when `tronca`. So 139.325 gives 13933 at
// two decimals, and 12.376 truncated 1237. Every rounding of money goes through it.
qint64 UnitaDecimali(double v, int decimali, bool tronca = false);
// Half away from zero to cents, the half decided on the value as it reads (UnitaDecimali): 1.005
// gives 1.01, -139.325 gives -139.33. Amounts too large to carry cents come back unchanged.
double ArrotondaDueDecimali(double x);

// What a row or a document holds: every amount of a row (quantity, unit, taxable, total) and a
// document's totals are below 10^9 (nine digits before the comma). So a barcode read into an amount
// (12 or 13 digits) never fits, a row's cents are exact in a double, and nine such amounts add up in
// SommaDenaro's 64 bits of nine decimals.
constexpr double kImportoMassimo = 1e9;
bool ImportoAmmesso(double importo);
// "1.000.000.000", as the messages name the limit.
QString TestoImportoMassimo();

// An amount or a sum past what the archive's figures hold: refused, never clipped or saturated. A
// data error, so a save in its transaction is rolled back and what was typed stays on screen.
class ImportoFuoriMisura : public bv::DbError {
public:
    using bv::DbError::DbError;
};
// A document's total `importo` past kImportoMassimo: ImportoFuoriMisura naming it.
void ControllaTotaleDocumento(double importo);

// Money added exactly: each amount taken as it reads (UnitaDecimali) to the ninth decimal and
// added as a whole number, so a long sum decides its half on the decimal value (9095.725 rounds
// to 9095.73) and not on the binary drift of adding doubles (9095.724999999995). An amount or a
// sum past what 64 bits of nine decimals carry (about 9,2 billion) throws ImportoFuoriMisura.
class SommaDenaro {
public:
    void aggiungi(double importo);
    // Half away from zero.
    qint64 centesimi() const;
    double arrotondata() const { return double(centesimi()) / 100; }
    double valore() const;

private:
    qint64 m_unita = 0;
};
// round(centesimi × numeratore / denominatore), half away from zero, in whole numbers: a rate's
// VAT is ParteCentesimi(imponibile, 2200, 10000) at 22 %.
qint64 ParteCentesimi(qint64 centesimi, qint64 numeratore, qint64 denominatore);

// A row: price × quantity, less each discount above 0 in turn on what the previous ones left.
// 0 when the price or the quantity is 0.
double CalcolaImponibileRiga(quint8 arrotonda, double sconto1, double sconto2, double sconto3,
                             double sconto4, double valoreUnitario, double quantita);
double CalcolaTotaleRiga(quint8 arrotonda, double sconto1, double sconto2, double sconto3, double sconto4,
                         double aliquotaIva, double valoreUnitario, double quantita);
double CalcolaIvaRiga(quint8 arrotonda, double sconto1, double sconto2, double sconto3, double sconto4,
                      double aliquotaIva, double valoreUnitario, double quantita);
double CalcolaScontoRiga(quint8 arrotonda, double sconto1, double sconto2, double sconto3, double sconto4,
                         double valoreUnitario, double quantita);

// These three give 0 as soon as either input is 0; results in cents.
double ScorporaIva(double percentuale, double importo);
double AggiungiIva(double percentuale, double importo);
double CalcolaRicarico(double costo, double prezzo);

// Unit price before the discounts (and without VAT) from a row amount; note the discounts come
// last to first. A discount of 100 or more cannot be undone and is left out. 0 when the amount
// or the quantity is 0. ScorporaPrezzoUnitario gives 4 decimals, the other one cents.
double ScorporaPrezzoUnitario(double quantita, double importoIvato, double aliquotaIva, double sconto4,
                              double sconto3, double sconto2, double sconto1);
double CalcolaPrezzoPrimaDegliSconti(double quantita, double importo, double sconto4, double sconto3,
                                     double sconto2, double sconto1);

// Due date of an instalment. The commercial year counts 30 days as a month (a month added keeps
// the day, clamped to a shorter month's last day). The text form reads and writes dd/mm/yyyy and
// throws bv::ConvertError on a text that is not a date.
QDate CalcolaDataScadenza(const QDate& dataInizio, int giorni, bool fineMese, bool annoCommerciale,
                          bool fineMesePrima);
QString CalcolaDataScadenza(const QString& dataInizio, int giorni, bool fineMese, bool annoCommerciale,
                            bool fineMesePrima);
