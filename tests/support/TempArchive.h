#pragma once
#include "platform/Connection.h"

#include <QTemporaryDir>

// A fresh archive in a temporary folder, removed with the object.
class TempArchive {
public:
    // FullSchema: the shipped archive without its starter VAT rates, payment terms, usage states and chart
    // of accounts;
    // Shipped: exactly what the program folder gets.
    enum class Content { Empty, FullSchema, Shipped };
    explicit TempArchive(Content content = Content::Empty);
    bv::Connection& conn() { return m_conn; }
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bv::Connection m_conn;
};
