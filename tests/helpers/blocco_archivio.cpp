// Another workstation on an archive's write lock: blocco_archivio <archive> tieni|attendi|alterna <stop file>.
// "tieni" takes the lock, prints "preso" and holds it until the stop file appears (two minutes at
// most); "attendi" waits for the lock for as long as it takes (a test kills it while it waits),
// then prints "preso" and lets it go; "alterna" writes back to back, each write holding the lock a
// few milliseconds, prints "preso" after the first and goes on until the stop file appears.
#include "Postazione.h"
#include "platform/TurnoArchivio.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 4, [&](bv::Connection& c) {
        const QByteArray modo(argv[2]);
        const QString stop = QString::fromLocal8Bit(argv[3]);
        if (modo == "attendi") bv::TurnoArchivio::di(c)->setAttesa(600000);
        if (modo == "alterna") {
            QElapsedTimer t;
            t.start();
            for (int volta = 0; !QFileInfo::exists(stop) && t.elapsed() < 120000; ++volta) {
                bv::Connection::Transaction tx(c);
                QThread::msleep(5);
                tx.commit();
                if (volta == 0) {
                    std::printf("preso\n");
                    std::fflush(stdout);
                }
            }
            return 0;
        }
        bv::Connection::Transaction tx(c);
        std::printf("preso\n");
        std::fflush(stdout);
        QElapsedTimer t;
        t.start();
        while (modo == "tieni" && !QFileInfo::exists(stop) && t.elapsed() < 120000) QThread::msleep(10);
        tx.commit();
        return 0;
    });
}
