// The guard of the sale rows an invoice billed names the link's indexes: an archive one of them was
// dropped from by another program gets it back at the opening, so a row's change is judged by the
// guard, never refused with the archive's own text.
#include "core/Archive.h"
#include "platform/Connection.h"
#include "support/TempArchive.h"

#include <gtest/gtest.h>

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

}  // namespace
