// Opens the archive as the program does (the guard of billed rows and its indexes made sure of) and,
// in one transaction, adds a piece to receipt row <row>, then waits <ms> before its commit, as another
// workstation at the till: riga_cassa <archive> <row> <ms>. Exit code 0 when stored, 3 when the guard
// refused it (its word on standard output), 1 with the archive's message on standard error.
#include "core/Archive.h"
#include "accounting/Corrispettivi.h"
#include "platform/Connection.h"
#include "platform/DbError.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    RegistraGuardiaConCorrispettivi();
    bv::Connection c;
    try {
        archive::openExisting(c, QString::fromLocal8Bit(argv[1]));
        bv::Connection::Transaction t(c);
        c.exec(QStringLiteral("update RegCassaRighe set Um = Um + 1 where Id = ?"), {QByteArray(argv[2]).toLongLong()});
        QThread::msleep(QByteArray(argv[3]).toULong());
        t.commit();
        return 0;
    } catch (const bv::DbError& e) {
        if (e.message().startsWith(QStringLiteral("Impossibile modificare"))) {
            std::printf("%s\n", qPrintable(e.message()));
            return 3;
        }
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
