/*
 * Supplies the parts of a shop benchmark: the synchroniser's state on an open connection, a bare
 * load to compare with, and the printing of the figures. caricamentoNudo copies from a database
 * that is already filled, so the transfer has to run before it; it reads through one connection
 * and writes through another. stampaTrasferimento then sets the transfer's time against that
 * load's. Connection failures and statements refused in eseguiNegozio end the process.
 */
#include "BenchNegozio.h"

#include "BenchReport.h"

#include "shopsync/shell/Stato.h"
#include "support/MariaDbServer.h"

#include <QElapsedTimer>

#include <mysql.h>

#include <cstdio>

namespace bench {

shopsync::StatoSincronizzatore& statoNegozio(MariaDbServer& server, const QString& database)
{
    shopsync::azzeraStato();
    shopsync::StatoSincronizzatore& s = shopsync::Stato();
    // The fields are filled by position: host, database, user, password, port.
    s.mySql = {server.host(), database, MariaDbServer::user(), MariaDbServer::password(), server.port()};
    if (!s.ConnessioneMySql.apri(s.mySql)) qFatal("%s", qPrintable(s.ConnessioneMySql.ultimoErrore()));
    return s;
}

// Returns a handle the caller must close with mysql_close.
MYSQL* connettiNegozio(MariaDbServer& server, const char* database)
{
    MYSQL* m = mysql_init(nullptr);
    mysql_options(m, MYSQL_OPT_COMPRESS, nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // The numeric address makes the client library use TCP; "localhost" would select the Unix
    // socket and ignore the port.
    if (!mysql_real_connect(m, "127.0.0.1", MariaDbServer::user().toUtf8().constData(),
                            MariaDbServer::password().toUtf8().constData(), database, unsigned(server.port()), nullptr, 0))
        qFatal("%s", mysql_error(m));
    return m;
}

void eseguiNegozio(MYSQL* m, const QByteArray& sql)
{
    if (mysql_real_query(m, sql.constData(), sql.size()) != 0) qFatal("%s: %s", mysql_error(m), sql.left(200).constData());
    // Until a result set is fetched the server connection refuses further statements, so even an
    // unwanted one is stored and freed.
    if (MYSQL_RES* r = mysql_store_result(m)) mysql_free_result(r);
}

std::vector<QByteArray> inserimentiTabella(MYSQL* sorgente, MYSQL* destinazione, const char* tabella)
{
    const QByteArray sql = QByteArray("SELECT * FROM ") + tabella;
    mysql_real_query(sorgente, sql.constData(), sql.size());
    MYSQL_RES* r = mysql_store_result(sorgente);
    const unsigned n = mysql_num_fields(r);
    std::vector<QByteArray> out;
    QByteArray corrente;
    int righe = 0;
    while (MYSQL_ROW riga = mysql_fetch_row(r)) {
        const unsigned long* lunghezze = mysql_fetch_lengths(r);
        // The first row of a batch opens the statement; later ones only add another bracketed
        // group to it.
        corrente += righe == 0 ? QByteArray("INSERT INTO ") + tabella + " VALUES (" : QByteArray(",(");
        for (unsigned i = 0; i < n; ++i) {
            if (i) corrente += ',';
            if (!riga[i]) {
                corrente += "NULL";
                continue;
            }
            QByteArray e(int(lunghezze[i]) * 2 + 1, Qt::Uninitialized);
            // The escaping follows the character set of the connection that will receive the text,
            // hence `destinazione` and not `sorgente`.
            e.truncate(int(mysql_real_escape_string(destinazione, e.data(), riga[i], lunghezze[i])));
            corrente += '\'' + e + '\'';
        }
        corrente += ')';
        if (++righe == 1000) {
            out.push_back(corrente);
            corrente.clear();
            righe = 0;
        }
    }
    // The last batch is usually short: 1200 rows leave 200 to be added here.
    if (righe) out.push_back(corrente);
    mysql_free_result(r);
    return out;
}

double caricamentoNudo(MariaDbServer& server, const char* sorgente, const char* nudo, const std::vector<const char*>& tabelle)
{
    MYSQL* da = connettiNegozio(server, sorgente);
    MYSQL* a = connettiNegozio(server, nudo);
    // The tables are listed with the referenced ones first, as inserting needs, which is the wrong
    // order for deleting. The setting affects this session only.
    eseguiNegozio(a, "SET FOREIGN_KEY_CHECKS = 0");
    for (const char* tabella : tabelle) eseguiNegozio(a, QByteArray("DELETE FROM ") + tabella);
    // Back on before the load, so the timed inserts pay for their key checks and rely on the
    // list's order.
    eseguiNegozio(a, "SET FOREIGN_KEY_CHECKS = 1");
    std::vector<QByteArray> istruzioni;
    for (const char* tabella : tabelle)
        for (QByteArray& i : inserimentiTabella(da, a, tabella)) istruzioni.push_back(std::move(i));
    // Every statement is in memory before the clock starts; the commit falls within it.
    QElapsedTimer t;
    t.start();
    eseguiNegozio(a, "START TRANSACTION");
    for (const QByteArray& i : istruzioni) eseguiNegozio(a, i);
    eseguiNegozio(a, "COMMIT");
    const double ms = double(t.nsecsElapsed()) / 1e6;
    mysql_close(da);
    mysql_close(a);
    return ms;
}

void stampaTrasferimento(const char* negozio, double trasferimento, double ritrasferimento, double nudo)
{
    const QByteArray n(negozio);
    print((n + "_transfer_ms").toStdString(), trasferimento);
    print((n + "_retransfer_ms").toStdString(), ritrasferimento);
    // A transfer of 450 ms against a bare load of 150 ms prints 3.000.
    print((n + "_transfer_ratio").toStdString(), trasferimento / nudo);
    std::fprintf(stderr, "bare load of the same rows: %.1f ms\n", nudo);
}

}  // namespace bench
