/*
 * Checks two stock analyses, profits per article and articles left unsold, first as plain
 * functions and then through their forms. CalcolaProfitti and CalcolaInvenduto take a connection,
 * a computer name and a period, write their rows to a work table under that name and return how
 * many there are. The work tables are shared between workstations, so the tests also verify that
 * one computer's run leaves another's rows alone. The form tests start from a button of the main
 * window, go through a refused period and then a valid one, and look at the work table, the chosen
 * report and the recorded launches.
 */
#include "BrenvoltPaths.h"
#include "apps/Brenvolt/Wiring.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "stock/Analisi.h"
#include "stock/TfrmInvenduto.h"
#include "stock/TfrmProfitti.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Both days belong to the period, the last one up to midnight: a sale of 31/12/2025 at 18:00
// counts, one of 01/01/2026 at 00:00 does not. Comparing times with 31/12 at 00:00 would lose the
// last day's sales.
const QDate kDa(2025, 1, 1), kA(2025, 12, 31);

// Holds what both analyses need to read their results back. PROVA is the name the forms under test
// run as, ALTRO stands for a second workstation.
class AnalisiTest : public DataModuleTest {
protected:
    // Returns the first column alone, so queries that need several values join them into one
    // string with a separator.
    QStringList righe(const QString& sql, const QVariantList& parametri = {})
    {
        QSqlQuery q = conn().select(sql, parametri);
        QStringList r;
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    // Sorting by article and then by the text of the kind fixes the order that the expected lists
    // must follow. A null in one of the joined columns turns the whole line into an empty string,
    // so a missing total cannot pass unnoticed.
    QStringList profitti(const QString& computer = QStringLiteral("PROVA"))
    {
        return righe("select Articolo_Id || '|' || TipologiaOperazione || '|' || TotaleQuantita || '|' || TotaleImponibile"
                     " || '|' || TotaleIva || '|' || TotaleFinale from tempProfitti where NomeComputer = ?"
                     " order by Articolo_Id, TipologiaOperazione",
                     {computer});
    }
    // Um holds the article's stock here, not a quantity sold: article 2, with a stock of 2, reads
    // 2|A2|2.0.
    QStringList invenduti(const QString& computer = QStringLiteral("PROVA"))
    {
        return righe("select Articolo_ID || '|' || Codice || '|' || Um from TempAnalisiQuantita where NomeComputer = ?"
                     " order by Articolo_ID",
                     {computer});
    }
    ScriptedDialogs dialogs;
};

// Article 1 sold at the counter (10 % off, late on the last day) and bought; article 2 invoiced and
// credited, department "Ferro's"; article 3 supplier 9, credited by its supplier, invoiced +2 and
// -2; article 4 withdrawn. Rows that do not count: an invoiced unloading, one the day after, an
// invoice row carried over from a voucher, a receipt that is not fiscal.
class ProfittiTest : public AnalisiTest {
protected:
    void SetUp() override
    {
        // PrezzoCompleto and ValoreTotale are row totals with VAT: the counter sale is 2 x 10 less
        // 10 % = 18 net and 21.96 gross, which leaves 3.96 of VAT. Conto_ID 7 marks the invoice
        // row carried over from a voucher, while 0 and null both count as an ordinary row. The two
        // invoice rows of article 3 cancel out in quantity but not in value (24.4 against -20),
        // and no sales row is expected for it.
        conn().execScript(
            "insert into prezziar (Id, Codice, Descrizione, Reparto, Fornitore_ID, Marca_id, Categoria_id, annullato) values"
            " (1, 'A1', 'Bullone', 'Viti', 0, 3, 0, 0), (2, 'A2', 'Dado', 'Ferro''s', 0, 0, 4, 0),"
            " (3, 'A3', 'Vite', 'Viti', 9, 3, 0, 0), (4, 'A4', 'Rivetto', 'Viti', 0, 0, 0, 1);"
            "insert into Movimenti (Scarico, Fatturato, Data, Articolo_ID, Um, ValoreUnitario, Sconto, PrezzoCompleto,"
            " TotaleImponibile) values"
            " (1, 0, '2025-12-31 18:00:00', 1, 2, 10, 10, 21.96, 0), (1, 1, '2025-05-01 09:00:00', 1, 7, 10, 0, 85.4, 0),"
            " (1, 0, '2026-01-01 00:00:00', 1, 7, 10, 0, 85.4, 0), (0, 0, '2025-02-01 00:00:00', 1, 5, 20, 0, 122, 100),"
            " (1, 0, '2025-03-01 10:00:00', 4, 1, 10, 0, 12.2, 0);"
            "insert into RegCassaTestata (Id, Fiscale, Data) values (1, 1, '2025-06-01 10:00:00'), (2, 0, '2025-06-01 11:00:00');"
            "insert into RegCassaRighe (Testata_ID, Articolo_ID, Um, ValoreUnitario, Sconto, PrezzoCompleto) values"
            " (1, 1, 1, 5, 0, 6.1), (2, 1, 4, 5, 0, 24.4);"
            "insert into fattdett (Data, Articolo_ID, Um, ValoreUnitario, Sconto, ValoreTotale, Conto_ID) values"
            " ('2025-03-01 00:00:00', 2, 3, 10, 0, 36.6, 0), ('2025-03-02 00:00:00', 2, 1, 10, 0, 12.2, 7),"
            " ('2025-03-03 00:00:00', 3, 2, 10, 0, 24.4, null), ('2025-03-04 00:00:00', 3, -2, 10, 0, -20, 0);"
            "insert into NotaCreditoRighe (Data, Articolo_ID, Um, ValoreUnitario, Sconto, ValoreTotale) values"
            " ('2025-04-01 00:00:00', 2, 1, 10, 0, 12.2);"
            "insert into NotaCreditoCaricoRighe (Data, Articolo_ID, Um, TotaleImponibile, ValoreTotale) values"
            " ('2025-04-02 00:00:00', 3, 2, 8, 9.76);");
        // The rows went in directly through the connection, so the data module's queries are
        // reopened to pick them up.
        riapriQuery(*dm);
    }
    // Chooses where counter sales are taken from: 1 the stock movements, 2 the fiscal receipts, 3
    // neither. CalcolaProfitti sees the change at its next call, with no reopening in between.
    void opzione(int tipologia)
    {
        conn().exec("update opzioni set TipologiaContabilitaCorrispettivi_Id = ?", {tipologia});
    }
};

TEST_F(ProfittiTest, OneRowPerArticleAndKindWithSalesPositiveAndPurchasesNegative)
{
    // Purchases use the stored net total, 100, instead of working it out from price and discount;
    // 122 - 100 gives the VAT of 22, and the quantity and amounts turn negative.
    const QString acquisto = "1|Fatture di Acquisto|-5.0|-100.0|-22.0|-122.0";
    const QStringList comuni{"2|Fatture di vendita|3.0|30.0|6.6|36.6", "2|Note di Credito|-1.0|-10.0|-2.2|-12.2",
                             "3|Note di Credito da Fornitori|2.0|8.0|1.76|9.76"};
    const struct {
        int opzione;
        QStringList attese;
    } casi[] = {
        {1, QStringList{acquisto, "1|Vendita al Banco|2.0|18.0|3.96|21.96"} + comuni},
        {2, QStringList{acquisto, "1|Scontrini fiscali|1.0|5.0|1.1|6.1"} + comuni},
        {3, QStringList{acquisto} + comuni},
    };
    // The three runs use the same computer name, so an exact match also proves that each run
    // replaces the rows of the one before.
    for (const auto& k : casi) {
        SCOPED_TRACE(k.opzione);
        opzione(k.opzione);
        EXPECT_EQ(CalcolaProfitti(conn(), "PROVA", kDa, kA), k.attese.size());
        EXPECT_EQ(profitti(), k.attese);
    }
}

TEST_F(ProfittiTest, FiltersNarrowTheArticlesAndAnotherComputerKeepsItsRows)
{
    opzione(1);
    // The other computer's rows are written first and unfiltered; the filtered runs that follow
    // must leave them identical.
    CalcolaProfitti(conn(), "ALTRO", kDa, kA);
    const QStringList altro = profitti("ALTRO");
    // An article appears once for each kind of operation, hence "2" twice for its sales and its
    // credit note. Filters are combined: category 4 belongs to article 2, whose brand is 0, so
    // asking for brand 3 as well leaves nothing. Fields not named in a case do not filter.
    const struct {
        const char* nome;
        FiltriProfitti filtri;
        QStringList articoli;
    } casi[] = {
        {"supplier", {.fornitoreId = 9}, {"3"}},
        {"department with an apostrophe", {.reparto = QStringLiteral("Ferro's")}, {"2", "2"}},
        {"brand", {.marcaId = 3}, {"1", "1", "3"}},
        {"category and brand", {.marcaId = 3, .categoriaId = 4}, {}},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        CalcolaProfitti(conn(), "PROVA", kDa, kA, k.filtri);
        EXPECT_EQ(righe("select Articolo_Id from tempProfitti where NomeComputer = 'PROVA' order by Articolo_Id"), k.articoli);
    }
    EXPECT_EQ(profitti("ALTRO"), altro);
}

TEST_F(ProfittiTest, FormRunsFromThePrintTabWithItsChecksAndPrintsKind65)
{
    RecordingLauncher launcher;
    opzione(1);
    TForm1 form1;
    collegaSottosistemi(form1);
    form1.findChild<QAbstractButton*>("btnStampeProfitti")->click();
    TfrmProfitti& f = *frmProfitti;
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.maskA->text(), QStringLiteral("31/12/%1").arg(QDate::currentDate().year()));

    // A marker row: a run replaces this computer's rows, so finding 99 afterwards shows that the
    // refused period stopped the form before it calculated.
    conn().exec("insert into tempProfitti (NomeComputer, Articolo_Id) values ('PROVA', 99)");
    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    // The mask keeps its slashes even when the date is empty, so they are removed before testing
    // for blanks.
    EXPECT_TRUE(f.maskA->text().remove('/').trimmed().isEmpty());
    // The message has to be announced before the click that raises it.
    dialogs.expectMessage("definire la data di inizio");
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(righe("select Articolo_Id from tempProfitti"), QStringList{"99"});

    f.maskDa->setText("01/01/2025");
    f.maskA->setText("31/12/2025");
    form_DB->TableReparti->open();
    conn().exec("insert into Reparti (Id, Descrizione) values (1, 'Ferro''s')");
    // The lookup list was opened before the department existed; without reading it again, key 1
    // would have no row to match.
    form_DB->TableReparti->requery();
    // The combo box holds the department's id, while articles carry its description, so the form
    // has to turn 1 into "Ferro's", apostrophe included.
    f.DBLookupComboBox5->setKeyValue(1);
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(righe("select Articolo_Id from tempProfitti"), (QStringList{"2", "2"}));
    EXPECT_TRUE(conn().scalar("select NomeReport from TempStampa where NomeComputer = 'PROVA'").toString().endsWith("Profitti.rpt"));
    // One launch in total, so the refused click printed nothing.
    EXPECT_EQ(launcher.calls().size(), 1u);

    // Backspace clears a filter: every article again.
    f.DBLookupComboBox5->setFocus();
    QTest::keyClick(f.DBLookupComboBox5, Qt::Key_Backspace);
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    // The purchase and the counter sale of article 1, two rows of article 2 and one of article 3.
    EXPECT_EQ(profitti().size(), 5);
}

// Sold in 2025: 1 at the counter late on the last day, 3 on a voucher, 4 as a spare part delivered
// to the shop in the period, 9 on a fiscal receipt. Not sold: 2 only credited, quoted and ordered;
// 5 a spare part delivered to the shop after the period; 7 with negative stock; 8 on a receipt
// that is not fiscal. 6 is withdrawn.
class InvendutoTest : public AnalisiTest {
protected:
    void SetUp() override
    {
        // Being named in a sale is enough, whatever the quantity: the voucher row of article 3 has
        // Um 0 and still counts. The two repairs have their dates crossed, so that using the
        // customer's delivery date instead of the shop's would swap articles 4 and 5. Stocks of 0
        // and -2 show that the list is not limited to goods on hand.
        conn().execScript(
            "insert into prezziar (Id, Codice, Giacenza, annullato) values (1, 'A1', 1, 0), (2, 'A2', 2, 0), (3, 'A3', 3, 0),"
            " (4, 'A4', 4, 0), (5, 'A5', 5, 0), (6, 'A6', 6, 1), (7, 'A7', -2, 0), (8, 'A8', 0, 0), (9, 'A9', 9, 0);"
            "insert into Movimenti (Scarico, Data, Articolo_ID, Um) values (1, '2025-12-31 23:00:00', 1, 1),"
            " (0, '2025-05-01 00:00:00', 2, 1);"
            "insert into NotaCreditoRighe (Data, Articolo_ID, Um) values ('2025-05-01 00:00:00', 2, 1);"
            "insert into PreventiTestata (Id, Data) values (1, '2025-05-01 00:00:00');"
            "insert into PreventiRighe (Prev_ID, Articolo_ID, Um) values (1, 2, 1);"
            "insert into TotaliCo (Id, Data) values (1, '2025-02-01 00:00:00');"
            "insert into Conti (Testata_ID, Articolo_ID, Um) values (1, 3, 0);"
            "insert into Assistenza (Id, DataConsegnaNegozio, DataConsegnaCliente) values"
            " (1, '2025-03-01 00:00:00', '2024-01-01 00:00:00'), (2, '2026-03-01 00:00:00', '2025-03-01 00:00:00');"
            "insert into Assistenza_Ricambi (Assistenza_ID, Articolo_ID, Um) values (1, 4, 1), (2, 5, 1);"
            "insert into RegCassaTestata (Id, Fiscale, Data) values (1, 0, '2025-06-01 00:00:00'), (2, 1, '2025-06-01 00:00:00');"
            "insert into RegCassaRighe (Testata_ID, Articolo_ID, Um) values (1, 8, 1), (2, 9, 1);");
        riapriQuery(*dm);
    }
};

// Nine articles less the withdrawn one make 8, and the four sold in 2025 leave 4. In 2030 nothing
// is sold, so the full 8 are expected.
TEST_F(InvendutoTest, ListsTheArticlesInUseThatNoSaleOfThePeriodNames)
{
    EXPECT_EQ(CalcolaInvenduto(conn(), "PROVA", kDa, kA), 4);
    EXPECT_EQ(invenduti(), (QStringList{"2|A2|2.0", "5|A5|5.0", "7|A7|-2.0", "8|A8|0.0"}));
    // A period with no sale at all, run by another computer, leaves this computer's rows alone.
    EXPECT_EQ(CalcolaInvenduto(conn(), "ALTRO", QDate(2030, 1, 1), QDate(2030, 12, 31)), 8);
    EXPECT_EQ(invenduti().size(), 4);
}

TEST_F(InvendutoTest, TwoWorkstationsRunningTogetherKeepTheirOwnRows)
{
    // The other workstation runs the analysis over and over while this one does too.
    QProcess altra;
    // A separate process has its own connection to the same database file, as a second workstation
    // would. Its period has no sales, so its 8 rows differ from the 4 expected here and a mix-up
    // would show in either count.
    altra.start(QStringLiteral(BV_ANALISI_HELPER), {db.path(), "ALTRO", "2030-01-01", "2030-12-31", "40"});
    ASSERT_TRUE(altra.waitForStarted(10000));
    for (int i = 0; i < 40; ++i) CalcolaInvenduto(conn(), "PROVA", kDa, kA);
    // The helper must have ended before its exit code and its rows are read, or they could belong
    // to a run still going on.
    ASSERT_TRUE(altra.waitForFinished(60000));
    EXPECT_EQ(altra.exitCode(), 0) << altra.readAllStandardError().toStdString();
    EXPECT_EQ(invenduti(), (QStringList{"2|A2|2.0", "5|A5|5.0", "7|A7|-2.0", "8|A8|0.0"}));
    EXPECT_EQ(invenduti("ALTRO").size(), 8);
}

TEST_F(InvendutoTest, FormChecksThePeriodAndPrintsKind88)
{
    RecordingLauncher launcher;
    TForm1 form1;
    collegaSottosistemi(form1);
    form1.findChild<QAbstractButton*>("btnStampeInvenduto")->click();
    TfrmInvenduto& f = *frmInvenduto;
    ASSERT_TRUE(f.isVisible());
    conn().exec("insert into TempAnalisiQuantita (NomeComputer, Articolo_ID) values ('PROVA', 99)");
    // The filter of the article table is noted here because printing must leave it as it was
    // found.
    const QString filtro = form_DB->Table1->filter();
    // The start date keeps what the form put there, so the complaint concerns the end date.
    f.maskA->clear();
    dialogs.expectMessage("definire la data di fine");
    QTest::mouseClick(f.bitStampaNormali, Qt::LeftButton);
    EXPECT_EQ(righe("select Articolo_ID from TempAnalisiQuantita"), QStringList{"99"});

    f.maskDa->setText("01/01/2025");
    f.maskA->setText("31/12/2025");
    QTest::mouseClick(f.bitStampaNormali, Qt::LeftButton);
    // The marker row 99 is gone: the valid run replaced it with the four unsold articles.
    EXPECT_EQ(invenduti().size(), 4);
    EXPECT_EQ(form_DB->Table1->filter(), filtro);
    EXPECT_TRUE(conn().scalar("select NomeReport from TempStampa where NomeComputer = 'PROVA'").toString().endsWith("Invenduto.rpt"));
    EXPECT_EQ(launcher.calls().size(), 1u);
}

}  // namespace
