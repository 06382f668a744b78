#pragma once
// The bare side of the shop benchmarks: plain client-library calls on the private MariaDB server.
#include "shopsync/shell/ConnessioneMySql.h"

#include <QByteArray>

#include <functional>
#include <vector>

class MariaDbServer;
class QString;
namespace shopsync { struct StatoSincronizzatore; }
struct st_mysql;

namespace bench {

// The synchroniser's state, reset, on an open connection to a shop's database.
shopsync::StatoSincronizzatore& statoNegozio(const shopsync::ImpostazioniMySql& negozio);

// A connection of the test server's user to one database, compressed, utf8mb4, at `porta` (the
// server's own when 0).
st_mysql* connettiMySql(MariaDbServer& server, const char* database, int porta = 0);
// Runs one statement; a failure ends the benchmark.
void queryMySql(st_mysql* m, const QByteArray& sql);
// The rows of one table of `sorgente`, as multi-row INSERT statements of 1000 rows for `destinazione`.
std::vector<QByteArray> inserimentiMySql(st_mysql* sorgente, st_mysql* destinazione, const char* tabella);

// Loads the rows of `tabelle` of the database `sorgente` into the same, emptied, tables of `nudo`
// by multi-row inserts in one transaction, sent to `porta` (the server's own when 0); the
// milliseconds the load took.
double caricamentoNudoMs(MariaDbServer& server, const char* sorgente, const char* nudo, const std::vector<const char*>& tabelle,
                         int porta = 0);

// What a shop's transfer benchmark needs of the shop's own code.
struct MisuraNegozio {
    const char* nome;                                          // the figures' prefix
    const char* schema;                                        // the shop's fixture file
    const char* righe;                                         // rows the shop has before the first transfer, or null
    std::function<void(const shopsync::ImpostazioniMySql&)> apri;  // connected to that shop, markers in
    std::function<void()> trasferisci;                             // one transfer into the shop opened last
    std::function<void()> chiudi;                                  // its connection closed
    std::vector<const char*> tabelle;                              // the tables the transfer fills
    std::function<const shopsync::ConnessioneMySql&()> connessione;  // the one the transfer writes through
    int articoli;                                                  // the archive's articles a transfer sends
};
// On a private server of its own, the transfer into an empty shop and again with nothing changed,
// against the bare load of the same rows into a second empty shop, and the first transfer again
// through a link 10 ms away each way, against the bare load through the same link. Prints
// "<shop>_transfer_ms", "<shop>_retransfer_ms", "<shop>_transfer_ratio", the statements each
// transfer sent ("<shop>_transfer_statements", "<shop>_retransfer_statements"), and
// "<shop>_transfer_10ms_ms" with "<shop>_transfer_10ms_ratio".
void misuraTrasferimento(const MisuraNegozio& m);

}  // namespace bench
