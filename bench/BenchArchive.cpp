#include "BenchArchive.h"

#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cstdio>
#include <random>

namespace bench {

namespace {

// Bump when the generated content changes, so old archives are made again.
constexpr int kGeneratorVersion = 1;

void createArticles(bv::Connection& c)
{
    QStringList cols{"Id INTEGER PRIMARY KEY AUTOINCREMENT", "Codice TEXT COLLATE NOCASE", "Barre TEXT COLLATE NOCASE",
                     "Descrizione TEXT COLLATE NOCASE", "annullato INTEGER NOT NULL DEFAULT 0", "Prezzo REAL",
                     "PrezzoCompleto REAL", "Giacenza REAL", "DataInserimento TEXT"};
    for (int i = cols.size(); i < 50; ++i)
        cols << (i % 3 == 0 ? QString("Campo%1 REAL").arg(i) : QString("Campo%1 TEXT COLLATE NOCASE").arg(i));
    c.exec("CREATE TABLE prezziar (" + cols.join(", ") + ")");
    c.exec("CREATE INDEX ixPrezziarDescrizione ON prezziar(Descrizione)");
    c.exec("CREATE INDEX ixPrezziarCodice ON prezziar(Codice)");
    c.exec("CREATE INDEX ixPrezziarBarre ON prezziar(Barre)");
}

void fillArticles(bv::Connection& c)
{
    QSqlQuery info(c.db());
    info.exec("pragma table_info(prezziar)");
    QStringList names, types;
    while (info.next()) {
        if (info.value(5).toInt() == 1) continue;  // the key
        names << info.value(1).toString();
        types << info.value(2).toString().toUpper();
    }
    QString marks = "?";
    for (int i = 1; i < names.size(); ++i) marks += ",?";
    QSqlQuery q(c.db());
    q.prepare(QString("insert into prezziar (%1) values (%2)").arg(names.join(','), marks));
    static const char* words[] = {"vite", "bullone", "dado", "rondella", "chiave", "cacciavite", "martello", "pinza",
                                  "tassello", "colla", "nastro", "guanti", "filo", "lampada", "presa", "spina"};
    std::mt19937 rng(42);
    bv::Connection::Transaction tx(c);
    for (int n = 0; n < kArticles; ++n) {
        for (int i = 0; i < names.size(); ++i) {
            const QString& name = names[i];
            const QString& type = types[i];
            QVariant v;
            if (name.compare("Codice", Qt::CaseInsensitive) == 0) v = QString("ART%1").arg(n, 6, 10, QChar('0'));
            else if (name.compare("Barre", Qt::CaseInsensitive) == 0) v = QString("80%1").arg(n, 11, 10, QChar('0'));
            else if (name.compare("Descrizione", Qt::CaseInsensitive) == 0)
                v = QString("%1 %2 %3").arg(words[rng() % 16], words[rng() % 16]).arg(rng() % 1000);
            else if (name.compare("annullato", Qt::CaseInsensitive) == 0) v = (n % 20 == 0) ? 1 : 0;
            else if (type.contains("INT")) v = int(rng() % 2);
            else if (type.contains("REAL")) v = double(rng() % 100000) / 100.0;
            else if (name.startsWith("Data", Qt::CaseInsensitive)) v = QString("2024-%1-%2 00:00:00").arg(1 + rng() % 12, 2, 10, QChar('0')).arg(1 + rng() % 28, 2, 10, QChar('0'));
            else v = QString("testo %1").arg(rng() % 100000);
            q.addBindValue(v);
        }
        if (!q.exec()) throw bv::DbError("bench: insert failed");
    }
    tx.commit();
}

}  // namespace

QString ensureArchive(const QString& dir, bv::Connection& c)
{
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath("bench-archivio.mdb");
    if (QFile::exists(path)) {
        c.open(path);
        bool ok = false;
        try {
            ok = c.scalar("select Versione from BenchGeneratore").toInt() == kGeneratorVersion;
        } catch (const bv::DbError&) {
        }
        if (ok) return path;
        c.close();
        QFile::remove(path);
    }
    std::fprintf(stderr, "bench: generating %s\n", qPrintable(path));
    c.open(path, bv::Connection::OpenMode::Create);
    createArticles(c);
    fillArticles(c);
    c.exec("create table BenchGeneratore (Versione integer)");
    c.exec("insert into BenchGeneratore values (?)", {kGeneratorVersion});
    c.exec("analyze");
    return path;
}

}  // namespace bench
