#pragma once
#include <QByteArray>

#include <vector>

class MariaDbServer;
namespace shopsync {
struct StatoSincronizzatore;
}
struct st_mysql;

// Bare client calls on the benchmarks' private shop server, for the loads a transfer is measured
// against.
namespace bench {

// The synchroniser's state afresh, connected to the database as the shop's user; exits on failure.
shopsync::StatoSincronizzatore& statoNegozio(MariaDbServer& server, const QString& database);
// The shop's user on the database; exits on failure.
st_mysql* connettiNegozio(MariaDbServer& server, const char* database);
// One statement, its result (if any) dropped; exits on failure.
void eseguiNegozio(st_mysql* m, const QByteArray& sql);
// The rows of one table of `sorgente`, as multi-row INSERT statements of 1000 rows for `destinazione`.
std::vector<QByteArray> inserimentiTabella(st_mysql* sorgente, st_mysql* destinazione, const char* tabella);

// Milliseconds to load the tables' rows of database `sorgente`, emptied first in `nudo`, by
// multi-row inserts in one transaction: the bare work a transfer is measured against. The tables
// in an order where each row finds what it points to.
double caricamentoNudo(MariaDbServer& server, const char* sorgente, const char* nudo, const std::vector<const char*>& tabelle);

// The three figures of a shop transfer: "<negozio>_transfer_ms", "_retransfer_ms", "_transfer_ratio".
void stampaTrasferimento(const char* negozio, double trasferimento, double ritrasferimento, double nudo);

}  // namespace bench
