/*
 * Takes vouchers through their list, form and row editor and checks what each step leaves in the
 * database: rows, totals, article stock and links to invoices. A test queues on dialogs the
 * handler of the next dialog or message, then calls the action that opens it, so the checks run
 * while that dialog is up. The helpers nest in the same way: suNuovoBuono opens a voucher and
 * suRiga, called inside it, opens the editor on the current row. Both work on the application's
 * shared forms and on the current records of Table15 (headers) and Table14 (rows), so moving
 * either table changes what the next step acts on.
 */
#include "apps/Brenvolt/VouchersWiring.h"
#include "articles/TForm3.h"
#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/DocumentiVendita.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmConto.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmModificaCommesse.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Vouchers of customer 1 through their list, form and row editor; two articles in stock.
class Buoni : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The figures the tests count from: 10 pieces of article 1 at 10 and 5 of article 2 at 2,
        // both at 22 %. The two charges include the tax: 12.2 is 10 × 1.22 and 2.44 is 2 × 1.22.
        conn().execScript(
            "insert into Clienti (ID, NominativoVisualizzato) values (1, 'Rossi');"
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22), (2, 'Iva 4,5', 4.5);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Scaffale, Giacenza, Prezzo, AliquotaIva, Iva_Id) values"
            " (1, 'A1', 'Bullone', '800123', 'S1', 10, 10, 22, 1), (2, 'A2', 'Dado', '800456', 'S2', 5, 2, 22, 1);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 1, Spese_di_Trasporto = 12.2, Spese_di_Incasso = 2.44,"
            " IncrementaNumeroRigaArticoli = 1, MarcaDaBolloDocumenti = 0;");
        riapriQuery(*dm);
        lista = &istanza(frmGrigliaConti);
    }
    double giacenza(int articolo) { return conn().scalar("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }
    // Reads the current record of the dataset, not the archive: it gives the open voucher only
    // while Table15 stands on it.
    double testata(const char* colonna) { return form_DB->Table15->fieldByName(QLatin1String(colonna)).asFloat(); }
    // A new voucher of customer 1 open in the form, its rows tab forward, while `azione` runs.
    void suNuovoBuono(std::function<void(TfrmConto&)> azione)
    {
        // The handler only waits here; it runs during spdInserisciClick below. When suNuovoBuono
        // returns the form has been left, so checks on what was finally stored go after the call.
        dialogs.expectModal([azione](QDialog& form) {
            QApplication::setActiveWindow(&form);
            TfrmConto& f = *frmConto;
            // The customer is chosen from code, so its record is made current in Table7 and the
            // click handler called by hand.
            f.DBLookupComboBox3->setKeyValue(1);
            EXPECT_TRUE(form_DB->Table7->locate("Id", 1));
            f.DBLookupComboBox3Click();
            f.PageControl1->setCurrentIndex(1);
            azione(f);
            // Runs after whatever `azione` did, even when it has already left the voucher by
            // "Annulla".
            f.spdIndietroClick();
            return int(QDialog::Accepted);
        });
        lista->spdInserisciClick();
    }
    // The row editor on the current row while `azione` runs.
    void suRiga(std::function<void(TfrmModificaCommesse&)> azione)
    {
        // Nothing here leaves the editor: `azione` has to do it, or the row's changes are neither
        // stored nor dropped.
        dialogs.expectModal([azione](QDialog&) {
            azione(*frmModificaCommesse);
            return int(QDialog::Accepted);
        });
        frmConto->spdAvantiDettClick();
    }
    static void scrivi(bv::DBEdit* e, const QString& testo)
    {
        // The new text replaces the old because all of it is selected. An empty text has no keys
        // to send, so Backspace deletes the selection instead; commit() then passes the text on
        // without waiting for the focus to move.
        e->setFocus();
        e->selectAll();
        if (testo.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else QTest::keyClicks(e, testo);
        e->commit();
    }

    ScriptedDialogs dialogs;
    TfrmGrigliaConti* lista = nullptr;
};

TEST_F(Buoni, RowsByEveryPathMoveStockAndTotalsAndGiveItAllBack)
{
    // Follows the stock through each way of adding a row. Article 1 goes from 10 to 8 with two bar
    // codes and to 7 with the picker; article 2 from 5 to 4 with its code and to 3 with the
    // picker. Deleting the rows must bring back 10 and 5.
    suNuovoBuono([&](TfrmConto& f) {
        bv::Dataset* r = form_DB->Table14;
        EXPECT_TRUE(f.GroupBox1->isVisible());
        EXPECT_EQ(conn().scalar("select Cliente_Id from TotaliCo").toInt(), 1);  // the tab change saved it

        // The same bar code twice gives two rows of one piece, not one row of two: with the row of
        // A2 they are three.
        f.Edit2->setText("800123");
        f.Edit2KeyPress();
        f.Edit2->setText("800123");
        f.Edit2KeyPress();
        f.Edit1->setText("A2");
        f.Edit1KeyPress();
        EXPECT_TRUE(f.Edit1->text().isEmpty());
        EXPECT_TRUE(f.Edit2->text().isEmpty());
        ASSERT_EQ(r->recordCount(), 3);
        EXPECT_EQ(r->fieldByName("Scaffale").asString(), "S2");
        EXPECT_EQ(r->fieldByName("NumeroRiga").asInteger(), 3);
        EXPECT_DOUBLE_EQ(giacenza(1), 8);
        EXPECT_DOUBLE_EQ(giacenza(2), 4);
        EXPECT_DOUBLE_EQ(testata("TotFattura"), 26.84);  // (10 + 10 + 2) × 1.22

        // The two fields have separate handlers, so each is held with its own handler and message
        // and put through the same checks.
        const struct {
            QLineEdit* campo;
            void (TfrmConto::*invio)();
            const char* messaggio;
        } ignoti[] = {{f.Edit2, &TfrmConto::Edit2KeyPress, "Codice Barre non trovato!!!"},
                      {f.Edit1, &TfrmConto::Edit1KeyPress, "Codice non trovato!!!"}};
        for (const auto& c : ignoti) {
            dialogs.expectMessage(c.messaggio, bv::mbOK);
            // The apostrophes count as part of the code looked up: no article matches, the field
            // is emptied and the three rows stay.
            c.campo->setText("X' or '1'='1");
            (f.*c.invio)();
            EXPECT_TRUE(c.campo->text().isEmpty());
            EXPECT_EQ(r->recordCount(), 3);
        }

        // Two articles from the picker: no shelf, the next row numbers.
        dialogs.expectModal([](QDialog&) {
            auto* grid = Form2->DBGrid1;
            // Select adds to what is already selected, so an earlier selection would bring its
            // articles in too. The position in the grid is looked up from the article's Id,
            // whatever the order shown.
            grid->clearSelection();
            for (int id : {1, 2})
                grid->selectionModel()->select(grid->model()->index(form_DB->Table1->rowOfKey(id), 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            Form2->spdAvantiClick();
            return int(QDialog::Accepted);
        });
        f.spdInserisciDettClick();
        ASSERT_EQ(r->recordCount(), 5);
        EXPECT_EQ(r->fieldByName("NumeroRiga").asInteger(), 5);
        EXPECT_TRUE(r->fieldByName("Scaffale").isNull());
        EXPECT_DOUBLE_EQ(giacenza(1), 7);
        EXPECT_DOUBLE_EQ(giacenza(2), 3);

        // Quantity raised, then lowered, then saved unchanged: the stock follows the difference.
        ASSERT_TRUE(r->locate("Articolo_ID", 2));
        const struct {
            const char* quantita;
            double giacenza;
        } modifiche[] = {{"4", 0}, {"2", 2}, {"2", 2}};
        for (const auto& m : modifiche) {
            suRiga([&](TfrmModificaCommesse& e) {
                scrivi(e.DBEdit2, QString::fromLatin1(m.quantita));
                e.spdIndietroClick();
                EXPECT_FALSE(e.isVisible());
            });
            EXPECT_DOUBLE_EQ(giacenza(2), m.giacenza) << m.quantita;
        }

        // The limit of 10 ends the loop even if a deletion leaves its row in place; the check
        // after it then fails instead of the test hanging.
        for (int i = 0; i < 10 && !r->isEmpty(); ++i) f.spdEliminaDettClick();
        EXPECT_TRUE(r->isEmpty());
        f.spdEliminaDettClick();  // nothing left: nothing happens
    });
    // Article 2 stood at 2, and its rows of 2 and 1 pieces give back 3; article 1 stood at 7 and
    // gets back three single pieces.
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
    EXPECT_DOUBLE_EQ(giacenza(2), 5);
    EXPECT_DOUBLE_EQ(conn().scalar("select TotFattura from TotaliCo").toDouble(), 0);
}

TEST_F(Buoni, ChargeAndFreeRowsOpenTheEditorAndItsAnnullaWithdrawsThem)
{
    suNuovoBuono([&](TfrmConto& f) {
        bv::Dataset* r = form_DB->Table14;
        // Each button adds a row with its own type. The charges take their gross amount from the
        // options and show the net as unit price; the free row starts from 1, so its total is
        // 1.22.
        const struct {
            void (TfrmConto::*aggiungi)();
            const char* tipo;
            double unitario;
            double totale;
        } casi[] = {{&TfrmConto::SpeedButton18Click, "T", 10, 12.2},
                    {&TfrmConto::SpeedButton25Click, "S", 2, 2.44},
                    {&TfrmConto::spdArticoloNonArchivioClick, "A", 1, 1.22}};
        for (const auto& c : casi) {
            // The add button opens the editor by itself, so the handler is queued directly and not
            // through suRiga.
            dialogs.expectModal([&](QDialog&) {
                TfrmModificaCommesse& e = *frmModificaCommesse;
                EXPECT_EQ(e.RecordModificato, 1);
                EXPECT_TRUE(e.isSpeedButtonVisible("spdAnnulla"));
                EXPECT_EQ(r->fieldByName("TipoRiga").asString(), c.tipo);
                // The net price comes out of a gross amount divided by 1.22, so it is compared
                // within a tolerance; the total is compared as the exact amount.
                EXPECT_NEAR(r->fieldByName("ValoreUnitario").asFloat(), c.unitario, 1e-4);
                EXPECT_DOUBLE_EQ(r->fieldByName("ValoreTotale").asFloat(), c.totale);
                dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
                e.spdAnnullaClick();
                return int(QDialog::Rejected);
            });
            (f.*c.aggiungi)();
            // Each case must leave the voucher empty, or its row would count in the next one's
            // totals.
            EXPECT_EQ(r->recordCount(), 0) << c.tipo;
            EXPECT_DOUBLE_EQ(testata("TotFattura"), 0);
        }
        // Kept with "Indietro": saved and counted.
        dialogs.expectModal([&](QDialog&) {
            frmModificaCommesse->spdIndietroClick();
            return int(QDialog::Accepted);
        });
        f.SpeedButton18Click();
        EXPECT_EQ(r->recordCount(), 1);
        EXPECT_DOUBLE_EQ(testata("TotImponibile"), 10);
        EXPECT_DOUBLE_EQ(testata("TotFattura"), 12.2);
    });
}

TEST_F(Buoni, AnnullaWithdrawsOnlyTheNewVoucherWithItsRowsAndTheirStock)
{
    // Voucher 7 is there for two reasons: the new one must be numbered 8, and withdrawing the new
    // one must not touch it.
    conn().exec("insert into TotaliCo (Numero, Data) values (7, ?)", {bv::dateText(QDate::currentDate())});
    form_DB->Table15->requery();
    suNuovoBuono([&](TfrmConto& f) {
        EXPECT_EQ(form_DB->Table15->fieldByName("Numero").asInteger(), 8);
        f.Edit2->setText("800123");
        f.Edit2KeyPress();
        EXPECT_DOUBLE_EQ(giacenza(1), 9);
        form_DB->Table15->first();  // wherever the list has got to meanwhile
        // The current record is no longer the voucher being withdrawn, so "Annulla" has to find
        // its own, or voucher 7 would go instead.
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        f.spdAnnullaClick();
        EXPECT_FALSE(f.isVisible());
    });
    // The list of numbers tells the failures apart: "7,8" if nothing was withdrawn, "8" if the
    // wrong voucher was.
    EXPECT_EQ(conn().scalar("select group_concat(Numero) from TotaliCo").toString(), "7");
    EXPECT_EQ(conn().scalar("select count(*) from Conti").toInt(), 0);
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
}

TEST_F(Buoni, TotalsAndStampTakeEachRowsRateAsStored)
{
    // No form takes part here: the rows are written by SQL and CalcolaTotaliBuono works on voucher
    // 1 directly.
    conn().exec("insert into TotaliCo (Id, Numero, Data) values (1, 1, '2024-03-01 00:00:00')");
    // The third case adds 2 × 10 less 10 % = 18 (tax 3.96) to 10 at 4.5 % (tax 0.45): 28 + 4.41 =
    // 32.41. The stamp is due only above the limit: at 77.47 the 5 already written goes back to 0,
    // at 77.48 it becomes 2. In the last case two rows of 1.005 make 2.01; rounded one by one they
    // could not. A row without quantity counts as nothing.
    const struct {
        const char* righe;  // values of (Um, ValoreUnitario, Sconto, AliquotaIva)
        bool bollo;
        double bolloScritto;
        double imponibile, imposta, importoBollo, totale;
    } casi[] = {
        {"", false, 0, 0, 0, 0, 0},
        {"(null, 10, 0, 22)", false, 0, 0, 0, 0, 0},
        {"(2, 10, 10, 22), (1, 10, 0, 4.5)", false, 0, 28, 4.41, 0, 32.41},
        {"(1, 77.47, 0, 0)", true, 5, 77.47, 0, 0, 77.47},
        {"(1, 77.48, 0, 0)", true, 0, 77.48, 0, 2, 79.48},
        {"(1, 10, 0, 22)", false, 2, 10, 2.2, 2, 14.2},  // typed by hand, kept with the option off
        {"(3, 0.335, 0, 22), (3, 0.335, 0, 22)", false, 0, 2.01, 0.44, 0, 2.45},  // rounded once, at the end
    };
    for (const auto& c : casi) {
        conn().exec("delete from Conti");
        // "values" with no row after it is not valid SQL, so the first case leaves the voucher
        // without rows.
        if (*c.righe)
            conn().exec(QStringLiteral("insert into Conti (Testata_ID, Um, ValoreUnitario, Sconto, AliquotaIva) select 1, * from (values %1)")
                            .arg(QLatin1String(c.righe)));
        conn().exec("update opzioni set MarcaDaBolloDocumenti = ?, LimiteMaxMarcaBollo = 77.47, ImportoMarcaBollo = 2",
                    {c.bollo ? 1 : 0});
        // Written before the calculation, to see whether it is replaced (option on) or kept and
        // added to the total (option off).
        conn().exec("update TotaliCo set ImportoMarcaBollo = ?", {c.bolloScritto});
        CalcolaTotaliBuono(conn(), 1);
        const QSqlRecord t = conn().firstRow("select TotImponibile, TotImposta, ImportoMarcaBollo, TotFattura from TotaliCo");
        EXPECT_DOUBLE_EQ(t.value(0).toDouble(), c.imponibile) << c.righe;
        EXPECT_DOUBLE_EQ(t.value(1).toDouble(), c.imposta) << c.righe;
        EXPECT_DOUBLE_EQ(t.value(2).toDouble(), c.importoBollo) << c.righe;
        EXPECT_DOUBLE_EQ(t.value(3).toDouble(), c.totale) << c.righe;
    }
}

TEST_F(Buoni, EditorTotalFromPriceAndPriceFromTotal)
{
    suNuovoBuono([&](TfrmConto& f) {
        // The free row is kept as it opens; the cases below all edit this one row.
        dialogs.expectModal([](QDialog&) {
            frmModificaCommesse->spdIndietroClick();
            return int(QDialog::Accepted);
        });
        f.spdArticoloNonArchivioClick();
        bv::Dataset* r = form_DB->Table14;
        // `iva` is the Id of the rate, not its percentage: 1 is 22 %, 2 is 4.5 %. 3 × 10 less 10 %
        // is 27, which gives 32.94 with the first and 28.215, rounded to 28.22, with the second.
        // An empty quantity is reckoned as 1: 9 × 1.22 = 10.98.
        const struct {
            const char *quantita, *prezzo, *sconto;
            int iva;
            double totale;  // shown and stored alike: the rate as it is, 4.5 included
        } daPrezzo[] = {
            {"3", "10", "10", 1, 32.94},
            {"3", "10", "10", 2, 28.22},
            {"", "10", "10", 1, 10.98},
        };
        for (const auto& c : daPrezzo) {
            suRiga([&](TfrmModificaCommesse& e) {
                scrivi(e.DBEdit2, QString::fromLatin1(c.quantita));
                scrivi(e.DBEdit6, QString::fromLatin1(c.prezzo));
                scrivi(e.DBEdit5, QString::fromLatin1(c.sconto));
                e.DBLookupComboBox1->setKeyValue(c.iva);
                // The key is set from code, so the signal of a user's choice is sent by hand.
                emit e.DBLookupComboBox1->keyValueChanged(c.iva);
                EXPECT_DOUBLE_EQ(r->fieldByName("ValoreTotale").asFloat(), c.totale) << c.quantita << c.iva;
                // An empty quantity can be reckoned with but not stored: the editor stays open
                // until one is typed. With 1 the total is still 10.98, so the check after the
                // editor holds for this case too.
                if (!*c.quantita) {
                    dialogs.expectMessage("Attenzione manca la quantità", bv::mbOK);
                    e.spdIndietroClick();
                    EXPECT_TRUE(e.isVisible());
                    scrivi(e.DBEdit2, QStringLiteral("1"));
                }
                e.spdIndietroClick();
                EXPECT_FALSE(e.isVisible());
            });
            EXPECT_DOUBLE_EQ(r->fieldByName("ValoreTotale").asFloat(), c.totale) << c.quantita << c.iva;
        }
        // The way back: 12.20 / 1.22 = 10 net, divided by the quantity (2 gives 5) and by what the
        // discount leaves (50 % gives 20). Empty quantity and discount work as 1 and 0.
        const struct {
            const char *quantita, *sconto, *totale;
            double prezzo;
        } daTotale[] = {{"1", "0", "12.20", 10}, {"2", "0", "12.20", 5}, {"1", "50", "12.20", 20}, {"", "", "12,20", 10}};
        for (const auto& c : daTotale) {
            suRiga([&](TfrmModificaCommesse& e) {
                e.DBLookupComboBox1->setKeyValue(1);
                emit e.DBLookupComboBox1->keyValueChanged(1);
                scrivi(e.DBEdit2, QString::fromLatin1(c.quantita));
                scrivi(e.DBEdit5, QString::fromLatin1(c.sconto));
                // A "." typed in an amount is the decimal comma.
                scrivi(e.DBEdit4, QString::fromLatin1(c.totale));
                e.BitBtn1Click();
                EXPECT_DOUBLE_EQ(r->fieldByName("ValoreUnitario").asFloat(), c.prezzo) << c.quantita << c.sconto;
                // The case is dropped, not stored: cancel() restores the row and clearing
                // RecordModificato lets "Indietro" leave with nothing to save. Without this the
                // last case, which has no quantity, would be stopped by the message on the missing
                // quantity.
                r->cancel();
                e.RecordModificato = 0;
                e.spdIndietroClick();
            });
        }
        // Without a total there is nothing to work from.
        suRiga([&](TfrmModificaCommesse& e) {
            scrivi(e.DBEdit4, QString());
            dialogs.expectMessage("Attenzione Inserire il Valore Ivato prima di calcolare il valore unitario", bv::mbOK);
            e.BitBtn1Click();
            r->cancel();
            e.RecordModificato = 0;
            e.spdIndietroClick();
        });
    });
}

TEST_F(Buoni, AVoucherImportedIntoAnInvoiceIsMarkedAndThenKeptFromDeletion)
{
    suNuovoBuono([&](TfrmConto& f) {
        f.Edit2->setText("800123");
        f.Edit2KeyPress();
    });
    const qint64 buono = conn().scalar("select Id from TotaliCo").toLongLong();
    // Invoice 40 bears the number 12: the two differ so that the message below shows which one is
    // quoted. It is written by SQL, so Table3 must be read again before it can be found.
    conn().exec("insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (40, 0, 0, 12, '2026-03-20 00:00:00', 1)");
    form_DB->Table3->requery();
    ASSERT_TRUE(form_DB->Table3->locate("ID", 40));
    istanza(frmGrigliaFatture).btnRequeryClick();
    TForm7& fattura = istanza(Form7);
    fattura.PageControl1->setCurrentIndex(2);
    // The voucher is made the current record of the look-up's table before its key is chosen and
    // the signal sent, as a user's choice would leave it.
    ASSERT_TRUE(form_DB->TableContiFattura->locate("Id", buono));
    fattura.DBLookupComboBox5->setKeyValue(buono);
    emit fattura.DBLookupComboBox5->keyValueChanged(buono);

    // Both flags must be 1: the sum is 2 only then.
    EXPECT_EQ(conn().scalar("select Fatturato + Pagato from TotaliCo").toInt(), 2);
    // NumFatt holds the invoice's ID, 40, and not its number.
    EXPECT_EQ(conn().scalar("select count(*) from fattdett where NumFatt = 40 and Conto_ID = ?", {buono}).toInt(), 1);
    EXPECT_DOUBLE_EQ(conn().scalar("select TotFattura from fattura where ID = 40").toDouble(), 12.2);
    EXPECT_DOUBLE_EQ(giacenza(1), 9);  // the voucher moved it; the invoice does not again

    form_DB->Table15->requery();
    // The confirmation comes first and the refusal after the "Yes"; the voucher's row and the
    // stock stay as they were.
    dialogs.expectMessage("Sei sicuro di voler eliminare il Buono ??", bv::mbYes);
    dialogs.expectMessage("è stato fatturato con la fattura n° 12 del 20/03/2026");
    lista->spdEliminaClick();
    EXPECT_EQ(conn().scalar("select count(*) from Conti").toInt(), 1);
    EXPECT_DOUBLE_EQ(giacenza(1), 9);
}

// A voucher an invoice bills changes its goods only after a question naming the invoice; "No" leaves
// its rows and the stock as stored.
TEST_F(Buoni, AnInvoicedVoucherChangesItsGoodsOnlyWithAWord)
{
    suNuovoBuono([&](TfrmConto& f) {
        f.Edit2->setText("800123");
        f.Edit2KeyPress();
    });
    const qint64 buono = conn().scalar("select Id from TotaliCo").toLongLong();
    conn().exec("insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (40, 0, 0, 12, '2026-03-20 00:00:00', 1)");
    // This link alone makes the voucher count as invoiced: the header's own flags are not touched
    // here.
    conn().exec("insert into FatturaContiRighe (Fattura_ID, Conto_ID) values (40, ?)", {buono});
    form_DB->Table15->requery();
    ASSERT_TRUE(form_DB->Table15->locate("Id", buono));
    const QString domanda = QStringLiteral("è già stato fatturato con la fattura n° 12 del 20/03/2026");
    // Both read the archive at each call, so they give what is stored and not what the form shows.
    const auto quantita = [&] { return conn().scalar("select Um from Conti where Testata_ID = ?", {buono}).toDouble(); };
    const auto righe = [&] { return conn().scalar("select count(*) from Conti where Testata_ID = ?", {buono}).toInt(); };
    // The voucher exists already, so it is opened from the list with "Avanti" and not through
    // suNuovoBuono, which would insert another.
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        TfrmConto& f = *frmConto;
        f.PageControl1->setCurrentIndex(1);
        // "No" comes first, so that the row is still as stored when "Yes" is tried: quantity 1 and
        // stock 9 after the first, 3 and 10 - 3 = 7 after the second.
        for (const int risposta : {bv::mbNo, bv::mbYes}) {
            suRiga([&](TfrmModificaCommesse& e) {
                scrivi(e.DBEdit2, QStringLiteral("3"));
                dialogs.expectMessage(domanda, risposta);
                e.spdIndietroClick();
                if (risposta == bv::mbNo) e.spdIndietroClick();  // the row as stored again: it leaves
                EXPECT_FALSE(e.isVisible());
            });
            EXPECT_DOUBLE_EQ(quantita(), risposta == bv::mbNo ? 1 : 3);
            EXPECT_DOUBLE_EQ(giacenza(1), risposta == bv::mbNo ? 9 : 7);
        }
        dialogs.expectMessage(domanda, bv::mbNo);
        f.Edit2->setFocus();
        QTest::keyClicks(f.Edit2, "800456");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        EXPECT_EQ(f.Edit2->text(), "800456");  // nothing added: the code stays
        dialogs.expectMessage(domanda, bv::mbNo);
        f.GroupBox1->findChild<QAbstractButton*>("spdEliminaDett")->click();
        // The row neither disappears nor gains a companion: both the added article and the
        // deletion were answered "No", and article 2 keeps its 5 pieces.
        EXPECT_EQ(righe(), 1);
        EXPECT_DOUBLE_EQ(giacenza(2), 5);
        f.spdIndietroClick();
        return int(QDialog::Accepted);
    });
    lista->spdAvantiClick();
    EXPECT_DOUBLE_EQ(giacenza(1), 7);
    EXPECT_TRUE(dialogs.done());
}

TEST_F(Buoni, PrintStoresTheHeaderAsTypedAndRequestsTheVoucher)
{
    RecordingLauncher launcher;
    conn().exec("update ditta set RagSoc = 'Brenvolt Prova S.r.l.'");  // the firm that heads the voucher
    suNuovoBuono([&](TfrmConto& f) {
        f.PageControl1->setCurrentIndex(0);
        scrivi(f.DBEdit4, QStringLiteral("consegna urgente"));
        // The note is so far only in the form's field. Finding it in the archive right after the
        // call shows that the header is saved as part of printing, without leaving the voucher.
        f.spdPrivacyClick();
        EXPECT_EQ(CodiceStampa, 7);
        EXPECT_EQ(conn().scalar("select Note from TotaliCo").toString(), "consegna urgente");
        // The request is a row of TempStampa found by computer name; its query must name the open
        // voucher by Id, so that no other is printed.
        const QString query = conn().scalar("select Query from TempStampa where NomeComputer = 'PROVA'").toString();
        EXPECT_TRUE(query.contains(QStringLiteral("TotaliCo.ID = %1").arg(form_DB->Table15->fieldByName("Id").asInteger())))
            << query.toStdString();
        EXPECT_EQ(launcher.calls().size(), 1u);
    });
}

TEST_F(Buoni, BackspaceInTheCustomerClearsItInTheArchiveAtOnce)
{
    suNuovoBuono([&](TfrmConto& f) {
        f.PageControl1->setCurrentIndex(0);
        // Without a customer stored beforehand the null below would prove nothing.
        ASSERT_EQ(conn().scalar("select Cliente_Id from TotaliCo").toInt(), 1);
        f.DBLookupComboBox3->setFocus();
        QTest::keyClick(f.DBLookupComboBox3, Qt::Key_Backspace);
        // Read by SQL with the form still open and nothing saved by hand: the key press alone has
        // reached the archive.
        EXPECT_TRUE(conn().scalar("select Cliente_Id from TotaliCo").isNull());
        EXPECT_EQ(f.RecordModificato, 1);
    });
}

TEST_F(Buoni, CardButtonsShowTheRowsArticleAndTheCustomer)
{
    suNuovoBuono([&](TfrmConto& f) {
        f.Edit2->setText("800456");
        f.Edit2KeyPress();
        // The current row is the one just added, article 2, so Table1 must have moved to that
        // article by the time its card opens.
        dialogs.expectModal([](QDialog& form) {
            EXPECT_EQ(&form, Form3);
            EXPECT_EQ(form_DB->Table1->fieldByName("Id").asInteger(), 2);
            return int(QDialog::Rejected);
        });
        f.SpeedButton5Click();
        dialogs.expectModal([](QDialog&) {
            EXPECT_EQ(form_DB->Table7->fieldByName("Id").asInteger(), 1);
            return int(QDialog::Rejected);
        });
        f.SpeedButton4Click();
        // A charge row names no article; a voucher without customer has no card.
        dialogs.expectModal([](QDialog&) {
            frmModificaCommesse->spdIndietroClick();
            return int(QDialog::Accepted);
        });
        // The new charge row becomes the current one, so the article's button now has nothing to
        // show. No dialog is queued for that call, nor for the customer's after Backspace.
        f.SpeedButton25Click();
        f.SpeedButton5Click();
        f.PageControl1->setCurrentIndex(0);
        QTest::keyClick(f.DBLookupComboBox3, Qt::Key_Backspace);
        f.SpeedButton4Click();
    });
}

TEST_F(Buoni, MainWindowButtonOpensTheVouchers)
{
    TForm1 form1;
    // The button is looked up after the wiring, which must leave it enabled; the list it opens has
    // to be the one SetUp already created.
    collegaBuoni(form1);
    QAbstractButton* btn = form1.pulsante("btnBuoni");
    ASSERT_TRUE(btn && btn->isEnabled());
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_EQ(&form, lista);
        return int(QDialog::Accepted);
    });
    btn->click();
}

}  // namespace
