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
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The workstations of an office: users with no entry of their own, each in the office's group,
// whose archive sits in a folder the group shares (0775, no setgid bit, so a file made there takes
// its maker's own group).
class Ufficio : public Turni {
protected:
    static constexpr gid_t kUfficio = 47100;
    struct Utente {
        uid_t uid;
        gid_t gid;  // his own group
    };
    void SetUp() override
    {
        if (::geteuid() != 0) GTEST_SKIP() << "only root can start workstations as other users";
        Turni::SetUp();
        const QByteArray cartella = QFile::encodeName(db.dir()), archivio = QFile::encodeName(db.path());
        ASSERT_EQ(::chown(cartella.constData(), 0, kUfficio), 0);
        ASSERT_EQ(::chmod(cartella.constData(), 0775), 0);
        ASSERT_EQ(::chown(archivio.constData(), 47101, kUfficio), 0);
        ASSERT_EQ(::chmod(archivio.constData(), 0664), 0);
    }
    // `u` waits for the archive another connection holds, under `maschera`; the started process.
    std::unique_ptr<QProcess> attende(Utente u, mode_t maschera = 022)
    {
        auto p = std::make_unique<QProcess>();
        p->setChildProcessModifier([u, maschera] {
            const gid_t gruppi[] = {u.gid, kUfficio};
            if (::setgroups(2, gruppi) != 0 || ::setgid(u.gid) != 0 || ::setuid(u.uid) != 0) ::_exit(3);
            ::umask(maschera);
        });
        p->start(QStringLiteral(BV_BLOCCO_ARCHIVIO_HELPER), {db.path(), QStringLiteral("attendi"), QStringLiteral("-")});
        return p;
    }
    // Holds the archive while `durante` runs and until one waits (and `ancoraMs` more), then lets
    // it go and waits for `processi`: each took the archive and nobody was told the turn file
    // cannot be used.
    void tieni(const std::function<void()>& durante, std::vector<std::unique_ptr<QProcess>>& processi, int ancoraMs = 0)
    {
        Connection c;
        c.open(db.path());
        {
            Connection::Transaction tx(c);
            durante();
            QElapsedTimer t;
            t.start();
            while (!bv::TurnoArchivio::di(c)->altriInAttesa() && t.elapsed() < 20000) QThread::msleep(2);
            EXPECT_TRUE(bv::TurnoArchivio::di(c)->altriInAttesa());
            QThread::msleep(ancoraMs);
            tx.commit();
        }
        for (auto& p : processi) {
            ASSERT_TRUE(p->waitForFinished(30000));
            const QString errori = QString::fromLocal8Bit(p->readAllStandardError());
            EXPECT_EQ(p->exitCode(), 0) << errori.toStdString();
            EXPECT_EQ(p->readAllStandardOutput().trimmed(), "preso");
            EXPECT_FALSE(errori.contains(QStringLiteral("non si può usare"))) << errori.toStdString();
        }
    }
    struct stat turno() const
    {
        struct stat f{};
        f.st_mode = 0;
        ::stat(QFile::encodeName(fileTurno()).constData(), &f);
        return f;
    }
};

// One user of the office waits first and makes the turn file (or finds one a former version made
// with his own group); another user of the office then waits on it without being told anything.
TEST_F(Ufficio, TheTurnFileOfAGroupSharedFolderServesEveryUserOfTheGroup)
{
    const Utente primo{47101, 47201}, secondo{47102, 47202};
    for (const bool giaFatto : {false, true}) {
        SCOPED_TRACE(giaFatto ? "file made with its maker's group" : "no file yet");
        QFile::remove(fileTurno());
        if (giaFatto) {
            QFile f(fileTurno());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            ASSERT_EQ(::chown(QFile::encodeName(fileTurno()).constData(), primo.uid, primo.gid), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(fileTurno()).constData(), 0664), 0);
        }
        for (const Utente& u : {primo, secondo}) {
            std::vector<std::unique_ptr<QProcess>> p;
            tieni([&] { p.push_back(attende(u)); }, p);
            const struct stat f = turno();
            EXPECT_EQ(f.st_uid, primo.uid);
            EXPECT_EQ(f.st_gid, kUfficio);
            EXPECT_EQ(f.st_mode & 07777, 0664u);
        }
    }
}

// Many workstations of the office start waiting at once under umask 077, round after round with
// no turn file: a watcher looking at the folder all along never sees the turn file but with its
// final group and bits, and no workstation is told it cannot be used.
TEST_F(Ufficio, TheTurnFileAppearsOnlyWithItsFinalModeAndGroup)
{
    std::atomic<bool> fine{false};
    std::atomic<int> visto{0}, diverso{0};
    std::atomic<unsigned> modoDiverso{0};
    std::thread guardia([&] {
        const QByteArray nome = QFile::encodeName(fileTurno());
        while (!fine) {
            struct stat f{};
            if (::stat(nome.constData(), &f) != 0) continue;
            ++visto;
            if ((f.st_mode & 07777) != 0664 || f.st_gid != kUfficio) {
                ++diverso;
                modoDiverso = f.st_mode & 07777;
            }
        }
    });
    QElapsedTimer tempo;
    tempo.start();
    for (int giro = 0; giro < 25 && tempo.elapsed() < 30000; ++giro) {
        QFile::remove(fileTurno());
        std::vector<std::unique_ptr<QProcess>> p;
        tieni([&] {
            for (uid_t u = 47111; u <= 47118; ++u) p.push_back(attende({u, kUfficio}, 077));
            for (auto& q : p) ASSERT_TRUE(q->waitForStarted());
        }, p, 300);
    }
    fine = true;
    guardia.join();
    EXPECT_GT(visto.load(), 0);
    EXPECT_EQ(diverso.load(), 0) << "seen with mode " << std::oct << modoDiverso.load();
    // Nothing is left under a provisional name.
    EXPECT_EQ(QDir(db.dir()).entryList({QStringLiteral("*-turno.*")}, QDir::Files | QDir::Hidden).size(), 0);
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
    // Writes go on until one of them has waited for the other's lock (a loaded machine may let the first
    // forty through without it); every later wait must not say it again.
    int scritte = 0;
    QElapsedTimer tempo;
    tempo.start();
    for (; (scritte < 40 || !dialoghi.done()) && tempo.elapsed() < 20000; ++scritte) scrivi(db.conn(), 1);
    QFile(stop).open(QIODevice::WriteOnly);
    ASSERT_TRUE(altra.waitForFinished(20000));
    EXPECT_EQ(altra.exitCode(), 0);
    EXPECT_DOUBLE_EQ(db.conn().scalar("select Saldo from Conti where Id = 1").toDouble(), scritte);
}

}  // namespace
