#pragma once
#include <QString>

namespace bv {

// What the user is told of a fault of the archive file itself (a SQLite result code: full disk,
// read-only, damaged, not a database...), in Italian and without the statement; "" when the code
// is not a fault of the file.
QString guastoArchivio(int codiceSqlite);

}  // namespace bv
