// Another workstation on an archive's lock: blocco_archivio <archive> tieni|esclusivo|leggi|attendi|alterna <stop file>.
// "tieni" takes the write lock, prints "preso" and holds it until the stop file appears (two minutes
// at most); "leggi" is a long read: it holds the read lock the same way, so another workstation may
// write but not commit; "esclusivo" holds the lock a long write takes once its changes outgrow the cache
// (an import of millions of rows): nobody may even read; "attendi" waits for the write lock for as long as it takes (a test kills it
// while it waits), then prints "preso" and lets it go; "alterna" writes back to back, each write
// holding the lock a few milliseconds, prints "preso" after the first and goes on until the stop
// file appears.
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
        const auto tieni = [&] {
            std::printf("preso\n");
            std::fflush(stdout);
            QElapsedTimer t;
            t.start();
            while (modo != "attendi" && !QFileInfo::exists(stop) && t.elapsed() < 120000) QThread::msleep(10);
        };
        if (modo == "esclusivo") {
            c.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            tieni();
            c.exec(QStringLiteral("COMMIT"));
            return 0;
        }
        if (modo == "leggi") {
            c.exec(QStringLiteral("BEGIN"));
            c.scalar(QStringLiteral("select count(*) from sqlite_master"));
            tieni();
            c.exec(QStringLiteral("COMMIT"));
            return 0;
        }
        bv::Connection::Transaction tx(c);
        tieni();
        tx.commit();
        return 0;
    });
}
