#pragma once
#include <QString>

namespace bv { class Connection; }

namespace archive {
// Builds a new archive in an empty file: every table of the current schema version and the
// shipped reference rows. The one way a new archive comes to be; a file holding tables is refused.
void createNew(bv::Connection& c);
// Opens an archive, bringing an older schema version up to date. A file that is not an archive of
// ours (empty, another program's database, not a database, read-only) or one of a newer version is
// refused with an Italian message, and left as it was.
void openExisting(bv::Connection& c, const QString& path);
}  // namespace archive
