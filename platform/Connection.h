#pragma once
#include "DbError.h"
#include "StoredValue.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace bv {

// The archive connection (stands for the ADO connection). One SQLite file, opened with the
// pragmas a shared folder needs. Statements throw DbError on failure.
class Connection {
public:
    enum class OpenMode { MustExist, Create };

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const QString& path, OpenMode mode = OpenMode::MustExist);
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }

    QSqlDatabase& db() { return m_db; }
    sqlite3* handle() const;

    // Runs one statement with bound values; returns the rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs several statements separated by ';' (schema scripts); no parameters.
    void execScript(const QString& sql);
    // Runs a select with bound values; the rows are read forward with next().
    QSqlQuery select(const QString& sql, const QVariantList& params = {});
    // The first row of a select, or an empty record when there is none.
    QSqlRecord firstRow(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Identity of the last insert on this connection.
    qint64 lastInsertId() const;

    bool inTransaction() const { return m_txDepth > 0; }
    // The transaction under way, told apart from every other of this connection; 0 outside one.
    quint64 transactionSerial() const { return m_txDepth > 0 ? m_txSerial : 0; }
    // Runs `undo` should the transaction under way end without its commit, once it is rolled back,
    // the last registered first: what a dataset showed goes back to what it showed before. Outside a
    // transaction it is dropped.
    void onRollback(std::function<void()> undo);

    // Starts keeping this connection's own changes to row `rowid` of `table`; they stop being kept
    // when the last holder lets the watch go.
    std::shared_ptr<RowWatch> watchRow(const QString& table, qint64 rowid);

    // Scoped transaction: commits on commit(), rolls back when left without it.
    // Nested scopes join the outer one. Every one takes the write lock at once
    // (BEGIN IMMEDIATE): a read that decides a write never races another workstation.
    class Transaction {
    public:
        explicit Transaction(Connection& c);
        ~Transaction();
        void commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Connection& m_c;
        bool m_done = false;
        bool m_outer = false;
    };

private:
    friend class Transaction;
    void registerFunctions();
    void endTransaction(bool committed);
    static void preUpdate(void* self, sqlite3* db, int op, const char* schema, const char* table, long long oldRowid,
                          long long newRowid);
    static int statementStarts(unsigned type, void* self, void* statement, void* sql);
    static void rolledBack(void* self);
    void settleOwnChanges(bool keep);
    bool m_pendingChanges = false;
    std::vector<std::weak_ptr<RowWatch>> m_watches;
    QSqlDatabase m_db;
    QString m_name;
    QString m_path;
    int m_txDepth = 0;
    quint64 m_txSerial = 0;
    std::vector<std::function<void()>> m_undo;
};

// The one text form of dates in the archive: "YYYY-MM-DD HH:MM:SS" (midnight for a date).
QString dateText(const QDate& d);
QString dateTimeText(const QDateTime& dt);
// Converts a value to what is stored: dates to the text form, bools to 0/1; others unchanged.
QVariant toDb(const QVariant& v);
// Reads the text form (or a date-only "YYYY-MM-DD") back; invalid when it is not a date.
QDateTime parseDbDateTime(const QVariant& v);

}  // namespace bv
