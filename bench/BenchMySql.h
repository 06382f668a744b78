#pragma once
// The bare side of the shop benchmarks: plain client-library calls on the private MariaDB server.
#include <QByteArray>

#include <functional>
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

// What a shop's transfer benchmark needs of the shop's own code.
struct MisuraNegozio {
    const char* nome;                                          // the figures' prefix
    const char* schema;                                        // the shop's fixture file
    const char* righe;                                         // rows the shop has before the first transfer, or null
    std::function<void(MariaDbServer&, const QString&)> apri;  // connected to that database, markers in
    std::function<void()> trasferisci;                         // one transfer into the shop opened last
    std::function<void()> chiudi;                              // its connection closed
    std::vector<const char*> tabelle;                          // the tables the transfer fills
};
// On a private server of its own, the transfer into an empty shop and again with nothing changed,
// against the bare load of the same rows into a second empty shop; prints the three figures.
void misuraTrasferimento(const MisuraNegozio& m);

}  // namespace bench
