// The whole reopening of the data module's queries, against bare SQLite running the same queries.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <malloc.h>
#include <sqlite3.h>

#include <vector>

namespace {

Tform_DB* g_db = nullptr;
sqlite3* g_bare = nullptr;

struct BareQuery {
    QByteArray sql;
    QVariantList params;
};
std::vector<BareQuery> g_queries;

void BM_ReopenDataModule(benchmark::State& state)
{
    for (auto _ : state) riapriQuery(*g_db);
}

// What the reopening asks of the engine, with plain calls: every query run to its end.
void BM_ReopenBare(benchmark::State& state)
{
    for (auto _ : state) {
        for (const BareQuery& q : g_queries) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(g_bare, q.sql.constData(), -1, &st, nullptr);
            int i = 1;
            for (const QVariant& p : q.params) {
                const QByteArray t = p.toString().toUtf8();
                sqlite3_bind_text(st, i++, t.constData(), -1, SQLITE_TRANSIENT);
            }
            while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
            sqlite3_finalize(st);
        }
    }
}

BENCHMARK(BM_ReopenDataModule)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReopenBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::ModuleStart avvio(argc, argv);
    Tform_DB& db = *avvio.db;
    g_db = &db;
    sqlite3_open_v2(avvio.path.toUtf8().constData(), &g_bare, SQLITE_OPEN_READONLY, nullptr);

    // Warm the page caches, then learn the statements the reopening left on the queries.
    riapriQuery(db);
    for (bv::Dataset* ds : db.queries())
        if (ds->isActive()) g_queries.push_back({ds->sql().toUtf8(), ds->sqlParams()});
    for (bv::Dataset* ds : db.queries()) ds->close();
    malloc_trim(0);
    const double before = bench::residentMb();
    riapriQuery(db);
    malloc_trim(0);
    const double mb = bench::residentMb() - before;

    auto t = bench::runAll(avvio.args);
    bench::print("reopen_ms", t["BM_ReopenDataModule"]);
    bench::print("reopen_ratio", t["BM_ReopenDataModule"] / t["BM_ReopenBare"]);
    bench::print("reopen_mb", mb);
    bench::print("reopen_queries", double(g_queries.size()));
    sqlite3_close(g_bare);
    return 0;
}
