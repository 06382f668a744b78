#include "BenchNegozio.h"

#include "support/MariaDbServer.h"

#include <mysql.h>

namespace bench {

MYSQL* connettiNegozio(MariaDbServer& server, const char* database)
{
    MYSQL* m = mysql_init(nullptr);
    mysql_options(m, MYSQL_OPT_COMPRESS, nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, "127.0.0.1", MariaDbServer::user().toUtf8().constData(),
                            MariaDbServer::password().toUtf8().constData(), database, unsigned(server.port()), nullptr, 0))
        qFatal("%s", mysql_error(m));
    return m;
}

void eseguiNegozio(MYSQL* m, const QByteArray& sql)
{
    if (mysql_real_query(m, sql.constData(), sql.size()) != 0) qFatal("%s: %s", mysql_error(m), sql.left(200).constData());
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

}  // namespace bench
