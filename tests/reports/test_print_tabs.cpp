/*
 * Checks the SQL that chart requests produce, the lookup of an article by barcode and the period
 * an analysis form opens with. The chart tests pass a kind of statistic, a history choice, two
 * masked dates and article names to costruisciGrafico, then compare the code, parameter text and
 * query it returns. The barcode cases share an archive filled once by their fixture, and each case
 * rewrites the barcode options before it calls cercaArticoloPerBarre. Dialogs are scripted, so an
 * expected choice has to be registered before the lookup that raises it.
 */
#include "PrintFixture.h"

#include "reports/PrintTab.h"
#include "reports/ReportKinds.h"
#include "reports/StatisticsTab.h"

#include "platform/Connection.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QLineEdit>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

using namespace stampa_test;

namespace {

TEST(PrintStatistics, ChartQueryOfTheExample)
{
    // The blank mask "__/__/____" counts as no date, so the query gets no upper bound and the
    // parameter text no "Fino alla Data" part.
    const RichiestaGrafico r = costruisciGrafico(TipoStatistica::FattVendita, SceltaStorico::NonStorico,
                                                 QStringLiteral("01/03/2024"), QStringLiteral("__/__/____"),
                                                 {QStringLiteral("VITE 4MM"), QStringLiteral("DADO")});
    EXPECT_EQ(r.codice, 94);
    EXPECT_EQ(r.parametro, "Dalla Data :01/03/2024 ");
    // The whole text is compared here, so a changed column, space or sort order fails.
    // ChartConditions checks only fragments.
    EXPECT_EQ(r.query, "SELECT fattdett.Descrizione, fattdett.ValoreTotale, fattdett.Um, fattura.Data FROM fattdett "
                       "INNER JOIN fattura ON fattdett.NumFatt = fattura.ID WHERE fattura.Data >= '2024-03-01 00:00:00' "
                       "AND fattura.Storico = false AND (Descrizione = 'VITE 4MM' OR Descrizione = 'DADO') "
                       "ORDER BY fattdett.Descrizione");
}

// The condition's pieces and their order; every query also runs on the archive.
TEST(PrintStatistics, ChartConditions)
{
    // One archive serves all the cases, since the generated queries only read from it.
    TempArchive archivio(TempArchive::Content::FullSchema);
    const QString vuota = QStringLiteral("__/__/____");
    // A closing date runs to the end of its day: 31/03/2024 becomes <= '2024-03-31 23:59:59'.
    // Articles are joined with OR inside parentheses, so the AND conditions before them apply to
    // each one, and the apostrophe in L'ORO is doubled to keep the SQL literal whole. A start date
    // of "*" adds no condition, just like the blank mask.
    const struct {
        TipoStatistica tipo;
        SceltaStorico storico;
        const char* da;
        const char* a;
        QStringList articoli;
        int codice;
        const char* condizione;
        const char* parametro;
    } casi[] = {
        {TipoStatistica::Preventivi, SceltaStorico::Tutti, "__/__/____", "__/__/____", {"A"}, 15,
         " WHERE (Descrizione = 'A') ORDER BY", ""},
        {TipoStatistica::Conti, SceltaStorico::Tutti, "__/__/____", "31/03/2024", {"A"}, 13,
         " WHERE TotaliCo.Data <='2024-03-31 23:59:59' AND (Descrizione = 'A')", " Fino alla Data : 31/03/2024"},
        {TipoStatistica::DDT, SceltaStorico::Tutti, "01/03/2024", "31/03/2024", {"L'ORO", "B"}, 18,
         " WHERE DDT.Data >= '2024-03-01 00:00:00' AND DDT.Data <='2024-03-31 23:59:59' AND "
         "(Descrizione = 'L''ORO' OR Descrizione = 'B')",
         "Dalla Data :01/03/2024  Fino alla Data : 31/03/2024"},
        {TipoStatistica::Carico, SceltaStorico::Storico, "__/__/____", "__/__/____", {"A"}, 23,
         " WHERE fattura.Storico = true AND Scarico = false AND (Descrizione = 'A')", ""},
        {TipoStatistica::Scarico, SceltaStorico::NonStorico, "__/__/____", "__/__/____", {"A"}, 24,
         " WHERE Scarico = true AND Movimenti.Storico = false AND (Descrizione = 'A')", ""},
        {TipoStatistica::Scontrini, SceltaStorico::Storico, "*", "__/__/____", {"A"}, 40,
         " WHERE RegCassaTestata.Storico = true AND (Descrizione = 'A')  ORDER BY", ""},
        {TipoStatistica::NoteCredito, SceltaStorico::Tutti, "__/__/____", "__/__/____", {"A"}, 14,
         " WHERE (Descrizione = 'A') ORDER BY NotaCreditoRighe.Descrizione", ""},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.condizione);
        const RichiestaGrafico r = costruisciGrafico(caso.tipo, caso.storico, QString::fromLatin1(caso.da),
                                                     QString::fromLatin1(caso.a), caso.articoli);
        EXPECT_EQ(r.codice, caso.codice);
        // Each fragment starts at WHERE, which also proves that nothing slips in before the first
        // condition. With Tutti, for instance, no Storico test may appear.
        EXPECT_TRUE(r.query.contains(QString::fromUtf8(caso.condizione))) << qPrintable(r.query);
        EXPECT_EQ(r.parametro, QString::fromLatin1(caso.parametro));
        QSqlQuery q(archivio.conn().db());
        // Running the query catches a wrong table, column or join that a text comparison would
        // accept. The rows returned are not examined.
        EXPECT_TRUE(q.exec(r.query)) << qPrintable(r.query);
    }
}

// The archive member is built before the constructor body runs, so the articles can be inserted
// there although it is declared last. The two POSTALE barcodes share their first eight digits,
// 12345678, and go in as B then A, while the choice is expected to list A first.
class PrintStatisticsBarcode : public ::testing::Test {
protected:
    PrintStatisticsBarcode()
    {
        articolo("PRIMO", "8001234567890", 0);
        articolo("INTERNO", "000123", 0);
        articolo("POSTALE B", "12345678111", 0);
        articolo("POSTALE A", "12345678999", 0);
        articolo("RITIRATO", "555", 1);
    }
    void articolo(const char* descrizione, const char* barre, int annullato)
    {
        inserisci(c(), "prezziar", {{"Descrizione", descrizione}, {"Barre", barre}, {"annullato", annullato}});
    }
    void opzioni(int interni, int lungInterni, int postali, int lungPostali)
    {
        // There is no WHERE, so the update reaches whatever rows opzioni holds. All four values
        // are set each time, which keeps one case's options out of the next.
        c().exec("update opzioni set CodiciBarreInterni = ?, LungCodBarreInterni = ?, CodBarProdottiPostali = ?, "
                 "LungCodBarrePostali = ?",
                 {interni, lungInterni, postali, lungPostali});
    }
    bv::Connection& c() { return archivio.conn(); }
    TempArchive archivio{TempArchive::Content::FullSchema};
};

TEST_F(PrintStatisticsBarcode, FindsTheArticleInUse)
{
    const struct {
        int interni, lungInterni, postali, lungPostali;
        const char* codice;
        const char* trovato;  // nullptr: none
        // Three states are needed: no value means that no choice is scripted, 0 or more is a
        // position counted from zero (1 picks POSTALE B), and a negative number becomes the
        // nullopt that stands for cancelling.
        std::optional<int> scelta = std::nullopt;  // the two sharing a prefix are offered: the one chosen
    } casi[] = {
        {0, 0, 0, 0, "8001234567890", "PRIMO"},
        {0, 6, 0, 0, "123", nullptr},
        {1, 6, 0, 0, "123", "INTERNO"},
        {1, 2, 0, 0, "123", nullptr},   // longer than the internal length: not padded
        {0, 0, 1, 8, "1234567800000", "POSTALE B", 1},
        {0, 0, 1, 8, "1234567800000", "", -1},  // "Annulla": nothing, and nothing to tell
        {0, 0, 0, 8, "1234567800000", nullptr},
        {1, 6, 1, 8, "555", nullptr},   // withdrawn
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.codice);
        opzioni(caso.interni, caso.lungInterni, caso.postali, caso.lungPostali);
        ScriptedDialogs dialogs;
        if (caso.scelta)
            dialogs.expectChoice(*caso.scelta < 0 ? std::nullopt : caso.scelta,
                                 {u"«POSTALE A», valore unitario 0,00"_s, u"«POSTALE B», valore unitario 0,00"_s});
        const auto trovato = cercaArticoloPerBarre(c(), QString::fromLatin1(caso.codice));
        if (caso.trovato) EXPECT_EQ(trovato.value_or(QString()), QString::fromLatin1(caso.trovato));
        else EXPECT_FALSE(trovato.has_value());
    }
}

// Whatever period it showed, an analysis form opens on the whole year of the day.
TEST(PrintTabsAnalisi, AnalysisFormOpensOnTheYear)
{
    QWidget form;
    auto* da = new QLineEdit(&form);
    // This mask shows an empty date as "__/__/____", the same text the chart tests pass for a
    // missing date.
    da->setInputMask(QStringLiteral("00/00/9999;_"));
    da->setText(QStringLiteral("15/06/2018"));
    auto* a = new QLineEdit(&form);
    a->setInputMask(QStringLiteral("00/00/9999;_"));
    // The day is passed in, so the result does not depend on the clock. From 29/02/2020 only the
    // year is used, and the 2018 date already in the field is replaced.
    apriSuAnnoCorrente(form, *da, *a, QDate(2020, 2, 29));
    EXPECT_EQ(da->displayText(), "01/01/2020");
    EXPECT_EQ(a->displayText(), "31/12/2020");
    // The test never shows the form itself, so being visible proves that apriSuAnnoCorrente did
    // it.
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
