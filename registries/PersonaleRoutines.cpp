/*
 * Computes staff pay rates and overdue reminders, and keeps the rows that depend on a staff member
 * in step with it. The calculations use only their arguments. The loading works on datasets shared
 * through form_DB, while deleting and renaming use the connection they are given.
 */
#include "PersonaleRoutines.h"

#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

double TariffaGiornalieraDaPaga(double pagaMensile)
{
    // For example 1500 a month gives 71.428..., stored as 71.43.
    return ArrotondaDueDecimali(double(static_cast<long double>(pagaMensile) * (1.0L / 21.0L)));
}

double TariffaOrariaDaGiornaliera(double tariffaGiornaliera)
{
    // 0.125 is one eighth and exact in binary: 71.43 gives 8.92875, rounded to 8.93.
    return ArrotondaDueDecimali(tariffaGiornaliera * 0.125);
}

double TotaleParzialeStipendio(double base, double trasferta, double addebiti, double accrediti)
{
    // 1500 + 200 + 50 - 100 gives 1650. The sum is carried in long double and narrowed once at the
    // end.
    return double(((static_cast<long double>(base) + trasferta) + addebiti) - accrediti);
}

bool ScadenzaScaduta(const QDateTime& dataAvviso, bool validato, const QDate& oggi)
{
    if (validato || !dataAvviso.isValid()) return false;
    // Compared with midnight at the start of today: a reminder at 23:59 yesterday is late, one at
    // any hour today is not.
    return dataAvviso < QDateTime(oggi, QTime(0, 0));
}

void CaricaFigliPersonale(qint64 personaleId)
{
    const struct {
        bv::Dataset* query;
        const char* sql;
    } figli[] = {
        {form_DB->TablePersonaleScadenze,
         "select * from PersonaleScadenze where Personale_ID = ? order by DataScadenza desc"},
        {form_DB->TablePersonaleCosti, "select * from PersonaleCosti where Personale_ID = ? order by Data desc"},
        {form_DB->TablePersonaleStipendi,
         "select * from PersonaleStipendi where Personale_ID = ? order by Anno desc, Mese desc"},
    };
    for (const auto& f : figli) {
        // A filter left on the shared dataset would hide rows of the next staff member.
        f.query->setFilter({});
        f.query->close();
        f.query->setSql(QLatin1String(f.sql), {personaleId});
        f.query->open();
    }
}

void EliminaFigliPersonale(bv::Connection& c, qint64 personaleId)
{
    for (const char* tabella : {"PersonaleScadenze", "PersonaleCosti", "PersonaleStipendi"})
        c.exec(QStringLiteral("delete from %1 where Personale_ID = ?").arg(QLatin1String(tabella)), {personaleId});
}

int RinominaPersonaleNelCalendario(bv::Connection& c, qint64 personaleId)
{
    // The staff row must still exist and hold the new name: without it the subselect yields null
    // and empties the copies.
    return c.exec(QStringLiteral("update Calendario set Personale = (select Personale from Personale "
                                 "where Personale.Id = Calendario.Personale_Id) where Personale_Id = ?"),
                  {personaleId});
}
