/*
 * Tests the row editor shared by purchase invoices and supplier credit notes. `suRiga` creates a
 * document of the wanted kind, scans one article into it and runs the test's steps inside the
 * editor opened on that row. The scan already moves the stock by one piece, up for an invoice and
 * down for a credit note, and later edits move only the difference. The checks compare the row,
 * the article's stock and the stock of the material it is made from.
 */
#include "core/DataModule.h"
#include "documents/RigheDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmModificaRigheAcquisto.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A row scanned into a purchase invoice or a supplier credit note, then edited in the row editor.
class ModificaCaricoRighe : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Each piece of article 1 uses 2 of material 1, so the material moves by twice the pieces:
        // one piece scanned into an invoice takes 10 and 100 to 11 and 102.
        conn().execScript(
            "insert into Iva (Id, Descrizione, Iva) values (90, 'Iva 22', 22);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Fornitore_ValoreUnitario, Fornitore_Iva_id,"
            " Fornitore_AliquotaIva, annullato) values (1, 'A1', 'Bullone', '800123', 10, 10, 90, 22, 0);"
            "insert into Materiali (Id, Giacenza) values (1, 100);"
            "insert into PrezziarMateriali (Prezziar_id, Materiale_id, Quantita) values (1, 1, 2);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 90;");
        // Both tables were changed by the script, so they are read again before a row takes its
        // rate from them.
        form_DB->TableIva->requery();
        form_DB->TableOpzioni->requery();
    }
    // The editor of `tipo` on a row just scanned into a new document of that kind.
    void suRiga(const TipoDocumento& tipo, std::function<void(TfrmModificaRigheAcquisto&, bv::Dataset&)> azione)
    {
        // Carico is 1 for both kinds; FattNota alone tells a credit note from an invoice.
        conn().exec("insert into fattura (Carico, FattNota, Data, DataRegistrazione) values (1, ?, '2024-03-01 00:00:00',"
                    " '2024-03-02 00:00:00')",
                    {tipo.testata.nota ? 1 : 0});
        documento = conn().lastInsertId();
        const qint64 id = AggiungiRigaPerBarre(conn(), tipo, documento, "800123");
        // The old editor holds a pointer to the old dataset, so it has to go before `righe` is
        // replaced.
        editor.reset();
        righe = std::make_unique<bv::Dataset>(conn());
        righe->setSql(QStringLiteral("select * from %1 where %2 = ?")
                          .arg(QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata)),
                      {documento});
        righe->open();
        // The editor works on the dataset's current row, which must therefore be the one just
        // scanned.
        ASSERT_TRUE(righe->locate(QLatin1String(tipo.righe.chiave), id));
        editor = std::make_unique<TfrmModificaRigheAcquisto>(tipo, righe.get());
        // Queued before `apri`, which shows the editor modally. The captured references stay valid
        // because the handler runs within that call.
        dialogs.expectModal([&](QDialog&) {
            azione(*editor, *righe);
            return int(QDialog::Accepted);
        });
        editor->apri();
    }
    static void scrivi(bv::DBEdit* e, const QString& testo)
    {
        e->setFocus();
        e->selectAll();
        // Typing an empty string sends no keys and would leave the old text, so the selection is
        // removed with Backspace.
        if (testo.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else QTest::keyClicks(e, testo);
        // Passes the text on to the field at once, without waiting for the focus to move
        // elsewhere.
        e->commit();
    }
    double giacenza() { return conn().scalar("select Giacenza from prezziar where Id = 1").toDouble(); }
    double materiale() { return conn().scalar("select Giacenza from Materiali where Id = 1").toDouble(); }
    // The column name goes into the statement as text because a placeholder can stand only for a
    // value.
    double testata(const char* c)
    {
        return conn().scalar(QStringLiteral("select %1 from fattura where ID = ?").arg(QLatin1String(c)), {documento}).toDouble();
    }

    ScriptedDialogs dialogs;
    qint64 documento = 0;
    std::unique_ptr<bv::Dataset> righe;
    // Declared after `righe` so that it is destroyed first, while the dataset it points to still
    // exists.
    std::unique_ptr<TfrmModificaRigheAcquisto> editor;
};

// A save without a quantity is refused and moves nothing; a valid one moves the stock and, with
// the option on, writes price and discount back to the article.
TEST_F(ModificaCaricoRighe, InvoiceRowSaveMovesTheChangeAndHandsThePriceBack)
{
    conn().exec("update opzioni set AggiornaPrezzi_FatturaAcquisto = 1");
    suRiga(fatturaAcquisto(), [&](TfrmModificaRigheAcquisto& e, bv::Dataset& r) {
        EXPECT_FALSE(e.DBEdit3);  // no note on an invoice row
        scrivi(e.DBEdit2, "");
        dialogs.expectMessage("Attenzione manca la quantità", bv::mbOK);
        e.RecordModificato = 1;
        e.spdIndietroClick();
        EXPECT_EQ(e.SalvataggioFallito, 1);
        // Still the 10 + 1 of the scan: the refused save has not touched the stock.
        EXPECT_DOUBLE_EQ(giacenza(), 11);

        scrivi(e.DBEdit2, "3");
        scrivi(e.DBEdit6, "20");
        scrivi(e.DBEdit5, "10");
        e.CalcoloClick();
        // 3 × 20 is 60, less 10 % is 54, and plus 22 % is 65.88.
        EXPECT_DOUBLE_EQ(r.fieldByName("TotaleImponibile").asFloat(), 54);
        EXPECT_DOUBLE_EQ(r.fieldByName("PrezzoCompleto").asFloat(), 65.88);
        e.spdIndietroClick();
        EXPECT_EQ(e.SalvataggioFallito, 0);
    });
    // The change from 1 to 3 pieces adds 2 to the 11 after the scan; the material gets 2 × 2 more,
    // from 102 to 106.
    EXPECT_DOUBLE_EQ(giacenza(), 13);
    EXPECT_DOUBLE_EQ(materiale(), 106);
    EXPECT_DOUBLE_EQ(conn().scalar("select Fornitore_ValoreUnitario from prezziar where Id = 1").toDouble(), 20);
    EXPECT_DOUBLE_EQ(conn().scalar("select Fornitore_Sconto1 from prezziar where Id = 1").toDouble(), 10);
    EXPECT_DOUBLE_EQ(testata("TotImponibile"), 54);
}

// The two buttons undo tax, discount and quantity to find the unit price, one starting from the
// total with tax and the other from the taxable amount.
TEST_F(ModificaCaricoRighe, UnitPriceWorkedBackFromTheTotalOrTheTaxableAmount)
{
    suRiga(fatturaAcquisto(), [&](TfrmModificaRigheAcquisto& e, bv::Dataset& r) {
        scrivi(e.DBEdit2, "2");
        scrivi(e.DBEdit4, "122");
        e.BitBtn1Click();
        // 122 / 1.22 is 100, and over 2 pieces that is 50 each. With the 50 % discount entered
        // next, the price before discount has to be 100 to reach the same total.
        EXPECT_DOUBLE_EQ(r.fieldByName("ValoreUnitario").asFloat(), 50);
        EXPECT_DOUBLE_EQ(r.fieldByName("TotaleImponibile").asFloat(), 100);
        scrivi(e.DBEdit5, "50");
        e.BitBtn1Click();
        EXPECT_DOUBLE_EQ(r.fieldByName("ValoreUnitario").asFloat(), 100);

        scrivi(e.DBEdit2, "1");
        scrivi(e.DBEdit5, "10");
        scrivi(e.DBEdit1, "90");
        e.BitBtn2Click();
        // 90 is what remains after 10 %, so the unit price is 90 / 0.9 = 100; the total follows as
        // 90 × 1.22 = 109.80.
        EXPECT_DOUBLE_EQ(r.fieldByName("ValoreUnitario").asFloat(), 100);
        EXPECT_DOUBLE_EQ(r.fieldByName("PrezzoCompleto").asFloat(), 109.8);
        // The figures were only tried out, so the mark is cleared and the editor closes without
        // the save.
        e.RecordModificato = 0;
        e.spdIndietroClick();
    });
    // The credit note counts an empty quantity as one; without a total there is nothing to work from.
    suRiga(notaCreditoFornitore(), [&](TfrmModificaRigheAcquisto& e, bv::Dataset& r) {
        ASSERT_TRUE(e.DBEdit3);
        scrivi(e.DBEdit2, "");
        scrivi(e.DBEdit4, "122");
        e.BitBtn1Click();
        // 122 / 1.22 over an assumed single piece gives 100; the empty quantity does not become a
        // division by zero.
        EXPECT_DOUBLE_EQ(r.fieldByName("ValoreUnitario").asFloat(), 100);
        scrivi(e.DBEdit4, "");
        dialogs.expectMessage("Attenzione Inserire il Valore Ivato", bv::mbOK);
        e.BitBtn1Click();
        e.RecordModificato = 0;
        e.spdIndietroClick();
    });
}

// Leaving the invoice editor stores a quantity the row holds but the archive does not (changed
// without the save) and moves the stock by the difference, by the rule of every row edit; the
// credit note's editor leaves such a change unsaved.
TEST_F(ModificaCaricoRighe, LeavingTheInvoiceEditorSettlesAQuantityChangedWithoutTheSave)
{
    // Each case starts from 10 and 100 plus the scan. The first goes from 1 to 5 pieces: 11 + 4 =
    // 15 and 102 + 8 = 110. The second gives the scanned piece back. The third stores 5 but keeps
    // the stock at 11 and 102. The last keeps the credit note's 1, 9 and 98.
    const struct {
        bool nota;
        const char* tipoRiga;
        QVariant quantita;  // put in the row, not typed
        double um, giacenza, materiale;  // stored afterwards
    } casi[] = {
        {false, "N", 5, 5, 15, 110},
        {false, "N", QVariant(), 0, 10, 100},  // empty reads 0
        {false, "D", 5, 5, 11, 102},           // a transport document's row moved its stock there
        {true, "N", 5, 1, 9, 98},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.nota ? "nota " : "fattura ") + c.tipoRiga + " " + c.quantita.toString().toStdString());
        // Stock is put back before the scan, as the previous case has moved it.
        conn().exec("update prezziar set Giacenza = 10 where Id = 1");
        conn().exec("update Materiali set Giacenza = 100 where Id = 1");
        suRiga(c.nota ? notaCreditoFornitore() : fatturaAcquisto(), [&](TfrmModificaRigheAcquisto& e, bv::Dataset& r) {
            const QString tabella = c.nota ? "NotaCreditoCaricoRighe" : "Movimenti";
            // The type is changed after the scan, so even the "D" row carries the scan's one piece
            // of stock. The dataset has to be read again to see it, and the key is kept to find
            // the row afterwards.
            conn().exec(QStringLiteral("update %1 set TipoRiga = ?").arg(tabella), {QString::fromLatin1(c.tipoRiga)});
            const QVariant chiave = r.fieldByName(c.nota ? "IDX" : "Id").value();
            r.requery();
            ASSERT_TRUE(r.locate(c.nota ? "IDX" : "Id", chiave));
            r.edit();
            if (c.quantita.isNull()) r.fieldByName("Um").clear();
            else r.fieldByName("Um").setValue(c.quantita);
            // Writing through the dataset does not mark the form as modified, so leaving takes the
            // path without the ordinary save.
            EXPECT_EQ(e.RecordModificato, 0);
            QTest::mouseClick(e.speedButton("spdIndietro"), Qt::LeftButton);
            EXPECT_FALSE(e.isVisible());
            EXPECT_DOUBLE_EQ(conn().scalar(QStringLiteral("select Um from %1").arg(tabella)).toDouble(), c.um);
        });
        EXPECT_DOUBLE_EQ(giacenza(), c.giacenza);
        EXPECT_DOUBLE_EQ(materiale(), c.materiale);
        // The next case updates and reads its table without a filter, so no earlier row may
        // remain.
        conn().exec("delete from Movimenti");
        conn().exec("delete from NotaCreditoCaricoRighe");
    }
}

// Cancelling asks first: "No" keeps the row, "Sì" deletes it and reverses the scan, from 9 back to
// 10 and from 98 back to 100.
TEST_F(ModificaCaricoRighe, CancelDeletesTheNewRowAndGivesTheGoodsBack)
{
    suRiga(notaCreditoFornitore(), [&](TfrmModificaRigheAcquisto& e, bv::Dataset&) {
        EXPECT_DOUBLE_EQ(giacenza(), 9);
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbNo);
        e.spdAnnullaClick();
        EXPECT_EQ(conn().scalar("select count(*) from NotaCreditoCaricoRighe").toInt(), 1);
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        e.spdAnnullaClick();
    });
    EXPECT_EQ(conn().scalar("select count(*) from NotaCreditoCaricoRighe").toInt(), 0);
    EXPECT_DOUBLE_EQ(giacenza(), 10);
    EXPECT_DOUBLE_EQ(materiale(), 100);
}

}  // namespace
