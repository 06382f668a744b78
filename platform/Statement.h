#pragma once
#include "DbError.h"

#include <QString>
#include <QVariantList>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace bv {

class Connection;

// A statement prepared once on the archive's own handle and run many times: for loops over
// whole tables, where the generic query layer's per-call costs add up. Parameters count from 1,
// columns from 0. Errors throw DbError.
class Statement {
public:
    Statement(Connection& c, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void testo(int i, const std::optional<QString>& v);
    void numero(int i, std::optional<double> v);
    void intero(int i, std::optional<qint64> v);
    void nullo(int i);
    // Binds the values from the first parameter on, as the generic query layer stores them.
    void lega(const QVariantList& valori);
    // Binds a column value kept from another statement, as it is stored.
    void valore(int i, const sqlite3_value* v);

    // Steps once; true while it gives rows.
    bool passo();
    // Steps to the end and makes it ready for the next run (bindings kept).
    void esegui();
    // Ready for the next run, bindings cleared.
    void reset();

    bool isNull(int col) const;
    qint64 colInt(int col) const;
    double colDouble(int col) const;
    std::optional<double> colNumero(int col) const;
    QString colTesto(int col) const;
    sqlite3_value* colValore(int col) const;

    sqlite3_stmt* operator*() const { return m_st; }

private:
    [[noreturn]] void errore() const;
    sqlite3* m_h;
    sqlite3_stmt* m_st = nullptr;
};

}  // namespace bv
