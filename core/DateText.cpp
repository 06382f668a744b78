#include "core/DateText.h"

#include "platform/Connection.h"

#include <QRegularExpression>

namespace bv {

namespace {

[[noreturn]] void notADate(const QString& text)
{
    throw ConvertError(QStringLiteral("'%1' non è una data valida").arg(text));
}

// A two-digit year falls in the hundred years starting 50 years before the current one.
int fullYear(int yy)
{
    const int base = QDate::currentDate().year() - 50;
    int y = yy + base / 100 * 100;
    if (y < base) y += 100;
    return y;
}

}  // namespace

QDate dateFromShortText(const QString& text)
{
    static const QRegularExpression shortForm(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4}|\d{2})(?:\s+\d{1,2}[:.]\d{2}(?:[:.]\d{2})?)?\s*$)"));
    static const QRegularExpression archiveForm(
        QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[ T]\d{2}:\d{2}(?::\d{2})?)?\s*$)"));
    QDate d;
    if (const auto m = shortForm.match(text); m.hasMatch()) {
        const QString y = m.captured(3);
        d = QDate(y.size() == 2 ? fullYear(y.toInt()) : y.toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    } else if (const auto a = archiveForm.match(text); a.hasMatch()) {
        d = QDate(a.captured(1).toInt(), a.captured(2).toInt(), a.captured(3).toInt());
    }
    if (!d.isValid()) notADate(text);
    return d;
}

QString shortDateText(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace bv

QString DataSql(const QDate& data)
{
    if (!data.isValid()) bv::notADate(QString());
    return QLatin1Char('\'') + bv::dateText(data) + QLatin1Char('\'');
}

QString DataSql(const QString& data)
{
    return DataSql(bv::dateFromShortText(data));
}

QString DataSqlFineGiorno(const QDate& data)
{
    if (!data.isValid()) bv::notADate(QString());
    return QLatin1Char('\'') + bv::dateTimeText(QDateTime(data, QTime(23, 59, 59))) + QLatin1Char('\'');
}

QString DataSqlFineGiorno(const QString& data)
{
    return DataSqlFineGiorno(bv::dateFromShortText(data));
}

QString CondizioneIntervalloDate(const QString& primaData, const QString& ultimaData, bool& anniDiversi,
                                 bool perRegistrazione)
{
    const QDate prima = bv::dateFromShortText(primaData);
    const QDate ultima = bv::dateFromShortText(ultimaData);
    const QString colonna = perRegistrazione ? QStringLiteral("DataRegistrazione") : QStringLiteral("Data");
    anniDiversi = prima.year() != ultima.year();
    return QStringLiteral("WHERE %1 >= %2 AND %1 <= %3").arg(colonna, DataSql(prima), DataSqlFineGiorno(ultima));
}
