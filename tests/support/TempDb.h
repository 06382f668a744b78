#pragma once
#include "platform/Connection.h"

#include <QTemporaryDir>

// An empty database file in a temporary folder, removed with the object: what the data layer's
// own tests need, without the archive's schema (which lives above the platform).
class TempDb {
public:
    TempDb();
    bv::Connection& conn() { return m_conn; }
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bv::Connection m_conn;
};
