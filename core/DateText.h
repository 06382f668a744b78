#pragma once
#include <QDate>
#include <QString>

#include "platform/DbError.h"

namespace bv {

// Reads a date as the user types and sees it: d/m/yyyy (or a two-digit year), with an optional
// time after it that is ignored. The archive's own "yyyy-mm-dd[ hh:mm:ss]" is read too, so a
// date column's text can be passed on. Throws ConvertError otherwise.
QDate dateFromShortText(const QString& text);
// dd/mm/yyyy.
QString shortDateText(const QDate& d);

}  // namespace bv

// Date literals for SQL built as text: the archive's date text, quoted ('2024-03-05 00:00:00'),
// so it compares with the stored dates. Paste as it is (no # around it). The end-of-day form
// (23:59:59) is the upper bound that includes the whole day. Throw bv::ConvertError on a text (or
// an invalid date) that is not a date.
QString DataSql(const QString& data);
QString DataSql(const QDate& data);
QString DataSqlFineGiorno(const QString& data);
QString DataSqlFineGiorno(const QDate& data);

// "WHERE Data >= <first day> AND Data <= <end of the last day>", on DataRegistrazione when asked;
// anniDiversi tells whether the two dates fall in different years.
QString CondizioneIntervalloDate(const QString& primaData, const QString& ultimaData, bool& anniDiversi,
                                 bool perRegistrazione);
