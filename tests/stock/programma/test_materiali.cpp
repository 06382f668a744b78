/*
 * Drives the materials list, the material form, the article form's materials page and the shop
 * stock list through their own widgets, then checks the result in the tables and the shared
 * datasets. A test first registers with dialogs what is going to appear, then performs the action
 * that makes it appear; the registered callback runs while the form is open and reaches it through
 * its global pointer. Expectations therefore come before the click that meets them, in the order
 * the dialogs show up. The counts checked follow from the few rows that SetUp inserts.
 */
#include "apps/Brenvolt/MaterialsWiring.h"
#include "apps/Brenvolt/Wiring.h"
#include "articles/TForm3.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "stock/TfrmGrigliaMateriali.h"
#include "stock/TfrmMaterialiDettaglio.h"
#include "stock/TfrmModificaArticoliMateriali.h"
#include "stock/TfrmPuntiVendita.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Materials 1 "Ferro" and 2 "Ottone d'arte"; article 1 "Bullone" (and the withdrawn 2 "Staffa") made
// of material 1; article 3 "Perno" of nothing.
class MaterialiTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The withdrawn article 2 has a bill row too, which is why the refusal in the delete test
        // must name Staffa as well as Bullone.
        conn().execScript(
            "insert into prezziar (Id, Codice, Descrizione, annullato) values (1, 'A1', 'Bullone', 0), (2, 'A2', 'Staffa', 1),"
            " (3, 'A3', 'Perno', 0);"
            "insert into Materiali (Id, Codice, Descrizione, ValoreUnitario, Giacenza) values (1, 'M1', 'Ferro', 2, 10),"
            " (2, 'M2', 'Ottone d''arte', 3, 0);"
            "insert into PrezziarMateriali (Prezziar_id, Materiale_id, Materiale, Quantita) values (1, 1, 'Ferro', 3),"
            " (2, 1, 'Ferro', 1);");
        // The rows went in by plain SQL, so the data module's queries are reopened before a test
        // reads them through form_DB.
        riapriQuery(*dm);
    }
    // Counts in the table itself, so a search filter on the dataset cannot change the answer.
    int materiali() { return conn().scalar("select count(*) from Materiali").toInt(); }
    static void clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // The materials list opened from the main window, while `azione` runs.
    void suElenco(const std::function<void(TfrmGrigliaMateriali&)>& azione)
    {
        // The main window lives for this call alone, while the list form stays reachable through
        // frmGrigliaMateriali, which the search test reads afterwards.
        TForm1 form1;
        collegaSottosistemi(form1);
        dialogs.expectModal([azione](QDialog&) {
            azione(*frmGrigliaMateriali);
            return int(QDialog::Accepted);
        });
        form1.findChild<QAbstractButton*>("btnArchivioMateriali")->click();
    }
    // The detail form, shown by `apri`, while `azione` runs.
    void suDettaglio(const std::function<void(TfrmMaterialiDettaglio&)>& azione)
    {
        // Unlike suElenco, this registers the callback and returns; the caller must then click the
        // button that opens the form. The capture is by copy because the std::function made from
        // the caller's lambda is a temporary, gone by the time the form opens.
        dialogs.expectModal([azione](QDialog&) {
            azione(*frmMaterialiDettaglio);
            return int(QDialog::Accepted);
        });
    }

    // The script, and what happens elsewhere while the next message is on screen.
    struct Dialoghi : ScriptedDialogs {
        std::function<void()> mentreSiLegge;
        int message(const QString& text, const QString& caption, bv::MsgIcon icon, int buttons) override
        {
            // The exchange empties the hook before running it, so it fires for one message and
            // cannot run again for the next. In the delete test it runs at the question and not at
            // the "Perno" refusal that follows.
            if (mentreSiLegge) std::exchange(mentreSiLegge, {})();
            return ScriptedDialogs::message(text, caption, icon, buttons);
        }
    } dialogs;
};

TEST_F(MaterialiTest, AMaterialInABillIsNotDeletedAndTheMessageNamesItsArticles)
{
    // Three deletes in one session of the list: material 1 is refused, material 2 is refused
    // because of a row added meanwhile, and material 2 goes once that row is removed.
    suElenco([&](TfrmGrigliaMateriali& f) {
        form_DB->TableMateriali->locate("Id", 1);
        dialogs.expectMessage("Sei sicuro di voler eliminare il Materiale ?", bv::mbYes);
        dialogs.expectMessage("Bullone\nStaffa");
        clic(f.speedButton("spdElimina"));
        EXPECT_EQ(materiali(), 2);

        // Another workstation puts material 2 into a bill while the question is open: the check
        // at the delete sees it.
        form_DB->TableMateriali->locate("Id", 2);
        dialogs.mentreSiLegge = [&] {
            conn().exec("insert into PrezziarMateriali (Prezziar_id, Materiale_id, Materiale, Quantita) values (3, 2, 'Ottone', 1)");
        };
        dialogs.expectMessage("Sei sicuro di voler eliminare il Materiale ?", bv::mbYes);
        dialogs.expectMessage("Perno");
        clic(f.speedButton("spdElimina"));
        EXPECT_EQ(materiali(), 2);
        // After a refusal the list still stands on the material that was to be deleted.
        EXPECT_EQ(form_DB->TableMateriali->fieldByName("Id").asInteger(), 2);
        // With its one bill row gone, material 2 is free again: the next delete expects the
        // question and no refusal, and the count drops from 2 to 1.
        conn().exec("delete from PrezziarMateriali where Prezziar_id = 3");

        form_DB->TableMateriali->locate("Id", 2);
        dialogs.expectMessage("Sei sicuro di voler eliminare il Materiale ?", bv::mbYes);
        clic(f.speedButton("spdElimina"));
        EXPECT_EQ(materiali(), 1);
    });
}

TEST_F(MaterialiTest, SearchBoxesMatchFromTheStartWithApostrophesAndStars)
{
    suElenco([&](TfrmGrigliaMateriali& f) {
        auto* descrizione = f.findChild<QLineEdit*>("Edit2");
        auto* codice = f.findChild<QLineEdit*>("Edit3");
        // Text matches from the start unless a star opens it up: "*arte" finds "Ottone d'arte" but
        // "arte" finds nothing. "M" takes both codes, "M1" one, and "Ottone d'" shows that a lone
        // apostrophe does not upset the query.
        const struct {
            QString descrizione, codice;
            int righe;
        } casi[] = {{"Ottone d'", "", 1}, {"*", "", 2}, {"", "M", 2}, {"", "M1", 1}, {"*arte", "", 1}, {"arte", "", 0}};
        for (const auto& k : casi) {
            SCOPED_TRACE(k.descrizione.toStdString() + "/" + k.codice.toStdString());
            // Both boxes are set in every case, so no text is left from the case before. Changing
            // the text is enough to filter; no key or button follows.
            descrizione->setText(k.descrizione);
            codice->setText(k.codice);
            EXPECT_EQ(form_DB->TableMateriali->recordCount(), k.righe);
        }
    });
    // The opener empties the search afterwards.
    EXPECT_TRUE(frmGrigliaMateriali->findChild<QLineEdit*>("Edit2")->text().isEmpty());
    // The last case left no rows, so 2 here shows that the filter itself was lifted and not just
    // the box emptied.
    EXPECT_EQ(form_DB->TableMateriali->recordCount(), 2);
}

TEST_F(MaterialiTest, ANewMaterialIsStoredAtOnceNeedsANameAndAnnullaTakesItBack)
{
    suElenco([&](TfrmGrigliaMateriali& f) {
        suDettaglio([&](TfrmMaterialiDettaglio& d) {
            // Two materials were inserted by SetUp; the third is the new one, already in the table
            // while its form is still open.
            EXPECT_EQ(materiali(), 3);
            EXPECT_TRUE(d.isSpeedButtonVisible("spdAnnulla"));
            EXPECT_EQ(d.DBEdit5->text(), "0,00");
            dialogs.expectMessage("Attenzione manca la Descrizione del Materiale");
            clic(d.speedButton("spdIndietro"));
            EXPECT_TRUE(d.isVisible());
            // Confirming takes the stored row out again, which brings the count back to 2 once the
            // form has closed.
            dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
            clic(d.speedButton("spdAnnulla"));
        });
        clic(f.speedButton("spdInserisci"));
        EXPECT_EQ(materiali(), 2);

        suDettaglio([&](TfrmMaterialiDettaglio& d) {
            d.DBEdit2->setFocus();
            QTest::keyClicks(d.DBEdit2, "Rame");
            d.DBEdit5->setFocus();
            // Emptying the box is not the same as zero: the form opened with "0,00" in it, and
            // what gets refused here is a blank value.
            d.DBEdit5->selectAll();
            QTest::keyClick(d.DBEdit5, Qt::Key_Backspace);
            dialogs.expectMessage("Attenzione manca il valore Unitario");
            clic(d.speedButton("spdIndietro"));
            QTest::keyClicks(d.DBEdit5, "4,5");
            clic(d.speedButton("spdIndietro"));
            EXPECT_FALSE(d.isVisible());
        });
        clic(f.speedButton("spdInserisci"));
    });
    // The value typed with a comma is stored as the number 4.5. A null Giacenza would turn the
    // whole concatenation into null, so this also proves that the stock starts at zero.
    EXPECT_EQ(conn().scalar("select ValoreUnitario || '|' || Giacenza from Materiali where Descrizione = 'Rame'").toString(),
              "4.5|0.0");
}

// The article form's materials page: a material chosen and its quantity typed; a row whose
// material is cleared is not saved; "Modifica" on an article without rows opens nothing.
TEST_F(MaterialiTest, TheArticleFormKeepsItsBillOfMaterials)
{
    collegaMaterialiArticolo();  // as the start-up wires it
    form_DB->Table1->locate("Id", 1);
    TForm3& scheda = istanza(Form3);
    // Table1 must stand on the article before the page is shown, since the page lists that
    // article's rows: one for Bullone here, none for Perno at the end.
    scheda.PageControl1Change(4);
    bv::Dataset* righe = form_DB->TableArticoliMateriali;
    ASSERT_EQ(righe->recordCount(), 1);

    // One click on SpeedButton24 opens two dialogs in turn, first the materials list as a picker,
    // with inserting disabled, then the editor on the new row. Both are registered beforehand.
    dialogs.expectModal([](QDialog&) {
        EXPECT_FALSE(frmGrigliaMateriali->speedButton("spdInserisci")->isEnabled());
        form_DB->TableMateriali->locate("Id", 2);
        QTest::mouseClick(frmGrigliaMateriali->speedButton("spdAvanti"), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    dialogs.expectModal([&](QDialog&) {
        TfrmModificaArticoliMateriali& e = *frmModificaArticoliMateriali;
        EXPECT_TRUE(e.isSpeedButtonVisible("spdAnnulla"));
        EXPECT_EQ(e.DBLookupComboBox2->currentText(), "Ottone d'arte");
        e.DBEdit1->setFocus();
        e.DBEdit1->selectAll();
        QTest::keyClicks(e.DBEdit1, "2,5");
        QTest::mouseClick(e.speedButton("spdIndietro"), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    scheda.findChild<QPushButton*>("SpeedButton24")->click();
    // The row carries the material's name as well as its id, and the typed "2,5" as a number.
    EXPECT_EQ(conn().scalar("select Materiale || '|' || Quantita from PrezziarMateriali where Prezziar_id = 1 and"
                            " Materiale_id = 2").toString(),
              "Ottone d'arte|2.5");

    // Backspace in the material box, then "Indietro": refused, the row as it was.
    righe->locate("Materiale_id", 2);
    dialogs.expectModal([&](QDialog&) {
        TfrmModificaArticoliMateriali& e = *frmModificaArticoliMateriali;
        // "Annulla" is offered on a row just added, as above, and not on one that was already
        // there.
        EXPECT_FALSE(e.isSpeedButtonVisible("spdAnnulla"));
        e.DBLookupComboBox2->setFocus();
        QTest::keyClick(e.DBLookupComboBox2, Qt::Key_Backspace);
        dialogs.expectMessage("Attenzione manca il Materiale");
        QTest::mouseClick(e.speedButton("spdIndietro"), Qt::LeftButton);
        EXPECT_TRUE(e.isVisible());
        // Cancelling restores the material and clearing the flag leaves nothing to save, so the
        // second "Indietro" expects no message.
        righe->cancel();
        e.RecordModificato = 0;
        QTest::mouseClick(e.speedButton("spdIndietro"), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    scheda.findChild<QPushButton*>("SpeedButton25")->click();
    EXPECT_EQ(conn().scalar("select count(*) from PrezziarMateriali where Prezziar_id = 1 and Materiale_id = 2").toInt(), 1);

    ASSERT_TRUE(form_DB->Table1->locate("Id", 3));
    scheda.PageControl1Change(4);
    EXPECT_EQ(righe->recordCount(), 0);
    scheda.findChild<QPushButton*>("SpeedButton25")->click();  // no editor: an unexpected one fails the test
}

TEST_F(MaterialiTest, PointsOfSaleFilterByPrefixAndShowOnlyExistingShops)
{
    // Shop 7 does not exist in PuntiVendita, so its row "Orfano" stays out and three of the four
    // rows are listed.
    conn().execScript(
        "insert into PuntiVendita (ID, Descrizione) values (1, 'Centro'), (2, 'Periferia');"
        "insert into Giacenza (PuntoVendita_ID, Barre, Codice, Descrizione, Quantita) values"
        " (1, '8011', 'C1', 'Olio d''oliva', 5), (2, '8012', 'C2', 'Olio di semi', 3), (1, '9000', 'C3', 'Pane', 1),"
        " (7, '8013', 'C4', 'Orfano', 9);");
    riapriQuery(*dm);
    TForm1 form1;
    collegaSottosistemi(form1);
    dialogs.expectModal([](QDialog&) {
        TfrmPuntiVendita& f = *frmPuntiVendita;
        bv::Dataset* q = form_DB->TablegiacenzePuntiVendita;
        EXPECT_EQ(q->recordCount(), 3);
        // The boxes combine: "80" matches two barcodes, but with "Centro" only 8011 remains.
        // "Olio" matches two articles, and "P" keeps the one held by Periferia.
        const struct {
            const char* barre;
            const char* articolo;
            const char* punto;
            int righe;
        } casi[] = {{"80", "", "Centro", 1}, {"*", "*", "", 3}, {"", "Olio d'", "", 1}, {"", "Olio", "P", 1}};
        // The boxes are addressed by position: 0 is the barcode, 2 the article and 3 the shop.
        const QList<QLineEdit*> caselle = f.searchBoxes();
        for (const auto& k : casi) {
            SCOPED_TRACE(k.articolo);
            caselle[0]->setText(k.barre);
            caselle[2]->setText(k.articolo);
            caselle[3]->setText(k.punto);
            EXPECT_EQ(q->recordCount(), k.righe);
        }
        return int(QDialog::Accepted);
    });
    form1.findChild<QAbstractButton*>("btnServiziOnlinePuntiVendita")->click();
    // The click returns after the list has closed, and by then the search is empty and the three
    // rows are back.
    EXPECT_TRUE(frmPuntiVendita->searchBoxes()[2]->text().isEmpty());
    EXPECT_EQ(form_DB->TablegiacenzePuntiVendita->recordCount(), 3);
}

}  // namespace
