#pragma once
#include <QString>

namespace bv { class Connection; }

// The large archive the benchmarks run on, kept in the bench folder and made again only when
// its generator changes.
namespace bench {
constexpr int kArticles = 100000;
// Opens (creating when missing or stale) the archive in dir; returns its path.
QString ensureArchive(const QString& dir, bv::Connection& c);
}
