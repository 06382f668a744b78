/*
 * Runs CalcolaLifo on a temporary archive and checks how it splits each article's stock over its
 * purchases. The tests fill prezziar, fattura and Movimenti through the fixture's helpers, call
 * CalcolaLifo with a computer name, then read that computer's TempoLifo rows back with parti and
 * compare them with uguale. Articles and purchases have to be in place before the call, since the
 * result depends on what the tables hold at that moment.
 */
#include "PrintFixture.h"

#include "reports/Lifo.h"

#include "platform/Connection.h"
#include "support/TempArchive.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <vector>

using stampa_test::inserisci;

namespace {

// One part of an article's stock as TempoLifo holds it.
struct Parte {
    double um;
    qint64 fattura;
    // Kept as variants so that a null column can be stored as read; uguale turns null into 0 when
    // it compares.
    QVariant valore, sconto, prezzoCompleto, imponibile;
    bool nota = false;
};

const QString kNota = QStringLiteral(
    "Prezzo non calcolabile: Manca l'articolo tra le fatture di carico e manca il valore di Acquisto.");

class Lifo : public ::testing::Test {
protected:
    bv::Connection& c() { return archivio.conn(); }

    // The default supplier figures agree with each other: 5 plus 22 % VAT is 6.1. A test passes 0
    // or null for one of them to make the supplier price unusable.
    qint64 articolo(double giacenza, int annullato = 0, QVariant valoreFornitore = 5, QVariant prezzoFornitore = 6.1)
    {
        return inserisci(c(), "prezziar",
                         {{"Giacenza", giacenza}, {"annullato", annullato}, {"Fornitore_ValoreUnitario", valoreFornitore},
                          {"PrezzoFornitore", prezzoFornitore}, {"Fornitore_AliquotaIva", 22}, {"Fornitore_Iva_id", 3}});
    }
    qint64 fattura(const char* registrata, const char* numero, int carico = 1)
    {
        return inserisci(c(), "fattura", {{"Carico", carico}, {"DataRegistrazione", registrata}, {"NumeroCarico", numero}});
    }
    // The amounts are stored as given, so the caller must pass a total and a taxable amount that
    // fit the quantity, discount and 22 % VAT: 4 at 10 gives 40 and 48.8.
    void acquisto(qint64 fatt, qint64 art, double um, double valore, double sconto, double prezzo, double imponibile)
    {
        inserisci(c(), "Movimenti", {{"Fattura_ID", fatt}, {"Articolo_Id", art}, {"Um", um}, {"ValoreUnitario", valore},
                                     {"Sconto", sconto}, {"AliquotaIva", 22}, {"Iva_id", 3}, {"PrezzoCompleto", prezzo},
                                     {"TotaleImponibile", imponibile}});
    }

    std::vector<Parte> parti(qint64 art, const QString& computer = QStringLiteral("PC1"))
    {
        QSqlQuery q(c().db());
        // Ordering by Id returns the parts as they were written, so the index in the result is
        // also the order in which stock was assigned.
        q.prepare("select Um, Fattura_ID, ValoreUnitario, Sconto, PrezzoCompleto, TotaleImponibile, Note "
                  "from TempoLifo where Articolo_ID = ? and NomeComputer = ? order by Id");
        q.addBindValue(art);
        q.addBindValue(computer);
        q.exec();
        std::vector<Parte> out;
        while (q.next()) {
            // The text is checked here, which lets Parte reduce the note to present or absent.
            EXPECT_TRUE(q.value(6).isNull() || q.value(6).toString() == kNota);
            // A null Fattura_ID becomes 0, the value the tests expect for a part with no purchase
            // behind it.
            out.push_back({q.value(0).toDouble(), q.value(1).toLongLong(), q.value(2), q.value(3), q.value(4), q.value(5),
                           !q.value(6).isNull()});
        }
        return out;
    }

    static void uguale(const Parte& p, double um, qint64 fatt, double valore, double prezzo, double imponibile,
                       bool nota = false)
    {
        EXPECT_DOUBLE_EQ(p.um, um);
        EXPECT_EQ(p.fattura, fatt);
        EXPECT_DOUBLE_EQ(p.valore.toDouble(), valore);
        EXPECT_DOUBLE_EQ(p.prezzoCompleto.toDouble(), prezzo);
        // The taxable amount is not rounded to cents, hence a tolerance instead of exact equality.
        EXPECT_NEAR(p.imponibile.toDouble(), imponibile, 1e-9);
        EXPECT_EQ(p.nota, nota);
    }

    // GoogleTest builds a new fixture for each test, so no rows carry over from one test to the
    // next.
    TempArchive archivio{TempArchive::Content::FullSchema};
};

// The example: purchases of 4 (May 2019), 8 (February 2019) and 6 units (November 2018).
TEST_F(Lifo, StockTakesTheNewestPurchasesFirst)
{
    const qint64 maggio = fattura("2019-05-10 00:00:00", "12"), febbraio = fattura("2019-02-01 00:00:00", "3"),
                 novembre = fattura("2018-11-20 00:00:00", "40");
    const qint64 dieci = articolo(10), venti = articolo(20);
    // Both articles get the same 18 purchased units: stock of 10 ends inside the second purchase,
    // stock of 20 exceeds them all by 2. The rows go in out of date order, so insertion order
    // cannot pass for newest first.
    for (qint64 a : {dieci, venti}) {
        acquisto(novembre, a, 6, 9, 0, 65.88, 54);
        acquisto(maggio, a, 4, 10, 0, 48.8, 40);
        acquisto(febbraio, a, 8, 10, 10, 87.84, 72);
    }
    // A leftover row for each computer: PC1's must be gone after the run, PC2's must remain.
    inserisci(c(), "TempoLifo", {{"NomeComputer", "PC1"}, {"Articolo_ID", dieci}, {"Um", 99}});
    inserisci(c(), "TempoLifo", {{"NomeComputer", "PC2"}, {"Articolo_ID", dieci}, {"Um", 99}});

    // The return value counts the rows written for both articles, 2 for the stock of 10 and 4 for
    // the stock of 20.
    EXPECT_EQ(CalcolaLifo(c(), QStringLiteral("PC1")), 2 + 4);

    auto p = parti(dieci);
    ASSERT_EQ(p.size(), 2u);
    uguale(p[0], 4, maggio, 10, 48.8, 40);
    // 6 of the 8 units: 60 less 10 % is 54, with VAT 65.88.
    uguale(p[1], 6, febbraio, 10, 65.88, 54);
    EXPECT_DOUBLE_EQ(p[1].sconto.toDouble(), 10);

    p = parti(venti);
    ASSERT_EQ(p.size(), 4u);
    uguale(p[0], 4, maggio, 10, 48.8, 40);
    uguale(p[1], 8, febbraio, 10, 87.84, 72);
    uguale(p[2], 6, novembre, 9, 65.88, 54);
    // The 2 units the purchases do not cover, at the supplier price: 2 × 5 = 10, with VAT 12.20.
    uguale(p[3], 2, 0, 5, 12.2, 10);

    // Another computer's rows stay.
    EXPECT_EQ(parti(dieci, QStringLiteral("PC2")).size(), 1u);
}

TEST_F(Lifo, EdgeCases)
{
    const qint64 vecchia = fattura("2020-01-01 00:00:00", "1"), nuova = fattura("2020-01-01 00:00:00", "2"),
                 recente = fattura("2021-06-30 00:00:00", "7"), vendita = fattura("2022-01-01 00:00:00", "", 0);

    const qint64 zero = articolo(0), ritirato = articolo(5, 1), negativo = articolo(-2);
    // Each has a purchase to draw on, so an empty result can only come from its stock or its
    // annullato flag.
    for (qint64 a : {zero, ritirato, negativo}) acquisto(recente, a, 5, 1, 0, 1.22, 1);

    // No purchase and no supplier price: noted, valued 0, the taxable amount still from the unit value.
    const qint64 senzaPrezzo = articolo(3, 0, 5, 0);
    const qint64 senzaValore = articolo(1, 0, QVariant(), 6.1);
    // 2.5 of a newest row of 3: total rounded to cents, taxable amount not rounded.
    const qint64 frazione = articolo(2.5);
    acquisto(recente, frazione, 3, 3.333, 0, 12.2, 9.999);
    // Same registration day: the higher NumeroCarico first.
    const qint64 stessoGiorno = articolo(2);
    acquisto(vecchia, stessoGiorno, 2, 1, 0, 2.44, 2);
    acquisto(nuova, stessoGiorno, 2, 2, 0, 4.88, 4);
    // Rows with no positive quantity, or not of a purchase invoice, take no part.
    const qint64 quantitaNulle = articolo(3);
    acquisto(recente, quantitaNulle, 0, 7, 0, 0, 0);
    acquisto(recente, quantitaNulle, -1, 7, 0, -8.54, -7);
    // The sale is the newest document and its 9 units would cover the whole stock of 3, so it
    // would show up first if it were counted.
    acquisto(vendita, quantitaNulle, 9, 8, 0, 87.84, 72);
    acquisto(vecchia, quantitaNulle, 3, 1, 0, 3.66, 3);
    // Stock equal to the newest row: that row whole, nothing at the supplier price.
    const qint64 esatto = articolo(4);
    acquisto(recente, esatto, 4, 1, 0, 4.88, 4);
    acquisto(vecchia, esatto, 2, 1, 0, 2.44, 2);

    CalcolaLifo(c(), QStringLiteral("PC1"));

    for (qint64 a : {zero, ritirato, negativo}) EXPECT_TRUE(parti(a).empty()) << a;

    auto p = parti(senzaPrezzo);
    ASSERT_EQ(p.size(), 1u);
    // 3 units at the supplier value of 5 give the 15, although unit value and total are 0.
    uguale(p[0], 3, 0, 0, 0, 15, true);
    p = parti(senzaValore);
    ASSERT_EQ(p.size(), 1u);
    uguale(p[0], 1, 0, 0, 0, 0, true);

    p = parti(frazione);
    ASSERT_EQ(p.size(), 1u);
    // 2.5 × 3.333 is 8.3325; with VAT that is 10.16565, rounded to 10.17.
    uguale(p[0], 2.5, recente, 3.333, 10.17, 8.3325);

    p = parti(stessoGiorno);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].fattura, nuova);

    p = parti(quantitaNulle);
    ASSERT_EQ(p.size(), 1u);
    uguale(p[0], 3, vecchia, 1, 3.66, 3);

    p = parti(esatto);
    ASSERT_EQ(p.size(), 1u);
    uguale(p[0], 4, recente, 1, 4.88, 4);
}

TEST_F(Lifo, ASecondRunReplacesTheFirst)
{
    // With no purchases the whole stock forms a single part, so a row left from the first run
    // would make two.
    const qint64 a = articolo(2);
    CalcolaLifo(c(), QStringLiteral("PC1"));
    c().exec("update prezziar set Giacenza = 7 where Id = ?", {a});
    CalcolaLifo(c(), QStringLiteral("PC1"));
    const auto p = parti(a);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_DOUBLE_EQ(p[0].um, 7);
}

}  // namespace
