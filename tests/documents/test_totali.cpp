/*
 * Checks how document totals come out: first the pure arithmetic on sums already made, then the
 * same rules through a test database for the various document kinds. The table tests feed sums,
 * options and header values to CalcolaTotali and compare its figures. The database tests insert a
 * header, take its id, add rows under that id, run an update and read the stored columns back.
 * That order matters, since the update works from the rows already stored. A descriptor per kind
 * supplies table and column names, so one test body serves kinds kept in different tables.
 */
#include "DocumentiFixture.h"

#include "core/Arithmetic.h"

#include "documents/RiepilogoIva.h"
#include "documents/Scadenze.h"
#include "documents/Totali.h"

#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// One line of the HeaderTotals table: three inputs, then the five expected figures in the order
// taxable amount, VAT, withholding, stamp duty, total. The fields are filled by position, so
// moving one shifts the meaning of every line. The name becomes the test's suffix, which
// googletest wants unique and made of letters, digits and underscores.
struct CasoTotali {
    const char* nome;
    SommeRighe somme;
    OpzioniTotali opzioni;
    TestataTotali testata;
    double imponibile, imposta, ritenuta, bollo, totale;
};

class TotaliTabella : public ::testing::TestWithParam<CasoTotali> {};

TEST_P(TotaliTabella, HeaderTotals)
{
    const CasoTotali& c = GetParam();
    const TotaliDocumento t = CalcolaTotali(c.somme, c.opzioni, c.testata);
    EXPECT_DOUBLE_EQ(t.TotImponibile, c.imponibile);
    EXPECT_DOUBLE_EQ(t.TotImposta, c.imposta);
    EXPECT_DOUBLE_EQ(t.RitenutaAcconto, c.ritenuta);
    EXPECT_DOUBLE_EQ(t.ImportoMarcaBollo, c.bollo);
    // The total is built by adding and subtracting the other figures, so it gets a fixed tolerance
    // instead of the few-ulp comparison used above.
    EXPECT_NEAR(t.TotFattura, c.totale, 1e-9);
}

const OpzioniTotali kNessuna{};
// No rate is given here, so the 200 expected on 1000 shows that 20 % applies when none is set.
const OpzioniTotali kRitenuta{.ritenutaAcconto = true};
// The limit is exclusive: 77.47 bears no duty and 77.48 bears 2.00. The cases below sit one cent
// apart to hold that edge.
const OpzioniTotali kBollo{.marcaDaBollo = true, .limiteMarcaBollo = 77.47, .importoMarcaBollo = 2.0, .marcaBolloVirtuale = true};

// Withholding needs both the option and the header's flag: 1000 + 220 - 200 = 1020, while either
// one missing gives 1220. The third sum is the part without VAT and alone decides the duty; it is
// rounded before the comparison, so 77.474 becomes 77.47 and stays at the limit. With the duty
// switched on, a 2.00 already in the header is replaced by the computed 0; switched off, it is
// kept and counted, 100 + 22 + 2 = 124.
INSTANTIATE_TEST_SUITE_P(
    Casi, TotaliTabella,
    ::testing::Values(
        CasoTotali{"una_riga", {27.0, 5.94}, kNessuna, {}, 27.00, 5.94, 0, 0, 32.94},
        CasoTotali{"somma_arrotondata_una_volta", {0.999, 0}, kNessuna, {}, 1.00, 0, 0, 0, 1.00},
        CasoTotali{"ritenuta_applicata", {1000.0, 220.0}, kRitenuta, {.ritAccontoAziende = true}, 1000, 220, 200, 0, 1020},
        CasoTotali{"ritenuta_cliente_senza", {1000.0, 220.0}, kRitenuta, {.ritAccontoAziende = false}, 1000, 220, 0, 0, 1220},
        CasoTotali{"ritenuta_opzione_spenta", {1000.0, 220.0}, kNessuna, {.ritAccontoAziende = true}, 1000, 220, 0, 0, 1220},
        CasoTotali{"bollo_al_limite", {77.47, 0, 77.47}, kBollo, {.importoMarcaBollo = 2.0}, 77.47, 0, 0, 0, 77.47},
        CasoTotali{"bollo_appena_sopra", {77.48, 0, 77.48}, kBollo, {}, 77.48, 0, 0, 2.0, 79.48},
        CasoTotali{"bollo_sulla_parte_senza_iva_arrotondata", {177.474, 22, 77.474}, kBollo, {}, 177.47, 22, 0, 0, 199.47},
        CasoTotali{"bollo_mai_sugli_imponibili_iva", {1000.0, 220.0, 0}, kBollo, {.importoMarcaBollo = 2.0}, 1000, 220, 0, 0, 1220},
        CasoTotali{"bollo_spento_resta_quello_scritto", {100.0, 22.0}, kNessuna, {.importoMarcaBollo = 2.0}, 100, 22, 0, 2.0, 124}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(NaturaSoggettaBollo, TheDutyFallsOnAmountsWithoutVatSaveTheLawsExceptions)
{
    // The suffix decides only within N3: .1 and .2 are exempt from the duty, .3 to .6 bear it. N2
    // bears it with or without a suffix, and N6 with any suffix listed does not. "n4 " and "n3.2"
    // hold the rule that case and trailing blanks make no difference.
    const std::vector<std::pair<const char*, bool>> casi = {
        {"", true},      {"N1", true},    {"N2.1", true},  {"N2.2", true},  {"N2", true},  {"N3.3", true},
        {"N3.4", true},  {"N3.5", true},  {"N3.6", true},  {"N4", true},    {"n4 ", true}, {"N3.1", false},
        {"N3.2", false}, {"n3.2", false}, {"N5", false},   {"N6", false},   {"N6.1", false}, {"N6.3", false},
        {"N6.9", false}, {"N7", false}};
    // The code is printed on failure because all pairs share one test, and the line number alone
    // would not tell which failed.
    for (const auto& [natura, dovuto] : casi) EXPECT_EQ(NaturaSoggettaBollo(QString::fromLatin1(natura)), dovuto) << natura;
}

// Shared base of the database tests below; it adds only the row insert to the common fixture.
class TotaliArchivio : public DocumentiTest {
protected:
    // Inserts one row under the header whose id is doc; chiave is the column that links the row to
    // it. The quantity um is a QVariant so that a test can store null. Table and column names go
    // into the SQL text because placeholders can bind values only.
    void riga(const char* tabella, const char* chiave, qint64 doc, QVariant um, double prezzo, double sconto, double iva)
    {
        conn().exec(QStringLiteral("insert into %1 (%2, Um, ValoreUnitario, Sconto, AliquotaIva, TipoRiga) values (?, ?, ?, ?, ?, 'A')")
                        .arg(QLatin1String(tabella), QLatin1String(chiave)),
                    {doc, um, prezzo, sconto, iva});
    }
};

TEST_F(TotaliArchivio, RowSumsFollowEachVariantsRules)
{
    // Only two rows count: 3 × 10 less 10 % is 27.00 with 5.94 VAT, and the row with negative
    // discount and rate adds a plain 10.00 with no VAT, hence 37.00 and 5.94. The 999 row would
    // show at once if the sum were not limited to the requested document.
    const qint64 f = fattura(1, QDate(2024, 1, 15));
    riga("fattdett", "NumFatt", f, 3, 10.0, 10, 22);      // 27.00 + 5.94
    riga("fattdett", "NumFatt", f, QVariant(), 50, 0, 22); // no quantity: left out
    riga("fattdett", "NumFatt", f, 1, 10.0, -10, -22);    // negative discount and rate: ignored
    riga("fattdett", "NumFatt", fattura(2, QDate(2024, 1, 16)), 1, 999, 0, 22);  // another invoice
    const SommeRighe s = SommaRigheDocumento(conn(), fatturaVendita(), f, VarianteTotali::Completa);
    EXPECT_NEAR(s.imponibile, 37.0, 1e-9);
    EXPECT_NEAR(s.imposta, 5.94, 1e-9);

}

TEST_F(TotaliArchivio, UpdateWritesTheHeaderAndRefreshesTheInstalments)
{
    opzione("RitenutaAcconto", true);
    const int tre = termini(3, {30, 60, 90});
    const qint64 f = fattura(12, QDate(2024, 1, 15), 0, tre);
    // The withholding also depends on this flag in the header, besides the option set above;
    // without it the total would be 1220.
    conn().exec("update fattura set RitAccontoAziende = 1 where ID = ?", {f});
    // The instalments are made before the row exists, so their amounts cannot come from it yet.
    // The 1020 they add up to at the end can only result from the update below.
    ASSERT_EQ(GeneraScadenze(conn(), fatturaVendita(), f, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    riga("fattdett", "NumFatt", f, 10, 100.0, 0, 22);
    // 10 × 100 gives 1000, plus 220 VAT, less 200 withheld: 1020. The returned total and the
    // stored one are both checked, as they could drift apart.
    const TotaliDocumento t = AggiornaTotaliDocumento(conn(), fatturaVendita(), f);
    EXPECT_DOUBLE_EQ(t.TotFattura, 1020.0);
    EXPECT_DOUBLE_EQ(valore("select TotFattura from fattura where ID = ?", {f}).toDouble(), 1020.0);
    EXPECT_DOUBLE_EQ(valore("select RitenutaAcconto from fattura where ID = ?", {f}).toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(valore("select total(Importo) from FatturaScadenze where Fattura_ID = ?", {f}).toDouble(), 1020.0);
}

// One rule for every kind: each row's VAT at its rate as stored, decimals and all.
struct TotaliDelTipo {
    const char* nome;
    // A function instead of a descriptor, so that the test body fetches the descriptor when it
    // runs.
    const TipoDocumento& (*tipo)();
    // Held here because the name varies: contracts use TotaleImposta, the other kinds TotImposta.
    const char* colonnaImposta;
    std::optional<VarianteTotali> variante;  // set: that variant explicitly; else the kind's totals after a row change
};
// A row at quantity 1 and the VAT expected on it, rounded to the cent: 25 at 15.55 % is 3.8875, so
// 3.89; 1.34 at 22 % is 0.2948, so 0.29. The rates 4.5 and 7.3 would give 4.00 and 7.00 if their
// decimals were dropped.
struct AliquotaRiga {
    const char* nome;
    double prezzo, aliquota, imposta;
};

// WithParamInterface is added to the database fixture because TestWithParam would bring in a
// second testing::Test base.
class AliquoteComeRegistrate : public TotaliArchivio,
                               public ::testing::WithParamInterface<std::tuple<TotaliDelTipo, AliquotaRiga>> {};

TEST_P(AliquoteComeRegistrate, EveryKindTotalsTheRateAsStored)
{
    const auto& [k, a] = GetParam();
    const TipoDocumento& tipo = k.tipo();
    const QString testata = QString::fromLatin1(tipo.testata.tabella);
    // A kind with a header table of its own needs just a number. The others share fattura and are
    // told apart by the Carico and FattNota flags, which must match the descriptor.
    if (tipo.testata.propria) {
        conn().exec(QStringLiteral("insert into %1 (%2) values (1)").arg(testata, QString::fromLatin1(tipo.testata.colonnaNumero)));
    } else {
        conn().exec("insert into fattura (Carico, FattNota, Num) values (?, ?, 1)", {tipo.testata.carico ? 1 : 0, tipo.testata.nota ? 1 : 0});
    }
    // Read before any row is inserted, since the next insert would replace it with the row's id.
    const qint64 id = conn().lastInsertId();
    riga(tipo.righe.tabella, tipo.righe.colonnaTestata, id, 1, a.prezzo, 0, a.aliquota);
    // Every kind in this suite leaves the variant empty, so the else branch runs; the explicit
    // variant is used by the stamp duty suite further down.
    if (k.variante) AggiornaTotaliDocumento(conn(), tipo, id, *k.variante);
    else AggiornaTotaliRighe(conn(), tipo, id);
    const QString dove = QStringLiteral(" from %1 where Id = ?").arg(testata);
    EXPECT_DOUBLE_EQ(valore(QStringLiteral("select %1").arg(QString::fromLatin1(k.colonnaImposta)) + dove, {id}).toDouble(),
                     a.imposta);
    const double totale = valore(QStringLiteral("select %1").arg(QString::fromLatin1(tipo.totali.colonna)) + dove, {id}).toDouble();
    EXPECT_DOUBLE_EQ(totale, a.prezzo + a.imposta);
    // Stored to the cent, as the archive keeps amounts: 1,34 + 0,29 is 1,63, not 1.6300000000000001.
    EXPECT_EQ(totale, ArrotondaDueDecimali(totale));
}

// Nine kinds by five rates make 45 tests, named like ddt_4_5.
INSTANTIATE_TEST_SUITE_P(
    Tipi, AliquoteComeRegistrate,
    ::testing::Combine(
        ::testing::Values(TotaliDelTipo{"fattura", fatturaVendita, "TotImposta", {}},
                          TotaliDelTipo{"nota_credito", notaCreditoVendita, "TotImposta", {}},
                          TotaliDelTipo{"ddt", ddtVendita, "TotImposta", {}},
                          TotaliDelTipo{"buono", buonoVendita, "TotImposta", {}},
                          TotaliDelTipo{"contratto", contrattoVendita, "TotaleImposta", {}},
                          TotaliDelTipo{"ordine", ordineCliente, "TotImposta", {}},
                          TotaliDelTipo{"preventivo", preventivoVendita, "TotImposta", {}},
                          TotaliDelTipo{"fattura_acquisto", fatturaAcquisto, "TotImposta", {}},
                          TotaliDelTipo{"nota_credito_fornitore", notaCreditoFornitore, "TotImposta", {}}),
        ::testing::Values(AliquotaRiga{"4_5", 100, 4.5, 4.50}, AliquotaRiga{"7_3", 100, 7.3, 7.30},
                          AliquotaRiga{"22", 100, 22, 22.00}, AliquotaRiga{"15_55_su_25", 25, 15.55, 3.89},
                          AliquotaRiga{"22_su_1_34", 1.34, 22, 0.29})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).nome) + "_" + std::get<1>(info.param).nome;
    });

// Every kind totals per rate: 10 × 3,85 less 7 % at 22 % (35,805) and 2 × 4,5325 at 10 % (9,065)
// are 35,81 / 7,88 and 9,07 / 0,91, the header their sums; the VAT rounded once over the rows
// said 44,87 / 8,78.
class DueAliquote : public TotaliArchivio, public ::testing::WithParamInterface<TotaliDelTipo> {};

TEST_P(DueAliquote, TheHeaderIsTheSumOfItsRates)
{
    const TotaliDelTipo& k = GetParam();
    const TipoDocumento& tipo = k.tipo();
    const QString testata = QString::fromLatin1(tipo.testata.tabella);
    if (tipo.testata.propria)
        conn().exec(QStringLiteral("insert into %1 (%2) values (1)").arg(testata, QString::fromLatin1(tipo.testata.colonnaNumero)));
    else
        conn().exec("insert into fattura (Carico, FattNota, Num) values (?, ?, 1)", {tipo.testata.carico ? 1 : 0, tipo.testata.nota ? 1 : 0});
    const qint64 id = conn().lastInsertId();
    // The unrounded sums are 44.87 and 8.7836, so rounding once at the end would give 44.87 and
    // 8.78. Both amounts were chosen to end in half a cent, which makes the two methods differ by
    // a cent in each column.
    riga(tipo.righe.tabella, tipo.righe.colonnaTestata, id, 10, 3.85, 7, 22);
    riga(tipo.righe.tabella, tipo.righe.colonnaTestata, id, 2, 4.5325, 0, 10);
    AggiornaTotaliRighe(conn(), tipo, id);
    const QString dove = QStringLiteral(" from %1 where Id = ?").arg(testata);
    const QString imponibile = tipo.totali.variante == VarianteTotali::Contratto ? u"TotaleImponibile"_s : u"TotImponibile"_s;
    EXPECT_DOUBLE_EQ(valore(u"select "_s + imponibile + dove, {id}).toDouble(), 44.88);
    EXPECT_DOUBLE_EQ(valore(QStringLiteral("select %1").arg(QString::fromLatin1(k.colonnaImposta)) + dove, {id}).toDouble(), 8.79);
    EXPECT_NEAR(valore(QStringLiteral("select %1").arg(QString::fromLatin1(tipo.totali.colonna)) + dove, {id}).toDouble(), 53.67, 1e-9);
    // The summary per rate is checked for the kinds other than contracts.
    if (tipo.totali.variante == VarianteTotali::Contratto) return;
    const RiepilogoIva r = RiepilogoIvaDocumento(conn(), tipo, id);
    // ASSERT stops the test here, because the lines below index both entries. They come in
    // ascending order of rate, 10 % before 22 %, the reverse of the insertion order.
    ASSERT_EQ(r.voci.size(), 2u);
    EXPECT_DOUBLE_EQ(r.voci[0].imponibile, 9.07);
    EXPECT_DOUBLE_EQ(r.voci[0].imposta, 0.91);
    EXPECT_DOUBLE_EQ(r.voci[1].imponibile, 35.81);
    EXPECT_DOUBLE_EQ(r.voci[1].imposta, 7.88);
}

// This suite calls AggiornaTotaliRighe directly and does not read the variant, so setting one here
// would change nothing.
INSTANTIATE_TEST_SUITE_P(
    Tipi, DueAliquote,
    ::testing::Values(TotaliDelTipo{"fattura", fatturaVendita, "TotImposta", {}},
                      TotaliDelTipo{"nota_credito", notaCreditoVendita, "TotImposta", {}},
                      TotaliDelTipo{"ddt", ddtVendita, "TotImposta", {}}, TotaliDelTipo{"buono", buonoVendita, "TotImposta", {}},
                      TotaliDelTipo{"contratto", contrattoVendita, "TotaleImposta", {}},
                      TotaliDelTipo{"ordine", ordineCliente, "TotImposta", {}},
                      TotaliDelTipo{"preventivo", preventivoVendita, "TotImposta", {}},
                      TotaliDelTipo{"fattura_acquisto", fatturaAcquisto, "TotImposta", {}},
                      TotaliDelTipo{"nota_credito_fornitore", notaCreditoFornitore, "TotImposta", {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A document stored with the VAT rounded once keeps its stored figures until it is saved again:
// its summary bends the cents over its rates to meet them, as it was printed and sent.
TEST(RiepilogaIva, AStoredHeaderOfTheOldRoundingKeepsItsFigures)
{
    const std::vector<RigaIva> righe = {{.aliquota = 22, .imponibile = 35.805, .imposta = 7.8771},
                                        {.aliquota = 10, .imponibile = 9.065, .imposta = 0.9065}};
    // Without stored figures each rate is rounded alone: 35.81 + 9.07 = 44.88 and 7.88 + 0.91 =
    // 8.79.
    const RiepilogoIva nuovo = RiepilogaIva(righe);
    EXPECT_DOUBLE_EQ(nuovo.imponibile, 44.88);
    EXPECT_DOUBLE_EQ(nuovo.imposta, 8.79);
    // The stored header is one cent lower in both figures, and it wins over the sums of the rates.
    const RiepilogoIva memorizzato = RiepilogaIva(righe, 44.87, 8.78);
    EXPECT_DOUBLE_EQ(memorizzato.imponibile, 44.87);
    EXPECT_DOUBLE_EQ(memorizzato.imposta, 8.78);
    // The entries must add up to the stored header too. Which rate gives up the cent is left open
    // by this test.
    double imponibile = 0, imposta = 0;
    for (const VoceRiepilogoIva& v : memorizzato.voci) {
        imponibile += v.imponibile;
        imposta += v.imposta;
    }
    EXPECT_NEAR(imponibile, 44.87, 1e-9);
    EXPECT_NEAR(imposta, 8.78, 1e-9);
}

// Every sales kind that charges the duty charges it on the same amounts: those without VAT of a
// nature that bears it, above the limit. A contract's rows are deadlines, each billed by an invoice
// of its own: each bears the duty alone.
struct RigheBollo {
    const char* nome;
    std::vector<std::pair<double, int>> righe;  // price at quantity 1, rate record
    double bollo;
    std::optional<double> bolloContratto = {};  // when the deadlines alone make another
};

class BolloPerTipo : public TotaliArchivio,
                     public ::testing::WithParamInterface<std::tuple<TotaliDelTipo, RigheBollo>> {
protected:
    // The base SetUp runs first because the lines after it already use the connection. The rate
    // ids are fixed, since the RigheBollo cases refer to them by number: 1 carries VAT, 2 and 3
    // bear the duty, 4 and 5 have no VAT but a nature exempt from it.
    void SetUp() override
    {
        TotaliArchivio::SetUp();
        conn().exec("insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (1, 'Iva 22', 22, null),"
                    " (2, 'Esente', 0, 'N4'), (3, 'Non soggetta', 0, 'N2.2'), (4, 'Intra UE', 0, 'N3.2'),"
                    " (5, 'Reverse charge', 0, 'N6.3')");
        opzione("MarcaDaBolloDocumenti", true);
        opzione("LimiteMaxMarcaBollo", 77.47);
        opzione("ImportoMarcaBollo", 2.0);
    }
};

TEST_P(BolloPerTipo, StampOnlyOnAmountsWithoutVatAboveTheLimit)
{
    const auto& [k, r] = GetParam();
    const TipoDocumento& tipo = k.tipo();
    const QString testata = QString::fromLatin1(tipo.testata.tabella);
    if (tipo.testata.propria)
        conn().exec(QStringLiteral("insert into %1 (%2) values (1)").arg(testata, QString::fromLatin1(tipo.testata.colonnaNumero)));
    else
        conn().exec("insert into fattura (Carico, FattNota, Num) values (0, ?, 1)", {tipo.testata.nota ? 1 : 0});
    const qint64 id = conn().lastInsertId();
    // Not done through riga(), which leaves Iva_ID unset, and the nature is reached through that
    // record. The rate is copied from the same record, so the id is bound twice and the two cannot
    // disagree.
    for (const auto& [prezzo, iva] : r.righe)
        conn().exec(QStringLiteral("insert into %1 (%2, Um, ValoreUnitario, AliquotaIva, Iva_ID, TipoRiga)"
                                   " values (?, 1, ?, (select Iva from Iva where ID = ?), ?, 'A')")
                        .arg(QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata)),
                    {id, prezzo, iva, iva});
    if (k.variante) AggiornaTotaliDocumento(conn(), tipo, id, *k.variante);
    else AggiornaTotaliRighe(conn(), tipo, id);
    // A contract uses its own expectation where one is given. Two rows of 40 make 80 together,
    // above 77.47, so the other kinds charge 2; as separate deadlines each stays below the limit
    // and the contract charges 0.
    const bool contratto = tipo.totali.variante == VarianteTotali::Contratto;
    EXPECT_DOUBLE_EQ(valore(QStringLiteral("select ImportoMarcaBollo from %1 where Id = ?").arg(testata), {id}).toDouble(),
                     contratto ? r.bolloContratto.value_or(r.bollo) : r.bollo);
}

// Seven sales kinds by six row sets make 42 tests. With 200 at 22 % and 50 exempt, the document
// exceeds the limit but the part without VAT does not, so no duty is due. The intra-EU and reverse
// charge rows reach 200 without VAT, yet their natures keep them out of the count.
INSTANTIATE_TEST_SUITE_P(
    Tipi, BolloPerTipo,
    ::testing::Combine(
        ::testing::Values(TotaliDelTipo{"fattura", fatturaVendita, "TotImposta", {}},
                          TotaliDelTipo{"nota_credito", notaCreditoVendita, "TotImposta", VarianteTotali::Completa},
                          TotaliDelTipo{"ddt", ddtVendita, "TotImposta", {}},
                          TotaliDelTipo{"buono", buonoVendita, "TotImposta", {}},
                          TotaliDelTipo{"contratto", contrattoVendita, "TotaleImposta", {}},
                          TotaliDelTipo{"ordine", ordineCliente, "TotImposta", {}},
                          TotaliDelTipo{"preventivo", preventivoVendita, "TotImposta", {}}),
        ::testing::Values(RigheBollo{"tutto_22", {{200, 1}}, 0}, RigheBollo{"22_piu_N4_50", {{200, 1}, {50, 2}}, 0},
                          RigheBollo{"N4_80", {{80, 2}}, 2}, RigheBollo{"N2_2_100", {{100, 3}}, 2},
                          RigheBollo{"N4_40_piu_N2_2_40", {{40, 2}, {40, 3}}, 2, 0},
                          RigheBollo{"intra_UE_e_reverse_charge", {{100, 4}, {100, 5}}, 0})),
    [](const auto& info) { return std::string(std::get<0>(info.param).nome) + "_" + std::get<1>(info.param).nome; });

}  // namespace
