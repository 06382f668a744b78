// The guard of the sale rows an invoice billed names the link's indexes: an archive one of them was
// dropped from by another program gets it back at the opening, so a row's change is judged by the
// guard, never refused with the archive's own text.
#include "core/Archive.h"
#include "documents/RigheFatturate.h"
#include "platform/Connection.h"
#include "support/TempArchive.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Receipt 1 of 20 October 2024: glue (3,26), billed by invoice 7 of 3 November, and tape (1,51);
// an unloading of tape the same day, billed by none.
const char* const kVendite =
    "insert into Iva (ID, Descrizione, Iva) values (1, '22', 22);"
    "insert into RegCassaTestata (Id, Numero, Data, Fiscale, Storico) values (1, 1, '2024-10-20 10:00:00', 1, 0);"
    "insert into RegCassaRighe (Id, Testata_ID, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto, AliquotaIva, Iva_ID,"
    " TotaleImponibile, PrezzoCompleto) values (1, 1, 'N', 'Colla', 1, 2.6721, 0, 22, 1, 2.67, 3.26),"
    " (2, 1, 'N', 'Nastro', 1, 1.24, 0, 22, 1, 1.24, 1.51);"
    "insert into Movimenti (Id, Data, Storico, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto, AliquotaIva, Iva_ID,"
    " TotaleImponibile, PrezzoCompleto, Scarico) values (1, '2024-10-20 11:00:00', 0, 'N', 'Nastro', 1, 1.24, 0, 22, 1,"
    " 1.24, 1.51, 1);"
    "insert into fattura (ID, Carico, FattNota, Num, Data, ScissionePagamenti, Storico) values"
    " (7, 0, 0, 7, '2024-11-03 00:00:00', 0, 0);"
    "insert into fattdett (NumFatt, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto, AliquotaIva, Iva_ID, TotaleImponibile,"
    " RegCassa_ID, RegCassaRiga_ID) values (7, 'R', 'Colla', 1, 2.6721, 0, 22, 1, 2.67, 1, 1);";

TEST(GuardiaRigheFatturate, AnIndexItNamesDroppedByAnotherProgramIsMadeAgainAtTheOpening)
{
    RegistraGuardiaRigheFatturate();
    TempArchive db{TempArchive::Content::FullSchema};
    bv::Connection& c = db.conn();
    c.execScript(QString::fromLatin1(kVendite));
    for (const char* indice : {"ix_fattdett_RegCassaRiga_ID", "ix_fattdett_RegCassa_ID", "ix_fattdett_Scarico_ID"}) {
        SCOPED_TRACE(indice);
        c.close();
        {
            bv::Connection altro;
            altro.open(db.path());
            altro.exec(u"drop index %1"_s.arg(QLatin1String(indice)));
        }
        archive::openExisting(c, db.path());
        EXPECT_EQ(c.scalar(u"select count(*) from sqlite_master where type = 'index' and name = ?"_s, {QLatin1String(indice)})
                      .toInt(),
                  1);

        // A row no invoice billed changes; the billed one is refused with the guard's word.
        EXPECT_EQ(c.exec(u"update RegCassaRighe set Um = Um + 1, PrezzoCompleto = PrezzoCompleto + 1.51 where Id = 2"_s), 1);
        EXPECT_EQ(c.exec(u"update Movimenti set Um = Um + 1 where Id = 1"_s), 1);
        try {
            c.exec(u"update RegCassaRighe set Um = 2 where Id = 1"_s);
            ADD_FAILURE() << "a billed row changed";
        } catch (const bv::DbError& e) {
            EXPECT_TRUE(e.message().startsWith(u"Impossibile modificare quantità, prezzo o aliquota della riga dello scontrino: "
                                               "è stata fatturata con la fattura n° 7 del 03/11/2024."_s))
                << e.message().toStdString();
        }
        EXPECT_EQ(c.scalar(u"select Um from RegCassaRighe where Id = 1"_s).toDouble(), 1);
    }
    EXPECT_EQ(c.scalar(u"select Um from RegCassaRighe where Id = 2"_s).toDouble(), 4);
}

// Receipt row `riga` changed by another workstation's program, which waits `attesaMs` inside its
// transaction before the commit.
std::unique_ptr<QProcess> postazione(const QString& archivio, int riga, int attesaMs)
{
    auto p = std::make_unique<QProcess>();
    p->start(QCoreApplication::applicationDirPath() + u"/riga_cassa"_s,
             {archivio, QString::number(riga), QString::number(attesaMs)});
    EXPECT_TRUE(p->waitForStarted());
    return p;
}

int indici(bv::Connection& c)
{
    return c.scalar(u"select count(*) from sqlite_master where type = 'index' and name in "
                    "('ix_fattdett_RegCassaRiga_ID', 'ix_fattdett_RegCassa_ID', 'ix_fattdett_Scarico_ID')"_s)
        .toInt();
}

// Two workstations open at once an archive whose indexes another program dropped: each makes sure
// of them without tripping on the other, and each one's change is judged by the guard. A third one,
// killed while its change waits for its commit, leaves the archive whole to a fresh start.
TEST(GuardiaRigheFatturate, TwoWorkstationsOpeningAtOnceAndOneKilledLeaveTheIndexesAndTheRowsWhole)
{
    RegistraGuardiaRigheFatturate();
    TempArchive db{TempArchive::Content::FullSchema};
    db.conn().execScript(QString::fromLatin1(kVendite));
    db.conn().execScript("drop index ix_fattdett_RegCassaRiga_ID; drop index ix_fattdett_RegCassa_ID;"
                         "drop index ix_fattdett_Scarico_ID;");
    db.conn().close();

    auto prima = postazione(db.path(), 2, 200), seconda = postazione(db.path(), 2, 200);
    auto fatturata = postazione(db.path(), 1, 0);
    for (QProcess* p : {prima.get(), seconda.get()}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    ASSERT_TRUE(fatturata->waitForFinished(60000));
    EXPECT_EQ(fatturata->exitCode(), 3) << fatturata->readAllStandardError().toStdString();
    EXPECT_TRUE(fatturata->readAllStandardOutput().contains("fattura n° 7 del 03/11/2024"));

    // Killed with its change written into the file but not committed.
    auto uccisa = postazione(db.path(), 2, 60000);
    const QString giornale = db.path() + u"-journal"_s;
    QElapsedTimer t;
    t.start();
    while (QFileInfo(giornale).size() == 0 && t.elapsed() < 30000 && !uccisa->waitForFinished(5)) {}
    EXPECT_GT(QFileInfo(giornale).size(), 0) << "the change never reached the file";
    uccisa->kill();
    uccisa->waitForFinished();

    bv::Connection c;
    ASSERT_NO_THROW(archive::openExisting(c, db.path()));
    EXPECT_EQ(c.scalar(u"pragma integrity_check"_s).toString(), u"ok"_s);
    EXPECT_EQ(indici(c), 3);
    EXPECT_EQ(c.scalar(u"select Um from RegCassaRighe where Id = 2"_s).toDouble(), 3);
    EXPECT_EQ(c.scalar(u"select Um from RegCassaRighe where Id = 1"_s).toDouble(), 1);
}

}  // namespace
