#include "platform/ArchivioOccupato.h"
#include "platform/Connection.h"
#include "platform/DialogService.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDb.h"

#include <QSemaphore>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using bv::Connection;

namespace {

// Two workstations on one archive: this test's connection and another one, on a thread of its own
// (a connection lives on the thread that opened it).
class Postazioni : public ::testing::Test {
protected:
    void SetUp() override { db.conn().execScript("create table Conti (Id integer primary key, Saldo real);"
                                                  "insert into Conti values (1, 0);"); }
    // The other workstation takes the write lock, writes, holds it for `ms` (without, until
    // `rilascia` is released), then commits (without `ms`, saying so by `rilasciato`).
    std::thread altra(std::optional<int> ms)
    {
        std::thread t([this, ms] {
            Connection c;
            c.open(db.path());
            Connection::Transaction tx(c);
            c.exec("update Conti set Saldo = Saldo + 1 where Id = 1");
            preso.release();
            if (ms) std::this_thread::sleep_for(std::chrono::milliseconds(*ms));
            else rilascia.acquire();
            tx.commit();
            if (!ms) rilasciato.release();
        });
        preso.acquire();
        return t;
    }
    double saldo() { return db.conn().scalar("select Saldo from Conti where Id = 1").toDouble(); }

    TempDb db;
    ScriptedDialogs dialogs;
    QSemaphore preso, rilascia, rilasciato;
};

// A transaction that reads and then writes waits for the other's write when it starts, instead of
// failing halfway (SQLite refuses a read lock's upgrade at once while another commits).
TEST_F(Postazioni, AReadThenWriteWaitsForTheOtherWorkstation)
{
    for (int giro = 0; giro < 3; ++giro) {
        std::thread t = altra(300);
        Connection::Transaction tx(db.conn());
        const double letto = db.conn().scalar("select Saldo from Conti where Id = 1").toDouble();
        db.conn().exec("update Conti set Saldo = ? where Id = 1", {letto + 10});
        tx.commit();
        t.join();
    }
    EXPECT_DOUBLE_EQ(saldo(), 33);
    EXPECT_TRUE(dialogs.done());
}

// Past the busy timeout the user is asked in Italian; "Riprova" waits again, "Annulla" gives up
// with nothing written.
TEST_F(Postazioni, ALockPastTheTimeoutOffersToRetry)
{
    db.conn().exec("pragma busy_timeout = 400");
    {
        // The other workstation lets go while the question is shown: "Riprova" then finds the
        // archive free, however slow the machine.
        std::thread t = altra(std::nullopt);
        dialogs.expectMessage("Un'altra postazione sta lavorando sull'archivio", bv::mbRetry, [&] {
            rilascia.release();
            rilasciato.acquire();
        });
        db.conn().exec("update Conti set Saldo = Saldo + 10 where Id = 1");
        t.join();
    }
    EXPECT_DOUBLE_EQ(saldo(), 11);

    Connection seconda;
    seconda.open(db.path());
    Connection::Transaction tx(seconda);
    seconda.exec("update Conti set Saldo = 0 where Id = 1");
    dialogs.expectMessage("Un'altra postazione sta lavorando sull'archivio", bv::mbCancel);
    try {
        Connection::Transaction mia(db.conn());
        FAIL() << "the lock was taken";
    } catch (const bv::ArchivioOccupato& e) {
        EXPECT_TRUE(e.message().contains("occupato da un'altra postazione"));
    }
    EXPECT_FALSE(db.conn().inTransaction());
    tx.commit();
    EXPECT_DOUBLE_EQ(saldo(), 0);
    EXPECT_TRUE(dialogs.done());
}

}  // namespace
