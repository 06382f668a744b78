#pragma once
#include "platform/Connection.h"

#include <QString>

#include <memory>
#include <vector>

class Tform_DB;

// The large archive the benchmarks run on: the shipped schema and reference rows, with 100k
// articles, 50k customers, 10k suppliers, 1M sales rows, 500k purchase rows and 500k counter unloadings. Kept in the bench folder and
// made again only when its generator changes.
namespace bench {
constexpr int kArticles = 100000;
constexpr int kCustomers = 50000;
constexpr int kSuppliers = 10000;
constexpr int kInvoices = 50000;
constexpr int kInvoiceRows = 1000000;
// Rows of the purchase invoices (every fourth document of `fattura` is a purchase one).
constexpr int kPurchaseRows = 500000;
// Counter unloadings (Movimenti with Scarico set) of past years: with the purchase rows, 1M movement rows.
constexpr int kUnloadRows = 500000;
// Opens (creating when missing or stale) the archive in dir; returns its path.
QString ensureArchive(const QString& dir, bv::Connection& c);

// A benchmark program's arguments: "--archive-dir DIR" (default build/bench) taken out, what is
// left for Google Benchmark.
struct Arguments {
    QString dir;
    std::vector<char*> args;    // for bench::runAll
};
Arguments arguments(int argc, char** argv);

// A benchmark program's start: the archive of its --archive-dir opened on `c`.
struct Start {
    QString path;               // the archive
    std::vector<char*> args;    // for bench::runAll
};
Start start(int argc, char** argv, bv::Connection& c);

// The start of a program that measures the data module: the archive opened, the module made on
// it as the computer "BENCH" (its queries still closed).
struct ModuleStart {
    ModuleStart(int argc, char** argv);
    ~ModuleStart();

    bv::Connection conn;
    QString path;
    std::vector<char*> args;
    std::unique_ptr<Tform_DB> db;
};
}
