// The LIFO valuation of the whole stock: 95k articles in use, 500k purchase rows.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "reports/Lifo.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <cstdio>
#include <random>

namespace {

// Bump when the purchase rows change.
constexpr int kVersioneAcquisti = 1;
constexpr int kRigheAcquisto = 500000;

bv::Connection* g_conn = nullptr;

// The shared large archive has sales rows only: a copy of it gets purchase rows on the invoices
// that are purchases, each for a random article.
QString archivioConAcquisti(const QString& dir)
{
    const QString path = QDir(dir).filePath(QStringLiteral("bench-lifo.mdb"));
    {
        bv::Connection base;
        const QString origine = bench::ensureArchive(dir, base);
        bool aggiornato = false;
        if (QFile::exists(path) && QFileInfo(path).lastModified() >= QFileInfo(origine).lastModified()) {
            bv::Connection c;
            c.open(path);
            try {
                aggiornato = c.scalar(QStringLiteral("select Versione from BenchAcquisti")).toInt() == kVersioneAcquisti;
            } catch (const bv::DbError&) {
            }
        }
        if (aggiornato) return path;
        base.close();
        QFile::remove(path);
        QFile::copy(origine, path);
    }
    std::fprintf(stderr, "bench: adding purchase rows to %s\n", qPrintable(path));
    bv::Connection c;
    c.open(path);
    QSqlQuery fatture(c.db());
    fatture.exec(QStringLiteral("select ID from fattura where Carico = true"));
    std::vector<qint64> carichi;
    while (fatture.next()) carichi.push_back(fatture.value(0).toLongLong());
    fatture.finish();

    std::mt19937 rng(11);
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("insert into Movimenti (Fattura_ID, Articolo_Id, Um, ValoreUnitario, Sconto, AliquotaIva, "
                             "Iva_ID, PrezzoCompleto, TotaleImponibile, Scarico) values (?, ?, ?, ?, ?, 22, 1, ?, ?, 0)"));
    bv::Connection::Transaction tx(c);
    for (int i = 0; i < kRigheAcquisto; ++i) {
        const double um = 1 + rng() % 50, valore = double(rng() % 10000) / 100, sconto = rng() % 3 * 5;
        const double imponibile = um * valore * (1 - sconto / 100);
        q.addBindValue(carichi[rng() % carichi.size()]);
        q.addBindValue(int(1 + rng() % bench::kArticles));
        q.addBindValue(um);
        q.addBindValue(valore);
        q.addBindValue(sconto);
        q.addBindValue(imponibile * 1.22);
        q.addBindValue(imponibile);
        if (!q.exec()) throw bv::DbError(QStringLiteral("bench: purchase row"));
    }
    c.exec(QStringLiteral("create table BenchAcquisti (Versione integer)"));
    c.exec(QStringLiteral("insert into BenchAcquisti values (?)"), {kVersioneAcquisti});
    tx.commit();
    c.exec(QStringLiteral("analyze"));
    return path;
}

void BM_Lifo(benchmark::State& state)
{
    int righe = 0;
    for (auto _ : state) righe = CalcolaLifo(*g_conn, QStringLiteral("BENCH"));
    state.counters["righe"] = righe;
}

BENCHMARK(BM_Lifo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto [dir, rest] = bench::arguments(argc, argv);
    bv::Connection conn;
    conn.open(archivioConAcquisti(dir));
    g_conn = &conn;
    auto t = bench::runAll(rest);
    bench::print("lifo_ms", t["BM_Lifo"]);
    return 0;
}
