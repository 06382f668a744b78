#include "accounting/Bilancio.h"
#include "accounting/LiquidazioneIva.h"
#include "accounting/RegistriIva.h"
#include "support/TempArchive.h"

#include <QMap>
#include <QSqlRecord>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Qt::StringLiterals;
using namespace std::string_literals;

namespace {

const QString kPc = u"PROVA"_s;

// One quarter of a firm's documents, with what puts the figures at odds: a negative invoice row,
// credit notes on both sides, rows whose cents round apart, a purchase row without its rate
// record, receipts at two rates and a cash-book receipt without VAT. Accounts: 1 purchases,
// 2 sales, 3 receipts.
const char* const kTrimestre =
    "insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (1, 'Iva 22', 22, null), (2, 'Iva 10', 10, null),"
    " (3, 'Esente', 0, 'N4');"
    "insert into ContabilitaConti (Id, Descrizione) values (1, 'Acquisto merci'), (2, 'Vendita merci'), (3, 'Corrispettivi');"
    "update opzioni set conto_ID_Predefinito_su_Corrispettivi = 3;"
    "insert into fattura (ID, Carico, FattNota, Data, DataRegistrazione) values"
    " (1, 0, 0, '2024-01-10 00:00:00', null), (2, 0, 0, '2024-02-20 09:30:00', null), (3, 0, 1, '2024-03-05 00:00:00', null),"
    " (4, 1, 0, '2024-01-02 00:00:00', '2024-01-15 00:00:00'), (5, 1, 1, '2024-02-28 00:00:00', '2024-03-01 00:00:00'),"
    " (6, 0, 0, '2024-03-20 00:00:00', null);"
    // Sales: a negative row, three rows of 0.104 (0.30 and 0.06 row by row; the invoice states 0.31 and 0.07).
    "insert into fattdett (NumFatt, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, Sconto, AliquotaIva, TotaleImponibile)"
    " values (1, 2, 1, 3, 33.33, 0, 22, 99.99), (1, 2, 1, 1, -20, 0, 22, -20), (1, 2, 2, 1, 50, 10, 10, 45),"
    " (2, 2, 1, 1, 0.104, 0, 22, 0.10), (2, 2, 1, 1, 0.104, 0, 22, 0.10), (2, 2, 1, 1, 0.104, 0, 22, 0.10),"
    " (2, 2, 3, 1, 60, 0, 0, 60);"
    // Counter unloadings: one of December invoiced in this quarter (taxed with December's takings),
    // one invoiced within the quarter (a sale of the invoice), one not invoiced.
    "insert into Movimenti (Id, Data, Scarico, Um, ValoreUnitario, TotaleImponibile, Iva_ID, AliquotaIva, Fattura_ID) values"
    " (101, '2023-12-30 09:00:00', 1, 1, 20, 20, 2, 10, 0), (102, '2024-02-15 09:00:00', 1, 1, 12.5, 12.5, 1, 22, 0),"
    " (103, '2024-03-10 09:00:00', 1, 1, 7.05, 7.05, 2, 10, 0);"
    "insert into fattdett (NumFatt, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, Sconto, AliquotaIva, TotaleImponibile,"
    " Scarico_ID) values (6, 2, 2, 1, 20, 0, 10, 20, 101), (6, 2, 2, 1, 7.05, 0, 10, 7.05, 103), (6, 2, 2, 1, 0.125, 0, 10, 0.13, 0);"
    "insert into NotaCreditoRighe (NotaCredito_ID, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, Sconto, AliquotaIva,"
    " TotaleImponibile) values (3, 2, 1, 1, 40, 0, 22, 40);"
    // Purchases: a row without its rate record, a negative row; a supplier credit note.
    "insert into Movimenti (Fattura_ID, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, AliquotaIva, TotaleImponibile)"
    " values (4, 1, 1, 2, 45.5, 22, 91), (4, 1, 0, 1, 80, 22, 80), (4, 1, 1, 1, -10, 22, -10), (4, 1, 2, 1, 30.05, 10, 30.05);"
    "insert into NotaCreditoCaricoRighe (NotaCredito_ID, ContabilitaConti_ID, Iva_ID, Um, ValoreUnitario, AliquotaIva,"
    " TotaleImponibile) values (5, 1, 1, 1, 15, 22, 15);"
    // Fiscal receipts (a non-fiscal one left out) and the cash book's receipts.
    "insert into RegCassaTestata (Id, Data, Fiscale) values (1, '2024-02-10 10:00:00', 1), (2, '2024-02-10 11:00:00', 0);"
    "insert into RegCassaRighe (Testata_ID, Iva_ID, TotaleImponibile, AliquotaIva) values (1, 1, 8.2, 22), (1, 1, 0.05, 22),"
    " (1, 2, 4.55, 10), (2, 1, 100, 22);"
    "insert into finanzia (Data, Entrata, Uscita, AliquotaIva, Iva_Id, Corrispettivi) values"
    " ('2024-02-11 00:00:00', 122, 0, 22, 1, 1), ('2024-02-12 00:00:00', 33, 0, 10, 2, 1),"
    " ('2024-02-13 00:00:00', 15, 0, 0, 3, 1), ('2024-02-14 00:00:00', 0, 12.2, 22, 1, 1);";

struct Cifre {
    double imponibile = 0, imposta = 0;
};

// Per rate, from one select of (rate, taxable, VAT).
QMap<qint64, Cifre> perAliquota(bv::Connection& c, const QString& sql, const QVariantList& p = {})
{
    QMap<qint64, Cifre> m;
    QSqlQuery q = c.select(sql, p);
    while (q.next()) {
        Cifre& x = m[q.value(0).toLongLong()];
        x.imponibile += q.value(1).toDouble();
        x.imposta += q.value(2).toDouble();
    }
    return m;
}

double cent(double v)
{
    return std::round(v * 100) / 100;
}

void ugualiAlCentesimo(const QMap<qint64, Cifre>& a, const QMap<qint64, Cifre>& b, const char* cosa)
{
    EXPECT_EQ(a.keys(), b.keys()) << cosa;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        EXPECT_DOUBLE_EQ(cent(it->imponibile), cent(b.value(it.key()).imponibile)) << cosa << " rate " << it.key();
        EXPECT_DOUBLE_EQ(cent(it->imposta), cent(b.value(it.key()).imposta)) << cosa << " rate " << it.key();
    }
}

class IvaConcorde : public ::testing::TestWithParam<int> {
protected:
    bv::Connection& conn() { return db.conn(); }
    TempArchive db{TempArchive::Content::FullSchema};
};

// The settlement's rows, the registers' totals per rate and the balance by account are the same
// figures, whichever source holds the receipts; a sale the takings taxed in an earlier period adds
// to none of them.
TEST_P(IvaConcorde, SettlementRegistersAndBalanceAgreeToTheCent)
{
    conn().execScript(QString::fromLatin1(kTrimestre));
    conn().exec(u"update opzioni set TipologiaContabilitaCorrispettivi_Id = ?"_s, {GetParam()});
    conn().exec(u"insert into ContabilitaChiusuraIvaTrimestre (Anno, Trimestre) values (2024, 1)"_s);
    const qint64 periodo = conn().lastInsertId();
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), LiquidazioneTrimestrale, periodo));
    const PeriodoStampa p = PeriodoStampa::daTesti(u"01/01/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(CompilaRegistroIva(conn(), Registro::Vendite, p, kPc), QString());
    ASSERT_EQ(CompilaRegistroIva(conn(), Registro::Acquisti, p, kPc), QString());
    CompilaBilancio(conn(), p, kPc);

    const auto liquidazione = [&](const char* condizione) {
        return perAliquota(conn(), u"select Iva_ID, TotaleImponibile, TotaleIva from ContabilitaChiusuraIvaTrimestreRighe "
                                   "where ContabilitaChiusuraIvaTrimestre_ID = ? and %1"_s.arg(QLatin1String(condizione)),
                           {periodo});
    };
    const auto registro = [&](const char* tabella) {
        return perAliquota(conn(), u"select Iva_ID, TotaleImponibile, TotaleImposta from %1 where NomeComputer = ?"_s.arg(
                                       QLatin1String(tabella)),
                           {kPc});
    };
    const QMap<qint64, Cifre> vendite = liquidazione("Carico = 0 and Corrispettivi = 0");
    const QMap<qint64, Cifre> acquisti = liquidazione("Carico = 1");
    const QMap<qint64, Cifre> corrispettivi = liquidazione("Corrispettivi = 1");
    ugualiAlCentesimo(vendite, registro("TempContabilitaRegistroVendite"), "sales");
    ugualiAlCentesimo(acquisti, registro("TempContabilitaRegistroAcquisti"), "purchases");

    // What the figures are: the negative row and the credit note lower the 22 % VAT; the row
    // without a rate record is on the 22 % purchase row; 0.104 three times is 0.31 and 0.07, as
    // the invoice states it.
    EXPECT_DOUBLE_EQ(cent(vendite.value(1).imponibile), 40.30);
    EXPECT_DOUBLE_EQ(cent(vendite.value(1).imposta), 8.87);
    EXPECT_DOUBLE_EQ(cent(acquisti.value(1).imponibile), 146);
    EXPECT_DOUBLE_EQ(cent(acquisti.value(1).imposta), 32.12);
    // At 10 %: the invoice of the unloadings, 20 + 7,05 + 0,125 = 27,18 with 2,72 of VAT, all its own
    // where the unloadings are no takings; where they are, December's 20,00 and 2,00 were taxed then
    // and the quarter's unloading is the invoice's, not the takings'.
    const bool scarichi = GetParam() == 1;
    EXPECT_DOUBLE_EQ(cent(vendite.value(2).imponibile), scarichi ? 52.18 : 72.18);
    EXPECT_DOUBLE_EQ(cent(vendite.value(2).imposta), scarichi ? 5.22 : 7.22);
    if (scarichi) {
        EXPECT_EQ(corrispettivi.keys(), QList<qint64>{1});
        EXPECT_DOUBLE_EQ(cent(corrispettivi.value(1).imponibile), 12.5);
        EXPECT_DOUBLE_EQ(cent(corrispettivi.value(1).imposta), 2.75);
    }
    // Computed again, the period gives the same figures.
    ASSERT_TRUE(CalcolaLiquidazioneIva(conn(), LiquidazioneTrimestrale, periodo));
    ugualiAlCentesimo(liquidazione("Carico = 0 and Corrispettivi = 0"), vendite, "sales computed again");
    ugualiAlCentesimo(liquidazione("Corrispettivi = 1"), corrispettivi, "takings computed again");

    // The balance: taxable amounts by account, the same sums.
    const auto bilancio = [&](int conto) {
        return conn().scalar(u"select total(TotaleImponibile) from TempBilancio where NomeComputer = ? and ContabilitaConti_ID = ?"_s,
                             {kPc, conto})
            .toDouble();
    };
    const auto imponibile = [](const QMap<qint64, Cifre>& m) {
        double s = 0;
        for (const Cifre& x : m) s += x.imponibile;
        return cent(s);
    };
    EXPECT_DOUBLE_EQ(cent(bilancio(2)), imponibile(vendite));
    EXPECT_DOUBLE_EQ(cent(bilancio(1)), -imponibile(acquisti));
    EXPECT_DOUBLE_EQ(cent(bilancio(3)), imponibile(corrispettivi));
    EXPECT_GT(imponibile(corrispettivi), 0);
    EXPECT_DOUBLE_EQ(cent(conn().scalar(u"select TotaleIvaDebito - TotaleIvaCredito from ContabilitaChiusuraIvaTrimestre where Id = ?"_s,
                                        {periodo})
                              .toDouble()),
                     cent(vendite.value(1).imposta + vendite.value(2).imposta + corrispettivi.value(1).imposta +
                          corrispettivi.value(2).imposta - acquisti.value(1).imposta - acquisti.value(2).imposta));
}

INSTANTIATE_TEST_SUITE_P(Corrispettivi, IvaConcorde, ::testing::Values(1, 2, 3), [](const auto& info) {
    return info.param == 1 ? "scarichi"s : info.param == 2 ? "scontrini"s : "prima_nota"s;
});

}  // namespace
