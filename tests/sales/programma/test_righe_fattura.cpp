/*
 * Drives the rows pages of a new invoice and a new credit note through their real forms against a
 * seeded database, and compares stock, material stock and totals with worked figures. A test
 * queues its answers to the coming dialogs, then makes the call or click that opens them, so the
 * checks run inside nested modal handlers: document editor, row editor, picker. Forms and tables
 * are reached through shared globals such as Form7 and form_DB, so what a form does shows at once
 * in the datasets the test reads. The credit note fixture reuses the invoice one and expects stock
 * to move the other way.
 */
#include "apps/Brenvolt/AccountingWiring.h"
#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "accounting/forms/TfrmGrigliaContabilita.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "sales/TfrmModificaFatture.h"
#include "sales/TfrmModificaNotaCreditoRighe.h"
#include "sales/TfrmNotaCredito.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The rows page of a new invoice: an article with a bill of materials, scanned, edited, deleted.
class RigheFattura : public DataModuleTest {
protected:
    // The expected figures rest on this seed: article 1 costs 10 at 22 % VAT, has 10 pieces in
    // stock and uses 2 units of material 1, which starts at 100. One piece sold therefore gives
    // stock 9, material 98 and total 12.20.
    void SetUp() override
    {
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (1, 'Rimessa diretta', 0);"
            "insert into Clienti (ID, NominativoVisualizzato) values (1, 'Rossi');"
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, Iva_Id) values"
            " (1, 'A1', 'Bullone', '800123', 10, 10, 22, 1);"
            "insert into Materiali (Id, Giacenza) values (1, 100);"
            "insert into PrezziarMateriali (Prezziar_id, Materiale_id, Quantita) values (1, 1, 2);"
            "update opzioni set ModPagamento_Id = 1, AliquotaIva = 22, Iva_Id = 1;");
        // The script writes straight to the database, so the queries are reopened before any form
        // works with them.
        riapriQuery(*dm);
        // Answers the customer choice with the only seeded customer, so no dialog has to be
        // scripted for it.
        TForm7::sceltaCliente = [] { return QVariant(1); };
    }
    // The hook is static and outlives the test object; left set, it would answer for tests that
    // come later in the same process.
    void TearDown() override { TForm7::sceltaCliente = nullptr; }
    // Reads the stored value by SQL, not through a dataset, so a change that exists only in a
    // form's buffer does not satisfy the check.
    double giacenza(int id = 1) { return conn().scalar("select Giacenza from prezziar where Id = ?", {id}).toDouble(); }
    double materiale() { return conn().scalar("select Giacenza from Materiali where Id = 1").toDouble(); }
    // The invoice editor opened by "Aggiungi" while `azione` runs.
    void suFattura(std::function<void(TForm7&)> azione)
    {
        // Queued before the click below, because that click opens the modal dialog and does not
        // return until the handler has ended.
        dialogs.expectModal([azione](QDialog& form) {
            // Keyboard focus belongs to the active window; without this the setFocus in scrivi may
            // have no effect when no window manager activates the dialog.
            QApplication::setActiveWindow(&form);
            azione(*Form7);
            return int(QDialog::Accepted);
        });
        istanza(frmGrigliaFatture).spdInserisciClick();
    }
    // The row editor on the current row while `azione` runs.
    void suRiga(TForm7& f, std::function<void(TfrmModificaFatture&)> azione)
    {
        dialogs.expectModal([azione](QDialog&) {
            azione(*frmModificaFatture);
            return int(QDialog::Accepted);
        });
        f.spdAvantiDettClick();
    }
    // As the user types it: the field writes its row when it is committed.
    static void scrivi(bv::DBEdit* e, const QString& testo)
    {
        e->setFocus();
        // With the whole text selected, typing replaces the old value instead of adding to it. An
        // empty text would produce no key press at all, hence the Backspace that deletes the
        // selection.
        e->selectAll();
        if (testo.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else QTest::keyClicks(e, testo);
    }
    ScriptedDialogs dialogs;
};

// Follows one row through its life and checks that each step moves only the difference: one piece
// scanned, quantity raised to 3, saved again unchanged, then deleted.
TEST_F(RigheFattura, ScanEditAndDeleteMoveStockAndTotals)
{
    suFattura([&](TForm7& f) {
        f.Edit2->setText("800123");
        f.Edit2KeyPress();
        EXPECT_TRUE(f.Edit2->text().isEmpty());
        EXPECT_DOUBLE_EQ(giacenza(), 9);
        EXPECT_DOUBLE_EQ(form_DB->Table3->fieldByName("TotFattura").asFloat(), 12.2);
        // A failed ASSERT leaves only the lambda it stands in: the remaining steps here are
        // skipped, but the code around the lambda carries on.
        ASSERT_EQ(form_DB->Table4->recordCount(), 1);

        // An unknown barcode must give this message and add no row, so the count below stays at 1.
        dialogs.expectMessage("Attenzione il codice a barre non risulta in archivio!!!", bv::mbOK);
        f.Edit2->setText("nessuno");
        f.Edit2KeyPress();
        EXPECT_EQ(form_DB->Table4->recordCount(), 1);

        suRiga(f, [&](TfrmModificaFatture& e) {
            scrivi(e.DBEdit2, "3");
            e.RecordModificato = 1;
            e.spdIndietroClick();
        });
        // The save takes the two extra pieces, 9 - 2 = 7, and not all three again, which would
        // leave 6. Material follows at two per piece, 100 - 6 = 94, and the total is 3 × 10 × 1.22
        // = 36.60.
        EXPECT_DOUBLE_EQ(giacenza(), 7);
        EXPECT_DOUBLE_EQ(materiale(), 94);
        EXPECT_DOUBLE_EQ(form_DB->Table3->fieldByName("TotFattura").asFloat(), 36.6);

        // Saved again with the same quantity: nothing moves.
        suRiga(f, [&](TfrmModificaFatture& e) {
            // Old and new quantity are both 3, so the difference is 0 even though the row goes
            // through a full save.
            e.RecordModificato = 1;
            e.spdIndietroClick();
        });
        EXPECT_DOUBLE_EQ(giacenza(), 7);

        dialogs.expectMessage("Sei sicuro di voler eliminare la riga?", bv::mbYes);
        f.spdEliminaDettClick();
        // Deleting gives back the quantity the row holds now, not the one first scanned: 7 + 3 =
        // 10 pieces and 94 + 6 = 100 units of material.
        EXPECT_DOUBLE_EQ(giacenza(), 10);
        EXPECT_DOUBLE_EQ(materiale(), 100);
        EXPECT_DOUBLE_EQ(form_DB->Table3->fieldByName("TotFattura").asFloat(), 0);
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        f.spdAnnullaClick();
    });
}

// The row's account from the account list: the chosen account is stored with the row.
TEST_F(RigheFattura, TheAccountPickerFillsTheRowsAccount)
{
    collegaSceltaConto();  // as the start-up wires it
    conn().exec("insert into ContabilitaConti (Id, Descrizione) values (7, 'Merci'), (8, 'Servizi')");
    // The accounts were inserted by SQL after the fixture had reopened the queries, so this table
    // has to be read again before the picker can find them.
    form_DB->TableContabilitaCercaConti->requery();
    suFattura([&](TForm7& f) {
        f.Edit2->setText("800123");
        f.Edit2KeyPress();
        suRiga(f, [&](TfrmModificaFatture& e) {
            ASSERT_TRUE(e.SpeedButton14->isEnabled());
            dialogs.expectModal([](QDialog&) {
                // The picker works on this shared table: locate makes account 7 the current
                // record, and the click that follows takes it.
                EXPECT_TRUE(form_DB->TableContabilitaCercaConti->locate("Id", 7));
                QTest::mouseClick(frmGrigliaContabilitaConti->speedButton("spdAvanti"), Qt::LeftButton);
                return int(QDialog::Accepted);
            });
            QTest::mouseClick(e.SpeedButton14, Qt::LeftButton);
            EXPECT_EQ(e.DBLookupComboBox10->currentText(), "Merci");
            e.spdIndietroClick();
        });
        // Read after the row editor has closed, so it proves the account reached the database and
        // not just the combo box. The invoice has one row, so no condition is needed.
        EXPECT_EQ(conn().scalar("select ContabilitaConti_ID from fattdett").toInt(), 7);
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        f.spdAnnullaClick();
    });
}

// Covers the editor's price calculation, its refusal of a missing quantity, the discounted totals,
// and a free-text row that is withdrawn.
TEST_F(RigheFattura, EditorChecksAndPriceFromTotal)
{
    suFattura([&](TForm7& f) {
        f.Edit1->setText("A1");
        f.Edit1KeyPress();
        suRiga(f, [&](TfrmModificaFatture& e) {
            bv::Dataset* r = form_DB->Table4;
            // Price from the VAT-inclusive total: 24.40 for two at 22 % is 10 each; a 100 % discount gives 0.
            scrivi(e.DBEdit2, "2");
            // The calculation is started by calling its handler directly, so the quantity is
            // committed explicitly to be sure the row holds 2 beforehand.
            e.DBEdit2->commit();
            scrivi(e.DBEdit4, "24,40");
            e.BitBtn1Click();
            EXPECT_DOUBLE_EQ(r->fieldByName("ValoreUnitario").asFloat(), 10);
            // Working back from a total divides by the share left after the discount, which is
            // zero at 100 %. The expected price of 0 pins down that edge case.
            scrivi(e.DBEdit5, "100");
            e.DBEdit5->commit();
            e.BitBtn1Click();
            EXPECT_DOUBLE_EQ(r->fieldByName("ValoreUnitario").asFloat(), 0);

            scrivi(e.DBEdit2, "");
            dialogs.expectMessage("Attenzione manca la quantità", bv::mbOK);
            e.spdIndietroClick();
            // A refused save sets this to 1 and leaves the editor open, so the quantity can be
            // corrected and saved in the same session, as the next lines do.
            EXPECT_EQ(e.SalvataggioFallito, 1);
            EXPECT_TRUE(e.isVisible());
            scrivi(e.DBEdit2, "2");
            scrivi(e.DBEdit5, "10");
            // The 100 % discount step left the price at 0, so it is typed again before the save.
            scrivi(e.DBEdit6, "10");
            e.spdIndietroClick();
            EXPECT_EQ(e.SalvataggioFallito, 0);
        });
        bv::Dataset* r = form_DB->Table4;
        // 2 × 10 less 10 % is 18.00, and with 22 % VAT 21.96.
        EXPECT_DOUBLE_EQ(r->fieldByName("TotaleImponibile").asFloat(), 18);
        EXPECT_DOUBLE_EQ(r->fieldByName("ValoreTotale").asFloat(), 21.96);
        EXPECT_DOUBLE_EQ(giacenza(), 8);

        // A free-text row withdrawn by the editor's "Annulla" leaves nothing behind.
        dialogs.expectModal([&](QDialog&) {
            // The row is already in the table while its editor is open, so withdrawing it has to
            // remove a row, not merely skip an insert.
            EXPECT_EQ(form_DB->Table4->recordCount(), 2);
            dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
            frmModificaFatture->spdAnnullaClick();
            return int(QDialog::Rejected);
        });
        f.spdArticoloNonArchivioClick();
        EXPECT_EQ(form_DB->Table4->recordCount(), 1);
        EXPECT_DOUBLE_EQ(giacenza(), 8);
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        f.spdAnnullaClick();
    });
}

// Quantities that are not numbers a row can carry are refused in the field, in Italian; a
// quantity and a price that fit apart but not multiplied are refused by the save. Stock, bill of
// materials and totals stay as they were.
TEST_F(RigheFattura, QuantitiesOutOfMeasureAreRefusedAndMoveNothing)
{
    suFattura([&](TForm7& f) {
        f.Edit2->setText("800123");
        f.Edit2KeyPress();
        ASSERT_DOUBLE_EQ(giacenza(), 9);
        // The state after one scanned piece, read from the database. It is checked after each
        // refusal, so a partial write of stock, material, total or quantity shows up at the input
        // that caused it.
        const auto invariato = [&] {
            EXPECT_DOUBLE_EQ(giacenza(), 9);
            EXPECT_DOUBLE_EQ(materiale(), 98);
            EXPECT_DOUBLE_EQ(conn().scalar("select TotFattura from fattura").toDouble(), 12.2);
            EXPECT_DOUBLE_EQ(conn().scalar("select Um from fattdett").toDouble(), 1);
        };
        // Two kinds of refusal: numbers that parse but are far too large, and texts that are no
        // usable number, including inf and NaN, which many number parsers accept, and a text with
        // two decimal commas.
        const struct {
            const char* testo;
            const char* messaggio;
        } casi[] = {
            {"1e308", "Il numero è troppo grande"},
            {"inf", "Inserire un numero"},
            {"NaN", "Inserire un numero"},
            {"12345678901234567890", "Il numero è troppo grande"},
            {"1,2,3", "Inserire un numero"},
        };
        suRiga(f, [&](TfrmModificaFatture& e) {
            for (const auto& c : casi) {
                // Adds the typed text to any failure message, since all cases share the same
                // lines.
                SCOPED_TRACE(c.testo);
                scrivi(e.DBEdit2, c.testo);
                dialogs.expectMessage(c.messaggio);
                QTest::mouseClick(e.speedButton("spdIndietro"), Qt::LeftButton);
                EXPECT_EQ(e.SalvataggioFallito, 1);
                // The refused text stays in the field for the user to correct, while the row keeps
                // its last valid quantity of 1.
                EXPECT_EQ(e.DBEdit2->text(), c.testo);
                EXPECT_DOUBLE_EQ(form_DB->Table4->fieldByName("Um").asFloat(), 1);
                invariato();
            }
            // A barcode read into the quantity is a number no row holds: refused as typed, naming the field.
            scrivi(e.DBEdit2, "8001234000073");
            dialogs.expectMessage("Attenzione \"Quantità\" deve essere inferiore a 1.000.000.000 (digitato: 8001234000073)");
            QTest::mouseClick(e.speedButton("spdIndietro"), Qt::LeftButton);
            EXPECT_EQ(e.SalvataggioFallito, 1);
            EXPECT_EQ(e.DBEdit2->text(), "8001234000073");
            invariato();
            // Each value is below the limit on its own, but 999999 × 10000 = 9,999,990,000 is not,
            // so only the check on the product can refuse it.
            scrivi(e.DBEdit2, "999999");
            scrivi(e.DBEdit6, "10000");
            dialogs.expectMessage("L'importo della riga è troppo grande: deve essere inferiore a 1.000.000.000");
            QTest::mouseClick(e.speedButton("spdIndietro"), Qt::LeftButton);
            EXPECT_EQ(e.SalvataggioFallito, 1);
            invariato();
            // Both fields still hold the refused values, so both are put back; this save then goes
            // through and changes nothing.
            scrivi(e.DBEdit2, "1");
            scrivi(e.DBEdit6, "10");
            QTest::mouseClick(e.speedButton("spdIndietro"), Qt::LeftButton);
            EXPECT_EQ(e.SalvataggioFallito, 0);
        });
        invariato();
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        f.spdAnnullaClick();
    });
    // Withdrawing the invoice returns the scanned piece, 9 + 1 = 10.
    EXPECT_DOUBLE_EQ(giacenza(), 10);
    EXPECT_TRUE(dialogs.done());
}

// The same rows page on a new credit note: the goods come back into stock.
class RigheNotaCredito : public RigheFattura {
protected:
    void SetUp() override
    {
        // The base seed comes first, because the new article refers to its VAT record and the
        // option is set on the same record. Article 2 has no materials, so it moves only its own
        // stock.
        RigheFattura::SetUp();
        conn().execScript(
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, Iva_Id) values"
            " (2, 'B2', 'Dado', '800456', 5, 5, 22, 1);"
            "update opzioni set IncrementaNumeroRigaArticoli = 1;");
        riapriQuery(*dm);
    }
    // Unlike giacenza, this reads the dataset's current record, so it checks the total the open
    // form is working with.
    double totale() { return form_DB->TableNotaCredito->fieldByName("TotFattura").asFloat(); }
    // The editor of a new credit note, for the customer, while `azione` runs.
    void suNota(std::function<void(TfrmNotaCredito&)> azione)
    {
        dialogs.expectModal([azione](QDialog& form) {
            QApplication::setActiveWindow(&form);
            // The cast is unchecked: the next dialog to open must be the credit note editor, so
            // nothing else may be queued ahead of it.
            auto& f = static_cast<TfrmNotaCredito&>(form);
            f.spdTrovaClick();
            azione(f);
            return int(QDialog::Accepted);
        });
        istanza(frmGrigliaNoteCredito).spdInserisciClick();
    }
    // The row editor shown while `azione` runs.
    void attendiEditor(std::function<void(TfrmModificaNotaCreditoRighe&)> azione)
    {
        // Only queues the answer. Unlike suRiga it opens nothing, so the caller must then trigger
        // the editor by editing, inserting or adding a charge.
        dialogs.expectModal([azione](QDialog&) {
            azione(*frmModificaNotaCreditoRighe);
            return int(QDialog::Accepted);
        });
    }
};

// The invoice's scan, edit and delete with the signs reversed: adding pieces raises stock and
// deleting the row lowers it again.
TEST_F(RigheNotaCredito, ScanEditAndDeleteReturnStockBothWays)
{
    suNota([&](TfrmNotaCredito& f) {
        f.txtCodiceBarre->setText("800123");
        f.txtCodiceBarreKeyPress();
        EXPECT_TRUE(f.txtCodiceBarre->text().isEmpty());
        EXPECT_DOUBLE_EQ(giacenza(), 11);
        EXPECT_DOUBLE_EQ(materiale(), 102);
        EXPECT_DOUBLE_EQ(totale(), 12.2);
        bv::Dataset* r = form_DB->TableNCRighe;
        ASSERT_EQ(r->recordCount(), 1);
        EXPECT_EQ(r->fieldByName("TipoRiga").asString(), "N");

        // Both entry fields must behave alike when nothing is found: message, cleared field, no
        // new row. The apostrophe in the second code would end an SQL string early if the text
        // were pasted into a query.
        for (auto [campo, testo, messaggio] :
             {std::tuple{f.txtCodiceBarre, "nessuno", "Attenzione il codice a barre non risulta in archivio!!!"},
              std::tuple{f.Edit1, "A1'", "Attenzione il codice non risulta in archivio!!!"}}) {
            dialogs.expectMessage(messaggio, bv::mbOK);
            campo->setText(QString::fromLatin1(testo));
            if (campo == f.Edit1) f.Edit1KeyPress();
            else f.txtCodiceBarreKeyPress();
            EXPECT_TRUE(campo->text().isEmpty());
            EXPECT_EQ(r->recordCount(), 1);
        }

        // Quantity 1 → 3 brings two more pieces back; the totals follow.
        attendiEditor([&](TfrmModificaNotaCreditoRighe& e) {
            scrivi(e.DBEdit2, "3");
            e.RecordModificato = 1;
            e.spdIndietroClick();
        });
        f.spdAvantiDettClick();
        // 11 + 2 = 13 pieces and 102 + 4 = 106 units of material; the total is again 3 × 10 × 1.22
        // = 36.60.
        EXPECT_DOUBLE_EQ(giacenza(), 13);
        EXPECT_DOUBLE_EQ(materiale(), 106);
        EXPECT_DOUBLE_EQ(totale(), 36.6);

        dialogs.expectMessage("Sei sicuro di voler eliminare il record ?", bv::mbYes);
        f.spdEliminaDettClick();
        EXPECT_DOUBLE_EQ(giacenza(), 10);
        EXPECT_DOUBLE_EQ(materiale(), 100);
        EXPECT_DOUBLE_EQ(totale(), 0);
        EXPECT_EQ(r->recordCount(), 0);
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        f.spdAnnullaClick();
    });
}

// Adds two articles at once from the picker, then adds a transport charge and withdraws it,
// checking that stock and total follow only the rows that remain.
TEST_F(RigheNotaCredito, PickerOpensTheRowEditorOnTheLastRowAndChargesCanBeWithdrawn)
{
    suNota([&](TfrmNotaCredito& f) {
        bv::Dataset* r = form_DB->TableNCRighe;
        dialogs.expectModal([&](QDialog&) {
            auto* grid = Form2->DBGrid1;
            grid->clearSelection();
            for (int id : {2, 1}) {
                // Grid rows are looked up by key, so the test does not depend on the list's sort
                // order. Select without Clear adds the second article to the first.
                const int riga = form_DB->Table1->rowOfKey(id);
                grid->selectionModel()->select(grid->model()->index(riga, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            Form2->spdAvantiClick();
            return int(QDialog::Accepted);
        });
        attendiEditor([&](TfrmModificaNotaCreditoRighe& e) {
            EXPECT_EQ(e.RecordModificato, 1);
            // The picked rows are already part of the note, so the editor offers no withdrawal
            // here; for the new charge further down it does.
            EXPECT_FALSE(e.isSpeedButtonVisible("spdAnnulla"));
            EXPECT_EQ(r->fieldByName("NumeroRiga").asInteger(), 2);
            e.spdIndietroClick();
        });
        f.spdInserisciDettClick();
        EXPECT_EQ(r->recordCount(), 2);
        EXPECT_DOUBLE_EQ(giacenza(1), 11);
        EXPECT_DOUBLE_EQ(giacenza(2), 6);
        // (10 + 5) × 1.22 = 18.30, one piece of each article.
        EXPECT_DOUBLE_EQ(totale(), 18.3);

        // A transport charge withdrawn by the row editor's "Annulla": no question of the delete.
        attendiEditor([&](TfrmModificaNotaCreditoRighe& e) {
            EXPECT_TRUE(e.isSpeedButtonVisible("spdAnnulla"));
            EXPECT_EQ(r->fieldByName("TipoRiga").asString(), "T");
            // The only question queued for this step, so a second one asking to confirm the delete
            // would find no scripted answer.
            dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
            e.spdAnnullaClick();
        });
        f.SpeedButton18Click();
        EXPECT_EQ(r->recordCount(), 2);
        EXPECT_DOUBLE_EQ(giacenza(1), 11);
        EXPECT_DOUBLE_EQ(totale(), 18.3);
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        f.spdAnnullaClick();
    });
    // The note withdrawn takes its goods out of stock again.
    EXPECT_DOUBLE_EQ(giacenza(1), 10);
    // Each article gives back the one piece it had brought in: 11 - 1 = 10 and 6 - 1 = 5.
    EXPECT_DOUBLE_EQ(giacenza(2), 5);
}

// Checks that stamp duty and withholding entered on the header before any row exists are counted
// in the totals stored with the first row.
TEST_F(RigheNotaCredito, StampAndWithholdingTypedOnTheHeaderCountAtTheFirstRow)
{
    conn().execScript("update opzioni set RitenutaAcconto = 1; update Clienti set Pagamento_ID = 1;");
    riapriQuery(*dm);
    const auto pagina = [](TfrmNotaCredito& f, int i) {
        QTabBar* schede = f.PageControl1->tabBar();
        // Clicks the tab itself instead of setting the index, so the header field being left goes
        // through the same events as with a user.
        QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(i).center());
        ASSERT_EQ(f.PageControl1->currentIndex(), i);
    };
    suNota([&](TfrmNotaCredito& f) {
        scrivi(f.DBEdit10, "1,5");  // "Importo Bollo"
        pagina(f, 4);               // "Altro"
        auto* ritenuta = f.findChild<bv::DBCheckBox*>("DBCheckBox6");
        // Aims near the left edge at mid height, where the box itself is drawn; the centre of a
        // wide widget could fall outside the clickable part.
        QTest::mouseClick(ritenuta, Qt::LeftButton, {}, QPoint(4, ritenuta->height() / 2));
        ASSERT_TRUE(ritenuta->isChecked());
        // The insert button is clicked with the mouse below, so its page has to be showing first.
        pagina(f, 1);  // "Righe"
        // Taken now so that the SQL checks inside the row editor can address this very note.
        const qint64 id = form_DB->TableNotaCredito->fieldByName("ID").asLargeInt();
        dialogs.expectModal([&](QDialog&) {
            auto* grid = Form2->DBGrid1;
            grid->clearSelection();
            grid->selectionModel()->select(grid->model()->index(form_DB->Table1->rowOfKey(1), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            Form2->spdAvantiClick();
            return int(QDialog::Accepted);
        });
        // What the row's own totals stored, before anything else runs: 10.00 + 2.20 VAT − 2.00
        // withholding + 1.50 stamp.
        attendiEditor([&](TfrmModificaNotaCreditoRighe& e) {
            EXPECT_DOUBLE_EQ(conn().scalar("select RitenutaAcconto from fattura where ID = ?", {id}).toDouble(), 2.0);
            EXPECT_DOUBLE_EQ(conn().scalar("select TotFattura from fattura where ID = ?", {id}).toDouble(), 11.7);
            e.spdIndietroClick();
        });
        // Opens the two dialogs queued above in that order: the article picker, then the row
        // editor.
        QTest::mouseClick(f.findChild<QToolButton*>("spdInserisciDett"), Qt::LeftButton);
        ASSERT_EQ(form_DB->TableNCRighe->recordCount(), 1);
        // Closing the editor must not count the header amounts again: a second stamp, for example,
        // would give 13.20.
        EXPECT_DOUBLE_EQ(totale(), 11.7);
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        f.spdAnnullaClick();
    });
}

}  // namespace
