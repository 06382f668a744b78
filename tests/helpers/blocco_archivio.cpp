// Another workstation on an archive's write lock: blocco_archivio <archive> tieni|attendi <stop file>.
// "tieni" takes the lock, prints "preso" and holds it until the stop file appears (two minutes at
// most); "attendi" waits for the lock for as long as it takes (a test kills it while it waits),
// then prints "preso" and lets it go.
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
