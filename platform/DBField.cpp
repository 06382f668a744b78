/*
 * Turns stored values into the text shown and typed text back into values, and ties a control to
 * one field of a dataset. On the way out, displayFieldText sends the numbers of money columns to
 * the money or price format and the rest to displayText; on the way in, parseText gives a value or
 * a refusal with its message. Both go by a FieldKind, read from the column's declared type or,
 * where that says too little, from the value. The money and price rules are shared by the whole
 * program and must be installed before any column counts as either. FieldLink relays the dataset's
 * signals and starts an edit before writing.
 */
#include "DBField.h"

#include "Connection.h"
#include "Dataset.h"
#include "DialogService.h"
#include "NumeriAmmessi.h"
#include "Prezzi.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace bv {

namespace {

// Matches by fragments, so DECIMAL(10,2) is Float through "DEC". The tests run in order and the
// first hit wins; BIT alone must match whole.
FieldKind kindOfDeclared(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.isEmpty()) return FieldKind::Unknown;
    auto has = [&t](const char* s) { return t.contains(QLatin1String(s)); };
    if (has("BOOL") || has("YESNO") || t == QLatin1String("BIT")) return FieldKind::Boolean;
    if (has("DATE") || has("TIME")) return FieldKind::DateTime;
    if (has("INT") || has("COUNTER")) return FieldKind::Integer;
    if (has("CHAR") || has("TEXT") || has("CLOB") || has("MEMO")) return FieldKind::Text;
    if (has("BLOB") || has("BINARY") || has("IMAGE") || has("OLE")) return FieldKind::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB") || has("NUM") || has("DEC") || has("MONEY") || has("CURRENCY"))
        return FieldKind::Float;
    return FieldKind::Unknown;
}

QLocale numberLocale()
{
    QLocale loc;  // the program's (Italian) locale
    // Grouping is left out of the output and refused in the input, so parseNumber has to strip
    // thousands' points itself.
    loc.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return loc;
}

QString formatNumber(double d)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows 0,3.
    return numberLocale().toString(d, 'g', 15);
}

std::function<bool(const QString&)>& moneyRule()
{
    // Built on first use and empty until a rule is installed; isMoneyColumn tests for that, as
    // calling an empty std::function throws.
    static std::function<bool(const QString&)> rule;
    return rule;
}

// The rule and its remembered answers live together so that they are replaced together.
struct RegolaPrezzi {
    std::function<bool(const QString&)> regola;
    QHash<QString, bool> note;  // the rule's answers: a grid asks for every cell it paints
};

RegolaPrezzi& priceRule()
{
    static RegolaPrezzi r;
    return r;
}

QString formatDateTime(const QDateTime& dt)
{
    if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

bool isIntegerType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Day first, as typed: d/m/yyyy or d/m/yy, with an optional time.
QDateTime parseTypedDate(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})(?:\\s+(\\d{1,2})[:.](\\d{2})(?:[:.](\\d{2}))?)?$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        // Two-digit years fall within fifty years of today.
        const int now = QDate::currentDate().year();
        // First placed in the current century, then moved back if too far ahead: in 2025, 75 gives
        // 2075 while 76 gives 2076 and so 1976.
        year += (now / 100) * 100;
        if (year > now + 50) year -= 100;
    }
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) return {};
    QTime t(0, 0);
    if (m.hasCaptured(4) && !m.captured(4).isEmpty()) {
        // Seconds may be missing and count as 0. An impossible time such as 25:00 refuses the
        // whole text instead of keeping the date alone.
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!t.isValid()) return {};
    }
    return QDateTime(d, t);
}

}  // namespace

void setMoneyColumnRule(std::function<bool(const QString& column)> rule)
{
    moneyRule() = std::move(rule);
}

bool isMoneyColumn(const QString& column)
{
    return moneyRule() && moneyRule()(column);
}

void setPriceColumnRule(std::function<bool(const QString& column)> rule)
{
    // Assigning the whole struct also empties the remembered answers, which belonged to the
    // previous rule.
    priceRule() = {std::move(rule), {}};
}

// Asks the rule once per column name and remembers the answer, so a rule must keep answering the
// same for a name while it is installed. Without a rule nothing is remembered.
bool isPriceColumn(const QString& column)
{
    RegolaPrezzi& r = priceRule();
    if (!r.regola) return false;
    const auto it = r.note.constFind(column);
    if (it != r.note.cend()) return *it;
    return *r.note.insert(column, r.regola(column));
}

QString formatMoney(double d)
{
    const double a = std::fabs(d);
    // Past what a count of cents holds exactly, or no number at all: as it stands.
    if (!(a < 1e15)) return QLocale().toString(d, 'f', 2);
    // The fifteen significant digits of the value as it is written (a sum's binary noise left out),
    // rounded half away from zero at the cent: 139,325 shows 139,33 though the double lies below it.
    const int interi = a < 1 ? 1 : int(std::floor(std::log10(a))) + 1;
    // Digits after the point are what the whole part leaves of fifteen: 139.325 has 3 whole
    // digits, so 12 decimals. At least three are kept because the rounding below reads the third.
    const QString cifre = QString::number(a, 'f', std::max(3, 15 - interi));
    const qsizetype punto = cifre.indexOf(u'.');
    // Cents are counted as an integer from the written digits: 139.325 gives 13900 + 32 = 13932,
    // and its third decimal, 5, raises that to 13933.
    qint64 centesimi = cifre.left(punto).toLongLong() * 100 + cifre.mid(punto + 1, 2).toLongLong();
    if (cifre.at(punto + 3) >= u'5') ++centesimi;
    const QLocale raggruppato;  // the program's locale, with its thousands separator
    // Whole units are grouped by the locale and cents padded to two digits: 1234567 cents show as
    // 12.345,67, and 5 cents as 0,05.
    const QString testo = raggruppato.toString(centesimi / 100) + raggruppato.decimalPoint() +
                          QStringLiteral("%1").arg(centesimi % 100, 2, 10, QLatin1Char('0'));
    // What shows as zero is zero: no "-0,00".
    return d < 0 && centesimi > 0 ? raggruppato.negativeSign() + testo : testo;
}

// Counts the decimals in the fifteen-digit form: 1.2345 has four and shows 1,2345, while 12.5 has
// one and goes to formatMoney as 12,50.
QString formatPrice(double d)
{
    const QLocale raggruppato;
    // A price kept with more decimals shows them all rather than a rounded figure; the digits past
    // the fifteen a double holds are a sum's noise, not decimals (0.1 + 0.2 shows 0,30).
    const QString cifre = QString::number(d, 'g', 15);
    const qsizetype punto = cifre.indexOf(u'.');
    const int decimali = punto < 0 || cifre.contains(u'e') ? 0 : int(cifre.size() - punto - 1);
    return decimali <= 2 ? formatMoney(d) : raggruppato.toString(d, 'f', decimali);
}

QString formatMoneyOf(const QString& column, double d)
{
    return isPriceColumn(column) ? formatPrice(d) : formatMoney(d);
}

// A money column alone is not enough: the value must be a number too. A column declared as a whole
// number, a date or a text never passes, whatever its name.
bool isMoneyValue(const QString& column, FieldKind kind, const QVariant& v)
{
    if (v.isNull() || !isMoneyColumn(column)) return false;
    if (kind == FieldKind::Float) {
        // SQLite keeps a text a number column was given: it shows as stored.
        bool numero = true;
        if (v.typeId() == QMetaType::QString) v.toString().toDouble(&numero);
        return numero;
    }
    // An expression's column (a sum, a difference) has no declared type: its values say.
    return kind == FieldKind::Unknown && (v.typeId() == QMetaType::Double || isIntegerType(v));
}

QString displayFieldText(const QVariant& v, FieldKind kind, const QString& column)
{
    return isMoneyValue(column, kind, v) ? formatMoneyOf(column, v.toDouble()) : displayText(v, kind);
}

// Compiles the dataset's SQL without running it, just to read the declared types. Any failure
// leaves every kind Unknown, so callers then go by the values.
QVector<FieldKind> fieldKinds(const Dataset& ds)
{
    QVector<FieldKind> kinds(ds.fieldCount(), FieldKind::Unknown);
    sqlite3* h = ds.connection().handle();
    if (!h || ds.sql().trimmed().isEmpty()) return kinds;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = ds.sql().toUtf8();
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK || !stmt) {
        // Finalizing a null statement does nothing, so this one exit serves both a failed compile
        // and an SQL that yields no statement.
        sqlite3_finalize(stmt);
        return kinds;
    }
    // The dataset reads "select * from (<sql>)", so its columns are the statement's, in order.
    if (sqlite3_column_count(stmt) == kinds.size()) {
        for (int i = 0; i < kinds.size(); ++i) {
            // Null for an expression such as a sum; the empty text passed on then gives Unknown.
            const char* decl = sqlite3_column_decltype(stmt, i);
            kinds[i] = kindOfDeclared(decl ? QString::fromUtf8(decl) : QString());
        }
    }
    sqlite3_finalize(stmt);
    return kinds;
}

// The pattern checks the form and the parse checks the calendar: 2024-02-30 has the right form but
// is no date.
bool looksLikeDate(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString) return false;
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
    return re.match(v.toString()).hasMatch() && parseDbDateTime(v).isValid();
}

QString displayText(const QVariant& v, FieldKind kind)
{
    if (v.isNull()) return {};
    // Only an Unknown kind is settled by the value's type; a text stays Unknown and reaches the
    // date test at the end.
    if (kind == FieldKind::Unknown) {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) kind = FieldKind::Float;
        else if (isIntegerType(v)) kind = FieldKind::Integer;
        else if (v.typeId() == QMetaType::QByteArray) kind = FieldKind::Blob;
    }
    switch (kind) {
    case FieldKind::Float: {
        // SQLite keeps a text a number column was given ("2,5 PZ"): it shows as stored.
        bool numero = true;
        if (v.typeId() == QMetaType::QString) v.toString().toDouble(&numero);
        return numero ? formatNumber(v.toDouble()) : v.toString();
    }
    case FieldKind::Integer:
    case FieldKind::Boolean:
        // A whole-number column may still hold a fraction (SQLite keeps what it is given).
        if (v.typeId() == QMetaType::Double && v.toDouble() != std::trunc(v.toDouble())) return formatNumber(v.toDouble());
        return QString::number(v.toLongLong());
    case FieldKind::DateTime: {
        const QDateTime dt = parseDbDateTime(v);
        return dt.isValid() ? formatDateTime(dt) : v.toString();
    }
    case FieldKind::Blob:
        return {};
    case FieldKind::Text:
    case FieldKind::Unknown:
        break;
    }
    if (looksLikeDate(v)) return formatDateTime(parseDbDateTime(v));
    return v.toString();
}

// The limit itself is excluded, on both sides of zero; infinities and NaN are refused too.
bool numeroAmmesso(double v)
{
    return std::isfinite(v) && std::fabs(v) < kNumeroMassimo;
}

// Expects a value numeroAmmesso has refused, and picks the message: not a number at all, or too
// large.
QString numeroNonAmmesso(double v)
{
    if (!std::isfinite(v)) return QStringLiteral("Inserire un numero");
    return QStringLiteral("Il numero è troppo grande: sono ammesse al massimo 13 cifre prima della virgola");
}

ParsedText parseNumber(const QString& text)
{
    QString t = text.trimmed();
    // Thousands' points, as an Italian writes them: with the decimal comma, or more than one.
    static const QRegularExpression migliaia(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+(,[0-9]*)?$"));
    // 1.234,56 becomes 1234,56 and 1.234.567 becomes 1234567. A single point without a comma, as
    // in 1.234, could be meant as a decimal, so it stays for the locale's conversion to judge.
    if (migliaia.match(t).hasMatch() && (t.contains(u',') || t.count(u'.') > 1)) t.remove(u'.');
    bool ok = false;
    const double d = numberLocale().toDouble(t, &ok);
    if (!ok) return {false, {}, QStringLiteral("Inserire un numero")};
    if (!numeroAmmesso(d)) return {false, {}, numeroNonAmmesso(d)};
    return {true, d, {}};
}

// For numbers and dates, spaces alone count as empty and give null. Texts are kept as typed,
// spaces included, and only a truly empty one is null.
ParsedText parseText(const QString& text, FieldKind kind)
{
    const QString t = text.trimmed();
    switch (kind) {
    case FieldKind::Float:
        return t.isEmpty() ? ParsedText{} : parseNumber(t);
    case FieldKind::Integer:
    case FieldKind::Boolean: {
        if (t.isEmpty()) return {};
        bool ok = false;
        const qint64 n = numberLocale().toLongLong(t, &ok);
        if (!ok) {
            // Digits alone make a whole number however many they are: one past 64 bits is too large,
            // as one of 14 digits is.
            static const QRegularExpression cifre(QStringLiteral("^[+-]?[0-9]+$"));
            if (cifre.match(t).hasMatch()) return {false, {}, numeroNonAmmesso(t.toDouble())};
            return {false, {}, QStringLiteral("Inserire un numero intero")};
        }
        if (!numeroAmmesso(double(n))) return {false, {}, numeroNonAmmesso(double(n))};
        // For a Boolean any whole number but 0 is true.
        return {true, kind == FieldKind::Boolean ? QVariant(n != 0) : QVariant(n), {}};
    }
    case FieldKind::DateTime: {
        if (t.isEmpty()) return {};
        const QDateTime dt = parseTypedDate(t);
        if (!dt.isValid()) return {false, {}, QStringLiteral("Inserire una data nel formato gg/mm/aaaa")};
        // A time of midnight is dropped and the value is a plain date, so 5/3/2024 and 5/3/2024
        // 0:00 give the same result.
        return {true, dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt), {}};
    }
    case FieldKind::Text:
    case FieldKind::Unknown:
    case FieldKind::Blob:
        break;
    }
    if (text.isEmpty()) return {};
    return {true, text, {}};
}

// Numeric texts compare as numbers, so "01" matches 1. The comparison as texts comes in when
// either side does not convert, and there "ab" matches "AB".
bool sameKey(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA);
    const double db = b.toDouble(&okB);
    if (okA && okB) return da == db;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

// An empty text and a text that reads as zero, such as "0", count as no choice as well.
bool isEmptyKey(const QVariant& key)
{
    if (key.isNull()) return true;
    if (key.typeId() == QMetaType::QString && key.toString().isEmpty()) return true;
    bool ok = false;
    const double d = key.toDouble(&ok);
    return ok && d == 0.0;
}

void showControlError(const QString& text)
{
    messaggioErrore(text);
}

// ---------------------------------------------------------------- FieldLink

void FieldLink::bind(Dataset* ds, const QString& field)
{
    // Without this the former dataset would go on driving the control after a new bind.
    if (m_ds) disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    m_field = field;
    // Another dataset may carry the same SQL on another connection, so the kinds must be read
    // afresh.
    m_kindsSql.clear();
    if (ds) {
        connect(ds, &Dataset::scrolled, this, &FieldLink::dataChanged);
        connect(ds, &Dataset::rowsReset, this, &FieldLink::dataChanged);
        // The column is looked up when the signal comes, not at bind time, so it stays right after
        // the dataset is reopened with other columns.
        connect(ds, &Dataset::fieldChanged, this, [this](int col) {
            if (col == column()) Q_EMIT dataChanged();
        });
        connect(ds, &Dataset::rowChanged, this, [this](int row) {
            // The signal's row counts from 0 and recNo from 1.
            if (m_ds && row == m_ds->recNo() - 1) Q_EMIT dataChanged();
        });
        connect(ds, &Dataset::stateChanged, this, &FieldLink::stateChanged);
        connect(ds, &Dataset::updateRecord, this, &FieldLink::updateRecord);
        // QPointer is already null when destroyed is sent, so a control that asks again finds
        // column -1 and a null value.
        connect(ds, &QObject::destroyed, this, [this] {
            Q_EMIT stateChanged();
            Q_EMIT dataChanged();
        });
    }
    Q_EMIT stateChanged();
    Q_EMIT dataChanged();
}

// Found by name at each call; the other methods rely on -1 to cover no dataset, a closed one and
// an unknown field before they touch m_ds.
int FieldLink::column() const
{
    if (!m_ds || !m_ds->isActive() || m_field.isEmpty()) return -1;
    return m_ds->fieldIndex(m_field);
}

QVariant FieldLink::value() const
{
    const int col = column();
    return col < 0 ? QVariant() : m_ds->value(col);
}

// May change from record to record: a text or undeclared column holding a date in the archive's
// form is DateTime for that record only.
FieldKind FieldLink::kind() const
{
    const int col = column();
    if (col < 0) return FieldKind::Unknown;
    // The SQL and the field count together are the key of the kept kinds, so the statement is
    // compiled again only when one of them changes.
    const QString key = m_ds->sql() + QChar(0x1f) + QString::number(m_ds->fieldCount());
    if (key != m_kindsSql) {
        m_kinds = fieldKinds(*m_ds);
        m_kindsSql = key;
    }
    FieldKind k = m_kinds.value(col, FieldKind::Unknown);
    if (k == FieldKind::Text || k == FieldKind::Unknown) {
        const QVariant v = value();
        if (looksLikeDate(v)) return FieldKind::DateTime;
        if (k == FieldKind::Unknown) {
            if (v.typeId() == QMetaType::Double) return FieldKind::Float;
            if (isIntegerType(v)) return FieldKind::Integer;
        }
    }
    return k;
}

// Meant to be called at every change of the text: once pending is set, later calls return at once.
// A refused edit takes the mark back.
bool FieldLink::beginTyping()
{
    if (m_pending) return true;
    // Pending before the edit starts: the state change it sends must not reload the typed text.
    m_pending = true;
    if (!beginEdit()) m_pending = false;
    return m_pending;
}

// An Edit or Insert already under way is joined, not restarted. With no active field it returns
// false without a message.
bool FieldLink::beginEdit()
{
    if (!isActive()) return false;
    if (m_ds->state() == Dataset::State::Edit || m_ds->state() == Dataset::State::Insert) return true;
    try {
        m_ds->edit();
    } catch (const DbError& e) {
        showControlError(e.message());
        return false;
    }
    return true;
}

bool FieldLink::write(const QVariant& v)
{
    // Comes first because it also refuses a column of -1, which field() must not be given. If
    // setValue then fails, the edit started here is not cancelled by this method.
    if (!beginEdit()) return false;
    try {
        m_ds->field(column()).setValue(v);
    } catch (const DbError& e) {
        showControlError(e.message());
        return false;
    }
    return true;
}

}  // namespace bv
