#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

// One appointment as calendar programs exchange it: 12 texts, known by their number.
struct iCal {
    enum Campo {
        Creato, Descrizione, Inizio, Fine, Timbro, UltimaModifica, Luogo, Priorita, Sequenza, Riepilogo, Opaco, Uid,
        NumeroCampi
    };
    std::array<QString, NumeroCampi> campi;

    QString& operator[](int i) { return campi.at(size_t(i)); }
    const QString& operator[](int i) const { return campi.at(size_t(i)); }
};

// A local date and time as a UTC stamp, "20240303T130509Z" (the time-zone rules of that date).
// An invalid value stands for the zero date, 30/12/1899 at midnight.
QString DataOraUtcICalendar(const QDateTime& dataOraLocale);
// A local date and time as a floating stamp, "20240305T090500": no "Z", no conversion, so a
// calendar program shows the same clock time wherever it runs.
QString DataOraLocaleICalendar(const QDateTime& dataOraLocale);

// One event, "BEGIN:VEVENT" to "END:VEVENT", CRLF line ends. An event without a stamp gets the
// current time, one without an identifier a new unique one.
QString EsportaICalendar(iCal evento);

// A whole calendar file around the events.
QString FileICalendar(const QList<iCal>& eventi);
