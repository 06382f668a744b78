#include "BenchMySql.h"

#include "BenchReport.h"
#include "shopsync/shell/Stato.h"
#include "support/MariaDbServer.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <mysql.h>

#include <cstdio>
#include <string>

namespace bench {

shopsync::StatoSincronizzatore& statoNegozio(MariaDbServer& server, const QString& database)
{
    shopsync::azzeraStato();
    shopsync::StatoSincronizzatore& s = shopsync::Stato();
    s.mySql = {server.host(), database, MariaDbServer::user(), MariaDbServer::password(), server.port()};
    if (!s.ConnessioneMySql.apri(s.mySql)) qFatal("%s", qPrintable(s.ConnessioneMySql.ultimoErrore()));
    return s;
}

st_mysql* connettiMySql(MariaDbServer& server, const char* database)
{
    MYSQL* m = mysql_init(nullptr);
    mysql_options(m, MYSQL_OPT_COMPRESS, nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, "127.0.0.1", MariaDbServer::user().toUtf8().constData(),
                            MariaDbServer::password().toUtf8().constData(), database, unsigned(server.port()), nullptr, 0))
        qFatal("%s", mysql_error(m));
    return m;
}

void queryMySql(st_mysql* m, const QByteArray& sql)
{
    if (mysql_real_query(m, sql.constData(), sql.size()) != 0) qFatal("%s: %s", mysql_error(m), sql.left(200).constData());
    if (MYSQL_RES* r = mysql_store_result(m)) mysql_free_result(r);
}

// The rows of one table of the transferred shop, as multi-row INSERT statements of 1000 rows.
std::vector<QByteArray> inserimentiMySql(st_mysql* sorgente, st_mysql* destinazione, const char* tabella)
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
        corrente += righe == 0 ? QByteArray("INSERT INTO ") + tabella + " VALUES (" : QByteArray(",(");
        for (unsigned i = 0; i < n; ++i) {
            if (i) corrente += ',';
            if (!riga[i]) {
                corrente += "NULL";
                continue;
            }
            QByteArray e(int(lunghezze[i]) * 2 + 1, Qt::Uninitialized);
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
    if (righe) out.push_back(corrente);
    mysql_free_result(r);
    return out;
}

double caricamentoNudoMs(MariaDbServer& server, const char* sorgente, const char* nudo, const std::vector<const char*>& tabelle)
{
    MYSQL* da = connettiMySql(server, sorgente);
    MYSQL* a = connettiMySql(server, nudo);
    std::vector<QByteArray> istruzioni;
    for (const char* tabella : tabelle) {
        queryMySql(a, QByteArray("DELETE FROM ") + tabella);
        for (QByteArray& i : inserimentiMySql(da, a, tabella)) istruzioni.push_back(std::move(i));
    }
    QElapsedTimer t;
    t.start();
    queryMySql(a, "START TRANSACTION");
    for (const QByteArray& i : istruzioni) queryMySql(a, i);
    queryMySql(a, "COMMIT");
    const double ms = double(t.nsecsElapsed()) / 1e6;
    mysql_close(da);
    mysql_close(a);
    return ms;
}

void stampaTrasferimento(const char* negozio, double trasferimentoMs, double ritrasferimentoMs, double nudoMs)
{
    const std::string n(negozio);
    print(n + "_transfer_ms", trasferimentoMs);
    print(n + "_retransfer_ms", ritrasferimentoMs);
    print(n + "_transfer_ratio", trasferimentoMs / nudoMs);
    std::fprintf(stderr, "bare load of the same rows: %.1f ms\n", nudoMs);
}

void misuraTrasferimento(const MisuraNegozio& m)
{
    MariaDbServer server(MariaDbServer::Pool::Default);
    if (!server.running()) qFatal("%s", qPrintable(server.error()));
    const auto apri = [&](const QString& database) {
        if (!server.loadSchema(database, QString::fromLatin1(m.schema))
            || (m.righe && !server.admin(QString::fromUtf8(m.righe), database)))
            qFatal("%s", qPrintable(server.error()));
        m.apri(server, database);
    };
    apri(QStringLiteral("negozio"));
    QElapsedTimer t;
    t.start();
    m.trasferisci();
    const double trasferimento = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    m.trasferisci();
    const double ritrasferimento = double(t.nsecsElapsed()) / 1e6;
    m.chiudi();

    // The bare load goes into a shop that already has what the synchroniser adds before its first transfer.
    apri(QStringLiteral("nudo"));
    m.chiudi();
    stampaTrasferimento(m.nome, trasferimento, ritrasferimento, caricamentoNudoMs(server, "negozio", "nudo", m.tabelle));
}

}  // namespace bench
