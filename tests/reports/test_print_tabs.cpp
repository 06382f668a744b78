#include "PrintFixture.h"

#include "reports/PrintTab.h"
#include "reports/ReportKinds.h"
#include "reports/StatisticsTab.h"
#include "mainwin/TForm1.h"

#include "platform/Connection.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace stampa_test;

namespace {

TEST(PrintStatistics, ChartQueryOfTheExample)
{
    const RichiestaGrafico r = costruisciGrafico(TipoStatistica::FattVendita, SceltaStorico::NonStorico,
                                                 QStringLiteral("01/03/2024"), QStringLiteral("__/__/____"),
                                                 {QStringLiteral("VITE 4MM"), QStringLiteral("DADO")});
    EXPECT_EQ(r.codice, 94);
    EXPECT_EQ(r.parametro, "Dalla Data :01/03/2024 ");
    EXPECT_EQ(r.query, "SELECT fattdett.Descrizione, fattdett.ValoreTotale, fattdett.Um, fattura.Data FROM fattdett "
                       "INNER JOIN fattura ON fattdett.NumFatt = fattura.ID WHERE fattura.Data >= '2024-03-01 00:00:00' "
                       "AND fattura.Storico = false AND (Descrizione = 'VITE 4MM' OR Descrizione = 'DADO') "
                       "ORDER BY fattdett.Descrizione");
}

// The condition's pieces and their order; every query also runs on the archive.
TEST(PrintStatistics, ChartConditions)
{
    TempArchive archivio(TempArchive::Content::FullSchema);
    const QString vuota = QStringLiteral("__/__/____");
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
        EXPECT_TRUE(r.query.contains(QString::fromUtf8(caso.condizione))) << qPrintable(r.query);
        EXPECT_EQ(r.parametro, QString::fromLatin1(caso.parametro));
        QSqlQuery q(archivio.conn().db());
        EXPECT_TRUE(q.exec(r.query)) << qPrintable(r.query);
    }
}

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
    } casi[] = {
        {0, 0, 0, 0, "8001234567890", "PRIMO"},
        {0, 6, 0, 0, "123", nullptr},
        {1, 6, 0, 0, "123", "INTERNO"},
        {1, 2, 0, 0, "123", nullptr},   // longer than the internal length: not padded
        {0, 0, 1, 8, "1234567800000", "POSTALE A"},  // the first by description
        {0, 0, 0, 8, "1234567800000", nullptr},
        {1, 6, 1, 8, "555", nullptr},   // withdrawn
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.codice);
        opzioni(caso.interni, caso.lungInterni, caso.postali, caso.lungPostali);
        const auto trovato = cercaArticoloPerBarre(c(), QString::fromLatin1(caso.codice));
        if (caso.trovato) EXPECT_EQ(trovato.value_or(QString()), QString::fromLatin1(caso.trovato));
        else EXPECT_FALSE(trovato.has_value());
    }
}

// The main window's tabs, with the data module on a filled archive.
class PrintTabs : public ::testing::Test, public ConDataModule {
protected:
    PrintTabs() : ConDataModule(QStringLiteral("PC1"))
    {
        collegaTabStampe(form);
        statistiche = collegaTabStatistiche(form);
    }
    void premi(const char* nome)
    {
        QAbstractButton* b = form.pulsante(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        ASSERT_TRUE(b->isEnabled()) << nome;
        b->click();
    }
    QString nomeReport() { return richiesta().value("NomeReport").toString(); }

    TForm1 form;
    TabStatistiche* statistiche = nullptr;
};

TEST_F(PrintTabs, DirectRequestsAskTheirKind)
{
    const std::map<int, const char*> nomi = {{1, "Clienti"}, {30, "FattureLista"}, {93, "ResiLista"}, {80, "Calendario"}};
    for (const StampaDiretta& s : stampeDirette()) {
        SCOPED_TRACE(s.pulsante);
        premi(s.pulsante);
        EXPECT_EQ(CodiceStampa, s.codice);
        if (auto n = nomi.find(s.codice); n != nomi.end()) {
            EXPECT_TRUE(nomeReport().endsWith(QLatin1Char('/') + QLatin1String(n->second) + ".rpt"));
        }
    }
    EXPECT_EQ(launcher.calls().size(), stampeDirette().size());
    EXPECT_EQ(righeRichiesta(), 1);
}

TEST_F(PrintTabs, LifoValuesTheStockThenPrintsIt)
{
    premi("btnStampeLifo");
    EXPECT_EQ(CodiceStampa, 52);
    EXPECT_TRUE(nomeReport().endsWith("/Lifo.rpt"));
    // The fixture's article: 10 in stock, 5 bought.
    EXPECT_EQ(c().scalar("select sum(Um) from TempoLifo where NomeComputer = 'PC1'").toDouble(), 10.0);
}

// Whatever period it showed, an analysis form opens on the whole year of the day.
TEST(PrintTabsAnalisi, AnalysisFormOpensOnTheYear)
{
    QWidget form;
    auto* da = new QLineEdit(&form);
    da->setObjectName(QStringLiteral("maskDa"));
    da->setInputMask(QStringLiteral("00/00/9999;_"));
    da->setText(QStringLiteral("15/06/2018"));
    auto* a = new QLineEdit(&form);
    a->setObjectName(QStringLiteral("maskA"));
    a->setInputMask(QStringLiteral("00/00/9999;_"));
    apriSuAnnoCorrente(form, QDate(2020, 2, 29));
    EXPECT_EQ(da->displayText(), "01/01/2020");
    EXPECT_EQ(a->displayText(), "31/12/2020");
    EXPECT_TRUE(form.isVisible());
    QWidget senzaCampi;
    EXPECT_THROW(apriSuAnnoCorrente(senzaCampi), std::invalid_argument);
}

TEST_F(PrintTabs, ChartNeedsArticles)
{
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Attenzione per poter creare una statistica è necessario inserire gli "
                                          "articoli da esaminare..."));
    ParametroStampa = QStringLiteral("vecchio");
    premi("SpeedButton9");
    EXPECT_TRUE(richiesta().isEmpty());
    EXPECT_TRUE(ParametroStampa.isEmpty());
    EXPECT_EQ(dialoghi.messages().at(0).caption, "Messaggio di avviso!!");
}

TEST_F(PrintTabs, ScannedArticlesMakeTheChart)
{
    ScriptedDialogs dialoghi;
    for (const char* codice : {"8001", "8001", "999"}) {
        if (QLatin1String(codice) == "999") dialoghi.expectMessage(QStringLiteral("Codice Barre non trovato!!!"));
        form.txtCodiceBarre->setText(QString::fromLatin1(codice));
        QTest::keyClick(form.txtCodiceBarre, Qt::Key_Return);
        EXPECT_TRUE(form.txtCodiceBarre->text().isEmpty());
    }
    ASSERT_EQ(form.ListBox1->count(), 1);
    EXPECT_EQ(form.ListBox1->item(0)->text(), "VITE 4MM");
    EXPECT_EQ(dialoghi.messages().back().caption, "Errore di ricerca");

    form.optFattVendita->setChecked(true);
    form.optTutti->setChecked(true);
    premi("SpeedButton9");
    EXPECT_EQ(CodiceStampa, 94);
    const QVariantMap r = richiesta();
    EXPECT_TRUE(r.value("NomeReport").toString().endsWith("/GraficoFattureVendita.rpt"));
    EXPECT_EQ(r.value("Query").toString(), QueryStampa);
    EXPECT_TRUE(QueryStampa.contains("(Descrizione = 'VITE 4MM')"));
}

TEST_F(PrintTabs, ListAndDateKeys)
{
    form.ListBox1->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    form.ListBox1->setCurrentRow(-1);
    premi("SpeedButton11");
    EXPECT_EQ(form.ListBox1->count(), 3);
    form.ListBox1->setCurrentRow(1);
    QTest::keyClick(form.ListBox1, Qt::Key_Delete);
    form.ListBox1->setCurrentRow(0);
    QTest::keyClick(form.ListBox1, Qt::Key_Backspace);
    ASSERT_EQ(form.ListBox1->count(), 1);
    EXPECT_EQ(form.ListBox1->item(0)->text(), "C");
    premi("SpeedButton12");
    EXPECT_EQ(form.ListBox1->count(), 0);

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const struct {
        QWidget* scheda;
        QLineEdit* campo;
        QWidget* poi;
    } esc[] = {{form.tabStatistiche, form.maskStatisticheA, form.txtCodiceBarre},
               {form.tabStatistiche, form.maskStatisticheDa, form.txtCodiceBarre},
               {form.tabStorico, form.maskDa, form.maskA},
               {form.tabStorico, form.maskA, form.maskDa}};
    for (const auto& caso : esc) {
        SCOPED_TRACE(qPrintable(caso.campo->objectName()));
        form.pgcBarra->setCurrentWidget(caso.scheda);
        caso.campo->setFocus();
        caso.campo->setText(QStringLiteral("31/03/2024"));
        QTest::keyClick(caso.campo, Qt::Key_Escape);
        EXPECT_FALSE(campoDataPieno(caso.campo->displayText()));
        EXPECT_TRUE(caso.poi->hasFocus());
    }
}

}  // namespace
