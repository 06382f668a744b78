// The dataset against bare SQLite on the same file: open, search filter, locate, reading visible rows.
#include "BenchArchive.h"
#include "BenchReport.h"

#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QCoreApplication>
#include <malloc.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

bv::Connection* g_conn = nullptr;
sqlite3* g_bare = nullptr;  // a second, plain connection on the same file
constexpr int kVisible = 50;
const char* kBaseSql = "select * from prezziar order by Descrizione";

void readVisibleDataset(bv::Dataset& ds, int fromRow)
{
    const int cols = ds.fieldCount();
    for (int r = fromRow; r < fromRow + kVisible && r < ds.recordCount(); ++r)
        for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(ds.valueAt(r, c));
}

// What a bare program does to show the same list: run the query, learn every row's key (for the
// count and the scroll bar) and read the values of the visible rows.
int bareQuery(const char* sql, const char* bind = nullptr)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(g_bare, sql, -1, &st, nullptr);
    if (bind) sqlite3_bind_text(st, 1, bind, -1, SQLITE_TRANSIENT);
    std::vector<sqlite3_int64> keys;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        keys.push_back(sqlite3_column_int64(st, 0));
        if (keys.size() <= size_t(kVisible))
            for (int c = 0; c < cols; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
                case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(st, c)); break;
                default: break;
                }
            }
    }
    sqlite3_finalize(st);
    return int(keys.size());
}

void BM_OpenDataset(benchmark::State& state)
{
    for (auto _ : state) {
        bv::Dataset ds(*g_conn, "Table1");
        ds.setSql(kBaseSql);
        ds.setFilter("annullato = false");
        ds.open();
        readVisibleDataset(ds, 0);
        benchmark::DoNotOptimize(ds.recordCount());
    }
}
void BM_OpenBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareQuery("select * from prezziar where annullato = 0 order by Descrizione"));
}

void BM_FilterDataset(benchmark::State& state)
{
    bv::Dataset ds(*g_conn, "Table1");
    ds.setSql(kBaseSql);
    ds.setFilter("annullato = false");
    ds.open();
    for (auto _ : state) {
        ds.setFilter("annullato = false and Descrizione like ?", {"%vite 1%"});
        readVisibleDataset(ds, 0);
    }
}
void BM_FilterBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareQuery(
            "select * from prezziar where annullato = 0 and Descrizione like ? order by Descrizione", "%vite 1%"));
}

void BM_LocateDataset(benchmark::State& state)
{
    bv::Dataset ds(*g_conn, "Table1");
    ds.setSql(kBaseSql);
    ds.open();
    qint64 key = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ds.locate("Id", key));
        key = key % bench::kArticles + 7919;
    }
}
void BM_LocateBare(benchmark::State& state)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_int64 key = 1;
    for (auto _ : state) {
        sqlite3_prepare_v2(g_bare, "select Id from prezziar where Id = ?", -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, key);
        benchmark::DoNotOptimize(sqlite3_step(st));
        sqlite3_finalize(st);
        key = key % bench::kArticles + 7919;
    }
}

void BM_ReadDataset(benchmark::State& state)
{
    bv::Dataset ds(*g_conn, "Table1");
    ds.setSql(kBaseSql);
    ds.open();
    int from = 1000;
    for (auto _ : state) {
        readVisibleDataset(ds, from);
        from = (from + 7919) % (bench::kArticles - kVisible);
    }
}
void BM_ReadBare(benchmark::State& state)
{
    int from = 1000;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(g_bare, "select * from prezziar order by Descrizione limit ? offset ?", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, kVisible);
        sqlite3_bind_int(st, 2, from);
        const int cols = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        sqlite3_finalize(st);
        from = (from + 7919) % (bench::kArticles - kVisible);
    }
}

BENCHMARK(BM_OpenDataset)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenBare)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FilterDataset)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FilterBare)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LocateDataset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocateBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadDataset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBare)->Unit(benchmark::kMicrosecond);

double openDatasetMb()
{
    {  // the connection's own page cache is not the dataset's memory: warm it first
        bv::Dataset warm(*g_conn, "warm");
        warm.setSql(kBaseSql);
        warm.setFilter("annullato = false");
        warm.open();
        readVisibleDataset(warm, 0);
        readVisibleDataset(warm, 50000);
    }
    malloc_trim(0);
    const double before = bench::residentMb();
    auto ds = std::make_unique<bv::Dataset>(*g_conn, "Table1");
    ds->setSql(kBaseSql);
    ds->setFilter("annullato = false");
    ds->open();
    readVisibleDataset(*ds, 0);
    readVisibleDataset(*ds, 50000);
    malloc_trim(0);
    return bench::residentMb() - before;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bv::Connection conn;
    auto [path, rest] = bench::start(argc, argv, conn);
    g_conn = &conn;
    sqlite3_open_v2(path.toUtf8().constData(), &g_bare, SQLITE_OPEN_READONLY, nullptr);
    // Warm both connections' page caches the same way.
    bareQuery("select * from prezziar order by Descrizione");

    const double mb = openDatasetMb();
    auto t = bench::runAll(rest);
    auto ratio = [&](const char* a, const char* b) { return t[a] / t[b]; };
    bench::print("dataset_open_ms", t["BM_OpenDataset"]);
    bench::print("dataset_open_ratio", ratio("BM_OpenDataset", "BM_OpenBare"));
    bench::print("dataset_filter_ms", t["BM_FilterDataset"]);
    bench::print("dataset_filter_ratio", ratio("BM_FilterDataset", "BM_FilterBare"));
    bench::print("dataset_locate_ratio", ratio("BM_LocateDataset", "BM_LocateBare"));
    bench::print("dataset_read_ratio", ratio("BM_ReadDataset", "BM_ReadBare"));
    bench::print("dataset_open_mb", mb);
    sqlite3_close(g_bare);
    return 0;
}
