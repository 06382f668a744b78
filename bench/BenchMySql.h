#pragma once
// The bare side of the shop benchmarks: plain client-library calls on the private MariaDB server.
#include <QByteArray>

#include <vector>

class MariaDbServer;
class QString;
namespace shopsync { struct StatoSincronizzatore; }
struct st_mysql;

namespace bench {

// The synchroniser's state, reset, on an open connection to a database of the private server.
shopsync::StatoSincronizzatore& statoNegozio(MariaDbServer& server, const QString& database);

// A connection of the test server's user to one database, compressed, utf8mb4.
st_mysql* connettiMySql(MariaDbServer& server, const char* database);
// Runs one statement; a failure ends the benchmark.
void queryMySql(st_mysql* m, const QByteArray& sql);
// The rows of one table of `sorgente`, as multi-row INSERT statements of 1000 rows for `destinazione`.
std::vector<QByteArray> inserimentiMySql(st_mysql* sorgente, st_mysql* destinazione, const char* tabella);

// Loads the rows of `tabelle` of the database `sorgente` into the same, emptied, tables of `nudo`
// by multi-row inserts in one transaction; the milliseconds the load took.
double caricamentoNudoMs(MariaDbServer& server, const char* sorgente, const char* nudo, const std::vector<const char*>& tabelle);
// "<shop>_transfer_ms", "<shop>_retransfer_ms" and "<shop>_transfer_ratio" against the bare load.
void stampaTrasferimento(const char* negozio, double trasferimentoMs, double ritrasferimentoMs, double nudoMs);

}  // namespace bench
