#pragma once
#include <QByteArray>

#include <vector>

class MariaDbServer;
struct st_mysql;

// Bare client calls on the benchmarks' private shop server, for the loads a transfer is measured
// against.
namespace bench {

// The shop's user on the database; exits on failure.
st_mysql* connettiNegozio(MariaDbServer& server, const char* database);
// One statement, its result (if any) dropped; exits on failure.
void eseguiNegozio(st_mysql* m, const QByteArray& sql);
// The rows of one table of `sorgente`, as multi-row INSERT statements of 1000 rows for `destinazione`.
std::vector<QByteArray> inserimentiTabella(st_mysql* sorgente, st_mysql* destinazione, const char* tabella);

}  // namespace bench
