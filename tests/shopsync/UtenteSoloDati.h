#pragma once
#include "support/MariaDbServer.h"

#include <QString>

// A user of the test server with the data rights alone on one database (SELECT, INSERT, UPDATE,
// DELETE): it reads and writes rows but makes, alters or drops no table.
struct UtenteSoloDati {
    static QString nome() { return QStringLiteral("soli_dati"); }
    static QString password() { return QStringLiteral("solo righe"); }
    // Made afresh; false with the server's message in its error().
    static bool crea(MariaDbServer& server, const QString& database)
    {
        return server.admin(QStringLiteral("DROP USER IF EXISTS '%1'@'127.0.0.1'; CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2'; "
                                           "GRANT SELECT, INSERT, UPDATE, DELETE ON `%3`.* TO '%1'@'127.0.0.1'")
                                .arg(nome(), password(), database));
    }
    // Whether the database has the record of the files the synchroniser sent.
    static bool conElencoFile(MariaDbServer& server, const QString& database)
    {
        return server.rows(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = '%1' "
                                          "AND table_name LIKE '%%Brenvolt\\_file'").arg(database)) == QStringList{QStringLiteral("1")};
    }
};
