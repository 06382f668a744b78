#include "core/Arithmetic.h"
#include "core/DateText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Rounding {
    double in;
    double out;
};

// The half is decided on the amount as the user reads it, not on its binary double: 139.325 is
// 139.32499… in binary and 1.005 × 100 is 100.4999…, yet both are halves and go up, as the till's
// rounding reads them; negative amounts alike, away from zero.
TEST(ArithRounding, HalvesGoAwayFromZeroOnTheAmountAsItReads)
{
    const Rounding cases[] = {
        {0, 0},
        {0.005, 0.01},
        {-0.005, -0.01},
        {139.325, 139.33},
        {-139.325, -139.33},
        {35.805, 35.81},
        {-35.805, -35.81},
        {9.065, 9.07},
        {-9.065, -9.07},
        {311.505, 311.51},
        {-311.505, -311.51},
        {1.005, 1.01},
        {-1.005, -1.01},
        {0.285, 0.29},
        {2.345, 2.35},
        {-2.345, -2.35},
        {47.025, 47.03},
        {1.0049999, 1.00},  // below the half as written
        {-1.0049999, -1.00},
        {19.764, 19.76},
        {3.564, 3.56},
        {0.004, 0},
        {21474836.47, 21474836.47},
        // Past the old 32-bit count of hundredths: same sign, same magnitude.
        {21474836.475, 21474836.48},
        {-21474836.475, -21474836.48},
        {123456789.125, 123456789.13},
        {-987654321.994, -987654321.99},
        {99999999.995, 100000000.00},
    };
    for (const auto& c : cases) EXPECT_EQ(ArrotondaDueDecimali(c.in), c.out) << c.in;
    // The halves as the rows compute them: 10 × 3,85 less 7 %, 10 × 10,61 less 5 % (100,79499…).
    EXPECT_EQ(CalcolaImponibileRiga(1, 7, 0, 0, 0, 3.85, 10), 35.81);
    EXPECT_EQ(CalcolaImponibileRiga(1, 5, 0, 0, 0, 10.61, 10), 100.80);
    // The till's cents are the same digits, cut instead of rounded.
    EXPECT_EQ(UnitaDecimali(12.376, 2, true), 1237);
    EXPECT_EQ(UnitaDecimali(-139.325, 2), -13933);
}

TEST(ArithRounding, ValuesWithoutCentsComeBackUnchanged)
{
    EXPECT_EQ(ArrotondaDueDecimali(1e17), 1e17);
    EXPECT_EQ(ArrotondaDueDecimali(-3e30), -3e30);
    EXPECT_TRUE(std::isinf(ArrotondaDueDecimali(INFINITY)));
}

TEST(ArithRounding, WholeNumbers)
{
    EXPECT_EQ(ArrotondaIntero(2.5), 3);
    EXPECT_EQ(ArrotondaIntero(-2.5), -3);
    EXPECT_EQ(ArrotondaIntero(2.4999), 2);
    EXPECT_EQ(ArrotondaIntero(0), 0);
    EXPECT_EQ(ArrotondaIntero(3000000000.5), 3000000001LL);
    EXPECT_EQ(ArrotondaIntero(1e300), std::numeric_limits<qint64>::max());
}

// A sum of money is exact or refused: near the edge of its 64 bits of nine decimals it still adds to
// the cent, past it (an amount too large, or the running sum) it throws, never saturating to a figure
// that is not the rows'. An amount is what a row holds below 10^9.
TEST(ArithSum, ExactToItsEdgeAndRefusedPastIt)
{
    SommaDenaro s;
    for (int i = 0; i < 9; ++i) s.aggiungi(999999999.99);
    EXPECT_EQ(s.centesimi(), 899999999991);
    SommaDenaro n;
    for (int i = 0; i < 9; ++i) n.aggiungi(-999999999.99);
    EXPECT_EQ(n.centesimi(), -899999999991);
    EXPECT_THROW(s.aggiungi(999999999.99), ImportoFuoriMisura);
    EXPECT_EQ(s.centesimi(), 899999999991) << "a refused amount is not added";
    EXPECT_THROW(n.aggiungi(-999999999.99), ImportoFuoriMisura);
    for (const double v : {8001234000073.0, -1e19, std::numeric_limits<double>::infinity(), std::nan("")}) {
        SommaDenaro u;
        EXPECT_THROW(u.aggiungi(v), ImportoFuoriMisura) << v;
    }
    const struct {
        double v;
        bool ammesso;
    } importi[] = {{999999999.99, true}, {-999999999.99, true}, {1e9, false}, {-1e9, false}, {8001234000073.0, false}};
    for (const auto& i : importi) EXPECT_EQ(ImportoAmmesso(i.v), i.ammesso) << i.v;
    EXPECT_THROW(ControllaTotaleDocumento(1e9), ImportoFuoriMisura);
    EXPECT_NO_THROW(ControllaTotaleDocumento(999999999.99));
}

TEST(ArithRow, TwoDiscountsAndVat)
{
    // 2 × 10 = 20, less 10 % = 18, less 10 % = 16.20; VAT 22 % = 3.564.
    EXPECT_NEAR(CalcolaImponibileRiga(0, 10, 10, 0, 0, 10, 2), 16.2, 1e-12);
    EXPECT_NEAR(CalcolaTotaleRiga(0, 10, 10, 0, 0, 22, 10, 2), 19.764, 1e-12);
    EXPECT_EQ(CalcolaTotaleRiga(1, 10, 10, 0, 0, 22, 10, 2), 19.76);
    EXPECT_NEAR(CalcolaIvaRiga(0, 10, 10, 0, 0, 22, 10, 2), 3.564, 1e-12);
    EXPECT_EQ(CalcolaIvaRiga(1, 10, 10, 0, 0, 22, 10, 2), 3.56);
    EXPECT_EQ(CalcolaScontoRiga(1, 10, 10, 0, 0, 10, 2), 3.80);
}

TEST(ArithRow, FourDiscountsCascadeInOrder)
{
    // Each on what the previous left: 100 × 0.9 × 0.8 × 0.7 × 0.6.
    EXPECT_EQ(CalcolaImponibileRiga(1, 10, 20, 30, 40, 100, 1), 30.24);
    EXPECT_EQ(CalcolaScontoRiga(1, 10, 20, 30, 40, 100, 1), 69.76);
    EXPECT_EQ(CalcolaTotaleRiga(1, 10, 20, 30, 40, 10, 100, 1), 33.26);
}

TEST(ArithRow, OnlyFlagOneRounds)
{
    EXPECT_NEAR(CalcolaTotaleRiga(2, 10, 10, 0, 0, 22, 10, 2), 19.764, 1e-12);
    EXPECT_NEAR(CalcolaTotaleRiga(255, 10, 10, 0, 0, 22, 10, 2), 19.764, 1e-12);
}

TEST(ArithRow, ZeroQuantityOrPriceGivesZeroEverywhere)
{
    for (const auto& [price, qty] : {std::pair{25.0, 0.0}, std::pair{0.0, 3.0}}) {
        EXPECT_EQ(CalcolaImponibileRiga(1, 10, 0, 0, 0, price, qty), 0);
        EXPECT_EQ(CalcolaTotaleRiga(1, 10, 0, 0, 0, 22, price, qty), 0);
        EXPECT_EQ(CalcolaIvaRiga(1, 10, 0, 0, 0, 22, price, qty), 0);
        EXPECT_EQ(CalcolaScontoRiga(1, 10, 0, 0, 0, price, qty), 0);
    }
}

TEST(ArithRow, NegativeDiscountsAndRatesTakeNoPart)
{
    EXPECT_EQ(CalcolaImponibileRiga(1, -10, 0, -5, 0, 10, 3), 30);
    EXPECT_EQ(CalcolaScontoRiga(1, -10, 0, 0, 0, 10, 3), 0);
    EXPECT_EQ(CalcolaTotaleRiga(1, 0, 0, 0, 0, -22, 10, 3), 30);
    EXPECT_EQ(CalcolaIvaRiga(1, 0, 0, 0, 0, -22, 10, 3), 0);
}

TEST(ArithRow, NegativeQuantitiesKeepTheirSign)
{
    // Credit-note rows: halves round away from zero on the negative side too.
    EXPECT_EQ(CalcolaTotaleRiga(1, 0, 0, 0, 0, 10, 0.45, -1), -0.50);
    EXPECT_EQ(CalcolaImponibileRiga(1, 50, 0, 0, 0, 0.05, -1), -0.03);
}

TEST(ArithPercent, VatAndMarkUp)
{
    EXPECT_EQ(ScorporaIva(22, 122), 100);
    EXPECT_EQ(ScorporaIva(22, 100), 81.97);
    EXPECT_EQ(AggiungiIva(22, 100), 122);
    EXPECT_EQ(AggiungiIva(30, 10.05), 13.07);  // 13.065 up
    EXPECT_EQ(AggiungiIva(22, -10), -12.2);
    EXPECT_EQ(CalcolaRicarico(80, 100), 25);
    EXPECT_EQ(CalcolaRicarico(3, 4), 33.33);
}

TEST(ArithPercent, AZeroInputGivesZeroNotTheAmount)
{
    EXPECT_EQ(ScorporaIva(0, 100), 0);
    EXPECT_EQ(AggiungiIva(0, 100), 0);
    EXPECT_EQ(ScorporaIva(22, 0), 0);
    EXPECT_EQ(CalcolaRicarico(0, 100), 0);
    EXPECT_EQ(CalcolaRicarico(80, 0), 0);
}

TEST(ArithUnitPrice, WorkedBackFromTheTotal)
{
    EXPECT_EQ(ScorporaPrezzoUnitario(1, 122, 22, 0, 0, 0, 0), 100);
    EXPECT_EQ(ScorporaPrezzoUnitario(3, 10, 0, 0, 0, 0, 0), 3.3333);
    EXPECT_EQ(ScorporaPrezzoUnitario(3, 20, 0, 0, 0, 0, 0), 6.6667);
    // The row of the discount examples, back to its unit price (discounts last to first).
    EXPECT_EQ(ScorporaPrezzoUnitario(2, 19.764, 22, 0, 0, 10, 10), 10);
    EXPECT_EQ(CalcolaPrezzoPrimaDegliSconti(2, 16.2, 0, 0, 10, 10), 10);
    EXPECT_EQ(CalcolaPrezzoPrimaDegliSconti(3, 10, 0, 0, 0, 0), 3.33);
    EXPECT_EQ(ScorporaPrezzoUnitario(0, 122, 22, 0, 0, 0, 0), 0);
    EXPECT_EQ(CalcolaPrezzoPrimaDegliSconti(2, 0, 0, 0, 0, 10), 0);
}

TEST(ArithUnitPrice, FourDecimalsRoundTheWrittenHalfAwayFromZero)
{
    // As written these are exact halves; their doubles lie just below (0.00014999…, 10.00004999…).
    EXPECT_EQ(ScorporaPrezzoUnitario(1, 0.00015, 0, 0, 0, 0, 0), 0.0002);
    EXPECT_EQ(ScorporaPrezzoUnitario(1, 10.00005, 0, 0, 0, 0, 0), 10.0001);
    EXPECT_EQ(ScorporaPrezzoUnitario(-1, 10.00005, 0, 0, 0, 0, 0), -10.0001);
    EXPECT_EQ(ScorporaPrezzoUnitario(1, 0.00004, 0, 0, 0, 0, 0), 0);
}

TEST(ArithUnitPrice, AFullDiscountIsNotUndone)
{
    const double p = ScorporaPrezzoUnitario(1, 50, 0, 0, 0, 0, 100);
    EXPECT_EQ(p, 50);
    EXPECT_EQ(ScorporaPrezzoUnitario(1, 50, 0, 0, 0, 20, 150), 62.5);
    EXPECT_EQ(CalcolaPrezzoPrimaDegliSconti(1, 50, 100, 0, 0, 0), 50);
}

struct DueDate {
    QDate start;
    int days;
    bool endOfMonth, commercial, endOfMonthFirst;
    QDate due;
};

TEST(ArithDueDate, Table)
{
    const QDate jan15(2024, 1, 15);
    const DueDate cases[] = {
        {jan15, 30, false, false, false, QDate(2024, 2, 14)},
        {jan15, 30, false, true, false, QDate(2024, 2, 15)},
        {jan15, 60, true, false, false, QDate(2024, 3, 31)},
        {jan15, 60, true, true, true, QDate(2024, 3, 31)},
        {jan15, 45, true, true, true, QDate(2024, 3, 15)},
        {jan15, 45, true, true, false, QDate(2024, 3, 31)},  // 15/02 + 15 days, then month end
        {jan15, 30, true, false, true, QDate(2024, 3, 1)},   // 31/01 + 30 days
        {jan15, 30, false, false, true, QDate(2024, 2, 14)}, // end-of-month-first alone is ignored
        {jan15, 0, false, false, false, jan15},
        {jan15, 0, true, false, false, QDate(2024, 1, 31)},
        // A month added clamps to the last day of a shorter month.
        {QDate(2024, 1, 31), 30, false, true, false, QDate(2024, 2, 29)},
        {QDate(2023, 1, 31), 30, false, true, false, QDate(2023, 2, 28)},
        {QDate(2024, 1, 30), 30, false, true, false, QDate(2024, 2, 29)},
        {QDate(2024, 3, 31), 30, false, true, false, QDate(2024, 4, 30)},
        {QDate(2023, 12, 31), 60, false, true, false, QDate(2024, 2, 29)},
        {QDate(2023, 11, 30), 90, false, true, false, QDate(2024, 2, 29)},
        {QDate(2023, 12, 20), 20, false, false, false, QDate(2024, 1, 9)},
        // Negative months and days are not added with the commercial year.
        {jan15, -45, false, true, false, jan15},
        {jan15, -10, false, false, false, QDate(2024, 1, 5)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcolaDataScadenza(c.start, c.days, c.endOfMonth, c.commercial, c.endOfMonthFirst), c.due)
            << c.start.toString(Qt::ISODate).toStdString() << " + " << c.days;
}

TEST(ArithDueDate, TextFormReadsAndWritesTheShortDate)
{
    EXPECT_EQ(CalcolaDataScadenza(QStringLiteral("15/01/2024"), 30, false, false, false), QStringLiteral("14/02/2024"));
    EXPECT_EQ(CalcolaDataScadenza(QStringLiteral("31/01/2024"), 30, false, true, false), QStringLiteral("29/02/2024"));
    EXPECT_THROW(CalcolaDataScadenza(QStringLiteral("31/02/2024"), 30, false, false, false), bv::ConvertError);
    EXPECT_THROW(CalcolaDataScadenza(QString(), 30, false, false, false), bv::ConvertError);
}

}  // namespace
