#include "Dataset.h"

#include "ArchivioOccupato.h"
#include "Connection.h"
#include "GuastoArchivio.h"
#include "RigaScomparsa.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <limits>

namespace bv {

namespace {

constexpr int kPageSize = 128;
constexpr int kCacheLimit = 4096;

constexpr const char* kVanishedRowMessage = "bvVanishedRowMessage";

QString sqlError(const QSqlQuery& q)
{
    return erroreArchivio(q.lastError());
}

void prepareOrThrow(QSqlQuery& q, const QString& sql, const QString& dsName)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(QStringLiteral("Errore nella query %1: %2").arg(dsName, sqlError(q)));
}

// Waits out another workstation's lock as every statement does.
void execOrThrow(QSqlQuery& q, const QString& dsName)
{
    try {
        eseguiAttendendo(q);
    } catch (const ArchivioOccupato&) {
        throw;
    } catch (const DbError&) {
        throw DbError(QStringLiteral("Errore nella query %1: %2").arg(dsName, sqlError(q)));
    }
}

// Whether no key comes twice (a join that repeats a row). Keys are mostly row ids over a dense
// range: a bitmap over it answers at a fraction of a hash's price; sparse keys are sorted.
bool keysDistinct(const std::vector<qint64>& keys, qint64 lo, qint64 hi)
{
    if (keys.empty()) return true;
    const quint64 span = quint64(hi) - quint64(lo);
    if (span < 64 * quint64(keys.size())) {
        std::vector<bool> seen(span + 1);
        for (const qint64 k : keys) {
            if (seen[quint64(k) - quint64(lo)]) return false;
            seen[quint64(k) - quint64(lo)] = true;
        }
        return true;
    }
    std::vector<qint64> sorted(keys);
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

}  // namespace

void setVanishedRowMessage(Dataset& ds, const QString& message)
{
    ds.setProperty(kVanishedRowMessage, message);
}

// ---------------------------------------------------------------- Field

QString Field::fieldName() const { return m_ds->m_columns.value(m_index); }
QVariant Field::value() const { return m_ds->currentValue(m_index); }
bool Field::isNull() const { return value().isNull(); }
QString Field::asString() const { return isNull() ? QString() : value().toString(); }
int Field::asInteger() const { return int(asLargeInt()); }
qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::Double) return qint64(v.toDouble());
    return v.toLongLong();
}
double Field::asFloat() const { return isNull() ? 0.0 : value().toDouble(); }
bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("vero") || (s.toDouble() != 0.0);
    }
    return v.toDouble() != 0.0;
}
QDateTime Field::asDateTime() const { return parseDbDateTime(value()); }
QDate Field::asDate() const { return asDateTime().date(); }
void Field::setValue(const QVariant& v) { m_ds->setFieldValue(m_index, v); }
void Field::clear() { m_ds->setFieldValue(m_index, QVariant()); }

// ---------------------------------------------------------------- Dataset

Dataset::Dataset(Connection& c, const QString& name, QObject* parent) : QObject(parent), m_conn(c)
{
    setObjectName(name);
}

Dataset::~Dataset() = default;

void Dataset::setSql(const QString& sql, const QVariantList& params)
{
    m_sql = sql;
    m_sqlParams = params;
    m_updateInfoDone = false;
}

void Dataset::setUpdateTable(const QString& table)
{
    m_updateTable = table;
    m_updateInfoDone = false;
}

QString Dataset::updateTable() const
{
    if (!m_updateTable.isEmpty()) return m_updateTable;
    static const QRegularExpression re(QStringLiteral("\\bfrom\\s*[\\(\\s]*\\[?([A-Za-z_][A-Za-z0-9_]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(m_sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

void Dataset::setKeyField(const QString& name)
{
    m_keyName = name;
    m_keyGiven = !name.isEmpty();
}

QString Dataset::quoted(const QString& ident) const
{
    QString s = ident;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString Dataset::cleanSql() const
{
    QString s = m_sql.trimmed();
    while (s.endsWith(QLatin1Char(';'))) s.chop(1);
    return s;
}

QString Dataset::wrap(const QString& what, bool withFilter, bool withSort) const
{
    QString s = QStringLiteral("select %1 from (%2) as _q").arg(what, cleanSql());
    if (withFilter && !m_filter.trimmed().isEmpty()) s += QStringLiteral(" where (") + m_filter + QLatin1Char(')');
    if (withSort && !m_sort.trimmed().isEmpty()) s += QStringLiteral(" order by ") + m_sort;
    return s;
}

void Dataset::requireActive() const
{
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("Operazione non consentita: la query %1 è chiusa.").arg(objectName()));
}

void Dataset::open()
{
    if (isActive()) return;
    if (!m_conn.isOpen()) throw DbError(QStringLiteral("L'archivio non è aperto."));
    if (m_sql.trimmed().isEmpty()) throw DbError(QStringLiteral("La query %1 non ha un testo SQL.").arg(objectName()));
    loadRows();
    m_state = State::Browse;
    setRow(recordCount() > 0 ? 0 : -1, true, recordCount() == 0);
    notifyReset();
    if (!m_disabled) Q_EMIT stateChanged();
}

void Dataset::close()
{
    if (m_state == State::Inactive) return;
    m_state = State::Inactive;
    m_keys.clear();
    m_keys.shrink_to_fit();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_cache.clear();
    m_keyIndex.clear();
    m_keyIndexValid = false;
    m_buffer.clear();
    m_read.clear();
    m_watch.reset();
    m_vanished = false;
    m_changed.clear();
    m_modified = false;
    m_row = -1;
    m_bof = m_eof = true;
    notifyReset();
    if (!m_disabled) Q_EMIT stateChanged();
}

void Dataset::loadRows()
{
    m_keys.clear();
    m_rows.clear();
    m_cache.clear();
    m_keyIndex.clear();
    m_keyIndexValid = false;

    // The columns, from the statement alone.
    {
        QSqlQuery q(m_conn.db());
        prepareOrThrow(q, wrap(QStringLiteral("*"), false, false) + QStringLiteral(" limit 0"), objectName());
        for (const QVariant& p : m_sqlParams) q.addBindValue(toDb(p));
        execOrThrow(q, objectName());
        const QSqlRecord rec = q.record();
        m_columns.clear();
        m_origins.clear();
        for (int i = 0; i < rec.count(); ++i) {
            m_columns << rec.fieldName(i);
            m_origins << rec.field(i).tableName();
        }
    }
    if (!m_keyGiven) {
        m_keyName.clear();
        for (const QString& c : std::as_const(m_columns)) {
            if (c.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 ||
                c.compare(QLatin1String("idx"), Qt::CaseInsensitive) == 0) {
                m_keyName = c;
                break;
            }
        }
    }
    m_keyCol = m_keyName.isEmpty() ? -1 : fieldIndex(m_keyName);
    if (m_keyGiven && m_keyCol < 0)
        throw DbError(QStringLiteral("La query %1 non ha il campo chiave %2.").arg(objectName(), m_keyName));

    QVariantList params = m_sqlParams;
    params += m_filterParams;

    // Keyed: the ordered keys only; values come in pages as rows are shown. The index from key to
    // row is made when first asked for.
    if (m_keyCol >= 0) {
        QSqlQuery q(m_conn.db());
        prepareOrThrow(q, wrap(quoted(m_columns[m_keyCol]), true, true), objectName());
        for (const QVariant& p : params) q.addBindValue(toDb(p));
        execOrThrow(q, objectName());
        bool keyed = true;
        qint64 lo = std::numeric_limits<qint64>::max(), hi = std::numeric_limits<qint64>::min();
        while (q.next()) {
            const QVariant v = q.value(0);
            bool ok = false;
            const qint64 k = v.toLongLong(&ok);
            if (v.isNull() || !ok) { keyed = false; break; }
            lo = std::min(lo, k);
            hi = std::max(hi, k);
            m_keys.push_back(k);
        }
        if (keyed && keysDistinct(m_keys, lo, hi)) {
            m_paged = true;
            return;
        }
        m_keys.clear();
    }

    // No usable key (aggregates, DISTINCT, joins that repeat a key): the whole result.
    m_paged = false;
    QSqlQuery q(m_conn.db());
    prepareOrThrow(q, wrap(QStringLiteral("*"), true, true), objectName());
    for (const QVariant& p : params) q.addBindValue(toDb(p));
    execOrThrow(q, objectName());
    const int n = int(m_columns.size());
    while (q.next()) {
        Values v(n);
        for (int i = 0; i < n; ++i) v[i] = q.value(i);
        m_rows.push_back(std::move(v));
    }
}

void Dataset::requery()
{
    if (!isActive()) {
        open();
        return;
    }
    if (holdsTypedValues()) {
        rereadKeepingEdit(bookmark());
        return;
    }
    reload(bookmark(), false);
}

void Dataset::requery(const QVariant& key)
{
    if (key.isNull()) {
        requery();
        return;
    }
    if (!isActive()) {
        open();
    } else if (holdsTypedValues()) {
        rereadKeepingEdit(key);
        return;
    }
    reload(key, true);
}

// An edit or insert with typed values stays open across a re-read; one with nothing typed ends,
// as a move would end it.
bool Dataset::holdsTypedValues()
{
    if (m_state != State::Edit && m_state != State::Insert) return false;
    Q_EMIT updateRecord();  // text still in a bound control is part of the row
    if (m_state == State::Edit && m_modified) return true;
    if (m_state == State::Insert && std::find(m_changed.begin(), m_changed.end(), true) != m_changed.end()) return true;
    cancel();
    return false;
}

// A re-read under an open edit (another form refreshed the list): the edited row stays the current
// one, shown as it is stored now with the typed values over it, and is taken as read, so the form's
// own save later writes it with its own checks; nothing is posted here. A row being inserted stays
// at its place.
void Dataset::rereadKeepingEdit(const QVariant& key)
{
    ControlsBlocker block(*this);
    const State was = m_state;
    const Values buffer = m_buffer;
    const QVector<bool> changed = m_changed;
    const bool modified = m_modified;
    const QVector<Stored> read = m_read;
    const int insertRow = m_insertRow;
    const int at = m_row;
    const QVariant editKey = was == State::Edit ? keyAt(m_row) : key;
    m_state = State::Browse;
    reload(editKey, true);
    m_changed = changed;
    m_modified = modified;
    m_pendingReset = true;
    if (was == State::Insert) {
        m_buffer = buffer;
        m_insertRow = std::clamp(insertRow, 0, recordCount());
        m_state = State::Insert;
        return;
    }
    const qint64 k = editKey.toLongLong();
    if (m_row < 0 || keyAt(m_row).toLongLong() != k) {
        // Removed meanwhile: it stays on screen as typed, and its save says it is gone.
        const int row = std::clamp(at, 0, recordCount());
        insertRowAt(row, k, buffer);
        m_row = row;
        m_bof = m_eof = false;
        m_buffer = buffer;
        m_read = read;
    } else {
        // Shown as stored now, but still expected as it was when the edit began: what another
        // workstation stored meanwhile refuses the post, what this one stored is its own (m_watch).
        const Values* v = rowValues(m_row);
        m_buffer = v ? *v : buffer;
        QVector<Stored> now;
        if (readStoredInto(k, m_buffer, now)) cacheRow(m_buffer);
        m_read = read;
        for (int i = 0; i < m_buffer.size(); ++i)
            if (changed.value(i)) m_buffer[i] = buffer.value(i);
    }
    m_state = State::Edit;
}

void Dataset::reload(const QVariant& key, bool keepStored)
{
    const int row = m_row;
    const int was = rowOfKey(key);
    ControlsBlocker block(*this);
    m_state = State::Inactive;
    loadRows();
    m_state = State::Browse;
    notifyReset();
    int target = key.isValid() ? rowOfKey(key) : -1;
    if (target < 0 && keepStored && key.isValid()) target = keepStoredRow(key.toLongLong(), was >= 0 ? was : recordCount());
    if (target < 0) target = std::min(std::max(row, 0), recordCount() - 1);
    setRow(target, target <= 0, recordCount() == 0);
}

// Puts a row the query no longer selects back among its rows at `at`, read from the update table;
// -1 when the row is not stored any more (deleted) or the query cannot tell its rows by key.
int Dataset::keepStoredRow(qint64 key, int at)
{
    if (!m_paged || key <= 0) return -1;
    ensureUpdateInfo();
    if (updateTable().isEmpty() || m_tableKey.isEmpty()) return -1;
    const Values stored = fetchRowByKey(key);
    if (stored.value(m_keyCol).isNull()) return -1;
    const int row = std::clamp(at, 0, int(m_keys.size()));
    m_keys.insert(m_keys.begin() + row, key);
    m_cache.insert(key, stored);
    m_keyIndexValid = false;
    return row;
}

void Dataset::setFilter(const QString& condition, const QVariantList& params)
{
    m_filter = condition;
    m_filterParams = params;
    if (isActive()) {
        checkBrowseMode();
        close();
        open();
    }
}

void Dataset::setSort(const QString& orderBy)
{
    m_sort = orderBy;
    if (isActive()) {
        checkBrowseMode();
        const QVariant key = bookmark();
        close();
        open();
        if (key.isValid()) gotoBookmark(key);
    }
}

int Dataset::recordCount() const
{
    if (m_state == State::Inactive) return 0;
    return m_paged ? int(m_keys.size()) : int(m_rows.size());
}

// ---------------------------------------------------------------- navigation

void Dataset::setRow(int row, bool bof, bool eof)
{
    const bool moved = row != m_row;
    m_row = row;
    m_bof = bof;
    m_eof = eof;
    if (moved) notifyScroll();
}

void Dataset::first()
{
    requireActive();
    checkBrowseMode();
    setRow(recordCount() > 0 ? 0 : -1, true, recordCount() == 0);
}

void Dataset::last()
{
    requireActive();
    checkBrowseMode();
    const int n = recordCount();
    setRow(n - 1, n == 0, true);
}

void Dataset::next()
{
    requireActive();
    checkBrowseMode();
    if (m_row + 1 < recordCount()) setRow(m_row + 1, false, false);
    else m_eof = true;
}

void Dataset::prior()
{
    requireActive();
    checkBrowseMode();
    if (m_row > 0) setRow(m_row - 1, false, false);
    else m_bof = true;
}

void Dataset::moveBy(int delta)
{
    requireActive();
    checkBrowseMode();
    const int n = recordCount();
    if (n == 0) return;
    const int target = std::clamp(m_row + delta, 0, n - 1);
    setRow(target, m_row + delta < 0, m_row + delta >= n);
}

void Dataset::setRecNo(int recNo)
{
    requireActive();
    checkBrowseMode();
    if (recNo < 1 || recNo > recordCount()) return;
    setRow(recNo - 1, false, false);
}

// ---------------------------------------------------------------- values

int Dataset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    // A qualified name ("fattura.Data") matches its bare column.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) return fieldIndex(name.mid(dot + 1));
    return -1;
}

Field Dataset::fieldByName(const QString& name)
{
    if (m_columns.isEmpty() && !isActive()) requireActive();
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("%1: campo '%2' non trovato.").arg(objectName(), name));
    return Field(this, i);
}

void Dataset::fetchPage(int row) const
{
    if (m_cache.size() > kCacheLimit) m_cache.clear();
    const int n = int(m_keys.size());
    const int from = std::max(0, row - kPageSize / 4);
    const int to = std::min(n, from + kPageSize);
    QVariantList keys;
    for (int r = from; r < to; ++r)
        if (!m_cache.contains(m_keys[r])) keys << m_keys[r];
    if (keys.isEmpty()) return;
    QString marks = QStringLiteral("?");
    for (int i = 1; i < keys.size(); ++i) marks += QStringLiteral(",?");
    QSqlQuery q(m_conn.db());
    prepareOrThrow(q, wrap(QStringLiteral("*"), false, false) + QStringLiteral(" where ") + quoted(m_columns[m_keyCol]) +
                          QStringLiteral(" in (") + marks + QLatin1Char(')'),
                   objectName());
    for (const QVariant& p : m_sqlParams) q.addBindValue(toDb(p));
    for (const QVariant& k : keys) q.addBindValue(k);
    execOrThrow(q, objectName());
    const int cols = int(m_columns.size());
    while (q.next()) {
        Values v(cols);
        for (int i = 0; i < cols; ++i) v[i] = q.value(i);
        m_cache.insert(v[m_keyCol].toLongLong(), std::move(v));
    }
}

const Dataset::Values* Dataset::rowValues(int row) const
{
    if (row < 0 || row >= recordCount()) return nullptr;
    if (!m_paged) return &m_rows[size_t(row)];
    const qint64 k = m_keys[size_t(row)];
    auto it = m_cache.constFind(k);
    if (it == m_cache.constEnd()) {
        fetchPage(row);
        it = m_cache.constFind(k);
        if (it == m_cache.constEnd()) {
            // The row is not (or no longer) among the query's own: a row kept by a requery, read from
            // its table, or one deleted by another workstation since the keys were read (all null).
            const bool fromTable = m_updateInfoDone && !m_tableKey.isEmpty() && !updateTable().isEmpty();
            const_cast<Dataset*>(this)->m_cache.insert(k, fromTable ? fetchRowByKey(k) : Values(m_columns.size()));
            it = m_cache.constFind(k);
        }
    }
    return &it.value();
}

QVariant Dataset::valueAt(int row, int col) const
{
    if (col < 0 || col >= m_columns.size()) return {};
    const Values* v = rowValues(row);
    return v ? v->value(col) : QVariant();
}

QVariant Dataset::currentValue(int col) const
{
    if (m_state == State::Edit || m_state == State::Insert) return m_buffer.value(col);
    return valueAt(m_row, col);
}

QVariant Dataset::value(int col) const
{
    return currentValue(col);
}

QVariant Dataset::keyAt(int row) const
{
    if (row < 0 || row >= recordCount()) return {};
    if (m_paged) return QVariant::fromValue(m_keys[size_t(row)]);
    return m_keyCol >= 0 ? m_rows[size_t(row)].value(m_keyCol) : QVariant(row);
}

QVector<QVariant> Dataset::columnValues(int col) const
{
    const int n = recordCount();
    QVector<QVariant> out(n);
    if (col < 0 || col >= m_columns.size()) return out;
    if (!m_paged) {
        for (int r = 0; r < n; ++r) out[r] = m_rows[size_t(r)].value(col);
        return out;
    }
    // Pages would be fetched, and dropped again, for a column that one statement reads whole.
    QSqlQuery q(m_conn.db());
    prepareOrThrow(q, wrap(quoted(m_columns[m_keyCol]) + QLatin1Char(',') + quoted(m_columns[col]), true, false),
                   objectName());
    QVariantList params = m_sqlParams;
    params += m_filterParams;
    for (const QVariant& p : params) q.addBindValue(toDb(p));
    execOrThrow(q, objectName());
    ensureKeyIndex();
    while (q.next()) {
        const int r = m_keyIndex.value(q.value(0).toLongLong(), -1);
        if (r >= 0) out[r] = q.value(1);
    }
    // Rows posted here and not yet re-read show what the grid shows.
    for (auto it = m_cache.constBegin(); it != m_cache.constEnd(); ++it) {
        const int r = m_keyIndex.value(it.key(), -1);
        if (r >= 0) out[r] = it.value().value(col);
    }
    return out;
}

void Dataset::ensureKeyIndex() const
{
    if (m_keyIndexValid) return;
    m_keyIndex.clear();
    const int n = recordCount();
    m_keyIndex.reserve(n);
    for (int r = 0; r < n; ++r) {
        const QVariant k = keyAt(r);
        if (!k.isNull() && !m_keyIndex.contains(k.toLongLong())) m_keyIndex.insert(k.toLongLong(), r);
    }
    m_keyIndexValid = true;
}

int Dataset::rowOfKey(const QVariant& key) const
{
    if (!isActive() || key.isNull()) return -1;
    if (!m_paged && m_keyCol < 0) {
        const int r = key.toInt();
        return r >= 0 && r < recordCount() ? r : -1;
    }
    ensureKeyIndex();
    return m_keyIndex.value(key.toLongLong(), -1);
}

QVariant Dataset::bookmark() const
{
    return m_row >= 0 ? keyAt(m_row) : QVariant();
}

bool Dataset::gotoBookmark(const QVariant& key)
{
    requireActive();
    checkBrowseMode();
    const int r = rowOfKey(key);
    if (r < 0) return false;
    setRow(r, false, false);
    return true;
}

bool Dataset::locate(const QString& fieldName, const QVariant& value, LocateOptions opts)
{
    requireActive();
    checkBrowseMode();
    const int col = fieldIndex(fieldName);
    if (col < 0) throw DbError(QStringLiteral("%1: campo '%2' non trovato.").arg(objectName(), fieldName));
    const bool ci = opts.testFlag(LocateCaseInsensitive);
    const bool partial = opts.testFlag(LocatePartial);
    const QVariant v = toDb(value);
    int found = -1;
    if (m_paged && col == m_keyCol && !v.isNull()) {
        // The key list already says where a key stands.
        bool ok = false;
        const qint64 k = v.toLongLong(&ok);
        found = ok ? rowOfKey(k) : -1;
    } else if (m_paged) {
        const QString f = quoted(m_columns[col]);
        const QString coll = ci ? QStringLiteral(" collate nocase") : QStringLiteral(" collate binary");
        QString cond;
        QVariantList params = m_sqlParams;
        params += m_filterParams;
        if (v.isNull()) {
            cond = f + QStringLiteral(" is null");
        } else if (partial) {
            cond = QStringLiteral("substr(%1,1,?) = ?").arg(f) + coll;
            params << v.toString().size() << v.toString();
        } else if (v.typeId() == QMetaType::QString) {
            cond = f + QStringLiteral(" = ?") + coll;
            params << v;
        } else {
            cond = f + QStringLiteral(" = ?");
            params << v;
        }
        QString sql = wrap(quoted(m_columns[m_keyCol]), true, false);
        sql += m_filter.trimmed().isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ");
        sql += cond;
        QSqlQuery q(m_conn.db());
        prepareOrThrow(q, sql, objectName());
        for (const QVariant& p : params) q.addBindValue(p);
        execOrThrow(q, objectName());
        ensureKeyIndex();
        while (q.next()) {
            const int r = m_keyIndex.value(q.value(0).toLongLong(), -1);
            if (r >= 0 && (found < 0 || r < found)) found = r;
        }
    } else {
        const QString text = v.toString();
        const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
        for (int r = 0; r < int(m_rows.size()) && found < 0; ++r) {
            const QVariant& cell = m_rows[size_t(r)].at(col);
            bool match;
            if (v.isNull()) match = cell.isNull();
            else if (cell.isNull()) match = false;
            else if (partial) match = cell.toString().startsWith(text, cs);
            else if (v.typeId() == QMetaType::QString || cell.typeId() == QMetaType::QString)
                match = cell.toString().compare(text, cs) == 0;
            else match = cell == v;
            if (match) found = r;
        }
    }
    if (found < 0) return false;
    setRow(found, false, false);
    return true;
}

// ---------------------------------------------------------------- editing

void Dataset::ensureUpdateInfo()
{
    if (m_updateInfoDone) return;
    m_writable = QVector<bool>(m_columns.size(), false);
    m_tableColumn = QVector<int>(m_columns.size(), -1);
    m_tableKey.clear();
    const QString table = updateTable();
    if (!table.isEmpty()) {
        QSqlQuery q(m_conn.db());
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("pragma table_info(%1)").arg(quoted(table)))) {
            QStringList cols;
            while (q.next()) {
                const QString name = q.value(1).toString();
                cols << name;  // in the table's order, as SQLite numbers its columns
                if (q.value(5).toInt() == 1 && m_tableKey.isEmpty()) m_tableKey = name;
            }
            for (int i = 0; i < m_columns.size(); ++i) {
                for (int c = 0; c < cols.size() && m_tableColumn[i] < 0; ++c)
                    if (cols[c].compare(m_columns[i], Qt::CaseInsensitive) == 0) m_tableColumn[i] = c;
                m_writable[i] = m_tableColumn[i] >= 0;
            }
        }
    }
    if (m_keyCol >= 0) m_writable[m_keyCol] = false;
    // A column of another table (a join) or an expression that happens to bear a column's name is
    // not what the row holds; where the driver cannot tell, every column of the table's names is.
    const bool originsKnown = std::any_of(m_origins.begin(), m_origins.end(), [](const QString& t) { return !t.isEmpty(); });
    m_compared = m_writable;
    for (int i = 0; i < m_compared.size(); ++i)
        if (originsKnown && m_origins.value(i).compare(table, Qt::CaseInsensitive) != 0) m_compared[i] = false;
    m_updateInfoDone = true;
}

void Dataset::requireEditable()
{
    requireActive();
    ensureUpdateInfo();
    if (m_keyCol < 0 || m_tableKey.isEmpty())
        throw DbError(QStringLiteral("La query %1 non è aggiornabile.").arg(objectName()));
}

void Dataset::insert()
{
    requireEditable();
    checkBrowseMode();
    m_insertRow = m_row < 0 ? 0 : m_row;
    m_buffer = Values(m_columns.size());
    m_changed = QVector<bool>(m_columns.size(), false);
    m_modified = false;
    m_editTx = m_conn.transactionSerial();
    setState(State::Insert);
    notifyScroll();
}

void Dataset::append()
{
    requireEditable();
    checkBrowseMode();
    m_insertRow = recordCount();
    m_buffer = Values(m_columns.size());
    m_changed = QVector<bool>(m_columns.size(), false);
    m_modified = false;
    m_editTx = m_conn.transactionSerial();
    setState(State::Insert);
    notifyScroll();
}

void Dataset::edit()
{
    if (m_state == State::Edit || m_state == State::Insert) return;
    requireEditable();
    if (m_row < 0) {  // as the old data layer: editing an empty query starts a new record
        insert();
        return;
    }
    const Values* v = rowValues(m_row);
    m_buffer = v ? *v : Values(m_columns.size());
    // A page read before this workstation's own writes by SQL (stock moved by a document) must not
    // make its own user's save look like another workstation's.
    if (readStored(keyAt(m_row).toLongLong(), m_buffer)) cacheRow(m_buffer);
    else m_read = readAsShown(m_buffer);
    watchEditedRow();
    m_vanished = false;
    m_changed = QVector<bool>(m_columns.size(), false);
    m_modified = false;
    m_editTx = m_conn.transactionSerial();
    setState(State::Edit);
}

void Dataset::setFieldValue(int col, const QVariant& value)
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(QStringLiteral("La query %1 non è in modifica o inserimento.").arg(objectName()));
    if (col < 0 || col >= m_buffer.size()) return;
    const QVariant v = toDb(value);
    if (sameValue(m_buffer[col], v)) return;
    m_buffer[col] = v;
    m_changed[col] = true;
    m_modified = true;
    if (!m_disabled) Q_EMIT fieldChanged(col);
}

Dataset::Values Dataset::fetchRowByKey(qint64 key) const
{
    const int cols = int(m_columns.size());
    Values v(cols);
    QSqlQuery q(m_conn.db());
    prepareOrThrow(q, wrap(QStringLiteral("*"), false, false) + QStringLiteral(" where ") + quoted(m_columns[m_keyCol]) +
                          QStringLiteral(" = ?"),
                   objectName());
    for (const QVariant& p : m_sqlParams) q.addBindValue(toDb(p));
    q.addBindValue(key);
    execOrThrow(q, objectName());
    if (q.next()) {
        for (int i = 0; i < cols; ++i) v[i] = q.value(i);
        return v;
    }
    // Not (or no longer) within the query's own rows: take what the table holds.
    QSqlQuery t(m_conn.db());
    prepareOrThrow(t, QStringLiteral("select * from %1 where %2 = ?").arg(quoted(updateTable()), quoted(m_tableKey)),
                   objectName());
    t.addBindValue(key);
    execOrThrow(t, objectName());
    if (t.next()) {
        const QSqlRecord rec = t.record();
        for (int i = 0; i < cols; ++i) {
            const int j = rec.indexOf(m_columns[i]);
            v[i] = j >= 0 ? t.value(j) : m_buffer.value(i);
        }
        v[m_keyCol] = key;
    }
    return v;
}

// What a post inside a transaction changes of what the dataset shows, to be put back should that
// transaction not commit: the row as shown before (an edit) or the row it adds (an insert), and, when
// the edit or insert began before the transaction (the user's typing), that edit with its values.
struct Dataset::PostUndo {
    quint64 tx = 0;
    bool insert = false;
    Values shown;      // an edit: the row as shown before the post
    bool keepEdit = false;
    Values buffer;
    QVector<bool> changed;
    bool modified = false;
    QVector<Stored> read;
    std::shared_ptr<RowWatch> watch;
    int row = -1, insertRow = -1;
    QVariant key, lastInsertId;
    qint64 added = 0;  // an insert: the key it gave
};

void Dataset::post()
{
    if (m_state != State::Edit && m_state != State::Insert) return;
    Q_EMIT updateRecord();
    if (m_state != State::Edit && m_state != State::Insert) return;
    ensureUpdateInfo();
    const QString table = quoted(updateTable());
    QStringList cols;
    QVariantList params;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_changed[i]) continue;
        if (!m_writable[i]) {
            if (i == m_keyCol && m_state == State::Insert && !m_buffer[i].isNull()) {
                cols << quoted(m_tableKey);
                params << m_buffer[i];
            }
            continue;
        }
        cols << quoted(m_columns[i]);
        params << m_buffer[i];
    }

    if (m_state == State::Edit) {
        if (cols.isEmpty()) {  // nothing changed: no write
            m_modified = false;
            setState(State::Browse);
            return;
        }
        const qint64 key = keyAt(m_row).toLongLong();
        const std::shared_ptr<PostUndo> annullamento = undoOfPost();
        QString sql = QStringLiteral("update %1 set ").arg(table);
        for (int i = 0; i < cols.size(); ++i) sql += (i ? QStringLiteral(", ") : QString()) + cols[i] + QStringLiteral(" = ?");
        sql += QStringLiteral(" where %1 = ?").arg(quoted(m_tableKey));
        params << key;
        // The row as the form read it, or nothing: two saves of one record never mix.
        params += rowAsRead(sql, readWithOwnWrites());
        int cambiate = 0;
        try {
            cambiate = m_conn.exec(sql, params);
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("Impossibile salvare il record: %1").arg(e.message()));
        }
        if (cambiate == 0) refuseChangedRow(key);
        keepForRollback(annullamento);
        const Values stored = fetchRowByKey(key);
        if (m_paged) m_cache.insert(key, stored);
        else m_rows[size_t(m_row)] = stored;
        m_modified = false;
        m_buffer.clear();
        m_read.clear();
        m_watch.reset();
        setState(State::Browse);
        if (!m_disabled) Q_EMIT rowChanged(m_row);
        return;
    }

    // Insert.
    const std::shared_ptr<PostUndo> annullamento = undoOfPost();
    QString sql;
    if (cols.isEmpty()) {
        sql = QStringLiteral("insert into %1 default values").arg(table);
    } else {
        QString marks = QStringLiteral("?");
        for (int i = 1; i < cols.size(); ++i) marks += QStringLiteral(",?");
        sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(QLatin1Char(',')), marks);
    }
    try {
        m_conn.exec(sql, params);
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("Impossibile salvare il record: %1").arg(e.message()));
    }
    const qint64 key = m_conn.lastInsertId();
    if (annullamento) {
        annullamento->added = key;
        keepForRollback(annullamento);
    }
    m_lastInsertId = key;
    m_buffer[m_keyCol] = key;
    const Values stored = fetchRowByKey(key);
    const int at = std::clamp(m_insertRow, 0, recordCount());
    insertRowAt(at, key, stored);
    m_modified = false;
    m_buffer.clear();
    m_insertRow = -1;
    m_row = at;
    m_bof = m_eof = false;
    setState(State::Browse);
    notifyReset();
    notifyScroll();
}


// Taken just before a post writes inside a transaction; kept once the write is done.
std::shared_ptr<Dataset::PostUndo> Dataset::undoOfPost()
{
    const quint64 tx = m_conn.transactionSerial();
    if (tx == 0) return {};
    auto u = std::make_shared<PostUndo>();
    u->tx = tx;
    u->insert = m_state == State::Insert;
    if (!u->insert) {
        u->key = keyAt(m_row);
        if (const Values* v = rowValues(m_row)) u->shown = *v;
    }
    u->keepEdit = m_editTx != tx;
    if (u->keepEdit) {
        u->buffer = m_buffer;
        u->changed = m_changed;
        u->modified = m_modified;
        u->read = m_read;
        u->watch = m_watch;
        u->row = m_row;
        u->insertRow = m_insertRow;
        u->lastInsertId = m_lastInsertId;
    }
    return u;
}

void Dataset::keepForRollback(const std::shared_ptr<PostUndo>& u)
{
    if (!u) return;
    m_conn.onRollback([self = QPointer<Dataset>(this), u] {
        if (self) self->undoPost(*u);
    });
}

void Dataset::undoPost(const PostUndo& u)
{
    if (m_state == State::Inactive) return;
    // The row the rolled-back insert added, and whatever the post showed of its own write, go.
    if (u.insert) {
        if (const int at = rowOfKey(u.added); at >= 0) {
            if (m_paged) {
                m_keys.erase(m_keys.begin() + at);
                m_cache.remove(u.added);
            } else {
                m_rows.erase(m_rows.begin() + at);
            }
            m_keyIndexValid = false;
            if (m_row > at) --m_row;
            else if (m_row == at) m_row = std::min(at, recordCount() - 1);
        }
    } else if (const int at = rowOfKey(u.key); at >= 0 && !u.shown.isEmpty()) {
        if (m_paged) m_cache.insert(u.key.toLongLong(), u.shown);
        else m_rows[size_t(at)] = u.shown;
    }
    // An edit begun inside the transaction was its own work: it ends with it.
    if ((m_state == State::Edit || m_state == State::Insert) && m_editTx == u.tx) {
        m_buffer.clear();
        m_read.clear();
        m_watch.reset();
        m_changed.clear();
        m_modified = false;
        m_insertRow = -1;
        m_state = State::Browse;
    }
    if (u.keepEdit) {
        m_buffer = u.buffer;
        m_changed = u.changed;
        m_modified = u.modified;
        m_read = u.read;
        m_watch = u.watch;
        m_vanished = false;
        m_lastInsertId = u.lastInsertId;
        m_editTx = 0;
        if (u.insert) {
            m_row = std::min(u.row, recordCount() - 1);
            m_insertRow = std::clamp(u.insertRow, 0, recordCount());
            m_state = State::Insert;
        } else if (const int at = rowOfKey(u.key); at >= 0) {
            m_row = at;
            m_state = State::Edit;
        }
    }
    m_bof = m_row <= 0;
    m_eof = recordCount() == 0;
    if (m_disabled) {
        m_pendingReset = true;
        return;
    }
    Q_EMIT rowsReset();
    Q_EMIT stateChanged();
    Q_EMIT scrolled();
}

// Reads each compared column of row `key` as the update table stores it into m_read, and its value
// into `row`. False when the row is no longer stored.
bool Dataset::readStored(qint64 key, Values& row)
{
    QVector<Stored> read;
    if (!readStoredInto(key, row, read)) return false;
    m_read = std::move(read);
    return true;
}

bool Dataset::readStoredInto(qint64 key, Values& row, QVector<Stored>& read)
{
    ensureUpdateInfo();
    if (m_tableKey.isEmpty() || updateTable().isEmpty()) return false;
    QStringList cols;
    QVector<int> compared;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_compared.value(i)) continue;
        const QString c = quoted(m_columns[i]);
        cols << c << QStringLiteral("typeof(%1)").arg(c) << QStringLiteral("cast(%1 as blob)").arg(c);
        compared << i;
    }
    if (cols.isEmpty()) cols << quoted(m_tableKey);
    QSqlQuery q(m_conn.db());
    prepareOrThrow(q, QStringLiteral("select %1 from %2 where %3 = ?").arg(cols.join(QLatin1Char(',')), quoted(updateTable()),
                                                                         quoted(m_tableKey)),
                   objectName());
    q.addBindValue(key);
    execOrThrow(q, objectName());
    if (!q.next()) return false;
    read = QVector<Stored>(m_columns.size());
    for (int j = 0; j < compared.size(); ++j) {
        Stored s{q.value(3 * j + 1).toString(), q.value(3 * j), q.value(3 * j + 2).toByteArray()};
        if (s.bytes.isNull()) s.bytes = QByteArray("");  // an empty text or blob: bound as such, not as null
        row[compared[j]] = s.value;
        read[compared[j]] = std::move(s);
    }
    return true;
}

QVector<Dataset::Stored> Dataset::readAsShown(const Values& row) const
{
    QVector<Stored> read(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i) read[i].value = row.value(i);
    return read;
}

void Dataset::insertRowAt(int at, qint64 key, const Values& row)
{
    if (m_paged) {
        m_keys.insert(m_keys.begin() + at, key);
        m_cache.insert(key, row);
    } else {
        m_rows.insert(m_rows.begin() + at, row);
    }
    m_keyIndexValid = false;
}

void Dataset::cacheRow(const Values& row)
{
    if (m_row < 0) return;
    if (m_paged) m_cache.insert(keyAt(m_row).toLongLong(), row);
    else m_rows[size_t(m_row)] = row;
}

// The conditions of an update that finds the row as read: each compared column holds what it held,
// of the same type; text and blobs compared byte for byte (whatever the column's collation: a change
// of case is a change), numbers exactly, null as null.
// The row being edited is watched for this connection's own writes from the moment it is read.
void Dataset::watchEditedRow()
{
    m_watch.reset();
    if (m_row < 0 || m_tableKey.isEmpty() || updateTable().isEmpty()) return;
    m_watch = m_conn.watchRow(updateTable(), keyAt(m_row).toLongLong());
}

// The row as read, with what this connection itself stored into it since: a column that holds a
// value its own statements gave it, reached from the value read through its own changes alone, is
// taken as read; any other difference is another workstation's.
QVector<Dataset::Stored> Dataset::readWithOwnWrites()
{
    if (!m_watch || m_watch->changes.empty() || m_row < 0) return m_read;
    Values row(m_columns.size());
    QVector<Stored> now;
    if (!readStoredInto(keyAt(m_row).toLongLong(), row, now)) return m_read;
    QVector<Stored> read = m_read;
    for (int i = 0; i < read.size() && i < now.size(); ++i) {
        const int column = m_tableColumn.value(i, -1);
        if (!m_compared.value(i) || column < 0 || sameStored(read[i], now[i])) continue;
        Stored reached = read[i];
        for (const OwnChange& c : m_watch->changes) {
            if (c.column != column || !sameStored(c.before, reached)) continue;
            reached = c.after;
            if (sameStored(reached, now[i])) {
                read[i] = now[i];
                break;
            }
        }
    }
    return read;
}

QVariantList Dataset::rowAsRead(QString& where, const QVector<Stored>& read) const
{
    QVariantList params;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_compared.value(i)) continue;
        const QString c = quoted(m_columns[i]);
        const Stored& s = read.at(i);
        if (s.type.isEmpty()) {
            where += QStringLiteral(" and %1 is ? collate binary").arg(c);
            params << s.value;
        } else if (s.type == QLatin1String("null")) {
            where += QStringLiteral(" and %1 is null").arg(c);
        } else if (s.type == QLatin1String("text") || s.type == QLatin1String("blob")) {
            where += QStringLiteral(" and typeof(%1) = ? and cast(%1 as blob) = ?").arg(c);
            params << s.type << s.bytes;
        } else {
            where += QStringLiteral(" and typeof(%1) = ? and %1 = ?").arg(c);
            params << s.type << s.value;
        }
    }
    return params;
}

void Dataset::refuseChangedRow(qint64)
{
    // What the user now sees is what another workstation stored, under what was typed here: a second
    // save, after a look, writes the typed values over it.
    if (!resync()) {
        m_vanished = true;
        const QString proprio = property(kVanishedRowMessage).toString();
        throw DbError(!proprio.isEmpty() ? proprio
                                         : QStringLiteral("Il record non esiste più: un'altra postazione lo ha eliminato. "
                                                          "Quanto scritto resta nella scheda, ma non è stato salvato."));
    }
    throw DbError(QStringLiteral("Il record è stato modificato da un'altra postazione dopo che è stato letto qui: "
                                 "non è stato salvato. La scheda mostra ora i dati salvati dall'altra postazione con quanto "
                                 "scritto qui; controllarli e salvare di nuovo."));
}

bool Dataset::resync()
{
    requireActive();
    if (m_state == State::Insert) return true;
    if (m_row < 0 || m_keyCol < 0) return false;
    ensureUpdateInfo();
    if (m_tableKey.isEmpty() || updateTable().isEmpty()) return false;
    const qint64 key = keyAt(m_row).toLongLong();
    Values stored = fetchRowByKey(key);
    if (stored.value(m_keyCol).isNull() || !readStored(key, stored)) return false;
    cacheRow(stored);
    if (m_state == State::Edit) watchEditedRow();
    if (m_state == State::Edit) {
        for (int i = 0; i < m_columns.size(); ++i)
            if (!m_changed.value(i)) m_buffer[i] = stored.value(i);
    }
    if (!m_disabled) Q_EMIT rowChanged(m_row);
    return true;
}

void Dataset::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert) return;
    const bool wasInsert = m_state == State::Insert;
    m_buffer.clear();
    m_read.clear();
    m_watch.reset();
    m_vanished = false;
    m_changed.clear();
    m_modified = false;
    m_insertRow = -1;
    setState(State::Browse);
    if (wasInsert) notifyReset();
    notifyScroll();
}

void Dataset::checkBrowseMode()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        Q_EMIT updateRecord();  // text still in a bound control is part of the row
        if (m_modified || (m_state == State::Insert && std::find(m_changed.begin(), m_changed.end(), true) != m_changed.end()))
            post();
        else
            cancel();
    }
}

void Dataset::remove()
{
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    requireEditable();
    if (m_state == State::Edit) cancel();
    if (m_row < 0) throw DbError(QStringLiteral("La query %1 non ha record da eliminare.").arg(objectName()));
    const qint64 key = keyAt(m_row).toLongLong();
    try {
        m_conn.exec(QStringLiteral("delete from %1 where %2 = ?").arg(quoted(updateTable()), quoted(m_tableKey)), {key});
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("Impossibile eliminare il record: %1").arg(e.message()));
    }
    if (m_paged) {
        m_keys.erase(m_keys.begin() + m_row);
        m_cache.remove(key);
    } else {
        m_rows.erase(m_rows.begin() + m_row);
    }
    m_keyIndexValid = false;
    const int n = recordCount();
    m_row = std::min(m_row, n - 1);
    m_bof = m_row <= 0;
    m_eof = n == 0;
    notifyReset();
    notifyScroll();
}

// ---------------------------------------------------------------- signals

void Dataset::setState(State s)
{
    if (m_state == s) return;
    m_state = s;
    if (!m_disabled) Q_EMIT stateChanged();
    else m_pendingReset = true;
}

void Dataset::notifyScroll()
{
    if (m_disabled) m_pendingReset = true;
    else Q_EMIT scrolled();
}

void Dataset::notifyReset()
{
    if (m_disabled) m_pendingReset = true;
    else Q_EMIT rowsReset();
}

void Dataset::disableControls()
{
    ++m_disabled;
}

void Dataset::enableControls()
{
    if (m_disabled == 0) return;
    if (--m_disabled == 0 && m_pendingReset) {
        m_pendingReset = false;
        Q_EMIT rowsReset();
        Q_EMIT stateChanged();
        Q_EMIT scrolled();
    }
}

}  // namespace bv
