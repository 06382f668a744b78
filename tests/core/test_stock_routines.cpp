/*
 * Runs the stock, date-range and instalment routines against real temporary archives and reads the
 * results back with SQL. StockTest sets up two articles that share a material, and expectMoved(d)
 * checks the whole effect of a movement at once: the article, its materials in proportion, and the
 * other article unmoved. It measures from the starting stocks 10, 50 and 20, so the table-driven
 * tests restore those before each case.
 */
#include "core/DateText.h"
#include "core/StockRoutines.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DbError.h"
#include "support/TempArchive.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Article 10 units; its bill: M1 2 per unit, M2 0.5 per unit listed twice (1 in all).
// Another article also uses M1 (7 per unit): its bill must never move with ours.
class StockTest : public ::testing::Test {
protected:
    // M2 is split over two rows of the bill on purpose: a routine that applied one row per
    // material would move it by half of what expectMoved asks.
    StockTest()
    {
        articolo = insert("insert into prezziar (Codice, Giacenza) values ('A', 10)");
        altro = insert("insert into prezziar (Codice, Giacenza) values ('B', 10)");
        m1 = insert("insert into Materiali (Codice, Giacenza) values ('M1', 50)");
        m2 = insert("insert into Materiali (Codice, Giacenza) values ('M2', 20)");
        bom(articolo, m1, 2);
        bom(articolo, m2, 0.5);
        bom(articolo, m2, 0.5);
        bom(altro, m1, 7);
    }

    bv::Connection& c() { return db.conn(); }
    int insert(const QString& sql, const QVariantList& p = {})
    {
        c().exec(sql, p);
        return int(c().lastInsertId());
    }
    void bom(int art, int mat, double q)
    {
        c().exec("insert into PrezziarMateriali (Prezziar_id, Materiale_id, Quantita) values (?, ?, ?)", {art, mat, q});
    }
    // Returns a QVariant so that a test can tell a null stock from 0. The table name is put in as
    // text because an SQL parameter cannot stand for one.
    QVariant giacenza(const char* table, int id)
    {
        return c().scalar(QStringLiteral("select Giacenza from %1 where Id = ?").arg(table), {id});
    }
    // Article moved by `d`: its materials by d × their amount, the other article untouched.
    void expectMoved(double d)
    {
        EXPECT_DOUBLE_EQ(giacenza("prezziar", articolo).toDouble(), 10 + d);
        // With d = -2 the article goes to 8, M1 to 46 and M2 to 18. If the other article's bill
        // were applied too, M1 would move by 9 per unit instead of 2.
        EXPECT_DOUBLE_EQ(giacenza("Materiali", m1).toDouble(), 50 + 2 * d);
        EXPECT_DOUBLE_EQ(giacenza("Materiali", m2).toDouble(), 20 + d);
        EXPECT_DOUBLE_EQ(giacenza("prezziar", altro).toDouble(), 10);
    }

    TempArchive db{TempArchive::Content::FullSchema};
    int articolo = 0, altro = 0, m1 = 0, m2 = 0;
};

constexpr VersoGiacenza U = VersoGiacenza::Uscita, E = VersoGiacenza::Entrata, X = VersoGiacenza::Nessuno;

// A row's quantity before and after the save, and the signed change of stock expected from it.
struct Variazione {
    VersoGiacenza verso;
    double prima, dopo;
    const char* tipoRiga;
    double atteso;
};

TEST_F(StockTest, RowSaveMovesByTheChangeOfQuantity)
{
    // Goods going out move the stock by prima - dopo, so 1 to 3 gives -2; goods coming in move it
    // by dopo - prima, +2. Row types other than N, in either case, move nothing.
    const Variazione casi[] = {
        {U, 1, 3, "N", -2},  // invoice row raised: more goods out
        {U, 3, 1, "N", +2},
        {E, 1, 3, "n", +2},  // credit-note row: goods come back
        {E, 3, 1, "N", -2},
        {U, 2, 2, "N", 0},   // unchanged quantity
        {U, 1, 3, "D", 0},   // description row
        {U, 1, 3, "", 0},
        {X, 1, 3, "N", 0},   // a kind that moves no stock
    };
    for (const Variazione& v : casi) {
        SCOPED_TRACE(testing::Message() << "verso " << int(v.verso) << " " << v.prima << "->" << v.dopo << " "
                                        << v.tipoRiga);
        c().exec("update prezziar set Giacenza = 10 where Id = ?", {articolo});
        // M1 goes back to 50 and any other material, here just M2, to 20.
        c().exec("update Materiali set Giacenza = case Id when ? then 50 else 20 end", {m1});
        // The row holds the new quantity in Um, and the routine takes it from the dataset; the old
        // quantity is passed apart, as the row no longer has it.
        const int id = insert("insert into fattdett (Articolo_ID, TipoRiga, Um) values (?, ?, ?)",
                              {articolo, v.tipoRiga, v.dopo});
        bv::Dataset riga(c());
        riga.setSql("select * from fattdett where IDX = ?", {id});
        riga.open();
        riga.edit();
        AggiornaGiacenzaVariazioneRiga(riga, articolo, v.verso, v.prima);
        expectMoved(v.atteso);
    }
}

struct Rientro {
    VersoGiacenza verso;
    const char* tipoRiga;
    double quantita;
    // The routine's return value: 1 when the row is of a kind that moves stock, even by a quantity
    // of 0, and 0 when its type or direction rules that out.
    int risultato;
    double atteso;
};

TEST_F(StockTest, DeletedRowMovesByItsWholeQuantity)
{
    // The direction given is that of the correction, not of the deleted row: deleting a row that
    // took goods out is an Entrata. opposto() turns one into the other and leaves Nessuno as it
    // is.
    const Rientro casi[] = {
        {E, "N", 3, 1, +3},  // invoice row deleted: goods back
        {U, "n", 3, 1, -3},  // purchase row deleted: goods out again
        {E, "N", 0, 1, 0},   // a row of quantity 0 gives nothing back
        {E, "T", 3, 0, 0},
        {E, "", 3, 0, 0},
        {X, "N", 3, 0, 0},   // a kind that moves no stock
        {opposto(U), "N", 3, 1, +3},
        {opposto(E), "N", 3, 1, -3},
        {opposto(X), "N", 3, 0, 0},
    };
    for (const Rientro& r : casi) {
        SCOPED_TRACE(testing::Message() << int(r.verso) << " " << r.tipoRiga << " " << r.quantita);
        c().exec("update prezziar set Giacenza = 10 where Id = ?", {articolo});
        c().exec("update Materiali set Giacenza = case Id when ? then 50 else 20 end", {m1});
        EXPECT_EQ(AggiornaGiacenzaArticolo(c(), articolo, r.verso, r.tipoRiga, r.quantita), r.risultato);
        expectMoved(r.atteso);
    }
}

// expectMoved does not fit here: with the article's row gone its stock would read as 0, not 10.
TEST_F(StockTest, MissingArticleMovesNothingEvenWithItsBillLeft)
{
    c().exec("delete from prezziar where Id = ?", {articolo});
    EXPECT_EQ(AggiornaGiacenzaArticolo(c(), articolo, VersoGiacenza::Entrata, "N", 3), 0);
    EXPECT_DOUBLE_EQ(giacenza("Materiali", m1).toDouble(), 50);
    EXPECT_DOUBLE_EQ(giacenza("Materiali", m2).toDouble(), 20);
}

// A quantity no stock can absorb (10 + 1e308 - 1e308 is 0) is refused: article and bill stay.
TEST_F(StockTest, AQuantityOutOfMeasureMovesNothing)
{
    // NaN is false in any ordered comparison, so a check written as "greater than the limit" would
    // let it through. Both signs of 1e13 are refused.
    for (const double q : {1e308, std::numeric_limits<double>::infinity(), std::nan(""), 1e13, -1e13}) {
        SCOPED_TRACE(q);
        EXPECT_THROW(AggiornaGiacenzaArticolo(c(), articolo, VersoGiacenza::Uscita, "N", q), bv::DbError);
        expectMoved(0);
    }
    // Just under 1e13, and accepted. The limit is on the quantity, not on the resulting stock: the
    // article reaches 1e13 here and M1 goes to about twice that.
    EXPECT_EQ(AggiornaGiacenzaArticolo(c(), articolo, VersoGiacenza::Entrata, "N", 9999999999990.0), 1);
    expectMoved(9999999999990.0);
}

TEST_F(StockTest, EmptyStockCountsAsZero)
{
    c().exec("update prezziar set Giacenza = null");
    c().exec("update Materiali set Giacenza = null");
    // In SQL null minus 2 is still null, so the stock would stay empty for good unless null were
    // taken as 0. From 0, M1 moves by 2 × 2 and M2 by 2 × 1.
    EXPECT_EQ(AggiornaGiacenzaArticolo(c(), articolo, VersoGiacenza::Uscita, "N", 2), 1);
    EXPECT_DOUBLE_EQ(giacenza("prezziar", articolo).toDouble(), -2);
    EXPECT_DOUBLE_EQ(giacenza("Materiali", m1).toDouble(), -4);
    EXPECT_DOUBLE_EQ(giacenza("Materiali", m2).toDouble(), -2);
    // An article that was not moved keeps its null; it is not turned into 0 along the way.
    EXPECT_TRUE(giacenza("prezziar", altro).isNull());
}

TEST_F(StockTest, TwoWorkstationsMovingOneArticleBothCount)
{
    bv::Connection altra;
    altra.open(db.path());
    // The first workstation shows the article (a cached 10) while the second moves it.
    bv::Dataset vista(c());
    vista.setSql("select * from prezziar where Id = ?", {articolo});
    vista.open();
    ASSERT_DOUBLE_EQ(vista.fieldByName("Giacenza").asFloat(), 10);
    EXPECT_EQ(AggiornaGiacenzaArticolo(altra, articolo, VersoGiacenza::Uscita, "N", 1), 1);
    EXPECT_EQ(AggiornaGiacenzaArticolo(c(), articolo, VersoGiacenza::Uscita, "N", 2), 1);
    // 10 - 1 - 2 = 7. Writing back a figure worked out from the cached 10 would leave 8 and lose
    // the other workstation's movement.
    expectMoved(-3);
}

struct Intervallo {
    const char* da;
    const char* a;
    bool registrazione;
    bool anniDiversi;
    QStringList dentro, fuori;
};

// The condition goes into a real query, with a further condition appended as the callers do.
TEST(StockDateRange, BoundsIncludeWholeDaysAcrossMonthAndYear)
{
    // The second case has a time in its first bound, yet midnight of that day is still inside: the
    // time is dropped. The third has days and months without a leading zero and filters on
    // DataRegistrazione.
    const Intervallo casi[] = {
        {"01/03/2024", "31/03/2024", false, false,
         {"2024-03-01 00:00:00", "2024-03-31 23:59:59"}, {"2024-02-29 23:59:59", "2024-04-01 00:00:00"}},
        {"20/12/2023 10:30", "10/01/2024", false, true,
         {"2023-12-20 00:00:00", "2023-12-31 23:59:59", "2024-01-01 00:00:00", "2024-01-10 18:00:00"},
         {"2023-12-19 23:59:59", "2024-01-11 00:00:00"}},
        {"1/1/2024", "31/12/2024", true, false,
         {"2024-01-01 00:00:00", "2024-12-31 23:59:59"}, {"2023-12-31 23:59:59", "2025-01-01 00:00:00"}},
    };
    for (const Intervallo& k : casi) {
        SCOPED_TRACE(testing::Message() << k.da << " - " << k.a);
        TempArchive db(TempArchive::Content::FullSchema);
        const char* colonna = k.registrazione ? "DataRegistrazione" : "Data";
        // The date is also stored as the code, so the query can tell which rows it found.
        for (const QString& d : k.dentro + k.fuori)
            db.conn().exec(QStringLiteral("insert into Movimenti (%1, Codice) values (?, ?)").arg(colonna), {d, d});
        // Starts as the opposite of the expected value, so a function that never set it would fail
        // the check below.
        bool anni = !k.anniDiversi;
        const QString cond = CondizioneIntervalloDate(k.da, k.a, anni, k.registrazione);
        EXPECT_EQ(anni, k.anniDiversi);
        QStringList trovate;
        QSqlQuery q(db.conn().db());
        // The condition must bring its own "where" and end with a space, since "and" is joined
        // straight onto it. The rows match Scarico = 0 through the column's default.
        ASSERT_TRUE(q.exec("select Codice from Movimenti " + cond + "and Scarico = 0 order by Codice")) << cond.toStdString();
        while (q.next()) trovate << q.value(0).toString();
        // These dates sort as text in time order, so dentro has to be listed from the earliest to
        // the latest.
        EXPECT_EQ(trovate, k.dentro);
    }
}

// The first call has a well-formed but impossible day as its start, the second an end without
// digits, so each bound is tried once.
TEST(StockDateRange, TextThatIsNoDateIsRefused)
{
    bool anni = false;
    EXPECT_THROW(CondizioneIntervalloDate("31/02/2019", "01/03/2019", anni, false), bv::ConvertError);
    EXPECT_THROW(CondizioneIntervalloDate("01/03/2019", "__/__/____", anni, false), bv::ConvertError);
}

TEST_F(StockTest, BankGoesOnEveryInstalmentOfTheDocumentOnly)
{
    insert("insert into FatturaScadenze (Fattura_ID, Numero) values (5, 1)");
    insert("insert into FatturaScadenze (Fattura_ID, Numero) values (5, 2)");
    const int altra = insert("insert into FatturaScadenze (Fattura_ID, Numero, Banca_ID) values (6, 1, 9)");
    bv::Dataset scadenze(c());
    scadenze.setSql("select * from FatturaScadenze where Fattura_ID = 5 order by Numero");
    scadenze.open();
    // The dataset was opened before the change and is not reopened here, so the routine itself has
    // to make it show the new bank.
    AggiornaBancaScadenze(c(), 3, 5, &scadenze);
    // Without this count an empty dataset would skip the loop and pass.
    ASSERT_EQ(scadenze.recordCount(), 2);
    for (scadenze.first(); !scadenze.eof(); scadenze.next()) EXPECT_EQ(scadenze.fieldByName("Banca_ID").asInteger(), 3);
    EXPECT_EQ(c().scalar("select Banca_ID from FatturaScadenze where Id = ?", {altra}).toInt(), 9);
}

}  // namespace
