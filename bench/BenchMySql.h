#pragma once
#include <QByteArray>

#include <vector>

#include <mysql.h>

class MariaDbServer;

namespace bench {

// A plain client connection (utf8mb4, compressed) to a database of the private server.
MYSQL* connettiMySql(MariaDbServer& server, const char* database);
// Runs a statement and drops its result; a refusal ends the benchmark.
void eseguiMySql(MYSQL* m, const QByteArray& sql);
// The rows of a table of `sorgente`, as multi-row INSERT statements of 1000 rows for `destinazione`.
std::vector<QByteArray> righeComeInserimenti(MYSQL* sorgente, MYSQL* destinazione, const char* tabella);

}  // namespace bench
