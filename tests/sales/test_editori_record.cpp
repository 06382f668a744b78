/*
 * Opens the sales invoice, credit note and purchase invoice editors from their filtered lists and
 * checks that edits land on the document that was opened, even once it no longer matches the
 * filter. SetUp fills the archive, then one test walks a table of Editore entries so that the same
 * steps run on three different forms. Each pass filters the list, places the header dataset on
 * document a and queues a scripted dialog before the click that opens the editor. The script runs
 * while the form is modal, and the stored rows are read back with SQL after it has closed.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "sales/TfrmNotaCredito.h"
#include "support/DataModuleFixture.h"
#include "support/SceltaLista.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Two documents of each kind, A (shown) and B, of one counterparty in March 2024, and one of
// another counterparty; the list shows the first counterparty's documents of March only.
class EditoriSulRecord : public DataModuleTest {
protected:
    void SetUp() override
    {
        // IDs 1 and 2 are sales invoices, 3 and 4 credit notes, 5 and 6 purchase invoices; 7, 8
        // and 9 belong to Verdi or Neri. All dates fall in March, so a filter that ignored the
        // counterparty would show three documents of a kind instead of two.
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (1, 'Rimessa diretta', 0);"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Rossi'), (2, 'Verdi', 'Verdi');"
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Bianchi', 0), (8, 'Neri', 0);"
            "insert into fattura (ID, Carico, FattNota, NonNumerare, Storico, Num, Data, Cliente_ID, Cliente, ModPagamento_Id) values"
            " (1, 0, 0, 0, 0, 1, '2024-03-05 00:00:00', 1, 'Rossi', 1), (2, 0, 0, 0, 0, 2, '2024-03-06 00:00:00', 1, 'Rossi', 1),"
            " (3, 0, 1, 0, 0, 1, '2024-03-05 00:00:00', 1, 'Rossi', 1), (4, 0, 1, 0, 0, 2, '2024-03-06 00:00:00', 1, 'Rossi', 1),"
            " (7, 0, 0, 0, 0, 3, '2024-03-07 00:00:00', 2, 'Verdi', 1), (8, 0, 1, 0, 0, 3, '2024-03-07 00:00:00', 2, 'Verdi', 1);"
            "insert into fattura (ID, Carico, FattNota, Storico, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione, Fornitore_ID,"
            " Fornitore, ModPagamento_Id) values"
            " (5, 1, 0, 0, 1, '11', '2024-03-05 00:00:00', '2024-03-05 00:00:00', 7, 'Bianchi', 1),"
            " (6, 1, 0, 0, 2, '12', '2024-03-06 00:00:00', '2024-03-06 00:00:00', 7, 'Bianchi', 1),"
            " (9, 1, 0, 0, 3, '13', '2024-03-07 00:00:00', '2024-03-07 00:00:00', 8, 'Neri', 1);"
            "update opzioni set ModPagamento_Id = 1, Carico_ModPagamento_Id = 1;"
            "update Clienti set Pagamento_ID = 1; update Fornitor set Pagamento_ID = 1;");
        // The rows went in by plain SQL, so the queries are reopened to pick them up.
        riapriQuery(*dm);
    }
    // Selecting the old text first makes the typed keys replace it, and Return ends the entry.
    // ASSERT_NE needs a void function and leaves only this helper, so a missing field records a
    // failure while the calling script goes on.
    static void scrivi(QLineEdit* e, const QString& testo)
    {
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
        QTest::keyClick(e, Qt::Key_Return);
    }
    ScriptedDialogs dialogs;
};

// What each editor is: its list (filtered as the user would), the header, the counterparty, the
// date and note fields, the totals button.
struct Editore {
    const char* nome;
    std::function<ListForm&()> lista;
    std::function<void(ListForm&)> filtra;
    std::function<bv::Dataset*()> testata;
    // IDs in fattura of the document being edited and of its neighbour in the filtered list.
    qint64 a, b;
    // Object names for findChild differ from form to form: DBEdit3 is the note in the sales
    // invoice and the date in the purchase invoice.
    const char* controparte;
    const char* altraControparte;
    const char* data;
    const char* note;
    const char* totali;  // the hidden button's handler, which the row changes run
};

// After another customer (supplier) is chosen, and after a new date and "aggiorna totali", both of
// which take the document out of the list's filter, the editor is still on its own document: the
// note typed next is stored there, not on the document the list would show in its place.
TEST_F(EditoriSulRecord, AfterACounterpartyChangeAndTheTotalsTheEditorStaysOnItsDocument)
{
    const auto marzo = [](QLineEdit* da, QLineEdit* a) {
        da->setText("01/03/2024");
        a->setText("31/03/2024");
    };
    const Editore editori[] = {
        {"fattura", [] () -> ListForm& { return istanza(frmGrigliaFatture); },
         [&](ListForm& l) {
             auto& g = static_cast<TfrmGrigliaFatture&>(l);
             g.DBLookupComboBox1->setKeyValue(1);
             marzo(g.maskDaData, g.maskAData);
             // This entry applies its filter by calling the handler; the other two only fill in
             // the fields.
             g.FiltraClick();
         },
         [] { return form_DB->Table3; }, 1, 2,
         "DBLookupComboBox2", "Verdi", "DBEdit1", "DBEdit3", "SpeedButton3Click"},
        {"nota di credito", [] () -> ListForm& { return istanza(frmGrigliaNoteCredito); },
         [&](ListForm& l) {
             auto& g = static_cast<TfrmGrigliaNoteCredito&>(l);
             g.DBLookupComboBox1->setKeyValue(1);
             marzo(g.maskDaData, g.maskAData);
         },
         [] { return form_DB->TableNotaCredito; }, 3, 4,
         "DBLookupComboBox3", "Verdi", "DBEdit2", "Note", "SpeedButton10Click"},
        {"fattura di acquisto", [] () -> ListForm& { return istanza(frmGrigliaCarico); },
         [&](ListForm& l) {
             auto& g = static_cast<TfrmGrigliaCarico&>(l);
             g.Edit1->setText("Bianchi");
             marzo(g.maskDaData, g.maskAData);
         },
         [] { return form_DB->TableMovimentiCaricoTestata; }, 5, 6,
         "DBLookupComboBox2", "Neri", "DBEdit3", "DBEdit6", "SpeedButton8Click"},
    };
    for (const Editore& e : editori) {
        SCOPED_TRACE(e.nome);
        ListForm& lista = e.lista();
        e.filtra(lista);
        bv::Dataset* t = e.testata();
        // Both documents must be listed, or there would be no neighbour for the cursor to slip to.
        ASSERT_EQ(t->recordCount(), 2);
        ASSERT_TRUE(t->locate("ID", e.a));
        // Reads the ID afresh at each call, so it follows the cursor wherever the last edit left
        // it.
        const auto qui = [&] { return t->fieldByName("ID").asLargeInt(); };
        dialogs.expectModal([&](QDialog& f) {
            QApplication::setActiveWindow(&f);
            // The new counterparty breaks the first filter condition and the April date below
            // breaks the second; the position is checked after each, which tells the two failures
            // apart.
            scegliDallaLista(f.findChild<bv::DBLookupComboBox*>(e.controparte), QString::fromUtf8(e.altraControparte));
            EXPECT_EQ(qui(), e.a) << "after the counterparty";
            scrivi(f.findChild<bv::DBEdit*>(e.data), "15/04/2024");
            // invokeMethod finds the handler by name and returns false if the form has none, so a
            // renamed handler fails here.
            EXPECT_TRUE(QMetaObject::invokeMethod(&f, e.totali));
            EXPECT_EQ(qui(), e.a) << "after the totals";
            scrivi(f.findChild<bv::DBEdit*>(e.note), "Nota di A");
            QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
            EXPECT_FALSE(f.isVisible());
            return int(QDialog::Accepted);
        });
        lista.spdAvantiClick();
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(conn().scalar("select Note from fattura where ID = ?", {e.a}).toString().toStdString(), "Nota di A");
        // SetUp stores no Note, so a text here would mean that the edit went to the neighbour.
        EXPECT_TRUE(conn().scalar("select Note from fattura where ID = ?", {e.b}).isNull());
        EXPECT_EQ(conn().scalar("select substr(Data, 1, 10) from fattura where ID = ?", {e.a}).toString().toStdString(), "2024-04-15");
    }
}

}  // namespace
