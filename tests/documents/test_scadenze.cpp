#include "DocumentiFixture.h"

#include "documents/Scadenze.h"

#include <QSqlQuery>

namespace {

struct CasoRate {
    const char* nome;
    int n;
    std::vector<int> giorni;
    bool fineMese, commerciale, fineMesePrima;
    QDate data;
    double totale;
    std::vector<QDate> scadenze;
    std::vector<double> importi;
};

class ScadenzeTabella : public DocumentiTest, public ::testing::WithParamInterface<CasoRate> {
protected:
    int terminiDi(const CasoRate& c)
    {
        conn().exec("insert into ModPagamento (Descrizione, NumeroScadenze, FatturaFineMese, AnnoCommerciale,"
                    " CalcolaScadenzeFineMeseInizio) values ('t', ?, ?, ?, ?)",
                    {c.n, c.fineMese, c.commerciale, c.fineMesePrima});
        const int id = int(conn().lastInsertId());
        for (size_t i = 0; i < c.giorni.size() && i < 12; ++i)
            conn().exec(QStringLiteral("update ModPagamento set GG%1Scadenza = ? where Id = ?").arg(i + 1), {c.giorni[i], id});
        return id;
    }
    void verifica(const TipoDocumento& tipo, qint64 f, const CasoRate& c);
};

// The same schedule for every kind with instalments: sales invoices and both purchase kinds.
TEST_P(ScadenzeTabella, RebuildGivesTheScheduleOfTheTerms)
{
    const CasoRate& c = GetParam();
    const int termini = terminiDi(c);
    verifica(fatturaVendita(), fattura(12, c.data, c.totale, termini), c);
    verifica(fatturaAcquisto(), documentoAcquisto(false, "A12", c.data, c.data.addDays(3), c.totale, termini), c);
    verifica(notaCreditoFornitore(), documentoAcquisto(true, "N12", c.data, c.data.addDays(3), c.totale, termini), c);
}

void ScadenzeTabella::verifica(const TipoDocumento& tipo, qint64 f, const CasoRate& c)
{
    SCOPED_TRACE(tipo.nome);
    ASSERT_EQ(GeneraScadenze(conn(), tipo, f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    QSqlQuery q(conn().db());
    q.prepare("select DataScadenza, Importo, Numero, Pagato, DataPagamento from FatturaScadenze where Fattura_ID = ? order by Numero");
    q.addBindValue(f);
    ASSERT_TRUE(q.exec());
    size_t i = 0;
    double somma = 0;
    for (; q.next(); ++i) {
        ASSERT_LT(i, c.scadenze.size());
        EXPECT_EQ(bv::parseDbDateTime(q.value(0)).date(), c.scadenze[i]) << "rata " << i + 1;
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), c.importi[i]) << "rata " << i + 1;
        EXPECT_EQ(q.value(2).toInt(), int(i + 1));
        EXPECT_EQ(q.value(3).toInt() != 0, c.n == 0);
        EXPECT_EQ(bv::parseDbDateTime(q.value(4)).date(), c.n == 0 ? c.scadenze[i] : QDate());
        somma += q.value(1).toDouble();
    }
    EXPECT_EQ(i, c.scadenze.size());
    EXPECT_NEAR(somma, c.totale, 1e-9);
}

const QDate g15(2024, 1, 15);
std::vector<int> dodici() { return {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360}; }
std::vector<QDate> dodiciDate()
{
    std::vector<QDate> d;
    for (int g : dodici()) d.push_back(g15.addDays(g));
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ScadenzeTabella,
    ::testing::Values(
        CasoRate{"rimessa_diretta", 0, {}, false, false, false, g15, 122.0, {g15}, {122.0}},
        CasoRate{"trenta_sessanta_novanta", 3, {30, 60, 90}, false, false, false, g15, 300.0,
                 {QDate(2024, 2, 14), QDate(2024, 3, 15), QDate(2024, 4, 14)}, {100, 100, 100}},
        CasoRate{"resto_sull_ultima", 3, {30, 60, 90}, false, false, false, g15, 100.0,
                 {QDate(2024, 2, 14), QDate(2024, 3, 15), QDate(2024, 4, 14)}, {33.33, 33.33, 33.34}},
        CasoRate{"fine_mese", 1, {45}, true, false, false, g15, 50.0, {QDate(2024, 2, 29)}, {50.0}},
        CasoRate{"fine_mese_prima", 1, {45}, true, false, true, g15, 50.0, {QDate(2024, 3, 16)}, {50.0}},
        CasoRate{"anno_commerciale", 1, {45}, false, true, false, g15, 50.0, {QDate(2024, 3, 1)}, {50.0}},
        CasoRate{"commerciale_fine_mese", 1, {45}, true, true, false, g15, 50.0, {QDate(2024, 3, 31)}, {50.0}},
        CasoRate{"commerciale_da_fine_gennaio", 1, {30}, false, true, false, QDate(2024, 1, 31), 50.0, {QDate(2024, 2, 29)}, {50.0}},
        CasoRate{"dodici_rate", 12, dodici(), false, false, false, g15, 1200.0, dodiciDate(),
                 std::vector<double>(12, 100.0)},
        // A total of a few cents: the cents spread, never a negative instalment.
        CasoRate{"venti_centesimi_in_dodici", 12, dodici(), false, false, false, g15, 0.20, dodiciDate(),
                 {0.01, 0.01, 0.01, 0.01, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02}}),
    [](const auto& info) { return std::string(info.param.nome); });

class Scadenze : public DocumentiTest {};

TEST_F(Scadenze, ThirteenInstalmentsAreRefusedLeavingTheOldSchedule)
{
    const qint64 f = fattura(1, g15, 100.0, termini(2, {30, 60}));
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    const int tredici = termini(13, {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360});
    conn().exec("update fattura set ModPagamento_Id = ? where ID = ?", {tredici, f});
    opzione("DuplicaFatturazioneInPrimaNota", true);
    EXPECT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::TroppeRate);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = ?", {f}), 2);
    EXPECT_EQ(conta("select count(*) from finanzia"), 0);
}

TEST_F(Scadenze, CashBookEntriesOfAnImmediatePaymentNetToZero)
{
    opzione("DuplicaFatturazioneInPrimaNota", true);
    const qint64 f = fattura(12, g15, 122.0, termini(0, {}));
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    const qint64 rata = valore("select Id from FatturaScadenze where Fattura_ID = ?", {f}).toLongLong();
    EXPECT_EQ(valore("select Operazione from FatturaScadenze where Id = ?", {rata}).toString(),
              QStringLiteral("Pagamento Fattura  N° 12  Data: 15/01/2024 "));
    const qint64 propria = valore("select ID from finanzia where Tipo = '1' and Fattura_ID = ?", {f}).toLongLong();
    EXPECT_DOUBLE_EQ(valore("select Uscita from finanzia where ID = ?", {propria}).toDouble(), 122.0);
    EXPECT_EQ(valore("select Operazione from finanzia where ID = ?", {propria}).toString(),
              QStringLiteral("Emessa fattura n° 12  Data: 15/01/2024 "));
    EXPECT_EQ(valore("select Finanzia_id from fattura where ID = ?", {f}).toLongLong(), propria);
    const qint64 pagamento = valore("select ID from finanzia where FatturaScadenze_Id = ?", {rata}).toLongLong();
    EXPECT_DOUBLE_EQ(valore("select Entrata from finanzia where ID = ?", {pagamento}).toDouble(), 122.0);
    EXPECT_EQ(valore("select Tipo from finanzia where ID = ?", {pagamento}).toString(), QStringLiteral("F"));
    EXPECT_EQ(valore("select Finanzia_id from FatturaScadenze where Id = ?", {rata}).toLongLong(), pagamento);
    // A second run updates the same entries.
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Aggiorna), EsitoScadenze::Fatte);
    EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ?", {f}), 2);
}

TEST_F(Scadenze, RefreshKeepsDatesAndPaymentsAndRewritesAmounts)
{
    const qint64 f = fattura(5, g15, 100.0, termini(2, {30, 60}));
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    conn().exec("update FatturaScadenze set DataScadenza = '2024-05-05 00:00:00' where Fattura_ID = ? and Numero = 2", {f});
    conn().exec("update FatturaScadenze set Pagato = 1, DataPagamento = '2024-02-20 00:00:00' where Fattura_ID = ? and Numero = 1", {f});
    conn().exec("update fattura set TotFattura = 300, Num = 6 where ID = ?", {f});
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Aggiorna), EsitoScadenze::Fatte);
    QSqlQuery q(conn().db());
    q.prepare("select Numero, DataScadenza, Importo, Pagato, Operazione from FatturaScadenze where Fattura_ID = ? order by Numero");
    q.addBindValue(f);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 150.0);
    EXPECT_EQ(q.value(3).toInt(), 1);  // paid with a date: stays paid
    EXPECT_TRUE(q.value(4).toString().startsWith(QStringLiteral("1° Rata Fattura  N° 6 ")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(bv::parseDbDateTime(q.value(1)).date(), QDate(2024, 5, 5));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 150.0);
    EXPECT_EQ(q.value(3).toInt(), 0);
}

TEST_F(Scadenze, SplitPaymentSpreadsTaxableAndStampAndNoTermsBuildsNothing)
{
    opzione("DuplicaFatturazioneInPrimaNota", true);
    const qint64 f = fattura(1, g15, 1222.0, termini(1, {30}));
    conn().exec("update fattura set ScissionePagamenti = 1, TotImponibile = 1000, ImportoMarcaBollo = 2 where ID = ?", {f});
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    EXPECT_DOUBLE_EQ(valore("select Importo from FatturaScadenze where Fattura_ID = ?", {f}).toDouble(), 1002.0);
    EXPECT_DOUBLE_EQ(valore("select Uscita from finanzia where Tipo = '1' and Fattura_ID = ?", {f}).toDouble(), 1002.0);

    conn().exec("update fattura set ModPagamento_Id = 0 where ID = ?", {f});
    EXPECT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::SenzaModalita);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = ?", {f}), 0);
    EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ?", {f}), 0);
}

TEST_F(Scadenze, EmptyingTheTermsTakesThePaymentEntriesAlong)
{
    opzione("DuplicaFatturazioneInPrimaNota", true);
    const qint64 f = fattura(1, g15, 50.0, termini(0, {}));
    const qint64 altra = fattura(2, g15, 70.0, termini(0, {}));
    for (qint64 d : {f, altra}) ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), d, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    EliminaScadenzeDocumento(conn(), f);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Fattura_ID = ?", {f}), 0);
    EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ? and FatturaScadenze_Id <> 0", {f}), 0);
    EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ? and Tipo = '1'", {f}), 1);  // its own entry stays
    EXPECT_EQ(conta("select count(*) from finanzia where Fattura_ID = ?", {altra}), 2);
}

TEST(ImportiRate, CentsSpreadSoNoneIsNegativeAndTheSumIsExact)
{
    const struct {
        double totale;
        int n;
        QVector<double> rate;
    } casi[] = {
        {100.0, 3, {33.33, 33.33, 33.34}},
        {100.0, 0, {100.0}},
        {10.0, 3, {3.33, 3.33, 3.34}},
        {0.20, 12, {0.01, 0.01, 0.01, 0.01, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02}},
        {0.05, 12, {0, 0, 0, 0, 0, 0, 0, 0.01, 0.01, 0.01, 0.01, 0.01}},
        {100.0, 6, {16.66, 16.66, 16.67, 16.67, 16.67, 16.67}},  // the rounded share left the last 16.65
        {-0.20, 12, {-0.01, -0.01, -0.01, -0.01, -0.02, -0.02, -0.02, -0.02, -0.02, -0.02, -0.02, -0.02}},
        {0.07, 2, {0.03, 0.04}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.totale);
        SCOPED_TRACE(c.n);
        const QVector<double> r = ImportiRate(c.totale, c.n);
        ASSERT_EQ(r.size(), c.rate.size());
        double somma = 0;
        for (qsizetype i = 0; i < r.size(); ++i) {
            EXPECT_DOUBLE_EQ(r[i], c.rate[i]) << "rata " << i + 1;
            somma += r[i];
        }
        EXPECT_NEAR(somma, c.totale, 1e-9);
    }
}

}  // namespace
