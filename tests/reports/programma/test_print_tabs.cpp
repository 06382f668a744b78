/*
 * Clicks the print and statistics tabs' buttons and types in their fields, then checks the print
 * request that results. Each test builds its own main window over a filled archive, and a click
 * goes through the wired handlers to the request globals and to this computer's request row, which
 * richiesta() reads back. The launcher only records, so these tests check what is asked for and
 * not the printed page.
 */
#include "reports/PrintFixture.h"

#include "apps/Brenvolt/ReportsWiring.h"
#include "mainwin/TForm1.h"
#include "reports/PrintTab.h"
#include "reports/ReportKinds.h"
#include "reports/StatisticsTab.h"

#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace stampa_test;

namespace {

// The main window's tabs, with the data module on a filled archive.
class PrintTabs : public ::testing::Test, public ConDataModule {
protected:
    // The base opens the archive and data module before `form` is built, and the tabs are wired
    // last, once both exist.
    PrintTabs() : ConDataModule(QStringLiteral("PC1"))
    {
        collegaTabStampe(form);
        statistiche = collegaTabStatistiche(form);
    }
    // click() does nothing on a disabled button, hence the check first. A failed ASSERT leaves
    // only this helper: the calling test goes on.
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
    // Only these four kinds have their layout name checked; the others are checked by code alone.
    const std::map<int, const char*> nomi = {{1, "Clienti"}, {30, "FattureLista"}, {93, "ResiLista"}, {80, "Calendario"}};
    for (const StampaDiretta& s : stampeDirette()) {
        SCOPED_TRACE(s.pulsante);
        premi(s.pulsante);
        EXPECT_EQ(CodiceStampa, s.codice);
        if (auto n = nomi.find(s.codice); n != nomi.end()) {
            EXPECT_TRUE(nomeReport().endsWith(QLatin1Char('/') + QLatin1String(n->second) + ".rpt"));
        }
    }
    // One launch a click, yet a single row at the end: each request replaces the one before.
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

TEST_F(PrintTabs, ChartNeedsArticles)
{
    ScriptedDialogs dialoghi;
    dialoghi.expectMessage(QStringLiteral("Attenzione per poter creare una statistica è necessario inserire gli "
                                          "articoli da esaminare..."));
    // A leftover value, so that the empty parameter below proves the refusal cleared it.
    ParametroStampa = QStringLiteral("vecchio");
    premi("SpeedButton9");
    EXPECT_TRUE(richiesta().isEmpty());
    EXPECT_TRUE(ParametroStampa.isEmpty());
    EXPECT_EQ(dialoghi.messages().at(0).caption, "Messaggio di avviso!!");
}

TEST_F(PrintTabs, ScannedArticlesMakeTheChart)
{
    ScriptedDialogs dialoghi;
    // The first 8001 adds VITE 4MM, the second adds no duplicate and 999 is not found, so one
    // entry remains.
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
    // The runner is a separate process and cannot see the global, so the row must carry the same
    // query.
    EXPECT_EQ(r.value("Query").toString(), QueryStampa);
    EXPECT_TRUE(QueryStampa.contains("(Descrizione = 'VITE 4MM')"));
}

TEST_F(PrintTabs, ListAndDateKeys)
{
    form.ListBox1->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // With no row selected the button must remove nothing.
    form.ListBox1->setCurrentRow(-1);
    premi("SpeedButton11");
    EXPECT_EQ(form.ListBox1->count(), 3);
    // Delete takes B from A, B, C; Backspace on row 0 then takes A, leaving C.
    form.ListBox1->setCurrentRow(1);
    QTest::keyClick(form.ListBox1, Qt::Key_Delete);
    form.ListBox1->setCurrentRow(0);
    QTest::keyClick(form.ListBox1, Qt::Key_Backspace);
    ASSERT_EQ(form.ListBox1->count(), 1);
    EXPECT_EQ(form.ListBox1->item(0)->text(), "C");
    premi("SpeedButton12");
    EXPECT_EQ(form.ListBox1->count(), 0);

    form.show();
    // hasFocus() is true only in the active window, so the Esc cases wait for it.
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
        // A field on a hidden page cannot take the focus, so its page comes forward first.
        form.pgcBarra->setCurrentWidget(caso.scheda);
        caso.campo->setFocus();
        caso.campo->setText(QStringLiteral("31/03/2024"));
        QTest::keyClick(caso.campo, Qt::Key_Escape);
        EXPECT_FALSE(campoDataPieno(caso.campo->displayText()));
        EXPECT_TRUE(caso.poi->hasFocus());
    }
}

}  // namespace
