#pragma once
#include <QString>

#include <vector>

namespace bv { class Connection; }

// The large archive the benchmarks run on: the shipped schema and reference rows, with 100k
// articles, 50k customers, 10k suppliers and 1M document rows. Kept in the bench folder and
// made again only when its generator changes.
namespace bench {
constexpr int kArticles = 100000;
constexpr int kCustomers = 50000;
constexpr int kSuppliers = 10000;
constexpr int kInvoices = 50000;
constexpr int kInvoiceRows = 1000000;
// Opens (creating when missing or stale) the archive in dir; returns its path.
QString ensureArchive(const QString& dir, bv::Connection& c);

// A benchmark program's start: "--archive-dir DIR" (default build/bench) is taken out of the
// arguments, the archive is opened on `c`, and what is left goes to Google Benchmark.
struct Start {
    QString path;               // the archive
    std::vector<char*> args;    // for bench::runAll
};
Start start(int argc, char** argv, bv::Connection& c);
}
