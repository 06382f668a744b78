#pragma once
#include "DbError.h"

#include <QString>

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
    explicit ArchivioOccupato(const QString& testo) : DbError(testo) {}
};

// Asks whether to try again what another workstation's lock kept waiting (`testo`: the question);
// false without windows, where there is nobody to ask.
bool chiediDiRiprovare(const QString& testo);

// While it lives, a lock that outlasts the wait asks `domanda` instead of the plain question (the
// lock, and whether to try again): the words of what is under way, an opening, a start, a form's save.
// Scopes nest, the innermost asks. One thread's at a time.
class DomandaArchivioOccupato {
public:
    explicit DomandaArchivioOccupato(QString domanda);
    ~DomandaArchivioOccupato();
    DomandaArchivioOccupato(const DomandaArchivioOccupato&) = delete;
    DomandaArchivioOccupato& operator=(const DomandaArchivioOccupato&) = delete;

private:
    QString m_domanda;
    const QString* m_prima;
};

// The question and the word of an archive that another workstation holds while it is being opened.
QString domandaAperturaOccupata(const QString& percorso);
QString aperturaOccupata(const QString& percorso);
// The question of the program's start, once the archive is open: nothing typed is at stake yet.
QString domandaAvvioOccupato(const QString& percorso);
// The question of a form's save: what the user typed stays in the form whatever the answer.
QString domandaSchedaOccupata();

// Runs a query prepared and bound on an archive connection. A lock still held after the wait asks
// the user whether to try again (a refused statement changed nothing, a refused COMMIT leaves the
// transaction to commit again), so nothing typed is lost; a "no" throws ArchivioOccupato. Other
// errors throw DbError with the archive's text.
void eseguiAttendendo(QSqlQuery& q);

}  // namespace bv
