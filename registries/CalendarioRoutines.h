#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>

namespace bv { class Dataset; }

// The calendar list's search: texts matched from the start of the copies of the names, and either
// the day chosen on the month calendar or a range of typed days.
struct RicercaCalendario {
    QString personale, tipologia, cliente, note;
    bool giornoScelto = false;
    QDate giorno;
    QString daData, aData;  // as typed, dd/mm/yyyy; fewer than 10 characters: not given
};

struct FiltroCalendario {
    QString condizione;
    QVariantList params;
};

// The filter of the search, with every value bound. Throws bv::ConvertError when a range box
// holds ten characters that are not a date.
FiltroCalendario CondizioneRicercaCalendario(const RicercaCalendario& r);

// The summary of an appointment: "staff - type / customer : note", leaving out what is empty.
QString RiepilogoAppuntamento(const QString& personale, const QString& tipologia, const QString& cliente,
                              const QString& note);

// The iCalendar text of the appointments of the query, as filtered and sorted, in local time.
// The query ends on its last row.
QString ICalendarAppuntamenti(bv::Dataset& calendario, const QDate& oggi);
