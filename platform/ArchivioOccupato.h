#pragma once
#include "DbError.h"

class QSqlQuery;

namespace bv {

// How long a statement waits for another workstation's lock before the user is asked: three times
// the longest write the program makes (the LIFO valuation of a large archive, about 10 s), so a
// workstation waits out any write of another instead of failing.
inline constexpr int kAttesaBloccoMs = 30000;

// Another workstation kept the archive locked past the wait and the user chose not to wait again:
// nothing of the operation was written.
class ArchivioOccupato : public DbError {
public:
    ArchivioOccupato();
};

// Runs a query prepared and bound on an archive connection. A lock still held after the wait asks
// the user whether to try again (a refused statement changed nothing, a refused COMMIT leaves the
// transaction to commit again), so nothing typed is lost; a "no" throws ArchivioOccupato. Other
// errors throw DbError with the archive's text.
void eseguiAttendendo(QSqlQuery& q);

}  // namespace bv
