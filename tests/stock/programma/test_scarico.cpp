/*
 * Works the counter form, its row editor and its history view as a user would, and checks that
 * article and material stock follow each row that is added, changed or deleted. The helpers
 * register a callback with dialogs and then open the form, so the checks run while it is on
 * screen. List, editor and tests share one dataset, whose current row decides what the editor
 * opens and what colonna reads. Expected figures are worked out from SetUp: article 1 starts at 10
 * pieces, its material at 100, and each piece uses 3. The last test adds a second process writing
 * to the same database.
 */
#include "BrenvoltPaths.h"
#include "apps/Brenvolt/StockWiring.h"
#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "stock/Scarico.h"
#include "stock/TfrmScarico.h"
#include "stock/TfrmScaricoDettaglio.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

// The counter customer 1 (10 % discount), three articles, article 1 made of 3 units of material 1.
class Scarico : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Several values here exist for one test each. Articles 3 and 4 share the code DUE to make
        // a lookup ambiguous. Article 2 has an eight-digit barcode, matching LungCodBarreInterni,
        // so that "42" can stand for "00000042". Customer 2 has a margin of 50 and article 1 a
        // supplier cost of 4, which give a price of 6. Only article 1 has a bill of materials.
        conn().execScript(
            "insert into Clienti (ID, NominativoVisualizzato, Cliente, Sconto) values (1, 'Banco', 'Banco', 10),"
            " (2, 'Rossi', 'Rossi', 0);"
            "update Clienti set Margine = 50 where ID = 2;"
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, Sconto, AliquotaIva, Iva_Id,"
            " Fornitore_ValoreUnitario, annullato) values"
            " (1, 'A1', 'Bullone', '800123', 10, 10, 0, 22, 1, 4, 0),"
            " (2, 'A2', 'Dado', '00000042', 5, 2.5, 0, 22, 1, 0, 0),"
            " (3, 'DUE', 'Vite', '800789', 7, 1, 0, 22, 1, 0, 0),"
            " (4, 'DUE', 'Rivetto', '800790', 7, 1, 0, 22, 1, 0, 0);"
            "insert into Materiali (Id, Giacenza) values (1, 100);"
            "insert into PrezziarMateriali (Prezziar_id, Materiale_id, Quantita) values (1, 1, 3);"
            "update opzioni set Scarico_Cliente_id = 1, AliquotaIva = 22, Iva_Id = 1, CodiciBarreInterni = 1,"
            " LungCodBarreInterni = 8, conto_ID_Predefinito_su_Corrispettivi = 5;");
        riapriQuery(*dm);
    }
    // Read from the table and not from a dataset, so what is checked is the stock actually
    // written.
    double giacenza(int articolo) { return conn().scalar("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }
    double materiale() { return conn().scalar("select Giacenza from Materiali where Id = 1").toDouble(); }
    bv::Dataset* righe() { return form_DB->TableMovimentiScarico; }
    // Reads the current row of the list, so the answer changes with each scan or locate. Inside
    // the row editor it also shows values that have not been saved yet.
    QVariant colonna(const char* c) { return righe()->fieldByName(QLatin1String(c)).value(); }

    // The counter form, opened from the main window's daily button, while `azione` runs.
    void suScarico(const std::function<void(TfrmScarico&)>& azione)
    {
        dialogs.expectModal([azione](QDialog&) {
            azione(*frmScarico);
            return int(QDialog::Accepted);
        });
        // The callback must be registered before this call, which opens the form; azione has
        // finished when it returns, so tests can check the final stock right after suScarico.
        apriScarico();
    }
    // The row editor on the current row, opened by "Avanti", while `azione` runs.
    void suRiga(TfrmScarico& f, const std::function<void(TfrmScaricoDettaglio&)>& azione)
    {
        // The editor opens on whichever row is current, so a caller that wants a particular one
        // must locate it first. The click follows at once, so azione has run by the time this
        // returns.
        dialogs.expectModal([azione](QDialog&) {
            azione(*frmScaricoDettaglio);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(f.speedButton("spdAvanti"), Qt::LeftButton);
    }
    static void invio(QLineEdit* campo, const QString& testo)
    {
        // Return is what starts the lookup; setting the text alone adds no row.
        campo->setText(testo);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    static void scrivi(bv::DBEdit* e, const QString& testo)
    {
        // Selecting everything makes the typed text replace the old one. An empty text sends no
        // keys at all and would leave the old value in place, hence the Backspace. The explicit
        // commit ends the entry without waiting for the focus to move.
        e->setFocus();
        e->selectAll();
        if (testo.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else QTest::keyClicks(e, testo);
        e->commit();
    }
    static void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    ScriptedDialogs dialogs;
};

TEST_F(Scarico, EveryEntryPathMovesStockAndEditAndDeleteGiveItAllBack)
{
    suScarico([&](TfrmScarico& f) {
        // A scan: the row keeps the text scanned, the counter customer's discount and its computer.
        invio(f.txtCodiceBarre, "800123");
        EXPECT_TRUE(f.txtCodiceBarre->text().isEmpty());
        ASSERT_EQ(righe()->recordCount(), 1);
        EXPECT_EQ(colonna("Barre").toString(), "800123");
        EXPECT_EQ(colonna("Cliente_ID").toInt(), 1);
        EXPECT_EQ(colonna("NomeComputer").toString(), "PROVA");
        EXPECT_EQ(colonna("TipoRiga").toString(), "N");
        EXPECT_EQ(colonna("ContabilitaConti_ID").toInt(), 5);
        EXPECT_DOUBLE_EQ(colonna("Sconto").toDouble(), 10);
        // 10 less the customer's 10 % is 9, and 22 % VAT on top makes 10.98.
        EXPECT_DOUBLE_EQ(colonna("PrezzoCompleto").toDouble(), 10.98);
        EXPECT_DOUBLE_EQ(giacenza(1), 9);
        // One piece of article 1 uses 3 units of material: 100 - 3 = 97.
        EXPECT_DOUBLE_EQ(materiale(), 97);
        EXPECT_EQ(f.lblCarico->text(), "9,00");
        EXPECT_EQ(f.lblTotIvato->text(), "10,98");

        // The internal barcode typed without its zeros keeps the text typed; the code; the picker.
        invio(f.txtCodiceBarre, "42");
        EXPECT_EQ(colonna("Barre").toString(), "42");
        // Found by its code, the article brings its full stored barcode, whereas the scan above
        // kept the two digits typed.
        invio(f.Edit1, "A2");
        EXPECT_EQ(colonna("Barre").toString(), "00000042");
        dialogs.expectModal([](QDialog&) {
            auto* grid = Form2->DBGrid1;
            grid->clearSelection();
            // Rows are found by key because their position depends on the grid's order. Select
            // adds to the selection instead of replacing it, so both articles stay chosen and each
            // gives a row: three rows before, five after.
            for (int id : {1, 3})
                grid->selectionModel()->select(grid->model()->index(form_DB->Table1->rowOfKey(id), 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            Form2->spdAvantiClick();
            return int(QDialog::Accepted);
        });
        clic(f.speedButton("spdInserisci"));
        EXPECT_EQ(righe()->recordCount(), 5);
        // Article 1 was scanned once and picked once, article 2 was entered twice, article 3
        // picked once. The two pieces of article 1 account for the 6 units of material missing
        // from 100.
        EXPECT_DOUBLE_EQ(giacenza(1), 8);
        EXPECT_DOUBLE_EQ(giacenza(2), 3);
        EXPECT_DOUBLE_EQ(giacenza(3), 6);
        EXPECT_DOUBLE_EQ(materiale(), 94);

        // A free row, described and priced in the editor, moves nothing.
        dialogs.expectModal([&](QDialog&) {
            TfrmScaricoDettaglio& e = *frmScaricoDettaglio;
            EXPECT_EQ(e.RecordModificato, 1);
            EXPECT_TRUE(e.isSpeedButtonVisible("spdAnnulla"));
            EXPECT_EQ(colonna("TipoRiga").toString(), "A");
            EXPECT_EQ(colonna("Articolo_ID").toInt(), 0);
            EXPECT_TRUE(colonna("ValoreUnitario").isNull());
            scrivi(e.DBEdit6, "5");
            // The signal is emitted by hand after the key is set, so that the form reacts as it
            // does when a user picks the VAT rate.
            e.DBLookupComboBox1->setKeyValue(1);
            emit e.DBLookupComboBox1->keyValueChanged(1);
            e.spdIndietroClick();
            return int(QDialog::Accepted);
        });
        clic(f.speedButton("spdArticoloNonArchivio"));
        EXPECT_EQ(righe()->recordCount(), 6);
        // 5 plus 22 % is 6.10: the counter customer's 10 % discount is not applied to a free row.
        EXPECT_DOUBLE_EQ(conn().scalar("select PrezzoCompleto from Movimenti where TipoRiga = 'A'").toDouble(), 6.1);

        // Quantity of the bolt's scanned row raised to 3, then back to 1: article and material follow.
        ASSERT_TRUE(righe()->locate("Barre", "800123"));
        // Stock moves by the difference. Two rows of one piece each leave 8 and 94; raising one to
        // 3 takes two more pieces and 6 more units, giving 6 and 88, and going back to 1 returns
        // them. The row stays current after each save, so it is located once.
        for (const auto& [quantita, articolo, mat] : {std::tuple{"3", 6.0, 88.0}, std::tuple{"1", 8.0, 94.0}}) {
            suRiga(f, [&](TfrmScaricoDettaglio& e) {
                scrivi(e.DBEdit2, QString::fromLatin1(quantita));
                clic(e.speedButton("spdIndietro"));
            });
            EXPECT_DOUBLE_EQ(giacenza(1), articolo) << quantita;
            EXPECT_DOUBLE_EQ(materiale(), mat) << quantita;
        }

        // Every deletion asks its own question, so an expectation is registered on each turn.
        while (!righe()->isEmpty()) {
            dialogs.expectMessage("Sei sicuro di voler eliminare l' Articolo Scaricato ?", bv::mbYes);
            clic(f.speedButton("spdElimina"));
        }
        EXPECT_EQ(f.lblTotIvato->text(), "0,00");
        clic(f.speedButton("spdElimina"));  // an empty list: no question
    });
    // All that the scans, the picker and the quantity changes took is back at the values of SetUp.
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
    EXPECT_DOUBLE_EQ(giacenza(2), 5);
    EXPECT_DOUBLE_EQ(giacenza(3), 7);
    EXPECT_DOUBLE_EQ(materiale(), 100);
}

TEST_F(Scarico, LookupFailuresAddNothingAndEmptyTheField)
{
    suScarico([&](TfrmScarico& f) {
        // Each case names the box, the text and the message expected. DUE belongs to two articles,
        // so the lookup declines to choose between them. An empty scan expects no message, which
        // the null pointer stands for.
        const struct {
            QLineEdit* campo;
            const char* testo;
            const char* messaggio;
        } casi[] = {{f.txtCodiceBarre, "999", "Attenzione il codice a barre non risulta in archivio!!!"},
                    {f.Edit1, "NO", "Attenzione il codice non risulta in archivio!!!"},
                    {f.Edit1, "DUE", "Attenzione sono presenti più articoli con lo stesso codice !"},
                    {f.txtCodiceBarre, "", nullptr}};
        for (const auto& k : casi) {
            if (k.messaggio) dialogs.expectMessage(QString::fromUtf8(k.messaggio), bv::mbOK);
            invio(k.campo, QString::fromUtf8(k.testo));
            EXPECT_TRUE(k.campo->text().isEmpty());
        }
        // A failed lookup must leave no row behind, and article 3, one of the two called DUE,
        // keeps its stock.
        EXPECT_TRUE(righe()->isEmpty());
        EXPECT_DOUBLE_EQ(giacenza(3), 7);
    });
}

// Rows of another computer and of earlier days; the list shows today's current ones of every computer.
TEST_F(Scarico, TodayIsTakenAtEachShowingStoricizzaMovesEveryCurrentRowAndHistoryShowsThePeriod)
{
    const QDate oggi = QDate::currentDate();
    const QString ora = bv::dateTimeText(QDateTime(oggi, QTime(9, 0)));
    // Four rows with different fates: a current one of today, a current one three days old, a
    // history one two days old, and one of today with Scarico 0, which the counter must leave
    // alone.
    conn().exec("insert into Movimenti (Scarico, Storico, Data, TipoRiga, Um, ValoreUnitario, AliquotaIva, NomeComputer)"
                " values (1, 0, ?, 'A', 1, 10, 22, 'ALTRO'), (1, 0, ?, 'A', 2, 5, 22, 'ALTRO'),"
                " (1, 1, ?, 'A', 1, 100, 22, 'ALTRO'), (0, 0, ?, 'N', 1, 1, 22, 'ALTRO')",
                {ora, bv::dateTimeText(QDateTime(oggi.addDays(-3), QTime(9, 0))),
                 bv::dateTimeText(QDateTime(oggi.addDays(-2), QTime(9, 0))), ora});
    // The data module opened yesterday: the daily button shows today all the same.
    righe()->setSql("select * from Movimenti where Data >= ? and Scarico = 1", {bv::dateText(oggi.addDays(-1))});
    righe()->open();
    suScarico([&](TfrmScarico& f) {
        // Of the four rows just today's counter row is listed: 10 plus 22 % is 12.20.
        EXPECT_EQ(righe()->recordCount(), 1);
        EXPECT_EQ(f.lblTotIvato->text(), "12,20");
        clic(f.speedButton("SpeedButton1"));
        EXPECT_TRUE(righe()->isEmpty());
        EXPECT_EQ(f.lblTotIvato->text(), "0,00");
    });
    // The row of three days ago was not in the list, yet it became history too; the row with
    // Scarico 0 did not.
    EXPECT_EQ(conn().scalar("select count(*) from Movimenti where Scarico = 1 and Storico = 0").toInt(), 0);
    EXPECT_EQ(conn().scalar("select count(*) from Movimenti where Scarico = 0 and Storico = 0").toInt(), 1);

    // The history tab: every row of the period, current or history, under ModalitaStorico.
    dialogs.expectModal([&](QDialog&) {
        EXPECT_TRUE(ModalitaStorico);
        // The period starts two days ago, so the row of three days ago stays out. The total is
        // 12.20 for today plus 122 for the history row of 100.
        EXPECT_EQ(righe()->recordCount(), 2);
        EXPECT_EQ(frmScarico->lblTotIvato->text(), "134,20");
        return int(QDialog::Accepted);
    });
    apriScaricoStorico(oggi.addDays(-2), oggi);
    // Closing the history puts things back: the flag is down and the list's first parameter is
    // today's date again.
    EXPECT_FALSE(ModalitaStorico);
    EXPECT_EQ(righe()->sqlParams().value(0).toString(), bv::dateText(oggi));
}

// A free row added in a history period is dated today, outside the period: the list shows it all the
// same and the editor opens on it, so "Annulla" withdraws it alone and "Indietro" describes it alone.
TEST_F(Scarico, AFreeRowOutsideTheListsDatesIsTheRowTheEditorOpens)
{
    const QDate oggi = QDate::currentDate();
    for (const bool annulla : {true, false}) {
        SCOPED_TRACE(annulla ? "Annulla" : "Indietro");
        // Both passes start from the same single old row, so the counts at the end compare
        // directly.
        conn().exec("delete from Movimenti");
        conn().exec("insert into Movimenti (Scarico, Storico, Data, TipoRiga, Articolo_Id, Um, Descrizione, ValoreUnitario,"
                    " AliquotaIva, NomeComputer) values (1, 1, ?, 'N', 1, 1, 'Bullone', 10, 22, 'PROVA')",
                    {bv::dateTimeText(QDateTime(oggi.addDays(-7), QTime(9, 0)))});
        // Taken before the form adds its own row, to tell the old row from the new one afterwards.
        const qint64 vecchia = conn().lastInsertId();
        dialogs.expectModal([&](QDialog&) {
            TfrmScarico& f = *frmScarico;
            EXPECT_EQ(righe()->recordCount(), 1);
            // The editor opens from inside the history view, so its expectation is registered
            // within the outer callback, before the click that needs it.
            dialogs.expectModal([&](QDialog&) {
                TfrmScaricoDettaglio& e = *frmScaricoDettaglio;
                // The highest Id belongs to the row just added. The editor must stand on it and
                // not on the old row, which is the one the period selects.
                const qint64 nuova = conn().scalar("select max(Id) from Movimenti").toLongLong();
                EXPECT_GT(nuova, vecchia);
                EXPECT_EQ(colonna("Id").toLongLong(), nuova);
                EXPECT_EQ(colonna("TipoRiga").toString(), "A");
                if (annulla) {
                    dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
                    clic(e.speedButton("spdAnnulla"));
                } else {
                    scrivi(e.DBEdit6, "5");
                    e.DBLookupComboBox1->setKeyValue(1);
                    emit e.DBLookupComboBox1->keyValueChanged(1);
                    scrivi(e.DBEdit1, "Riparazione al banco");
                    clic(e.speedButton("spdIndietro"));
                }
                return int(QDialog::Accepted);
            });
            clic(f.speedButton("spdArticoloNonArchivio"));
            if (!annulla) EXPECT_EQ(colonna("Descrizione").toString(), "Riparazione al banco");
            return int(QDialog::Accepted);
        });
        apriScaricoStorico(oggi.addDays(-10), oggi.addDays(-5));
        // "Annulla" leaves the old row alone in the table; "Indietro" leaves both. The old
        // description shows that neither action touched the wrong row.
        EXPECT_EQ(conn().scalar("select count(*) from Movimenti").toInt(), annulla ? 1 : 2);
        EXPECT_EQ(conn().scalar("select Descrizione from Movimenti where Id = ?", {vecchia}).toString(), "Bullone");
        // Neither the free row nor its withdrawal moves stock, and the old row was inserted by SQL
        // without a move, so article 1 still has its 10.
        EXPECT_DOUBLE_EQ(giacenza(1), 10);
        if (!annulla)
            EXPECT_EQ(conn().scalar("select count(*) from Movimenti where Descrizione = 'Riparazione al banco'"
                                    " and TipoRiga = 'A' and Id > ?", {vecchia}).toInt(), 1);
    }
}

// A counter list opened before midnight: a scan after it is in the list and its totals, and
// yesterday's rows leave them.
TEST_F(Scarico, TheDailyListFollowsTheDay)
{
    const QDate oggi = QDate::currentDate();
    conn().exec("insert into Movimenti (Scarico, Storico, Data, TipoRiga, Um, ValoreUnitario, AliquotaIva, NomeComputer)"
                " values (1, 0, ?, 'A', 1, 100, 22, 'PROVA')",
                {bv::dateTimeText(QDateTime(oggi.addDays(-1), QTime(23, 50)))});
    // OggiScarico is the replaceable source of today's date. It is global, so the real one is kept
    // here to be put back.
    const std::function<QDate()> orologio = OggiScarico;
    // The destructor restores the clock on every way out of the test, including an early return.
    // It holds a reference, so orologio has to be declared before it in order to outlive it.
    struct Rimetti {
        const std::function<QDate()>& o;
        ~Rimetti() { OggiScarico = o; }
    } rimetti{orologio};
    // The list is opened as if it were yesterday, which makes the row of 23:50 a row of the day:
    // 100 plus 22 % is 122.
    OggiScarico = [&] { return oggi.addDays(-1); };
    suScarico([&](TfrmScarico& f) {
        ASSERT_EQ(righe()->recordCount(), 1);
        EXPECT_EQ(f.lblTotIvato->text(), "122,00");
        OggiScarico = orologio;  // midnight passes
        invio(f.txtCodiceBarre, "800123");
        // Still one row, but a different one: the scan came in and yesterday's row left, so the
        // total is the 10.98 of the scan alone.
        ASSERT_EQ(righe()->recordCount(), 1);
        EXPECT_EQ(colonna("Barre").toString(), "800123");
        EXPECT_EQ(f.lblTotIvato->text(), "10,98");
        EXPECT_DOUBLE_EQ(giacenza(1), 9);
    });
}

TEST_F(Scarico, RowEditorWorksThePriceBackAndRefusesAFullDiscount)
{
    // The unit price is worked back from the final one. 12.20 / 1.22 is 10; with a 10 % discount
    // it is 10 / 0.9, kept to four decimals as 11.1111. In the third case the 10 % comes off the
    // price with VAT: 100 becomes 90, and 90 / 1.22 is 73.7705.
    const struct {
        const char* finale;
        const char* sconto;
        const char* scontoIvato;  // nullptr: "Calcola il Valore Unitario"
        double unitario;
        double finaleDopo;
    } casi[] = {
        {"12.20", "", nullptr, 10.0, 12.2},
        {"12.20", "10", nullptr, 11.1111, 12.2},
        {"100", "", "10", 73.7705, 90},
    };
    suScarico([&](TfrmScarico& f) {
        // The free row is priced before it is stored.
        dialogs.expectModal([](QDialog&) {
            scrivi(frmScaricoDettaglio->DBEdit4, "12,20");
            frmScaricoDettaglio->spdIndietroClick();
            EXPECT_FALSE(frmScaricoDettaglio->isVisible());
            return int(QDialog::Accepted);
        });
        clic(f.speedButton("spdArticoloNonArchivio"));
        for (const auto& k : casi) {
            SCOPED_TRACE(k.finale);
            // Every case reopens the same row, which still holds the values of the previous one,
            // so VAT rate, discount and final price are all set again. The final price goes in
            // last of the three, just before the step that works from it.
            suRiga(f, [&](TfrmScaricoDettaglio& e) {
                e.DBLookupComboBox1->setKeyValue(1);
                emit e.DBLookupComboBox1->keyValueChanged(1);
                scrivi(e.DBEdit5, QString::fromLatin1(k.sconto));
                scrivi(e.DBEdit4, QString::fromLatin1(k.finale));
                if (k.scontoIvato) {
                    scrivi(e.ScontoIvato, QString::fromLatin1(k.scontoIvato));
                    clic(e.BitBtn2);
                } else {
                    clic(e.BitBtn1);
                }
                EXPECT_NEAR(colonna("ValoreUnitario").toDouble(), k.unitario, 1e-9);
                EXPECT_NEAR(colonna("PrezzoCompleto").toDouble(), k.finaleDopo, 1e-9);
                clic(e.speedButton("spdIndietro"));
            });
        }
        // A discount of 100 % leaves no price to work back: refused, nothing changes.
        suRiga(f, [&](TfrmScaricoDettaglio& e) {
            // The calculation divides by the part left after the discount, and at 100 % that part
            // is zero. The unit price keeps the result of the last case.
            scrivi(e.DBEdit5, "100");
            dialogs.expectMessage("Attenzione lo sconto deve essere inferiore al 100%", bv::mbOK);
            clic(e.BitBtn1);
            EXPECT_NEAR(colonna("ValoreUnitario").toDouble(), 73.7705, 1e-9);
            // The discount is cleared before saving, so the final price is computed on the full
            // 73.7705.
            scrivi(e.DBEdit5, "");
            clic(e.speedButton("spdIndietro"));
        });
        // The save replaces a final price typed by hand with the computed one: 73.7705 + 22 %.
        EXPECT_DOUBLE_EQ(conn().scalar("select PrezzoCompleto from Movimenti").toDouble(), 90);
    });
}

TEST_F(Scarico, CustomerRepricingFatturatoAloneAndAZeroQuantity)
{
    suScarico([&](TfrmScarico& f) {
        invio(f.txtCodiceBarre, "800123");
        suRiga(f, [&](TfrmScaricoDettaglio& e) {
            // Customer 2 has a margin: supplier cost 4 plus 50 %, no discount.
            e.Cliente->setKeyValue(2);
            emit e.Cliente->keyValueChanged(2);
            // 4 plus half of it is 6, and 22 % VAT brings it to 7.32. The 10 % that the scan took
            // from the counter customer is replaced by this customer's zero.
            EXPECT_DOUBLE_EQ(colonna("ValoreUnitario").toDouble(), 6);
            EXPECT_DOUBLE_EQ(colonna("Sconto").toDouble(), 0);
            EXPECT_DOUBLE_EQ(colonna("PrezzoCompleto").toDouble(), 7.32);
            // Removed: the list price back, no discount.
            e.Cliente->setFocus();
            QTest::keyClick(e.Cliente, Qt::Key_Backspace);
            EXPECT_DOUBLE_EQ(colonna("ValoreUnitario").toDouble(), 10);
            // No customer is stored as null, not as 0.
            EXPECT_TRUE(colonna("Cliente_ID").isNull());
            clic(e.speedButton("spdIndietro"));
        });
        // The saved price is the list price plus VAT, 10 + 2.20, without the discount the row had
        // when it was scanned.
        EXPECT_DOUBLE_EQ(conn().scalar("select PrezzoCompleto from Movimenti").toDouble(), 12.2);

        suRiga(f, [&](TfrmScaricoDettaglio& e) {
            // On its box, as a user ticks it.
            QTest::mouseClick(e.DBCheckBox1, Qt::LeftButton, {}, QPoint(6, e.DBCheckBox1->height() / 2));
            // The tick alone must mark the row as changed, or leaving the editor would not have it
            // saved.
            EXPECT_EQ(e.RecordModificato, 1);
            clic(e.speedButton("spdIndietro"));
        });
        EXPECT_EQ(conn().scalar("select Fatturato from Movimenti").toInt(), 1);

        // A row whose quantity went to 0 took back its piece already: deleting it gives nothing back.
        suRiga(f, [&](TfrmScaricoDettaglio& e) {
            scrivi(e.DBEdit2, "0");
            clic(e.speedButton("spdIndietro"));
        });
        // Going from 1 to 0 returned the piece, so the stock is already back at 10 before the
        // deletion.
        EXPECT_DOUBLE_EQ(giacenza(1), 10);
        dialogs.expectMessage("Sei sicuro di voler eliminare l' Articolo Scaricato ?", bv::mbYes);
        clic(f.speedButton("spdElimina"));
        // Returning a piece again here would give 11, and 103 for the material.
        EXPECT_DOUBLE_EQ(giacenza(1), 10);
        EXPECT_DOUBLE_EQ(materiale(), 100);
    });
}

TEST_F(Scarico, PrintsTheDayTheCurrentRowsAndTheCard)
{
    // Records what the form asks to launch, so the test can count the prints.
    RecordingLauncher launcher;
    // Both read the table again at each call, because the row for this computer changes with every
    // print.
    const auto report = [&] { return conn().scalar("select NomeReport from TempStampa where NomeComputer = 'PROVA'").toString(); };
    const auto query = [&] { return conn().scalar("select Query from TempStampa where NomeComputer = 'PROVA'").toString(); };
    suScarico([&](TfrmScarico& f) {
        clic(f.speedButton("SpeedButton2"));  // "Attivi" on an empty list: nothing
        EXPECT_TRUE(launcher.calls().empty());
        clic(f.speedButton("SpeedButton3"));  // "Giorno" prints even an empty day
        EXPECT_TRUE(report().endsWith("Scarico.rpt"));
        // The report of the day carries no condition on Storico, while the one of the active rows
        // does; that is how the two are told apart here.
        EXPECT_FALSE(query().contains("Storico=false"));
        invio(f.txtCodiceBarre, "800123");
        clic(f.speedButton("SpeedButton2"));
        EXPECT_TRUE(query().contains("Storico=false"));
        suRiga(f, [&](TfrmScaricoDettaglio& e) {
            scrivi(e.DBEdit2, "2");
            // Printing the card from the editor saves the pending quantity first, which the
            // cleared flag confirms, and selects the row by its Id.
            clic(e.SpeedButton3);
            EXPECT_TRUE(report().endsWith("ScaricoScheda.rpt"));
            EXPECT_TRUE(query().contains(QStringLiteral("Movimenti.Id = %1").arg(colonna("Id").toInt()))) << query().toStdString();
            EXPECT_EQ(e.RecordModificato, 0);
            clic(e.speedButton("spdIndietro"));
        });
        // Printed after an edit, the row was saved with its stock move.
        EXPECT_DOUBLE_EQ(giacenza(1), 8);
        // Day, active rows and card make three; the first click on an empty list launched nothing.
        EXPECT_EQ(launcher.calls().size(), 3u);
    });
}

TEST_F(Scarico, MainWindowButtonsOpenTheCounterAndTheHistoryNeedsItsPeriod)
{
    TForm1 form1;
    collegaScarico(form1);
    // Once collegaScarico has run, both buttons are enabled on the main window.
    for (const char* nome : {"btnAttivitaScarico", "btnStoricoScarico"}) EXPECT_TRUE(form1.pulsante(nome)->isEnabled()) << nome;
    dialogs.expectModal([](QDialog& d) {
        EXPECT_EQ(&d, frmScarico);
        return int(QDialog::Accepted);
    });
    form1.pulsante("btnAttivitaScarico")->click();
    // The start of the period is asked for before the end, so each click gets one step further:
    // the first message, then the second, and the history form on the third click.
    dialogs.expectMessage("Attenzione E' necessario definire la data di inizio...", bv::mbOK);
    form1.pulsante("btnStoricoScarico")->click();
    form1.maskDa->setText("01012024");
    dialogs.expectMessage("Attenzione E' necessario definire la data di fine...", bv::mbOK);
    form1.pulsante("btnStoricoScarico")->click();
    form1.maskA->setText("31122024");
    dialogs.expectModal([](QDialog&) {
        EXPECT_TRUE(ModalitaStorico);
        return int(QDialog::Accepted);
    });
    form1.pulsante("btnStoricoScarico")->click();
}

// Another workstation scans the same article into an invoice while the counter scans it 100 times:
// each scan waits for the other's write, gets its turn in well under a second however fast the other
// writes, and no stock move of either is lost.
TEST_F(Scarico, AnotherWorkstationScanningTheSameArticleLosesNoStockMove)
{
    // The starting stock is raised well beyond what the 100 scans take, and the final checks count
    // down from these two figures.
    conn().exec("update prezziar set Giacenza = 10000 where Id = 1");
    conn().exec("update Materiali set Giacenza = 100000 where Id = 1");
    // The invoice to which the other process adds its rows; it receives the id on its command
    // line.
    conn().exec("insert into fattura (Carico, FattNota, Num, Data, Cliente_ID) values (0, 0, 1, ?, 1)",
                {bv::dateText(QDate::currentDate())});
    const qint64 fattura = conn().lastInsertId();
    QTemporaryDir cartella;
    // The path is only named here. The file is created after the last scan, and its appearance
    // tells the other process to stop.
    const QString stop = cartella.filePath(QStringLiteral("stop"));
    // Declared outside the callback because its exit code and output are read after the counter
    // has closed.
    QProcess altra;
    suScarico([&](TfrmScarico& f) {
        altra.start(QStringLiteral(BV_AGGIUNGI_RIGHE_HELPER), {db.path(), QString::number(fattura), QStringLiteral("800123"), stop});
        ASSERT_TRUE(altra.waitForStarted());
        // Waits, for 30 seconds at most, until the other process has written its first row;
        // otherwise the scans could be over before it begins and nothing would compete.
        QElapsedTimer attesa;
        attesa.start();
        while (conn().scalar("select count(*) from fattdett").toInt() == 0 && attesa.elapsed() < 30000) QThread::msleep(10);
        // The slowest scan is kept, not the average, so a single one left waiting too long is
        // enough to fail the limit of 1000 ms.
        qint64 lenta = 0;
        for (int i = 0; i < 100; ++i) {
            QElapsedTimer scansione;
            scansione.start();
            invio(f.txtCodiceBarre, "800123");
            lenta = std::max(lenta, scansione.elapsed());
        }
        QFile(stop).open(QIODevice::WriteOnly);
        EXPECT_LT(lenta, 1000);
        // The process must have ended before the stock is compared, or it could still be writing.
        EXPECT_TRUE(altra.waitForFinished(30000));
        EXPECT_EQ(righe()->recordCount(), 100);
    });
    ASSERT_EQ(altra.exitCode(), 0) << altra.readAllStandardError().toStdString();
    // The other process prints how many rows it added. Output that is not a number converts to 0
    // and fails the next check, which also rules out a run in which it wrote nothing.
    const int fatturate = altra.readAllStandardOutput().trimmed().toInt();
    EXPECT_GT(fatturate, 0);
    // Each row on either side takes one piece and 3 units of material. With 40 rows invoiced, for
    // example, 10000 - 100 - 40 leaves 9860 pieces and 100000 - 3 * 140 leaves 99580 units; a lost
    // update would leave more.
    EXPECT_DOUBLE_EQ(giacenza(1), 10000 - 100 - fatturate);
    EXPECT_DOUBLE_EQ(materiale(), 100000 - 3 * (100 + fatturate));
}

}  // namespace
