#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

namespace bv {
class Connection;
class Dataset;
}

// The rules of staff pay, deadlines and records, without any window.

// Daily rate from the monthly pay: a month counts 21 working days; two decimals, half away from zero.
double TariffaGiornalieraDaPaga(double pagaMensile);
// Hourly rate from the daily rate as stored: 8 hours a day.
double TariffaOrariaDaGiornaliera(double tariffaGiornaliera);
// Partial total of a salary: base and travel allowance plus charges, less credits; not rounded.
double TotaleParzialeStipendio(double base, double trasferta, double addebiti, double accrediti);
// A deadline not yet dealt with whose reminder date lies before today (a reminder today is not late).
bool ScadenzaScaduta(const QDateTime& dataAvviso, bool validato, const QDate& oggi);

// Reloads the three child lists of the data module on one staff member, newest first.
void CaricaFigliPersonale(qint64 personaleId);

// Deletes a staff member's deadlines, costs and salaries (the caller deletes the staff member in
// the same transaction). Appointments and documents keep their copy of the name.
void EliminaFigliPersonale(bv::Connection& c, qint64 personaleId);

// Rewrites the name copy of every appointment of the staff member from its current name.
int RinominaPersonaleNelCalendario(bv::Connection& c, qint64 personaleId);
