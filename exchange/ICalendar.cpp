/*
 * Turns appointments into iCalendar text. FileICalendar wraps the events in a calendar, and
 * EsportaICalendar writes each one as a series of content lines, leaving out empty fields. The
 * stamp functions produce the date texts that the fields carry.
 */
#include "exchange/ICalendar.h"

#include "exchange/VCard.h"

#include <QTimeZone>
#include <QUuid>

namespace {

QDateTime oZero(const QDateTime& dt)
{
    // An invalid QTime reports -1 for its hour, which would spoil the fixed-width stamp, so a
    // valid date takes its place.
    return dt.isValid() ? dt : QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::LocalTime);
}

QString timbro(const QDateTime& dt)
{
    return QStringLiteral("%1%2%3T%4%5%6")
        .arg(dt.date().year(), 4, 10, QLatin1Char('0'))
        .arg(dt.date().month(), 2, 10, QLatin1Char('0'))
        .arg(dt.date().day(), 2, 10, QLatin1Char('0'))
        .arg(dt.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(dt.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(dt.time().second(), 2, 10, QLatin1Char('0'));
}

}  // namespace

QString DataOraUtcICalendar(const QDateTime& dataOraLocale)
{
    // With Italian time, 14:05:09 on 3 March 2024 gives 20240303T130509Z; the same clock time in
    // July gives 12:05:09, as summer time is two hours ahead.
    return timbro(oZero(dataOraLocale).toUTC()) + QLatin1Char('Z');
}

QString DataOraLocaleICalendar(const QDateTime& dataOraLocale)
{
    return timbro(oZero(dataOraLocale));
}

QString EsportaICalendar(iCal e)
{
    // The event is a copy, so the stamp and identifier filled in here do not reach the caller:
    // exporting the same event twice without a Uid gives two different identifiers.
    if (e[iCal::Timbro].isEmpty()) e[iCal::Timbro] = DataOraUtcICalendar(QDateTime::currentDateTime());
    if (e[iCal::Uid].isEmpty()) e[iCal::Uid] = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@brenvolt");
    QString s = RigaContenuto(QStringLiteral("BEGIN:VEVENT"));
    const auto riga = [&](const char* nome, const QString& valore) {
        if (!valore.isEmpty()) s += RigaContenuto(QLatin1String(nome) + QLatin1Char(':') + valore);
    };
    riga("CREATED", e[iCal::Creato]);
    riga("DESCRIPTION", TestoProtetto(e[iCal::Descrizione]));
    // The end must come after the start; an event that ends when it starts has no end.
    if (e[iCal::Fine] != e[iCal::Inizio]) riga("DTEND", e[iCal::Fine]);
    riga("DTSTAMP", e[iCal::Timbro]);
    riga("DTSTART", e[iCal::Inizio]);
    riga("LAST-MODIFIED", e[iCal::UltimaModifica]);
    riga("LOCATION", TestoProtetto(e[iCal::Luogo]));
    riga("PRIORITY", e[iCal::Priorita]);
    riga("SEQUENCE", e[iCal::Sequenza]);
    riga("SUMMARY;LANGUAGE=it-IT", TestoProtetto(e[iCal::Riepilogo]));
    riga("OPAQUE", e[iCal::Opaco]);
    riga("UID", TestoProtetto(e[iCal::Uid]));
    for (const char* fissa : {"X-MICROSOFT-CDO-BUSYSTATUS:BUSY", "X-MICROSOFT-CDO-IMPORTANCE:1",
                              "X-MICROSOFT-DISALLOW-COUNTER:FALSE", "X-MS-OLK-ALLOWEXTERNCHECK:TRUE",
                              "X-MS-OLK-AUTOFILLLOCATION:FALSE", "X-MS-OLK-CONFTYPE:0"})
        s += RigaContenuto(QLatin1String(fissa));
    return s + RigaContenuto(QStringLiteral("END:VEVENT"));
}

QString FileICalendar(const QList<iCal>& eventi)
{
    QString s = RigaContenuto(QStringLiteral("BEGIN:VCALENDAR")) + RigaContenuto(QStringLiteral("VERSION:2.0")) +
                RigaContenuto(QStringLiteral("PRODID:Calendario-Brenvolt"));
    // An empty list still gives a complete calendar, with no events in it.
    for (const iCal& e : eventi) s += EsportaICalendar(e);
    return s + RigaContenuto(QStringLiteral("END:VCALENDAR"));
}
