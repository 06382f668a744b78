/*
 * Measures a shop transfer against the bare work of inserting the rows it produced.
 * misuraTrasferimento drives the run: it starts a private server, prepares a database, lets the
 * shop's callbacks open, transfer and close, then has caricamentoNudoMs replay the filled tables
 * into a second database and prints the ratio. The same pair is measured again through a
 * RitardoRete relay. The bare load reads what the transfer wrote, so the transfer has to come
 * first. A failed connection or a statement that queryMySql rejects ends the process through
 * qFatal.
 */
#include "BenchMySql.h"

#include "BenchReport.h"
#include "RitardoRete.h"
#include "shopsync/shell/Stato.h"
#include "support/MariaDbServer.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <mysql.h>

#include <cstdio>
#include <string>

namespace bench {

// The state comes from Stato(), not from this call, so the reset must precede the settings: done
// afterwards it would undo them.
shopsync::StatoSincronizzatore& statoNegozio(const shopsync::ImpostazioniMySql& negozio)
{
    shopsync::azzeraStato();
    shopsync::StatoSincronizzatore& s = shopsync::Stato();
    s.mySql = negozio;
    if (!s.ConnessioneMySql.apri(s.mySql)) qFatal("%s", qPrintable(s.ConnessioneMySql.ultimoErrore()));
    return s;
}

// The options take effect when the connection is made, so they are set between mysql_init and
// mysql_real_connect. The caller owns the handle and closes it with mysql_close.
st_mysql* connettiMySql(MariaDbServer& server, const char* database, int porta)
{
    MYSQL* m = mysql_init(nullptr);
    mysql_options(m, MYSQL_OPT_COMPRESS, nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, "127.0.0.1", MariaDbServer::user().toUtf8().constData(),
                            MariaDbServer::password().toUtf8().constData(), database, unsigned(porta ? porta : server.port()), nullptr, 0))
        qFatal("%s", mysql_error(m));
    return m;
}

void queryMySql(st_mysql* m, const QByteArray& sql)
{
    // The length is passed along, so a statement may contain zero bytes. The message keeps the
    // first 200 bytes only, as an INSERT of 1000 rows would bury the error.
    if (mysql_real_query(m, sql.constData(), sql.size()) != 0) qFatal("%s: %s", mysql_error(m), sql.left(200).constData());
    // A pending result must be taken off the connection before the next statement can run. An
    // INSERT or DELETE has none and gives null here.
    if (MYSQL_RES* r = mysql_store_result(m)) mysql_free_result(r);
}

// The rows of one table of the transferred shop, as multi-row INSERT statements of 1000 rows.
std::vector<QByteArray> inserimentiMySql(st_mysql* sorgente, st_mysql* destinazione, const char* tabella)
{
    // Neither this SELECT nor the INSERT built from it names columns, so both tables need the same
    // columns in the same order.
    const QByteArray sql = QByteArray("SELECT * FROM ") + tabella;
    mysql_real_query(sorgente, sql.constData(), sql.size());
    MYSQL_RES* r = mysql_store_result(sorgente);
    const unsigned n = mysql_num_fields(r);
    std::vector<QByteArray> out;
    QByteArray corrente;
    int righe = 0;
    while (MYSQL_ROW riga = mysql_fetch_row(r)) {
        // The values are not plain C strings: they may hold zero bytes, so their sizes come from
        // here.
        const unsigned long* lunghezze = mysql_fetch_lengths(r);
        corrente += righe == 0 ? QByteArray("INSERT INTO ") + tabella + " VALUES (" : QByteArray(",(");
        for (unsigned i = 0; i < n; ++i) {
            if (i) corrente += ',';
            // A null pointer is SQL NULL; an empty string has a pointer and length 0, and becomes
            // '' below.
            if (!riga[i]) {
                corrente += "NULL";
                continue;
            }
            // Escaping can double every byte and adds a terminator: a value of 5 bytes needs up to
            // 11. The returned length then cuts the buffer to what was written.
            QByteArray e(int(lunghezze[i]) * 2 + 1, Qt::Uninitialized);
            e.truncate(int(mysql_real_escape_string(destinazione, e.data(), riga[i], lunghezze[i])));
            corrente += '\'' + e + '\'';
        }
        corrente += ')';
        // A table of 2500 rows gives statements of 1000, 1000 and, after the loop, 500 rows; an
        // empty table gives none.
        if (++righe == 1000) {
            out.push_back(corrente);
            corrente.clear();
            righe = 0;
        }
    }
    if (righe) out.push_back(corrente);
    mysql_free_result(r);
    return out;
}

double caricamentoNudoMs(MariaDbServer& server, const char* sorgente, const char* nudo, const std::vector<const char*>& tabelle,
                         int porta)
{
    // The rows are read straight from the server even when `porta` leads through a relay; only the
    // writing connection goes there.
    MYSQL* da = connettiMySql(server, sorgente);
    MYSQL* a = connettiMySql(server, nudo, porta);
    std::vector<QByteArray> istruzioni;
    for (const char* tabella : tabelle) {
        // Rows already in the table would clash with the copied keys or add to the load.
        queryMySql(a, QByteArray("DELETE FROM ") + tabella);
        for (QByteArray& i : inserimentiMySql(da, a, tabella)) istruzioni.push_back(std::move(i));
    }
    // Reading and escaping are finished by now, so the clock covers only sending and executing the
    // statements.
    QElapsedTimer t;
    t.start();
    // One transaction pays for a single commit, which is inside the measured time, instead of one
    // per statement.
    queryMySql(a, "START TRANSACTION");
    for (const QByteArray& i : istruzioni) queryMySql(a, i);
    queryMySql(a, "COMMIT");
    const double ms = double(t.nsecsElapsed()) / 1e6;
    mysql_close(da);
    mysql_close(a);
    return ms;
}

void misuraTrasferimento(const MisuraNegozio& m)
{
    MariaDbServer server(MariaDbServer::Pool::Default);
    if (!server.running()) qFatal("%s", qPrintable(server.error()));
    // Prepares a database and hands its settings to the shop's own opening callback. Starting rows
    // are loaded only when m.righe is not null.
    const auto apri = [&](const char* database, int porta) {
        const QString nome = QString::fromLatin1(database);
        if (!server.loadSchema(nome, QString::fromLatin1(m.schema))
            || (m.righe && !server.admin(QString::fromUtf8(m.righe), nome)))
            qFatal("%s", qPrintable(server.error()));
        m.apri({server.host(), nome, MariaDbServer::user(), MariaDbServer::password(), porta});
    };
    // One transfer: its milliseconds and the statements it sent.
    const auto misura = [&m](double* ms) {
        // The counter runs on across transfers, so the difference is taken: 120 before and 150
        // after means 30 statements.
        const quint64 prima = m.connessione().istruzioniInviate();
        QElapsedTimer t;
        t.start();
        m.trasferisci();
        *ms = double(t.nsecsElapsed()) / 1e6;
        return double(m.connessione().istruzioniInviate() - prima);
    };
    const std::string n(m.nome);

    apri("negozio", server.port());
    double trasferimento = 0, ritrasferimento = 0;
    const double istruzioni = misura(&trasferimento);
    // Same database and same open connection as the first transfer, so this one finds its rows
    // already there.
    const double istruzioniDiNuovo = misura(&ritrasferimento);
    m.chiudi();
    // The bare load goes into a shop that already has what the synchroniser adds before its first transfer.
    apri("nudo", server.port());
    m.chiudi();
    const double nudo = caricamentoNudoMs(server, "negozio", "nudo", m.tabelle);
    print(n + "_transfer_ms", trasferimento);
    print(n + "_retransfer_ms", ritrasferimento);
    print(n + "_transfer_ratio", trasferimento / nudo);
    print(n + "_transfer_statements", istruzioni);
    print(n + "_retransfer_statements", istruzioniDiNuovo);
    // Goes to standard error, which keeps standard output to the BENCH lines.
    std::fprintf(stderr, "bare load of the same rows: %.1f ms; statements per article: %.3f first, %.3f again (%d articles)\n",
                 nudo, istruzioni / m.articoli, istruzioniDiNuovo / m.articoli, m.articoli);

    // A hosted shop: every round trip waits for the link.
    const RitardoRete link(server.port(), std::chrono::milliseconds(10));
    // A round trip now takes at least 20 ms, 10 each way, so 100 statements sent one after the
    // other wait 2 seconds. A new database makes this a first transfer again.
    apri("lontano", link.porta());
    double lontano = 0;
    misura(&lontano);
    m.chiudi();
    // Opening is not timed, so it goes directly to the server; only the load below uses the link.
    apri("nudo_lontano", server.port());
    m.chiudi();
    const double nudoLontano = caricamentoNudoMs(server, "lontano", "nudo_lontano", m.tabelle, link.porta());
    print(n + "_transfer_10ms_ms", lontano);
    print(n + "_transfer_10ms_ratio", lontano / nudoLontano);
    std::fprintf(stderr, "bare load through the 10 ms link: %.1f ms\n", nudoLontano);
}

}  // namespace bench
