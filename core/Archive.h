#pragma once
#include <QString>

namespace bv { class Connection; }

namespace archive {
// Builds a new archive in an empty file: every table of the current schema version and the
// shipped reference rows. The one way a new archive comes to be; a file holding tables is refused.
void createNew(bv::Connection& c);
// Opens an archive, bringing an older schema version up to date; one a crash left in the middle of a
// write is rolled back first. A file that is not an archive of ours (empty, another program's
// database, not a database) or one of a newer version is refused with an Italian message and left as
// it was, and so is one Brenvolt may not write (a read-only file or folder) or cannot read (damaged).
void openExisting(bv::Connection& c, const QString& path);
}  // namespace archive
