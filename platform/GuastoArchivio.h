#pragma once
#include <QString>

class QSqlError;
struct sqlite3;

namespace bv {

// What the user is told of a fault of the archive file itself (a SQLite result code: full disk,
// read-only, damaged, not a database, locked...), in Italian and without the statement; "" when
// the code is not a fault of the file.
QString guastoArchivio(int codiceSqlite);

// The one translation of what the archive says: a text holding what SQLite says of a fault of the
// file, a missing table or column or a refused constraint comes back with that part (and the
// statement after it) in Italian, what stood before it kept; any other text as it is.
QString erroreArchivioInItaliano(const QString& testo);

// What a statement's failure tells the user, whatever ran it (the data layer, a routine's own
// query, a prepared loop): the fault of the file by its code, else the archive's text, both in
// Italian; `sql` follows only a text left untranslated (a fault of the statement itself).
QString erroreArchivio(const QSqlError& errore, const QString& sql = {});
QString erroreArchivio(sqlite3* archivio, const QString& sql = {});

}  // namespace bv
