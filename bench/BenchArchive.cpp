/*
 * Provides the archive the benchmarks run on, made once and reused while its version stamps match.
 * ensureArchive opens the archive in the given folder or has generate fill a new one; fill writes
 * a table's rows, asking an override for each column and inventing a value by declared type where
 * it gives none. The links between tables are computed from row numbers, so row order and counts
 * must agree across the fills. start and ModuleStart join this to the command line, and
 * ModuleStart adds a Tform_DB on the open connection.
 */
#include "BenchArchive.h"

#include "core/Archive.h"
#include "core/DataModule.h"
#include "core/Schema.h"
#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

namespace bench {

namespace {

// Bump when the generated content changes, so old archives are made again.
constexpr int kGeneratorVersion = 7;

// The draws below use rng() % 16, so the list must keep at least sixteen words.
const char* kWords[] = {"vite", "bullone", "dado", "rondella", "chiave", "cacciavite", "martello", "pinza",
                        "tassello", "colla", "nastro", "guanti", "filo", "lampada", "presa", "spina"};

using Override = std::function<QVariant(const QString& column, int n)>;

// Fills a table with n rows: every column gets a value of its declared kind, unless the
// override gives one.
void fill(bv::Connection& c, const QString& table, int n, const Override& over)
{
    QSqlQuery info(c.db());
    info.exec(QString("pragma table_info(%1)").arg(table));
    QStringList names, types;
    while (info.next()) {
        // Column 5 of table_info is the key mark. SQLite numbers the rows itself, from 1 in an
        // empty table: row n gets key n + 1, which the links in generate count on.
        if (info.value(5).toInt() == 1) continue;  // the key
        names << info.value(1).toString();
        types << info.value(2).toString().toUpper();
    }
    QString marks = "?";
    for (int i = 1; i < names.size(); ++i) marks += ",?";
    QSqlQuery q(c.db());
    if (!q.prepare(QString("insert into %1 (%2) values (%3)").arg(table, names.join(','), marks)))
        throw bv::DbError("bench: cannot prepare insert into " + table);
    // Seeded by the table's name, so a table's filler values do not depend on which tables were
    // filled before it.
    std::mt19937 rng(uint32_t(qHash(table)));
    // One transaction for all the rows: otherwise SQLite would commit each insert by itself, which
    // is far slower.
    bv::Connection::Transaction tx(c);
    for (int r = 0; r < n; ++r) {
        for (int i = 0; i < names.size(); ++i) {
            QVariant v = over ? over(names[i], r) : QVariant();
            if (!v.isValid()) {
                const QString& t = types[i];
                if (t.startsWith("BOOLEAN")) v = 0;
                else if (t.startsWith("INTEGER")) v = int(rng() % 100);
                // A discount is a whole percentage a firm gives, a quantity a few pieces: four discounts
                // of several hundred per cent priced a row at thousands of times its unit.
                else if (t.startsWith("REAL") && names[i].contains(QLatin1String("Sconto"), Qt::CaseInsensitive)) v = double(rng() % 51);
                else if (t.startsWith("REAL") && names[i].compare(QLatin1String("Um"), Qt::CaseInsensitive) == 0) v = double(1 + rng() % 10);
                else if (t.startsWith("REAL")) v = double(rng() % 100000) / 100.0;
                else if (t.startsWith("DATETIME"))
                    v = QString("20%1-%2-%3 00:00:00").arg(19 + rng() % 7).arg(1 + rng() % 12, 2, 10, QChar('0')).arg(1 + rng() % 28, 2, 10, QChar('0'));
                else if (t.startsWith("BLOB")) v = QVariant();
                else v = QString("%1 %2").arg(kWords[rng() % 16]).arg(rng() % 100000);
            }
            // An invalid value, as for a blob, is bound as NULL.
            q.addBindValue(v);
        }
        if (!q.exec()) throw bv::DbError("bench: insert into " + table + " failed");
    }
    tx.commit();
}

// Gives v if the column has this name, in any letter case, else an invalid QVariant that lets the
// next test run. v is built by the caller before the names are compared, so an rng() in it is
// drawn even when the column is another one.
QVariant is(const QString& column, const char* name, const QVariant& v)
{
    return column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0 ? v : QVariant();
}

void generate(bv::Connection& c)
{
    archive::createNew(c);
    std::mt19937 rng(7);
    fill(c, "prezziar", kArticles, [&](const QString& col, int n) -> QVariant {
        // Padded to fixed widths: row 42 gets ART000042 and the 13-digit barcode 8000000000042.
        if (auto v = is(col, "Codice", QString("ART%1").arg(n, 6, 10, QChar('0'))); v.isValid()) return v;
        if (auto v = is(col, "Barre", QString("80%1").arg(n, 11, 10, QChar('0'))); v.isValid()) return v;
        if (auto v = is(col, "Descrizione", QString("%1 %2 %3").arg(kWords[rng() % 16], kWords[rng() % 16]).arg(rng() % 1000)); v.isValid()) return v;
        if (auto v = is(col, "annullato", n % 20 == 0 ? 1 : 0); v.isValid()) return v;
        return {};
    });
    fill(c, "Clienti", kCustomers, [&](const QString& col, int n) -> QVariant {
        if (auto v = is(col, "NominativoVisualizzato", QString("Cliente %1").arg(n, 6, 10, QChar('0'))); v.isValid()) return v;
        if (auto v = is(col, "Annullato", n % 25 == 0 ? 1 : 0); v.isValid()) return v;
        return {};
    });
    fill(c, "Fornitor", kSuppliers, [&](const QString& col, int n) -> QVariant {
        if (auto v = is(col, "Fornitore", QString("Fornitore %1").arg(n, 5, 10, QChar('0'))); v.isValid()) return v;
        if (auto v = is(col, "annullato", 0); v.isValid()) return v;
        return {};
    });
    // Invoices of seven years: only the current year's are not history.
    fill(c, "fattura", kInvoices, [&](const QString& col, int n) -> QVariant {
        // Integer division splits the rows into seven runs in year order, 2020 to 2026: a row just
        // past the middle gets 2020 + 3 = 2023.
        const int year = 2020 + n * 7 / kInvoices;
        if (auto v = is(col, "Storico", year < 2026 ? 1 : 0); v.isValid()) return v;
        // Rows 3, 7 and 11, that is keys 4, 8 and 12, and so on, are the purchase documents that
        // Movimenti refers to below.
        if (auto v = is(col, "Carico", n % 4 == 3 ? 1 : 0); v.isValid()) return v;
        if (auto v = is(col, "FattNota", n % 10 == 9 ? 1 : 0); v.isValid()) return v;
        if (auto v = is(col, "Num", n % 5000 + 1); v.isValid()) return v;
        if (auto v = is(col, "Cliente_ID", 1 + n % kCustomers); v.isValid()) return v;
        if (auto v = is(col, "Data", QString("%1-%2-15 00:00:00").arg(year).arg(1 + n % 12, 2, 10, QChar('0'))); v.isValid()) return v;
        return {};
    });
    fill(c, "fattdett", kInvoiceRows, [&](const QString& col, int n) -> QVariant {
        if (auto v = is(col, "NumFatt", 1 + n / (kInvoiceRows / kInvoices)); v.isValid()) return v;
        if (auto v = is(col, "NumeroRiga", n % (kInvoiceRows / kInvoices) + 1); v.isValid()) return v;
        if (auto v = is(col, "Articolo_ID", 1 + int(rng() % kArticles)); v.isValid()) return v;
        if (auto v = is(col, "TipoRiga", QStringLiteral("N")); v.isValid()) return v;
        // Rows of their own: a link to a till receipt or a counter unloading would hold that sale's rows.
        for (const char* link : {"RegCassa_ID", "RegCassaRiga_ID", "Scarico_ID"})
            if (auto v = is(col, link, 0); v.isValid()) return v;
        return {};
    });
    // Purchase rows, spread over the purchase documents (keys 4, 8, 12, …).
    constexpr int perDocumento = kPurchaseRows / (kInvoices / 4);
    fill(c, "Movimenti", kPurchaseRows, [&](const QString& col, int n) -> QVariant {
        if (auto v = is(col, "Fattura_ID", 4 * (1 + n / perDocumento)); v.isValid()) return v;
        if (auto v = is(col, "NumeroRiga", n % perDocumento + 1); v.isValid()) return v;
        if (auto v = is(col, "Articolo_ID", 1 + int(rng() % kArticles)); v.isValid()) return v;
        if (auto v = is(col, "TipoRiga", QStringLiteral("N")); v.isValid()) return v;
        if (auto v = is(col, "Scarico", 0); v.isValid()) return v;
        return {};
    });
    // Counter unloadings of past years, all history: the other half of the movement rows.
    fill(c, "Movimenti", kUnloadRows, [&](const QString& col, int n) -> QVariant {
        if (auto v = is(col, "Fattura_ID", 0); v.isValid()) return v;
        if (auto v = is(col, "Articolo_ID", 1 + int(rng() % kArticles)); v.isValid()) return v;
        if (auto v = is(col, "TipoRiga", QStringLiteral("N")); v.isValid()) return v;
        if (auto v = is(col, "Scarico", 1); v.isValid()) return v;
        if (auto v = is(col, "Storico", 1); v.isValid()) return v;
        if (auto v = is(col, "Um", 1); v.isValid()) return v;
        // n * 7 / kUnloadRows goes from 0 to 6, so the years end at 2025 and agree with Storico
        // being 1.
        if (auto v = is(col, "Data", QString("%1-%2-%3 10:00:00").arg(2019 + n * 7 / kUnloadRows)
                                         .arg(1 + n % 12, 2, 10, QChar('0')).arg(1 + n % 28, 2, 10, QChar('0')));
            v.isValid())
            return v;
        return {};
    });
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
            // Both the content's version and the schema's must match. If BenchGeneratore is absent
            // the query throws, ok stays false and the archive is made again.
            ok = c.scalar("select Versione from BenchGeneratore").toInt() == kGeneratorVersion &&
                 schema::version(c) == schema::currentVersion;
        } catch (const bv::DbError&) {
        }
        if (ok) return path;
        c.close();
        QFile::remove(path);
    }
    std::fprintf(stderr, "bench: generating %s\n", qPrintable(path));
    // Built under another name and renamed when complete, so an interrupted run leaves no
    // half-filled archive where the next run would look for one.
    const QString tmp = path + ".new";
    QFile::remove(tmp);
    c.open(tmp, bv::Connection::OpenMode::Create);
    generate(c);
    c.exec("create table BenchGeneratore (Versione integer)");
    c.exec("insert into BenchGeneratore values (?)", {kGeneratorVersion});
    // Gathers the statistics SQLite's planner uses to choose indexes.
    c.exec("analyze");
    c.close();
    QFile::rename(tmp, path);
    c.open(path);
    return path;
}

Arguments arguments(int argc, char** argv)
{
    Arguments a{QStringLiteral("build/bench"), {}};
    // Starts at 0, so the program name stays in args. --archive-dir as the last word has no value
    // and is kept as an ordinary argument.
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--archive-dir") == 0 && i + 1 < argc) a.dir = QString::fromLocal8Bit(argv[++i]);
        else a.args.push_back(argv[i]);
    }
    return a;
}

Start start(int argc, char** argv, bv::Connection& c)
{
    Arguments a = arguments(argc, argv);
    return {ensureArchive(a.dir, c), std::move(a.args)};
}

ModuleStart::ModuleStart(int argc, char** argv)
{
    Start s = start(argc, argv, conn);
    path = s.path;
    args = std::move(s.args);
    NomeComputerLocale = QStringLiteral("BENCH");
    db = std::make_unique<Tform_DB>(conn);
}

// Defined here, where Tform_DB is a complete type, as the unique_ptr needs to delete it.
ModuleStart::~ModuleStart() = default;

}  // namespace bench
