/*
 * Tests the import of suppliers' transport documents into a purchase invoice, from the invoice
 * form's import page. `apri` opens invoice 50 from the list and runs the test's steps inside the
 * modal form. Importing copies a document's rows into the invoice, marks the document as invoiced
 * and updates the totals; undoing reverses all three. The page is filled on entering its tab, and
 * that depends on the invoice being saved first.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Invoice 50 of supplier 7 with one row typed by hand; transport documents 5 (two rows) and 6 of
// the same supplier, 8 of another supplier, 9 already invoiced.
class ImportazioniCarico : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Document 5 has one row with an article and one without, because the two are priced
        // differently on import. Documents 8 and 9 are there to be left out of the choice.
        conn().execScript(
            "insert into Iva (Id, Descrizione, Iva) values (90, 'Iva 22', 22);"
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Bianchi', 0), (8, 'Verdi', 0);"
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, Fornitore_ID, Fornitore_ValoreUnitario,"
            " Fornitore_Iva_id, Fornitore_AliquotaIva, Fornitore_Sconto1, annullato)"
            " values (1, 'A1', 'Bullone', 10, 7, 10, 90, 22, 10, 0);"
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (1, 'Rimessa diretta', 0);"
            "insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione, Fornitore_ID,"
            " Fornitore, ModPagamento_Id) values (50, 1, 0, 4, '123', '2024-03-05 00:00:00', '2024-03-06 00:00:00', 7, 'Bianchi', 1);"
            "insert into Movimenti (Fattura_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva,"
            " TotaleImponibile, PrezzoCompleto) values (50, 1, 'L', 'Manodopera', 1, 100, 22, 100, 122);"
            "insert into DdtFornitori (Id, Numero, Data, Fornitore_ID, Fatturato) values"
            " (5, 'B12', '2024-03-01 00:00:00', 7, 0), (6, 'B13', '2024-03-02 00:00:00', 7, 0),"
            " (8, 'V1', '2024-03-02 00:00:00', 8, 0), (9, 'B11', '2024-02-01 00:00:00', 7, 1);"
            "insert into DDTRigheFornitori (DDTFornitori_ID, TipoRiga, Articolo_ID, Codice, Descrizione, Um) values"
            " (5, 'N', 1, 'A1', 'Bullone', 3), (5, 'N', 0, '', 'Varie', 2);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 90;");
        riapriQuery(*dm);
    }
    // Puts the list on invoice 50, queues the handler and then goes forward, in that order, since
    // the form opens on the list's current row. The ASSERT leaves only this function if the
    // invoice is not found.
    void apri(std::function<void(TfrmCarico&)> azione)
    {
        TfrmGrigliaCarico& lista = istanza(frmGrigliaCarico);
        ASSERT_TRUE(lista.query()->locate("ID", 50));
        dialogs.expectModal([azione](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(static_cast<TfrmCarico&>(form));
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
    }
    int fatturato(int ddt) { return conn().scalar("select Fatturato from DdtFornitori where Id = ?", {ddt}).toInt(); }
    double totale() { return conn().scalar("select TotFattura from fattura where ID = 50").toDouble(); }

    ScriptedDialogs dialogs;
};

// Imports document 5, checks each place the import touches, then undoes it and expects the
// starting state back.
TEST_F(ImportazioniCarico, ImportAndUndoATransportDocumentThroughThePage)
{
    apri([&](TfrmCarico& f) {
        f.PageControl1->setCurrentIndex(2);
        bv::Dataset* scelte = form_DB->TableDDTFatturaFornitore;
        ASSERT_EQ(scelte->recordCount(), 2);  // only the supplier's documents not invoiced yet
        ASSERT_TRUE(scelte->locate("Id", 5));
        EXPECT_EQ(scelte->fieldByName("Scelta").asString(), "N° B12 Data: 01/03/2024");

        f.DBLookupComboBox3->setKeyValue(5);
        // The handler is called directly, after the key is set, as it works on the document
        // currently picked.
        f.DBLookupComboBox3Click();
        EXPECT_EQ(fatturato(5), 1);
        EXPECT_EQ(fatturato(6), 0);
        // Document 5 leaves the choice as soon as it is invoiced, so only 6 is still offered.
        EXPECT_EQ(scelte->recordCount(), 1);
        EXPECT_EQ(form_DB->TableFatturaFornitoriDDTRighe->recordCount(), 1);
        // One row typed by hand plus the two of document 5.
        EXPECT_EQ(f.righe()->recordCount(), 3);
        // 122 by hand; 3 × 10 less 10 % plus 22 %; the row without article at 1 each.
        EXPECT_DOUBLE_EQ(totale(), 122 + 32.94 + 2.44);
        // The open header must show the new total too, 157.38, and not only the table behind it.
        EXPECT_DOUBLE_EQ(f.testata()->fieldByName("TotFattura").asFloat(), totale());

        f.Button5Click();
        EXPECT_EQ(fatturato(5), 0);
        EXPECT_EQ(scelte->recordCount(), 2);
        EXPECT_TRUE(form_DB->TableFatturaFornitoriDDTRighe->isEmpty());
        EXPECT_EQ(f.righe()->recordCount(), 1);
        EXPECT_DOUBLE_EQ(totale(), 122);
        // The undo counts as a change of the invoice, so the form is left marked as modified.
        EXPECT_EQ(f.RecordModificato, 1);

        // Nothing to undo: silent. Nothing picked: the warning, nothing written.
        f.Button5Click();
        f.btnEliminaOrdineClick();
        dialogs.expectMessage("Attenzione è necessario salvare la fattura prima di inserirci i riferimenti ai DDT", bv::mbOK);
        f.DBLookupComboBox5Click();
        EXPECT_EQ(f.righe()->recordCount(), 1);
        // Clears the mark so that closing the form does not start a save.
        f.RecordModificato = 0;
    });
}

// Entering the import page saves a modified invoice first. If that save is refused the page shows
// nothing, and it fills once the invoice can be saved.
TEST_F(ImportazioniCarico, ARefusedSaveOnTheTabChangeLeavesThePageEmpty)
{
    apri([&](TfrmCarico& f) {
        f.testata()->edit();
        f.testata()->fieldByName("NumeroCarico").clear();
        // The number was emptied through the dataset and not typed, so the form is marked as
        // modified by hand to make the tab change save.
        f.RecordModificato = 1;
        dialogs.expectMessage("Attenzione manca il numero di fattura");
        f.PageControl1->setCurrentIndex(2);
        EXPECT_EQ(f.SalvataggioFallito, 1);
        EXPECT_TRUE(f.GroupBoxImportazioni->isHidden());

        f.testata()->edit();
        f.testata()->fieldByName("NumeroCarico").setValue("124");
        // A tab widget signals only a real change of index, so page 2 is entered again by way of
        // page 1.
        f.PageControl1->setCurrentIndex(1);
        f.PageControl1->setCurrentIndex(2);
        EXPECT_EQ(f.SalvataggioFallito, 0);
        EXPECT_FALSE(f.GroupBoxImportazioni->isHidden());
        // The choice is loaded this time, with documents 5 and 6 as in the first test.
        EXPECT_EQ(form_DB->TableDDTFatturaFornitore->recordCount(), 2);
        f.RecordModificato = 0;
    });
}

}  // namespace
