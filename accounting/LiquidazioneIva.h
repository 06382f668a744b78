#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace bv { class Connection; }

// The VAT settlement of a quarter or of a month: one computation on two sets of tables.
struct TipoLiquidazione {
    const char* testata;           // the periods
    const char* righe;             // their rows per VAT rate and side
    const char* righeNonSoggetta;  // their non-subject rows
    const char* chiave;            // the rows' link to their period
    const char* colonnaPeriodo;    // Trimestre / Mese
    const char* colonnaCredito;    // the credit carried in from the previous period
    int periodiAnno;               // 4 / 12
    // What a credit note leaves of an existing row is rounded on the sales side; on the purchase
    // side only in quarters, and never in the non-subject rows.
    bool noteAcquistoArrotondate;
};

extern const TipoLiquidazione LiquidazioneTrimestrale;
extern const TipoLiquidazione LiquidazioneMensile;

// The first and last day of a period (quarter 1 to 4, month 1 to 12); invalid dates outside.
struct LimitiPeriodo {
    QDate primo, ultimo;
};
LimitiPeriodo limitiPeriodo(const TipoLiquidazione& tipo, int anno, int numero);

// Rebuilds the period's rows and figures from its year and number as stored: the carried credit
// from the previous period, the rows per rate of purchases, sales and day receipts (the option
// TipologiaContabilitaCorrispettivi_Id names their source), the non-subject rows, and the header
// totals. One transaction: on an error the period is left as it was. Throws bv::DbError; a
// period without a valid year or number changes nothing and returns false.
// Every figure the registers hold counts: what stands at a rate record the VAT table does not hold
// (a row stored without a rate, or at one since deleted) is settled on a line of its own,
// kSenzaAliquota, and the documents and receipts that hold it are named in `senzaAliquota`
// ("Fattura n° 5 del 03/02/2026"), empty when there are none.
extern const char* const kSenzaAliquota;
bool CalcolaLiquidazioneIva(bv::Connection& c, const TipoLiquidazione& tipo, qint64 idPeriodo,
                            QStringList* senzaAliquota = nullptr);

// The period after the last one stored (after quarter 4 / month 12 the first of the next year;
// without periods, or when the last has no number, the first of `annoCorrente`), with the credit
// the last one leaves (its carried credit and credit less its debit, each counted only above 0) as its provisional
// carried credit. The caller stores it under the same write lock, so two workstations never take
// the same period.
struct NuovoPeriodo {
    int anno = 0;
    int numero = 1;
    double credito = 0;
};
NuovoPeriodo ProssimoPeriodoIva(bv::Connection& c, const TipoLiquidazione& tipo, int annoCorrente);

// The day receipts the settlement of a period would leave out: when the source the option
// TipologiaContabilitaCorrispettivi_Id names has no row in the period and another source has some,
// that source's description; else nothing.
QString CorrispettiviNonContati(bv::Connection& c, const TipoLiquidazione& tipo, int anno, int numero);

// Deletes a period with its rows and non-subject rows, in one transaction.
void EliminaPeriodoIva(bv::Connection& c, const TipoLiquidazione& tipo, qint64 idPeriodo);

// Whether another period has the same year and number (the archive holds one per period).
bool PeriodoIvaDuplicato(bv::Connection& c, const TipoLiquidazione& tipo, qint64 idPeriodo, int anno, int numero);

// The non-subject nature codes, exactly as the rate stores them.
bool NaturaNonSoggetta(const QString& codice);
