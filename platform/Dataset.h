#pragma once
#include "DbError.h"
#include "StoredValue.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <memory>
#include <vector>

namespace bv {

class Connection;
class Dataset;

// One column of the current record (stands for TField). A light handle: copy freely.
class Field {
public:
    Field(Dataset* ds, int index) : m_ds(ds), m_index(index) {}
    QString fieldName() const;
    int index() const { return m_index; }

    QVariant value() const;
    bool isNull() const;
    QString asString() const;        // null reads as ""
    int asInteger() const;           // null reads as 0
    qint64 asLargeInt() const;
    double asFloat() const;          // null reads as 0
    bool asBoolean() const;          // any non-zero is true; null is false
    QDateTime asDateTime() const;    // invalid when null or not a date
    QDate asDate() const;

    void setValue(const QVariant& v);  // dates and bools are converted to the stored form
    void clear();                      // sets null

private:
    Dataset* m_ds;
    int m_index;
};

// A query over the archive (stands for the ADO query object).
// Rows are kept as an ordered list of keys; their values are fetched in pages, so a large
// table opens without reading every column of every row. A query without a unique key
// column (aggregates, DISTINCT) is loaded whole and is read-only.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum LocateOption { LocateExact = 0, LocateCaseInsensitive = 1, LocatePartial = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    explicit Dataset(Connection& c, const QString& name = {}, QObject* parent = nullptr);
    ~Dataset() override;

    Connection& connection() const { return m_conn; }
    QString name() const { return objectName(); }

    // SQL text: kept across close/open; changing it closes nothing by itself (like the SQL list).
    void setSql(const QString& sql, const QVariantList& params = {});
    QString sql() const { return m_sql; }
    QVariantList sqlParams() const { return m_sqlParams; }
    // Table written by post/delete; worked out from the first FROM of the SQL when not set.
    void setUpdateTable(const QString& table);
    QString updateTable() const;
    // Key column of the query; worked out from the columns (Id/ID/IDX) when not set. It holds the
    // value of the update table's primary key (an alias such as "Ide" is fine).
    void setKeyField(const QString& name);
    QString keyField() const { return m_keyName; }

    void open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    // Reloads the rows the query selects, staying on the current row (by key) where it is still
    // among them, else on the row at its place (a list after a delete or a run).
    // A row being edited or inserted with typed values is never posted by a re-read (another form's
    // refresh): it stays in editing, its typed values over the row as it is now stored.
    void requery();
    // A form's re-read: reloads and stands on the row `key`, which stays among the rows while the
    // query no longer selects it (a save took it out of the filter: at its place; a row just added
    // that the query leaves out: at the end), so the form is never put on another record. A key no
    // longer stored: as requery().
    void requery(const QVariant& key);

    // Filter: an SQLite condition over the query's columns, with bound values. Reopens when active.
    void setFilter(const QString& condition, const QVariantList& params = {});
    QString filter() const { return m_filter; }
    QVariantList filterParams() const { return m_filterParams; }
    // Sort: an ORDER BY list over the query's columns (empty: the SQL's own order). Reopens when active.
    void setSort(const QString& orderBy);
    QString sort() const { return m_sort; }

    // Navigation (recNo is 1-based; 0 when empty).
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int delta);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recNo() const { return m_row < 0 ? 0 : m_row + 1; }
    void setRecNo(int recNo);
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0 && m_state != State::Insert; }

    // Fields.
    int fieldCount() const { return int(m_columns.size()); }
    QStringList fieldNames() const { return m_columns; }
    int fieldIndex(const QString& name) const;  // -1 when absent (case-insensitive)
    Field fieldByName(const QString& name);     // throws DbError on an unknown name
    Field field(int index) { return Field(this, index); }
    Field operator[](const QString& name) { return fieldByName(name); }
    QVariant value(int col) const;
    // Values of any row without moving the current record (grids).
    QVariant valueAt(int row, int col) const;
    QVariant keyAt(int row) const;
    // One column of every row, in row order, read with one statement (values as stored).
    QVector<QVariant> columnValues(int col) const;
    int rowOfKey(const QVariant& key) const;  // -1 when absent

    bool locate(const QString& field, const QVariant& value, LocateOptions opts = LocateExact);

    // Bookmarks are the row's key.
    QVariant bookmark() const;
    bool gotoBookmark(const QVariant& key);

    // Editing; written straight through to the update table by key.
    State state() const { return m_state; }
    // Row at which a row being inserted will stand (-1 when not inserting); grids show it there.
    int insertPosition() const { return m_state == State::Insert ? m_insertRow : -1; }
    void insert();   // new row before the current one
    void append();   // new row at the end
    // Takes the row as it is stored now (one read by key), not as a page cached earlier showed it,
    // so only a change made after the edit began refuses the post. On an empty query: insert().
    void edit();
    // Throws DbError and keeps the state and values when refused. An edit finds the row as it was
    // stored when the edit began (every column of the update table the query reads, compared as
    // stored: type, bytes, null), but for what this connection's own statements stored into it since,
    // or is refused: another workstation changed it (the row as it now is becomes the one read, the
    // typed values stay, so a second post saves over what the user has now seen) or removed it.
    void post();
    void cancel();
    void remove();   // deletes the current row (the ADO Delete)
    bool isModified() const { return m_modified; }
    // The last post was refused because the row is no longer stored (another workstation deleted it):
    // what was typed has nowhere to go. Until the edit ends.
    bool rowVanished() const { return m_vanished; }
    // A value of the record being edited or inserted was set (typed) since edit/insert.
    bool isFieldModified(int col) const { return col >= 0 && col < m_changed.size() && m_changed[col]; }
    // Posts a pending edit (as a move would); throws like post.
    void checkBrowseMode();
    // Takes the current row as it is stored now as the row read (its own writes by other statements,
    // or after a look at another workstation's): an edit keeps its typed values over it. False when
    // the row is no longer stored.
    bool resync();
    // Identity given by the last insert posted by this dataset.
    QVariant lastInsertId() const { return m_lastInsertId; }

    // Stands for DisableControls/EnableControls: signals are held back while disabled, and one
    // reset is sent when controls come back.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }
    class ControlsBlocker {
    public:
        explicit ControlsBlocker(Dataset& ds) : m_ds(ds) { m_ds.disableControls(); }
        ~ControlsBlocker() { m_ds.enableControls(); }
        ControlsBlocker(const ControlsBlocker&) = delete;
        ControlsBlocker& operator=(const ControlsBlocker&) = delete;

    private:
        Dataset& m_ds;
    };

signals:
    void scrolled();                  // the current record changed
    void fieldChanged(int column);    // a value of the current record was set
    void stateChanged();              // open/close/edit/insert/browse
    void rowsReset();                 // the row set changed (open, requery, filter, sort, insert, delete)
    void rowChanged(int row);         // a row's values were refreshed (post)
    void updateRecord();              // about to post: bound controls write what they still hold

private:
    friend class Field;
    using Values = QVector<QVariant>;
    using Stored = StoredValue;
    QString cleanSql() const;
    QString wrap(const QString& what, bool withFilter, bool withSort) const;
    void loadRows();
    void reload(const QVariant& key, bool keepStored);
    int keepStoredRow(qint64 key, int at);
    const Values* rowValues(int row) const;
    void fetchPage(int row) const;
    Values fetchRowByKey(qint64 key) const;
    void setRow(int row, bool bof, bool eof);
    void setState(State s);
    void notifyScroll();
    void notifyReset();
    void setFieldValue(int col, const QVariant& v);
    QVariant currentValue(int col) const;
    void ensureKeyIndex() const;
    void ensureUpdateInfo();
    void requireActive() const;
    void requireEditable();
    QVariantList rowAsRead(QString& where, const QVector<Stored>& read) const;
    bool holdsTypedValues();
    void rereadKeepingEdit(const QVariant& key);
    bool readStored(qint64 key, Values& row);
    bool readStoredInto(qint64 key, Values& row, QVector<Stored>& read);
    QVector<Stored> readWithOwnWrites();
    void watchEditedRow();
    QVector<Stored> readAsShown(const Values& row) const;
    void cacheRow(const Values& row);
    void insertRowAt(int at, qint64 key, const Values& row);
    [[noreturn]] void refuseChangedRow(qint64 key);
    struct PostUndo;
    std::shared_ptr<PostUndo> undoOfPost();
    void keepForRollback(const std::shared_ptr<PostUndo>& u);
    void undoPost(const PostUndo& u);
    QString quoted(const QString& ident) const;

    Connection& m_conn;
    QString m_sql;
    QVariantList m_sqlParams;
    QString m_updateTable;
    QString m_keyName;
    bool m_keyGiven = false;
    int m_keyCol = -1;
    QString m_filter;
    QVariantList m_filterParams;
    QString m_sort;

    QStringList m_columns;
    bool m_paged = false;                 // ordered keys + page cache; else whole rows
    std::vector<qint64> m_keys;           // paged mode: ordered keys
    std::vector<Values> m_rows;           // whole mode
    mutable QHash<qint64, Values> m_cache;
    mutable QHash<qint64, int> m_keyIndex;
    mutable bool m_keyIndexValid = false;

    bool m_updateInfoDone = false;
    QString m_tableKey;                   // primary key column of the update table
    QVector<bool> m_writable;             // query column -> a column of the update table
    QStringList m_origins;                // query column -> its table, as the driver tells it
    QVector<bool> m_compared;             // query column -> read from the update table: a post checks it

    int m_row = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    Values m_buffer;                      // edit/insert buffer
    // Edit: each compared column as stored when the edit began (its type, value and bytes), which a post
    // expects to find but for this connection's own writes since (m_watch). Bytes, because a text that is
    // not valid UTF-8 or an empty blob does not survive Qt's conversion to a value and back.
    QVector<Stored> m_read;
    std::shared_ptr<RowWatch> m_watch;
    QVector<int> m_tableColumn;           // query column -> its place in the update table, or -1
    bool m_vanished = false;
    QVector<bool> m_changed;
    bool m_modified = false;
    int m_insertRow = -1;
    quint64 m_editTx = 0;                 // the transaction the edit or insert began in (0: none)
    QVariant m_lastInsertId;
    int m_disabled = 0;
    bool m_pendingReset = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Dataset::LocateOptions)

}  // namespace bv
