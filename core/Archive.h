#pragma once
#include <QString>

namespace bv { class Connection; }

namespace archive {
// Builds a new archive: every table of the current schema version and the shipped reference rows.
void createNew(bv::Connection& c);
// Opens an archive, bringing an older schema version up to date.
void openExisting(bv::Connection& c, const QString& path);
}  // namespace archive
