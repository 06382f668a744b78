/*
 * Checks the collecting of an article's or a material's history over a period, from the functions
 * that fill the history tables up to the forms that drive them and start the print. A shared
 * fixture loads a small set of documents; a test then lists articles or materials for a computer
 * name, passes the ids of those list rows to the calculation and reads the result back as text.
 * The first three tests call the functions directly, the last two click through the forms, with
 * dialog answers scripted before the click that needs them. Expected counts depend on the
 * fixture's rows, so a row added there can change several tests at once.
 */
#include "apps/Brenvolt/Wiring.h"
#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "stock/FormStoria.h"
#include "stock/Storia.h"
#include "stock/TfrmFiltroArticoli.h"
#include "stock/TfrmGrigliaMateriali.h"
#include "stock/TfrmStampaMateriali.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Both ends belong to the period, the last day up to midnight: the unloading of 2025-12-31 18:30
// is expected in the history and the one of 2026-01-01 00:00 is not.
const QDate kDa(2025, 1, 1), kA(2025, 12, 31);

// Article 1 named by a row of each of the fifteen kinds of document in 2025, with a counter
// unloading stamped late on the last day; rows outside the period; article 2 sold on an invoice.
// Material 5 is in the bills of articles 1 (2 units) and 2 (0.5); material 1 in article 3's, which
// was sold too: a list row of article 1 must never be read as material 1, nor material 5 as
// article 5.
class StoriaTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Header ids follow the kind of document, (kind - 1) * 10: 10 for the purchase invoice,
        // kind 2, up to 140 for the return, kind 15. The expected line totals of article 1 all
        // differ, and from kind 5 on a stored total equals the kind number, so a line filed under
        // the wrong kind shows in the comparison. Keep both patterns when adding rows.
        conn().execScript(
            "insert into prezziar (Id, Codice, Descrizione, Barre, PrezzoCompleto, annullato) values"
            " (1, 'A1', 'Bullone', '8001', 12.2, 0), (2, 'A2', 'Dado', '8002', 1, 0), (3, 'A3', 'Vite', '8003', 1, 0),"
            " (5, 'A5', 'Rondella', '8005', 1, 0), (6, 'A6', 'Staffa', '8006', 1, 1);"
            "insert into Materiali (Id, Codice, Descrizione, ValoreUnitario) values (1, 'M1', 'Ferro', 2), (5, 'M5', 'Rame', 7),"
            " (7, 'M7', 'Stagno', 1);"
            "insert into PrezziarMateriali (Prezziar_id, Materiale_id, Materiale, Quantita) values (1, 5, 'Rame', 2),"
            " (2, 5, 'Rame', 0.5), (3, 1, 'Ferro', 1), (6, 7, 'Stagno', 1);"
            // 1 counter unloading: late on the last day; one the day after.
            "insert into Movimenti (Scarico, Data, Articolo_ID, Um, ValoreUnitario, Sconto, PrezzoCompleto, AliquotaIva, Iva_ID)"
            " values (1, '2025-12-31 18:30:00', 1, 2, 10, 0, 24.4, 22, 1), (1, '2026-01-01 00:00:00', 1, 9, 1, 0, 1, 22, 1);"
            // 2 purchase invoices: registered in the period though dated by the supplier before it;
            // registered after it though dated inside it.
            "insert into fattura (ID, Carico, FattNota, Data, NumeroCarico, ProgressivoCarico, DataRegistrazione) values"
            " (10, 1, 0, '2024-12-20 00:00:00', 'F77', 5, '2025-01-03 00:00:00'),"
            " (11, 1, 0, '2025-06-01 00:00:00', 'F78', 6, '2026-01-02 00:00:00');"
            "insert into Movimenti (Scarico, Fattura_ID, Articolo_ID, Um, ValoreUnitario, Sconto, Sconto2, PrezzoCompleto)"
            " values (0, 10, 1, 3, 5, 0, 5, 14.25), (0, 11, 1, 8, 5, 0, 0, 40);"
            "insert into RegCassaTestata (Id, Numero, Data) values (20, 7, '2025-03-01 10:00:00');"
            "insert into RegCassaRighe (Testata_ID, Articolo_ID, Um, PrezzoCompleto) values (20, 1, 1, 3);"
            // 4 a sales invoice of a past year moved to history, with article 2 and article 3 rows too.
            "insert into fattura (ID, Data, Num, SerieFatturazione, Storico) values (30, '2025-04-01 00:00:00', 12, 'A', 1);"
            "insert into fattdett (NumFatt, Articolo_ID, Um, ValoreTotale) values (30, 1, 3, 36.6), (30, 2, 4, 4), (30, 3, 1, 1),"
            " (30, 5, 1, 1);"
            "insert into TotaliCo (Id, Numero, Data) values (40, 4, '2025-05-01 00:00:00');"
            "insert into Conti (Testata_ID, Articolo_ID, Um, ValoreTotale) values (40, 1, 1, 5);"
            "insert into fattura (ID, FattNota, Data, Num, SerieFatturazione) values (50, 1, '2025-06-01 00:00:00', 2, 'NC');"
            "insert into NotaCreditoRighe (NotaCredito_ID, Articolo_ID, Um, ValoreTotale) values (50, 1, 1, 6);"
            "insert into fattura (ID, Carico, FattNota, Data, NumeroCarico, ProgressivoCarico, DataRegistrazione) values"
            " (60, 1, 1, '2025-06-28 00:00:00', 'NC5', 9, '2025-07-01 00:00:00');"
            "insert into NotaCreditoCaricoRighe (NotaCredito_ID, Articolo_ID, Um, ValoreTotale, Sconto3) values (60, 1, 1, 7, 2);"
            "insert into Ddt (Id, Numero, Data) values (70, 3, '2025-08-01 00:00:00');"
            "insert into DDTRighe (DDT_ID, Articolo_ID, Um, ValoreTotale) values (70, 1, 1, 8);"
            "insert into DdtFornitori (Id, Numero, Data) values (80, 'B9', '2025-08-02 00:00:00');"
            "insert into DDTRigheFornitori (DDTFornitori_ID, Articolo_ID, Um) values (80, 1, 4);"
            "insert into PreventiTestata (Id, Numero, Data) values (90, 6, '2025-09-01 00:00:00');"
            "insert into PreventiRighe (Prev_ID, Articolo_ID, Um, ValoreTotale) values (90, 1, 1, 10);"
            "insert into OrdiniClientiTestata (Id, Numero, NumeroInterno, Data) values (100, 1, 15, '2025-09-02 00:00:00');"
            "insert into OrdiniClientiRighe (Ordine_ID, Articolo_ID, Um, ValoreTotale) values (100, 1, 1, 11);"
            "insert into OrdiniTestata (Id, Numero, Data) values (110, 8, '2025-09-03 00:00:00');"
            "insert into OrdiniRighe (Ordine_ID, Articolo_ID, Um, ValoreTotale, Sconto4) values (110, 1, 1, 12, 1);"
            // 13 a service ticket counts by its shop-delivery date alone.
            "insert into Assistenza (Id, DataConsegnaNegozio, DataConsegnaCliente) values (120, '2025-10-01 00:00:00',"
            " '2024-01-01 00:00:00'), (121, '2026-02-01 00:00:00', '2025-05-05 00:00:00');"
            "insert into Assistenza_Ricambi (Assistenza_ID, Articolo_ID, Um, ValoreTotale) values (120, 1, 1, 13), (121, 1, 1, 99);"
            "insert into ContrattiTestata (Id, Numero, Data) values (130, 2, '2025-10-02 00:00:00');"
            "insert into ContrattiRighe (Testata_ID, Articolo_ID, Um, ValoreTotale) values (130, 1, 1, 14);"
            "insert into ResiTestata (Id, Numero, Data) values (140, 1, '2025-11-01 00:00:00');"
            "insert into ResiRighe (Reso_ID, Articolo_ID, Um, ValoreTotale) values (140, 1, 1, 15);");
        // Stays after the script, because the rows are written straight through the connection and
        // not through the data module's own datasets, which the form tests read.
        riapriQuery(*dm);
    }

    // Reads one computer's rows of a history table as strings, one per row. Just the first column
    // of the select is taken, so a caller wanting several joins them with || in colonne.
    QStringList righe(const char* tabella, const char* colonne, const QString& computer = QStringLiteral("PROVA"))
    {
        // Table and columns are put into the SQL text because a placeholder can stand for a value
        // only; the computer name is bound. TipoRiga is cast since as text "10" would sort before
        // "2". Article and quantity then fix the order within a kind, so that whole lists can be
        // compared.
        QSqlQuery q = conn().select(QStringLiteral("select %1 from %2 where NomeComputer = ? order by cast(TipoRiga as integer),"
                                                   " Articolo_Id, Um")
                                        .arg(QLatin1String(colonne), QLatin1String(tabella)),
                                    {computer});
        QStringList r;
        while (q.next()) r << q.value(0).toString();
        return r;
    }

    // The computer's list rows, as an unfiltered list shows them.
    QList<qint64> elenco(const QString& computer)
    {
        // These are the ids of the list rows, not of the articles or materials they name. Rows of
        // both sorts come back together, so the calculation itself has to tell them apart.
        QSqlQuery q = conn().select(QStringLiteral("select Id from TempoEtichette where NomeComputer = ?"), {computer});
        QList<qint64> r;
        while (q.next()) r << q.value(0).toLongLong();
        return r;
    }

    // An expected dialog or message is registered before the click that raises it, since the click
    // does not return to the test until the dialog has been answered.
    ScriptedDialogs dialogs;
};

TEST_F(StoriaTest, ArticleHistoryCopiesEveryKindOfTheListedArticleAsStored)
{
    AggiungiArticoloElenco(conn(), "PROVA", 1);
    // A material on the same list must add nothing to an article run. Read as article 5 it would
    // bring in that article's line on invoice 30 and make the count 16.
    AggiungiMaterialeElenco(conn(), "PROVA", 5);
    // One row for each kind of document. Left out are the unloading of 1 January 2026, invoice 11
    // registered in 2026 and ticket 121 delivered to the shop in 2026, although the last two carry
    // another date inside 2025.
    EXPECT_EQ(CalcolaStoria(conn(), Storia::Articoli, "PROVA", elenco("PROVA"), kDa, kA), 15);
    // Joining a null with || makes the whole string null, hence ifnull on the columns that may be
    // empty. The three discounts follow each other without a separator: "---" means none stored,
    // "5.0--" is Sconto2 = 5, "-2.0-" is Sconto3 = 2 and "--1.0" is Sconto4 = 1.
    const char* colonne =
        "TipoRiga || '|' || TipologiaOperazione || '|' || Articolo_Id || '|' || DocumentoDataRegistrazione || '|' ||"
        " ifnull(DocumentoNumeroRegistrazione, '-') || '|' || ifnull(DocumentoData, '-') || '|' || ifnull(DocumentoNumero, '-')"
        " || '|' || ifnull(DocumentoSerie, '-') || '|' || Um || '|' || ifnull(ValoreTotale, '-') || '|' ||"
        " ifnull(Sconto2, '-') || ifnull(Sconto3, '-') || ifnull(Sconto4, '-')";
    // Kinds 2 and 7, the supplier's invoices and credit notes, fill both pairs: registration date
    // and ProgressivoCarico first, then the supplier's own date and number. The others put their
    // single date and number in the registration pair. Kind 11 shows NumeroInterno 15 and not
    // Numero 1, kind 13 the ticket's Id, and kind 1 takes its total from PrezzoCompleto, 24.4, not
    // from 2 * 10. Kind 9 has no total because its line stores none.
    EXPECT_EQ(righe("tempStoriaArticoli", colonne),
              (QStringList{
                  "1|Vendita al Banco|1|2025-12-31 18:30:00|-|-|-|-|2.0|24.4|---",
                  "2|Fatture di acquisto|1|2025-01-03 00:00:00|5|2024-12-20 00:00:00|F77|-|3.0|14.25|5.0--",
                  "3|Scontrini Fiscali|1|2025-03-01 10:00:00|7|-|-|-|1.0|3.0|---",
                  "4|Fatture di Vendita|1|2025-04-01 00:00:00|12|-|-|A|3.0|36.6|---",
                  "5|Buoni|1|2025-05-01 00:00:00|4|-|-|-|1.0|5.0|---",
                  "6|Note di Credito ai Clienti|1|2025-06-01 00:00:00|2|-|-|NC|1.0|6.0|---",
                  "7|Note di Credito da Fornitori|1|2025-07-01 00:00:00|9|2025-06-28 00:00:00|NC5|-|1.0|7.0|-2.0-",
                  "8|Documenti di trasporto ai Clienti|1|2025-08-01 00:00:00|3|-|-|-|1.0|8.0|---",
                  "9|Documenti di trasporto da Fornitori|1|2025-08-02 00:00:00|B9|-|-|-|4.0|-|---",
                  "10|Preventivi|1|2025-09-01 00:00:00|6|-|-|-|1.0|10.0|---",
                  "11|Ordini Clienti|1|2025-09-02 00:00:00|15|-|-|-|1.0|11.0|---",
                  "12|Ordini Fornitori|1|2025-09-03 00:00:00|8|-|-|-|1.0|12.0|--1.0",
                  "13|Assistenza|1|2025-10-01 00:00:00|120|-|-|-|1.0|13.0|---",
                  "14|Contratti|1|2025-10-02 00:00:00|2|-|-|-|1.0|14.0|---",
                  "15|Resi|1|2025-11-01 00:00:00|1|-|-|-|1.0|15.0|---",
              }));
}

// A material has no document lines of its own: its history is that of the articles whose bill
// contains it, with the bill's quantity added to each row.
TEST_F(StoriaTest, MaterialHistoryFollowsTheBillsOfTheListedMaterialOnly)
{
    AggiungiArticoloElenco(conn(), "PROVA", 1);
    EXPECT_EQ(AggiungiMaterialeElenco(conn(), "PROVA", 5), EsitoElenco::Aggiunto);
    // Adding the same material again is reported by the return value and leaves the list as it
    // was.
    EXPECT_EQ(AggiungiMaterialeElenco(conn(), "PROVA", 5), EsitoElenco::GiaPresente);
    // Material 7 is only in a withdrawn article's bill.
    EXPECT_EQ(AggiungiMaterialeElenco(conn(), "PROVA", 7), EsitoElenco::MaterialeNonUsato);
    // Material 5 is in two bills: 15 rows come from article 1 and one from article 2, its line on
    // invoice 30, which makes 16.
    EXPECT_EQ(CalcolaStoria(conn(), Storia::Materiali, "PROVA", elenco("PROVA"), kDa, kA), 16);
    // Had the list row of article 1 been read as material 1, article 3's invoice line would appear
    // here under a second material id.
    EXPECT_EQ(righe("tempStoriaMateriali", "distinct Materiale_Id"), QStringList{"5"});
    // MaterialeUM is the quantity for one unit of the article, not multiplied by the units sold: 3
    // pieces of article 1 keep 2.0 beside them, not 6. Kind 8 is labelled "Ddt" here, while the
    // article history spells the name out.
    QSqlQuery q = conn().select("select TipoRiga || '|' || TipologiaOperazione || '|' || Articolo_Id || '|' || Um || '|' ||"
                                " MaterialeUM from tempStoriaMateriali where TipoRiga in ('4', '8') order by TipoRiga, Articolo_Id");
    QStringList fatturaEDdt;
    while (q.next()) fatturaEDdt << q.value(0).toString();
    EXPECT_EQ(fatturaEDdt, (QStringList{"4|Fatture di Vendita|1|3.0|2.0", "4|Fatture di Vendita|2|4.0|0.5", "8|Ddt|1|1.0|2.0"}));
}

TEST_F(StoriaTest, RunsReplaceTheirComputersRowsAndLeaveTheOthers)
{
    AggiungiArticoloElenco(conn(), "PROVA", 1);
    AggiungiArticoloElenco(conn(), "ALTRO", 2);
    // The other computer runs first, so its row is already there when the two runs for PROVA
    // replace theirs.
    CalcolaStoria(conn(), Storia::Articoli, "ALTRO", elenco("ALTRO"), kDa, kA);
    CalcolaStoria(conn(), Storia::Articoli, "PROVA", elenco("PROVA"), kDa, kA);
    CalcolaStoria(conn(), Storia::Articoli, "PROVA", elenco("PROVA"), kDa, kA);
    // Two runs in a row still give 15 rows and not 30.
    EXPECT_EQ(righe("tempStoriaArticoli", "count(*)").value(0), "15");
    // "24" is article 2 followed by kind 4, its one invoice line.
    EXPECT_EQ(righe("tempStoriaArticoli", "Articolo_Id || TipoRiga", "ALTRO"), QStringList{"24"});

    // An empty list stands for no article, not for all of them: the run that follows collects
    // nothing, and the 15 rows of the previous one are gone as well.
    SvuotaElenco(conn(), Storia::Articoli, "PROVA");
    CalcolaStoria(conn(), Storia::Articoli, "PROVA", elenco("PROVA"), kDa, kA);
    EXPECT_TRUE(righe("tempStoriaArticoli", "Id").isEmpty());
}

TEST_F(StoriaTest, FormChecksThePeriodThenCollectsAndPrintsKind66)
{
    // Records the launches, so the test can tell a refused print, with no call, from a completed
    // one.
    RecordingLauncher launcher;
    TForm1 form1;
    collegaSottosistemi(form1);
    form1.findChild<QAbstractButton*>("btnStampeStoria")->click();
    // The global form pointer is read after the click that opens the form, and the reference is
    // used for the rest of the test.
    TfrmStoriaArticoli& f = *frmStoriaArticoli;
    ASSERT_TRUE(f.isVisible());
    // The form proposes the current calendar year, which moves with the clock. The fixture's
    // documents are fixed in 2025, so the dates are typed in before collecting.
    EXPECT_EQ(f.maskDa->text(), QStringLiteral("01/01/%1").arg(QDate::currentDate().year()));
    EXPECT_EQ(f.maskA->text(), QStringLiteral("31/12/%1").arg(QDate::currentDate().year()));

    // The picker: articles 1 and 3 chosen, then article 1 again, which is not listed twice.
    for (const QList<int>& scelti : {QList<int>{1, 3}, QList<int>{1}}) {
        // The lambda runs later, inside the click below, and keeps its own copy of the chosen ids.
        dialogs.expectModal([scelti](QDialog&) {
            auto* grid = Form2->DBGrid1;
            // Without this a selection left from the first round could be carried into the second,
            // which must pass on article 1 alone.
            grid->clearSelection();
            for (int id : scelti)
                grid->selectionModel()->select(grid->model()->index(form_DB->Table1->rowOfKey(id), 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            Form2->spdAvantiClick();
            return int(QDialog::Accepted);
        });
        // This click opens the picker and comes back once the lambda has made its choice.
        QTest::mouseClick(f.speedButton("spdInserisci"), Qt::LeftButton);
    }
    EXPECT_EQ(f.elenco()->recordCount(), 2);

    // A marker row that no run over articles 1 and 3 would produce: while it is there, nothing has
    // been collected. It must survive both refusals below and disappear with the first real run.
    conn().exec("insert into tempStoriaArticoli (NomeComputer, Articolo_Id) values ('PROVA', 2)");
    f.maskDa->clear();
    dialogs.expectMessage("definire la data di inizio");
    QTest::mouseClick(f.bitStampaNormali, Qt::LeftButton);
    f.maskDa->setText("01/01/2025");
    f.maskA->clear();
    dialogs.expectMessage("definire la data di fine");
    QTest::mouseClick(f.bitStampaNormali, Qt::LeftButton);
    // Both dates are checked before the old rows are touched: neither refusal removed the marker
    // or started a print.
    EXPECT_EQ(righe("tempStoriaArticoli", "Articolo_Id"), QStringList{"2"});
    EXPECT_TRUE(launcher.calls().empty());

    f.maskA->setText("31/12/2025");
    QTest::mouseClick(f.bitStampaNormali, Qt::LeftButton);
    // 15 rows for article 1 plus article 3's invoice line. With the marker still in place there
    // would be 17.
    EXPECT_EQ(righe("tempStoriaArticoli", "count(*)").value(0), "16");
    EXPECT_TRUE(conn().scalar("select NomeReport from TempStampa where NomeComputer = 'PROVA'").toString()
                    .endsWith("StoriaArticoli.rpt"));
    EXPECT_EQ(launcher.calls().size(), 1u);

    // "Elimina" takes the current article at once; "Azzera" the rest, the material list untouched.
    AggiungiMaterialeElenco(conn(), "PROVA", 5);
    QTest::mouseClick(f.speedButton("spdElimina"), Qt::LeftButton);
    EXPECT_EQ(f.elenco()->recordCount(), 1);
    QTest::mouseClick(f.speedButton("spdAzzera"), Qt::LeftButton);
    EXPECT_EQ(f.elenco()->recordCount(), 0);
    // The label list holds articles and materials in one table, so emptying it from the article
    // form must pick out the article rows.
    EXPECT_EQ(conn().scalar("select count(*) from TempoEtichette where Materiale_ID = 5").toInt(), 1);

    // Under the label list's description filter both run over the articles shown, not the hidden ones.
    AggiungiArticoloElenco(conn(), "PROVA", 1);
    AggiungiArticoloElenco(conn(), "PROVA", 3);
    // "vi" matches Vite whatever the case and leaves Bullone out, so one of the two listed
    // articles stays visible as soon as the text is set.
    istanza(frmFiltroArticoli).txtDesc->setText("vi");
    ASSERT_EQ(f.elenco()->recordCount(), 1);
    QTest::mouseClick(f.bitStampaNormali, Qt::LeftButton);
    // Article 3 has a single document line. The 15 rows of article 1, hidden by the filter, are
    // not collected, and those of the earlier run are replaced.
    EXPECT_EQ(righe("tempStoriaArticoli", "Articolo_Id"), QStringList{"3"});
    QTest::mouseClick(f.speedButton("spdAzzera"), Qt::LeftButton);
    EXPECT_EQ(f.elenco()->recordCount(), 0);
    // Clearing the filter shows that "Azzera" removed the visible article only: Bullone is still
    // listed.
    frmFiltroArticoli->txtDesc->clear();
    ASSERT_EQ(f.elenco()->recordCount(), 1);
    EXPECT_EQ(f.elenco()->fieldByName("Descrizione").asString(), "Bullone");
}

TEST_F(StoriaTest, MaterialFormAddsThroughTheMaterialsListAndRefusesAnUnusedOne)
{
    TfrmStampaMateriali& menu = istanza(frmStampaMateriali);
    QTest::mouseClick(menu.findChild<QAbstractButton*>("btnStampaStoriaMateriali"), Qt::LeftButton);
    TfrmStoriaMateriali& f = *frmStoriaMateriali;
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.maskDa->text(), QStringLiteral("01/01/%1").arg(QDate::currentDate().year()));

    // Picks a material by id through the materials list. When a message is given it is expected
    // after the picker closes, so it is registered second and before the click.
    const auto scegli = [&](int id, const char* messaggio = nullptr) {
        dialogs.expectModal([id](QDialog&) {
            // While the list serves as a picker its delete button is off; the check after the two
            // picks finds it enabled again.
            EXPECT_FALSE(frmGrigliaMateriali->speedButton("spdElimina")->isEnabled());
            // The choice passes through the current record of the shared materials table, so the
            // table must be moved before the button is clicked.
            form_DB->TableMateriali->locate("Id", id);
            QTest::mouseClick(frmGrigliaMateriali->speedButton("spdAvanti"), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        if (messaggio) dialogs.expectMessage(messaggio);
        QTest::mouseClick(f.speedButton("spdInserisci"), Qt::LeftButton);
    };
    scegli(5);
    // Tin, material 7, is only in the bill of a withdrawn article, so it counts as unused and the
    // list keeps its single row.
    scegli(7, "non e' associato in nessun articolo");
    EXPECT_EQ(f.elenco()->recordCount(), 1);
    EXPECT_TRUE(frmGrigliaMateriali->speedButton("spdElimina")->isEnabled());

    // "Inserisci Tutti" lists what the materials list shows and passes the test.
    QTest::mouseClick(f.speedButton("spdTutti"), Qt::LeftButton);
    // Materials 1 and 5 go in and 7 is refused; 5, already listed, is not doubled.
    EXPECT_EQ(f.elenco()->recordCount(), 2);
    form_DB->TableMateriali->setFilter("Codice = 'M1'");
    QTest::mouseClick(f.speedButton("spdTutti"), Qt::LeftButton);
    // The button rebuilds the list instead of adding to it: with the filter on M1 the two rows
    // become one and Rame drops out.
    EXPECT_EQ(f.elenco()->recordCount(), 1);
    EXPECT_EQ(f.elenco()->fieldByName("Descrizione").asString(), "Ferro");
}

}  // namespace
