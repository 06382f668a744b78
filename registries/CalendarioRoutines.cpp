/*
 * Turns the calendar's search boxes into a bound filter, and the appointments of a query into
 * iCalendar text. The filter collects conditions and values side by side, so both must be added in
 * the same order. The export walks the dataset from its first row, makes one event of each
 * appointment and leaves the formatting of the file to FileICalendar.
 */
#include "CalendarioRoutines.h"

#include "core/DateText.h"
#include "core/TextHelpers.h"
#include "exchange/ICalendar.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

FiltroCalendario CondizioneRicercaCalendario(const RicercaCalendario& r)
{
    FiltroCalendario f;
    QStringList condizioni;
    const auto testo = [&](const QString& valore, const char* colonna) {
        // A lone "*" would match any text, so it is treated like an empty box and adds no
        // condition.
        if (valore.isEmpty() || valore == QLatin1String("*")) return;
        condizioni << QStringLiteral("%1 like ? escape '\\'").arg(QLatin1String(colonna));
        f.params << ModelloLike(valore) + QLatin1Char('%');
    };
    testo(r.personale, "Personale");
    testo(r.tipologia, "TipologiaCalendario");
    testo(r.cliente, "Cliente");
    testo(r.note, "Note");
    // A day picked on the month calendar takes precedence, and the typed range is then ignored.
    if (r.giornoScelto) {
        // The upper bound is the next day, excluded: for 5 March the filter is from 5 March up to
        // but not including 6 March, which takes in appointments at any hour.
        condizioni << QStringLiteral("Data >= ? and Data < ?");
        f.params << bv::dateText(r.giorno) << bv::dateText(r.giorno.addDays(1));
    } else {
        const QString da = r.daData.trimmed(), a = r.aData.trimmed();
        // Each bound stands by itself, so one box alone gives an open range.
        if (da.size() == 10) {
            condizioni << QStringLiteral("Data >= ?");
            f.params << bv::dateText(bv::dateFromShortText(da));
        }
        if (a.size() == 10) {
            condizioni << QStringLiteral("Data <= ?");
            f.params << bv::dateTimeText(QDateTime(bv::dateFromShortText(a), QTime(23, 59, 59)));
        }
    }
    // With no criterion the joined text is empty and there are no parameters.
    f.condizione = condizioni.join(QStringLiteral(" and "));
    return f;
}

QString RiepilogoAppuntamento(const QString& personale, const QString& tipologia, const QString& cliente,
                              const QString& note)
{
    QString s;
    // Each part brings its own separator, so a missing one leaves no stray sign: staff "A", no
    // type, customer "B" and note "C" give "A - B : C".
    if (!personale.isEmpty()) s += personale + QStringLiteral(" - ");
    if (!tipologia.isEmpty()) s += tipologia + QStringLiteral(" / ");
    if (!cliente.isEmpty()) s += cliente + QStringLiteral(" : ");
    return s + note;
}

QString ICalendarAppuntamenti(bv::Dataset& calendario, const QDate& oggi)
{
    QList<iCal> eventi;
    // A creation moment, unlike the appointment times, is an instant: in UTC, as readers expect.
    const QString creato = DataOraUtcICalendar(QDateTime(oggi, QTime(0, 0)));
    // Keeps the bound controls from following the loop row by row; the block ends when the
    // function returns.
    const bv::Dataset::ControlsBlocker fermo(calendario);
    for (calendario.first(); !calendario.eof(); calendario.next()) {
        const auto campo = [&](const char* nome) { return calendario.fieldByName(QLatin1String(nome)).asString(); };
        iCal e;
        e[iCal::Creato] = creato;
        e[iCal::Inizio] = DataOraLocaleICalendar(calendario.fieldByName(QStringLiteral("Data")).asDateTime());
        // The event ends when it starts, as only one moment is read for an appointment.
        e[iCal::Fine] = e[iCal::Inizio];
        e[iCal::Riepilogo] = RiepilogoAppuntamento(campo("Personale"), campo("TipologiaCalendario"), campo("Cliente"),
                                                   campo("Note"));
        // One identity per appointment, so a second export updates the events instead of doubling them.
        e[iCal::Uid] = QStringLiteral("Calendario-%1@brenvolt").arg(campo("Id"));
        eventi << e;
    }
    return FileICalendar(eventi);
}
