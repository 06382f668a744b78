#include "BrenvoltPaths.h"
#include "platform/Connection.h"
#include "platform/TurnoArchivio.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDb.h"

#include <QDir>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include <sys/stat.h>

using bv::Connection;

namespace {

class Turni : public ::testing::Test {
protected:
    void SetUp() override { db.conn().execScript("create table Conti (Id integer primary key, Saldo real);"
                                                  "insert into Conti values (1, 0), (2, 0);"); }
    void scrivi(Connection& c, int conto)
    {
        Connection::Transaction tx(c);
        c.exec("update Conti set Saldo = Saldo + 1 where Id = ?", {conto});
        tx.commit();
    }
    QString fileTurno() const { return db.path() + QStringLiteral("-turno"); }

    TempDb db;
};

// Another workstation writes back to back; this one's writes each get their turn in well under a
// second and neither loses a write. A workstation alone leaves no file beside the archive.
TEST_F(Turni, AWaitingWorkstationGetsItsTurnBetweenAnothersWrites)
{
    for (int i = 0; i < 20; ++i) scrivi(db.conn(), 1);
    EXPECT_FALSE(QFile::exists(fileTurno()));

    std::atomic<bool> fine{false};
    std::atomic<int> altre{0};
    std::thread altra([&] {
        Connection c;
        c.open(db.path());
        while (!fine) {
            scrivi(c, 2);
            ++altre;
        }
    });
    while (altre < 20) QThread::msleep(1);
    qint64 lenta = 0;
    QElapsedTimer tutto;
    tutto.start();
    for (int i = 0; i < 100; ++i) {
        QElapsedTimer t;
        t.start();
        scrivi(db.conn(), 1);
        lenta = std::max(lenta, t.elapsed());
    }
    const qint64 durata = tutto.elapsed();
    fine = true;
    altra.join();
    EXPECT_LT(lenta, 1000);
    EXPECT_LT(durata, 20000);
    EXPECT_DOUBLE_EQ(db.conn().scalar("select Saldo from Conti where Id = 1").toDouble(), 120);
    EXPECT_DOUBLE_EQ(db.conn().scalar("select Saldo from Conti where Id = 2").toDouble(), altre.load());
}

// A workstation killed while it waits leaves no wait behind: the others write on without giving
// way to it, and a new process takes the lock at once.
TEST_F(Turni, AWorkstationKilledWhileWaitingLeavesNobodyWaiting)
{
    QTemporaryDir cartella;
    const QString stop = cartella.filePath(QStringLiteral("stop"));
    {
        Connection::Transaction tx(db.conn());
        QProcess attesa;
        attesa.start(QStringLiteral(BV_BLOCCO_ARCHIVIO_HELPER), {db.path(), QStringLiteral("attendi"), stop});
        ASSERT_TRUE(attesa.waitForStarted());
        QElapsedTimer t;
        t.start();
        while (!bv::TurnoArchivio::di(db.conn())->altriInAttesa() && t.elapsed() < 20000) QThread::msleep(5);
        ASSERT_TRUE(bv::TurnoArchivio::di(db.conn())->altriInAttesa());
        attesa.kill();
        ASSERT_TRUE(attesa.waitForFinished(10000));
        EXPECT_FALSE(bv::TurnoArchivio::di(db.conn())->altriInAttesa());
        tx.commit();
    }
    QProcess nuova;
    nuova.start(QStringLiteral(BV_BLOCCO_ARCHIVIO_HELPER), {db.path(), QStringLiteral("attendi"), stop});
    ASSERT_TRUE(nuova.waitForFinished(20000));
    EXPECT_EQ(nuova.exitCode(), 0) << nuova.readAllStandardError().toStdString();
    EXPECT_EQ(nuova.readAllStandardOutput().trimmed(), "preso");
    EXPECT_FALSE(bv::TurnoArchivio::di(db.conn())->altriInAttesa());
}

// The first workstation to wait makes the file with the archive's permissions, whatever its umask:
// the others sharing the archive must lock it too.
TEST_F(Turni, TheTurnFileIsSharedAsTheArchiveIs)
{
    ASSERT_EQ(::chmod(QFile::encodeName(db.path()).constData(), 0664), 0);
    const mode_t umask = ::umask(077);
    {
        std::atomic<bool> preso{false};
        std::thread altra([&] {
            Connection c;
            c.open(db.path());
            Connection::Transaction tx(c);
            preso = true;
            QThread::msleep(200);
            tx.commit();
        });
        while (!preso) QThread::msleep(1);
        scrivi(db.conn(), 1);
        altra.join();
    }
    ::umask(umask);
    struct stat f{};
    ASSERT_EQ(::stat(QFile::encodeName(fileTurno()).constData(), &f), 0);
    EXPECT_EQ(f.st_mode & 0777, 0664u);
}

// A turn file this workstation cannot use (here a folder of its name) while another writes back
// to back: every write still gets through, and the user is told once, with the file named.
TEST_F(Turni, AnUnusableTurnFileIsSaidOnceNamingIt)
{
    ASSERT_TRUE(QDir().mkdir(fileTurno()));
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QDir::toNativeSeparators(fileTurno()));
    QTemporaryDir cartella;
    const QString stop = cartella.filePath(QStringLiteral("stop"));
    QProcess altra;
    altra.start(QStringLiteral(BV_BLOCCO_ARCHIVIO_HELPER), {db.path(), QStringLiteral("alterna"), stop});
    ASSERT_TRUE(altra.waitForReadyRead(20000)) << altra.readAllStandardError().toStdString();
    for (int i = 0; i < 40; ++i) scrivi(db.conn(), 1);
    QFile(stop).open(QIODevice::WriteOnly);
    ASSERT_TRUE(altra.waitForFinished(20000));
    EXPECT_EQ(altra.exitCode(), 0);
    EXPECT_DOUBLE_EQ(db.conn().scalar("select Saldo from Conti where Id = 1").toDouble(), 40);
}

}  // namespace
