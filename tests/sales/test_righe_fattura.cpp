/*
 * Follows the rows of a new invoice from scan or code entry through the row editor to deletion,
 * checking at each step how article stock, material stock and invoice totals move together.
 * suFattura opens the invoice and runs a test's steps inside it; suRiga does the same one level
 * deeper for the current row. Messages are scripted just before the action that raises them. Both
 * tests end by withdrawing the invoice, so they look at the data while it is still open.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/DBControls.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmModificaFatture.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The rows page of a new invoice: an article with a bill of materials, scanned, edited, deleted.
class RigheFattura : public DataModuleTest {
protected:
    void SetUp() override
    {
        // One piece of the article uses two units of material 1, so every sale moves two stocks:
        // 10 pieces and 100 units at the start.
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (1, 'Rimessa diretta', 0);"
            "insert into Clienti (ID, NominativoVisualizzato) values (1, 'Rossi');"
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, Iva_Id) values"
            " (1, 'A1', 'Bullone', '800123', 10, 10, 22, 1);"
            "insert into Materiali (Id, Giacenza) values (1, 100);"
            "insert into PrezziarMateriali (Prezziar_id, Materiale_id, Quantita) values (1, 1, 2);"
            "update opzioni set ModPagamento_Id = 1, AliquotaIva = 22, Iva_Id = 1;");
        riapriQuery(*dm);
        TForm7::sceltaCliente = [] { return QVariant(1); };
    }
    // The hook is static and would otherwise go on answering for tests that run later in the same
    // process.
    void TearDown() override { TForm7::sceltaCliente = nullptr; }
    double giacenza() { return conn().scalar("select Giacenza from prezziar where Id = 1").toDouble(); }
    double materiale() { return conn().scalar("select Giacenza from Materiali where Id = 1").toDouble(); }
    // The invoice editor opened by "Aggiungi" while `azione` runs.
    void suFattura(std::function<void(TForm7&)> azione)
    {
        // Queued before the click that opens the dialog, since that click does not return until
        // the dialog closes.
        dialogs.expectModal([azione](QDialog& form) {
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
        e->selectAll();
        // Typing an empty string sends no keys at all, so the selected text is removed with
        // Backspace.
        if (testo.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else QTest::keyClicks(e, testo);
    }
    ScriptedDialogs dialogs;
};

TEST_F(RigheFattura, ScanEditAndDeleteMoveStockAndTotals)
{
    suFattura([&](TForm7& f) {
        f.Edit2->setText("800123");
        f.Edit2KeyPress();
        EXPECT_TRUE(f.Edit2->text().isEmpty());
        EXPECT_DOUBLE_EQ(giacenza(), 9);
        EXPECT_DOUBLE_EQ(form_DB->Table3->fieldByName("TotFattura").asFloat(), 12.2);
        // A fatal check can be used because this lambda returns nothing. It leaves the lambda, not
        // the whole test.
        ASSERT_EQ(form_DB->Table4->recordCount(), 1);

        dialogs.expectMessage("Attenzione il codice a barre non risulta in archivio!!!", bv::mbOK);
        f.Edit2->setText("nessuno");
        f.Edit2KeyPress();
        EXPECT_EQ(form_DB->Table4->recordCount(), 1);

        suRiga(f, [&](TfrmModificaFatture& e) {
            scrivi(e.DBEdit2, "3");
            // Marks the row as changed, so that "Indietro" takes the saving path.
            e.RecordModificato = 1;
            e.spdIndietroClick();
        });
        // The scan had already taken one piece, so going to 3 takes two more: 9 - 2 = 7. Material
        // is down by 3 x 2 = 6, and the total is 3 x 12.2 = 36.6.
        EXPECT_DOUBLE_EQ(giacenza(), 7);
        EXPECT_DOUBLE_EQ(materiale(), 94);
        EXPECT_DOUBLE_EQ(form_DB->Table3->fieldByName("TotFattura").asFloat(), 36.6);

        // Saved again with the same quantity: nothing moves.
        suRiga(f, [&](TfrmModificaFatture& e) {
            // Nothing was typed; the flag alone forces a save. Stock must follow the difference in
            // quantity, here 0, not the quantity itself.
            e.RecordModificato = 1;
            e.spdIndietroClick();
        });
        EXPECT_DOUBLE_EQ(giacenza(), 7);

        dialogs.expectMessage("Sei sicuro di voler eliminare la riga?", bv::mbYes);
        f.spdEliminaDettClick();
        // Deleting gives back all three pieces and their six units of material.
        EXPECT_DOUBLE_EQ(giacenza(), 10);
        EXPECT_DOUBLE_EQ(materiale(), 100);
        EXPECT_DOUBLE_EQ(form_DB->Table3->fieldByName("TotFattura").asFloat(), 0);
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        f.spdAnnullaClick();
    });
}

TEST_F(RigheFattura, EditorChecksAndPriceFromTotal)
{
    suFattura([&](TForm7& f) {
        f.Edit1->setText("A1");
        f.Edit1KeyPress();
        suRiga(f, [&](TfrmModificaFatture& e) {
            bv::Dataset* r = form_DB->Table4;
            // Price from the VAT-inclusive total: 24.40 for two at 22 % is 10 each; a 100 % discount gives 0.
            scrivi(e.DBEdit2, "2");
            // Writes the quantity to the row, where the price calculation can find it: 24.40 /
            // 1.22 / 2 = 10.
            e.DBEdit2->commit();
            scrivi(e.DBEdit4, "24,40");
            e.BitBtn1Click();
            EXPECT_DOUBLE_EQ(r->fieldByName("ValoreUnitario").asFloat(), 10);
            scrivi(e.DBEdit5, "100");
            e.DBEdit5->commit();
            e.BitBtn1Click();
            // At a 100 % discount no price can be worked back, as it would mean dividing by zero;
            // the result is 0.
            EXPECT_DOUBLE_EQ(r->fieldByName("ValoreUnitario").asFloat(), 0);

            scrivi(e.DBEdit2, "");
            dialogs.expectMessage("Attenzione manca la quantità", bv::mbOK);
            e.spdIndietroClick();
            // The refusal keeps the editor open, so the same session can correct the quantity and
            // save.
            EXPECT_EQ(e.SalvataggioFallito, 1);
            EXPECT_TRUE(e.isVisible());
            scrivi(e.DBEdit2, "2");
            scrivi(e.DBEdit5, "10");
            // Puts the unit price back to 10, which the 100 % discount had turned into 0.
            scrivi(e.DBEdit6, "10");
            e.spdIndietroClick();
            EXPECT_EQ(e.SalvataggioFallito, 0);
        });
        bv::Dataset* r = form_DB->Table4;
        // Two pieces at 10 less 10 % make 18 net, and 18 x 1.22 = 21.96. Stock is down by two, to
        // 8.
        EXPECT_DOUBLE_EQ(r->fieldByName("TotaleImponibile").asFloat(), 18);
        EXPECT_DOUBLE_EQ(r->fieldByName("ValoreTotale").asFloat(), 21.96);
        EXPECT_DOUBLE_EQ(giacenza(), 8);

        // A free-text row withdrawn by the editor's "Annulla" leaves nothing behind.
        dialogs.expectModal([&](QDialog&) {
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

}  // namespace
