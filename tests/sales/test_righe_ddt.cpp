/*
 * Exercises the rows of a transport document through its form and row editor, and compares the
 * editor with those of quotes and customer orders. The fixture stores document 7 and makes it
 * current in the list; nelDdt then opens it modally and runs a test's steps inside. Whatever those
 * steps will show is scripted beforehand, in the order in which it appears. Each change is checked
 * in three places: the dataset on screen, the stored rows and totals, and the stock of the
 * articles.
 */
#include "articles/TForm2.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "sales/TfrmDDT.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmModificaDDTRighe.h"
#include "sales/TfrmModificaOrdiniClientiRighe.h"
#include "sales/TfrmModificaPreventiviRighe.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A transport document with no rows yet, three articles with their barcodes, the charges of the
// options.
class RigheDdt : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Prices of 10, 5 and 1 at 22 % keep the sums easy to follow. The transport charge of 12.2
        // includes VAT (10 net), and IncrementaNumeroRigaArticoli makes added rows take successive
        // numbers.
        conn().execScript(
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Mario Rossi');"
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22), (2, 'Iva 7,3', 7.3);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, Iva_Id, annullato) values"
            " (1, 'A1', 'Bullone', '800123', 10, 10, 22, 1, 0), (2, 'A2', 'Dado', '800456', 10, 5, 22, 1, 0),"
            " (3, 'A3', 'Vite', '800789', 10, 1, 22, 1, 0);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 1, Spese_di_Trasporto = 12.2, Spese_di_Incasso = 6.1,"
            " IncrementaNumeroRigaArticoli = 1;"
            "insert into Ddt (Id, Numero, Data, Cliente_ID, Cliente, Natura, Quantita)"
            " values (7, 1, '2024-03-01 00:00:00', 1, 'Mario Rossi', 'Merce', '1 PZ');");
        riapriQuery(*dm);
        lista = &istanza(frmGrigliaDDT);
        form_DB->Table13->requery();
        // The list opens its current record, so document 7 has to be the one selected before
        // spdAvantiClick.
        form_DB->Table13->locate("Id", 7);
    }
    double giacenza(int articolo) { return conn().scalar("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }
    int righe() { return conn().scalar("select count(*) from DDTRighe where DDT_ID = 7").toInt(); }
    double totale() { return conn().scalar("select TotDDT from Ddt where Id = 7").toDouble(); }
    // The document open in its form while `azione` runs, with what the form shows meanwhile
    // scripted by `dentro`.
    void nelDdt(std::function<void(TfrmDDT&)> azione, std::function<void()> dentro = {})
    {
        // The document's own script is queued first because its dialog opens first; those of
        // `dentro` follow. Nothing runs until spdAvantiClick, which returns when the document is
        // closed, so callers can check the database right after nelDdt.
        dialogs.expectModal([azione](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(*frmDDT);
            return int(QDialog::Accepted);
        });
        if (dentro) dentro();
        lista->spdAvantiClick();
    }
    // Fills the field and calls its key handler directly, as if Return had been pressed. It works
    // on the global frmDDT, so it is valid only while the document is open.
    static void digita(QLineEdit* campo, const char* testo, void (TfrmDDT::*invio)())
    {
        campo->setText(QString::fromUtf8(testo));
        (frmDDT->*invio)();
    }

    ScriptedDialogs dialogs;
    TfrmGrigliaDDT* lista = nullptr;
};

TEST_F(RigheDdt, RowsPageAddsByBarcodeCodeAndPickerAndDeletesWithoutAQuestion)
{
    // Queued in the order of the steps below: the unknown barcode, the unknown code, then the
    // picker.
    const auto dentro = [this] {
        dialogs.expectMessage("Attenzione il codice a barre non risulta in archivio!!!");
        dialogs.expectMessage("Attenzione il codice non risulta in archivio!!!");
        dialogs.expectModal([](QDialog&) {
            // Two articles chosen in the picker.
            auto* grid = Form2->DBGrid1;
            // Drops whatever row the grid selected on opening, which would otherwise be added as
            // well.
            grid->clearSelection();
            // The Select flag adds to the selection instead of replacing it, so both articles stay
            // chosen. rowOfKey turns an article Id into its row in the grid, whatever the sort
            // order.
            for (int id : {2, 3})
                grid->selectionModel()->select(grid->model()->index(form_DB->Table1->rowOfKey(id), 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            Form2->spdAvantiClick();
            return int(QDialog::Accepted);
        });
    };
    nelDdt([this](TfrmDDT& f) {
        f.PageControl1->setCurrentIndex(1);
        digita(f.Edit1, "800123", &TfrmDDT::Edit1KeyPress);
        digita(f.Edit1, "999", &TfrmDDT::Edit1KeyPress);
        EXPECT_TRUE(f.Edit1->text().isEmpty());
        digita(f.Edit2, "A1", &TfrmDDT::Edit2KeyPress);
        digita(f.Edit2, "nessuno", &TfrmDDT::Edit2KeyPress);
        // Opens the picker scripted above and adds one row for each article chosen there.
        f.spdInserisciDettClick();
        bv::Dataset* r = form_DB->TableDDTRighe;
        EXPECT_EQ(r->recordCount(), 4);
        EXPECT_EQ(r->fieldByName("Articolo_ID").asInteger(), 3);  // the last added is current
        EXPECT_EQ(r->fieldByName("NumeroRiga").asInteger(), 4);
        // Article 1 was added twice, by barcode and by code, one piece each: 10 - 2 = 8.
        EXPECT_DOUBLE_EQ(giacenza(1), 8);
        // The header on screen shows the totals the rows made.
        EXPECT_DOUBLE_EQ(form_DB->Table13->fieldByName("TotDDT").asFloat(), 31.72);
        EXPECT_EQ(f.DBEdit16->text(), "4 PZ");

        // No question: a scripted service fails on any message here.
        r->first();
        f.spdEliminaDettClick();
        EXPECT_EQ(r->recordCount(), 3);
        EXPECT_DOUBLE_EQ(giacenza(1), 9);
        EXPECT_DOUBLE_EQ(form_DB->Table13->fieldByName("TotDDT").asFloat(), 19.52);
        f.spdIndietroClick();
    }, dentro);
    EXPECT_EQ(righe(), 3);
    EXPECT_DOUBLE_EQ(totale(), 19.52);
}

TEST_F(RigheDdt, ChargeRowOpensTheEditorSavedOnIndietroOrWithdrawnOnAnnulla)
{
    const auto dentro = [this] {
    // The new row is already in the dataset when its editor opens, which is why the editor starts
    // out as modified and offers "Annulla". The 2 typed here is the quantity, stored in Um.
    dialogs.expectModal([](QDialog&) {
        TfrmModificaDDTRighe& e = *frmModificaDDTRighe;
        EXPECT_EQ(e.RecordModificato, 1);
        EXPECT_TRUE(e.isSpeedButtonVisible("spdAnnulla"));
        EXPECT_EQ(form_DB->TableDDTRighe->fieldByName("TipoRiga").asString(), "T");
        e.DBEdit2->setFocus();
        e.DBEdit2->selectAll();
        QTest::keyClicks(e.DBEdit2, "2");
        e.spdIndietroClick();
        return int(QDialog::Accepted);
    });
    dialogs.expectModal([](QDialog&) {
        frmModificaDDTRighe->spdAnnullaClick();
        return int(QDialog::Rejected);
    });
    // Queued after the second editor because the question comes up from inside it. "Yes" withdraws
    // the row.
    dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
    };
    nelDdt([](TfrmDDT& f) {
        f.SpeedButton3Click();
        f.SpeedButton25Click();
        // The first charge was kept and the second withdrawn, so one row remains.
        EXPECT_EQ(form_DB->TableDDTRighe->recordCount(), 1);
        f.spdIndietroClick();
    }, dentro);
    EXPECT_EQ(righe(), 1);
    EXPECT_DOUBLE_EQ(conn().scalar("select Um from DDTRighe where TipoRiga = 'T'").toDouble(), 2);
    // Two transport charges at 12.2 each, VAT included.
    EXPECT_DOUBLE_EQ(totale(), 24.4);
    // The editor object outlives its dialog, so the insertion-time button must be hidden again for
    // the next ordinary edit.
    EXPECT_FALSE(frmModificaDDTRighe->isSpeedButtonVisible("spdAnnulla"));
}

// One editor, three kinds: what each shows, how it reads an empty quantity, how the unit price
// comes back from a total, what it checks, and that only a stored row recomputes the totals.
TEST_F(RigheDdt, RowEditorsDifferOnlyByTheirKind)
{
    // The same row for each kind: price 100, VAT 7.3 %, no quantity. The stored total of 5 fits
    // none of the expected results, so a recalculation that did nothing would show.
    conn().execScript(
        "insert into DDTRighe (Id, DDT_ID, Iva_ID, AliquotaIva, ValoreUnitario, ValoreTotale) values (1, 7, 2, 7.3, 100, 5);"
        "insert into PreventiRighe (Id, Prev_ID, Iva_ID, AliquotaIva, ValoreUnitario, ValoreTotale, Descrizione)"
        " values (1, 1, 2, 7.3, 100, 5, 'x');"
        "insert into OrdiniClientiRighe (Id, Ordine_ID, Iva_ID, AliquotaIva, ValoreUnitario, ValoreTotale)"
        " values (1, 1, 2, 7.3, 100, 5);");
    // One entry per kind of row. With the quantity empty, a quote counts one piece (100 x 1.073 =
    // 107.3) while the other two give 0. Going back from 107.3, transport document and quote find
    // 107.3 / 1.073 = 100, the order 0.
    const struct {
        // A function rather than a reference, so that each editor is fetched in its own turn of
        // the loop.
        std::function<TfrmModificaRigheDocumento&()> editor;
        bv::Dataset* righe;
        const char* tabella;
        const char* titolo;
        int help;
        bool memo, reparto, note;
        const char* etichettaTotale;
        double totaleSenzaQuantita;  // live total at the stored 7.3 %
        double prezzoDaTotale;       // from 107.3 with no quantity
        const char* controllo;       // the first refusal; empty: none
        // By that save: only a stored row changes them (an order's row keeps no total without its
        // quantity).
        int totaliRicalcolati;
    } casi[] = {
        {[]() -> TfrmModificaRigheDocumento& { return istanza(frmModificaDDTRighe); }, form_DB->TableDDTRighe, "DDTRighe",
         "Modifica DDT righe", 19930, false, false, true, "Valore Totale", 0, 100, "Attenzione manca la quantità", 0},
        {[]() -> TfrmModificaRigheDocumento& { return istanza(frmModificaPreventiviRighe); }, form_DB->Table11,
         "PreventiRighe", "Modifica Righe Preventivi", 19960, true, true, false, "Valore Totale", 107.3, 100,
         "Attenzione manca la quantità", 0},
        {[]() -> TfrmModificaRigheDocumento& { return istanza(frmModificaOrdiniClientiRighe); },
         form_DB->TableOrdiniClientiRighe, "OrdiniClientiRighe", "Modifica Ordine", 14500, false, true, false,
         "Prezzo Finale", 0, 0, "Attenzione manca la quantità", 0},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.tabella);
        TfrmModificaRigheDocumento& e = k.editor();
        k.righe->close();
        // Narrows the dataset that the editor is bound to down to the single test row.
        k.righe->setSql(QStringLiteral("select * from %1 where Id = 1").arg(QLatin1String(k.tabella)));
        k.righe->open();
        int totali = 0;
        // Counts the calls that tell the owner to recompute its totals. A refused save must not
        // make one.
        e.dopoModifica = [&totali] { ++totali; };
        EXPECT_EQ(e.windowTitle(), QString::fromUtf8(k.titolo));
        EXPECT_EQ(e.helpContext(), k.help);
        // A control that a kind does not have is a null pointer, so the pointer itself tells which
        // variant was built.
        EXPECT_EQ(e.DBMemo1 != nullptr, k.memo);
        EXPECT_EQ(e.DBLookupComboBox5 != nullptr, k.reparto);
        EXPECT_EQ(e.DBEdit3 != nullptr, k.note);
        EXPECT_EQ(e.DBLookupComboBox10, nullptr);
        bool etichetta = false;
        for (QLabel* l : e.findChildren<QLabel*>()) etichetta |= l->text() == QString::fromUtf8(k.etichettaTotale);
        EXPECT_TRUE(etichetta);

        EXPECT_FALSE(e.DBLookupComboBox1->currentText().isEmpty());
        e.CalcoloClick();
        EXPECT_NEAR(k.righe->fieldByName("ValoreTotale").asFloat(), k.totaleSenzaQuantita, 1e-9);
        // Sets the total as if typed, then BitBtn1Click works the unit price back from it.
        k.righe->fieldByName("ValoreTotale").setValue(107.3);
        e.BitBtn1Click();
        EXPECT_NEAR(k.righe->fieldByName("ValoreUnitario").asFloat(), k.prezzoDaTotale, 1e-9);

        if (*k.controllo) dialogs.expectMessage(QString::fromUtf8(k.controllo));
        e.spdSalvaClick();
        EXPECT_EQ(e.SalvataggioFallito, *k.controllo ? 1 : 0);
        EXPECT_EQ(totali, k.totaliRicalcolati);
        // A refused save can leave the row in edit state; the pending values are dropped before
        // closing.
        if (k.righe->state() != bv::Dataset::State::Browse) k.righe->cancel();
        k.righe->close();
    }
}

// A transport document an invoice bills, changed through its form as a user does: every change of its
// goods asks first, naming the invoice; "No" leaves rows and stock as they are (the editor can be left),
// "Sì" stores the change; a note asks nothing.
TEST_F(RigheDdt, AnInvoicedDocumentChangesItsGoodsOnlyWithAWord)
{
    // The row is written straight to the table, so stock still stands at 10 although three pieces
    // are on the document. The link in FatturaDDTRighe is what makes document 7 count as invoiced.
    conn().execScript(
        "insert into DDTRighe (Id, DDT_ID, NumeroRiga, TipoRiga, Articolo_ID, Codice, Descrizione, Um, ValoreUnitario,"
        " AliquotaIva, Iva_ID, TotaleImponibile, ValoreTotale) values (1, 7, 1, 'N', 1, 'A1', 'Bullone', 3, 10, 22, 1, 30, 36.6);"
        "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (50, 0, 0, 12, '2026-12-10 00:00:00', 1);"
        "insert into FatturaDDTRighe (Fattura_ID, DDT_ID) values (50, 7);");
    // The list was loaded before these inserts; it is read again and put back on document 7.
    form_DB->Table13->requery();
    form_DB->Table13->locate("Id", 7);
    const QString domanda = QStringLiteral("Attenzione il DDT n° 1 del 01/03/2024 è già stato fatturato con la fattura n° 12"
                                           " del 10/12/2026: con questa modifica il DDT e il magazzino non corrispondono più"
                                           " a quanto la fattura addebita.");
    const auto um = [this] { return conn().scalar("select Um from DDTRighe where Id = 1").toDouble(); };
    // The row editor opened by "Modifica": `testo` typed over `campo`, then "Indietro", the question
    // answered `risposta` when one is due; "No" shows the row as stored, and the next "Indietro" leaves.
    const auto modifica = [&](TfrmDDT& f, bv::DBEdit* TfrmModificaRigheDocumento::*campo, const char* testo,
                              std::optional<int> risposta) {
        dialogs.expectModal([&, campo, testo, risposta](QDialog&) {
            TfrmModificaDDTRighe& e = *frmModificaDDTRighe;
            // Qt gives keyboard focus only within the active window, and the typed text must go
            // through the field as a user's would.
            QApplication::setActiveWindow(&e);
            (e.*campo)->setFocus();
            (e.*campo)->selectAll();
            QTest::keyClicks(e.*campo, QString::fromUtf8(testo));
            if (risposta) dialogs.expectMessage(domanda, *risposta);
            e.findChild<QToolButton*>("spdIndietro")->click();
            if (risposta == bv::mbNo) {
                EXPECT_TRUE(e.isVisible());
                EXPECT_DOUBLE_EQ(form_DB->TableDDTRighe->fieldByName("Um").asFloat(), 3);
                // After "No" the row is back to 3 with nothing left to save. This second click
                // therefore closes without a question, and none is scripted for it.
                e.findChild<QToolButton*>("spdIndietro")->click();
            }
            EXPECT_FALSE(e.isVisible());
            return int(QDialog::Accepted);
        });
        // Clicks the real button, found by its object name, so the signal connection is tested
        // along with the handler.
        f.GroupBox1->findChild<QToolButton*>("spdAvantiDett")->click();
    };
    nelDdt([&](TfrmDDT& f) {
        f.PageControl1->setCurrentIndex(1);
        bv::Dataset* r = form_DB->TableDDTRighe;

        // Refused change from 3 to 5: quantity and stock stay at 3 and 10.
        modifica(f, &TfrmModificaDDTRighe::DBEdit2, "5", bv::mbNo);
        EXPECT_DOUBLE_EQ(um(), 3);
        EXPECT_DOUBLE_EQ(r->fieldByName("Um").asFloat(), 3);
        EXPECT_DOUBLE_EQ(giacenza(1), 10);
        EXPECT_EQ(dialogs.messages().back().icon, bv::MsgIcon::Warning);

        // Accepted change: stock moves by the difference alone, 10 - (5 - 3) = 8, and the total is
        // 5 x 10 x 1.22 = 61.
        modifica(f, &TfrmModificaDDTRighe::DBEdit2, "5", bv::mbYes);
        EXPECT_DOUBLE_EQ(um(), 5);
        EXPECT_DOUBLE_EQ(giacenza(1), 8);
        EXPECT_DOUBLE_EQ(totale(), 61);

        // A note touches neither goods nor amounts, so no question is scripted.
        modifica(f, &TfrmModificaDDTRighe::DBEdit3, "consegnare al mattino", std::nullopt);
        EXPECT_EQ(conn().scalar("select Note from DDTRighe where Id = 1").toString(), "consegnare al mattino");

        dialogs.expectMessage(domanda, bv::mbNo);
        f.GroupBox1->findChild<QToolButton*>("spdEliminaDett")->click();
        EXPECT_EQ(righe(), 1);

        // Scanning another article also changes the goods. On "No" the typed code is kept, unlike
        // an unknown barcode, which is cleared.
        dialogs.expectMessage(domanda, bv::mbNo);
        f.Edit1->setFocus();
        QTest::keyClicks(f.Edit1, "800456");
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        EXPECT_EQ(f.Edit1->text(), "800456");  // nothing added: the code stays
        EXPECT_EQ(righe(), 1);
        EXPECT_DOUBLE_EQ(giacenza(2), 10);
        EXPECT_DOUBLE_EQ(giacenza(1), 8);
        f.spdIndietroClick();
    });
    EXPECT_DOUBLE_EQ(um(), 5);
    EXPECT_TRUE(dialogs.done());
}

}  // namespace
