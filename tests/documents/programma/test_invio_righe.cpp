/*
 * Checks that scanning or typing an article into a document form stores a row at once, for nine
 * kinds of document. The fixture writes one header of each kind and a single article; the test
 * then goes through a table of cases, opening each form from its list as a user would. A scripted
 * handler, set up before the click that opens the modal form, types into the two fields and counts
 * rows in the database after every Return. The handler's checks therefore run while the click is
 * still in progress.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "core/forms/ListForm.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// One document of every kind, with no rows yet, and one article found by barcode and by code.
class InvioRighe : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The article has a 22 % rate for both sale and purchase. An article without one opens the
        // row editor to ask for it, as test_letture_righe.cpp shows, and no step here would answer
        // that dialog.
        conn().execScript(
            "insert into Clienti (ID, Cliente, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Rossi', 'Mario Rossi');"
            "insert into Fornitor (Id, Fornitore, Annullato) values (7, 'Bianchi', 0);"
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (1, 'Rimessa diretta', 0);"
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, Iva_Id, Fornitore_ID,"
            " Fornitore_ValoreUnitario, Fornitore_Iva_id, Fornitore_AliquotaIva, annullato)"
            " values (1, 'A1', 'Bullone', '800123', 100, 10, 22, 1, 7, 5, 1, 22, 0);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 1, ModPagamento_Id = 1;");
        const QString oggi = bv::dateText(QDate::currentDate());
        // Four of the kinds share this table: Carico separates purchases (1) from sales (0),
        // FattNota credit notes (1) from invoices (0). Their keys 1 to 4 are the ids the cases
        // look up.
        conn().exec("insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, Cliente, ModPagamento_Id)"
                    " values (1, 0, 0, 1, ?, 1, 'Mario Rossi', 1), (2, 0, 1, 1, ?, 1, 'Mario Rossi', 1)",
                    {oggi, oggi});
        conn().exec("insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione,"
                    " Fornitore_ID, Fornitore) values (3, 1, 0, 1, '12', ?, ?, 7, 'Bianchi'), (4, 1, 1, 1, '13', ?, ?, 7, 'Bianchi')",
                    {oggi, oggi, oggi, oggi});
        // The remaining kinds have header tables of their own, so each can use key 1.
        conn().exec("insert into Ddt (Id, Numero, Data, Cliente_ID, Cliente) values (1, 1, ?, 1, 'Mario Rossi')", {oggi});
        conn().exec("insert into TotaliCo (ID, Numero, Data, Cliente_Id) values (1, 1, ?, 1)", {oggi});
        conn().exec("insert into ContrattiTestata (Id, Numero, Data, Cliente_ID, Cliente, ModPagamento_Id)"
                    " values (1, 1, ?, 1, 'Mario Rossi', 1)", {oggi});
        conn().exec("insert into PreventiTestata (Id, Numero, Data, Cliente_ID, Cliente) values (1, 1, ?, 1, 'Mario Rossi')",
                    {oggi});
        conn().exec("insert into OrdiniClientiTestata (Id, Numero, NumeroInterno, Data, Cliente_ID, Cliente)"
                    " values (1, 1, 1, ?, 1, 'Mario Rossi')", {oggi});
        // Must follow the inserts, which went straight through the connection, so that what is
        // reopened includes them.
        riapriQuery(*dm);
    }
    // Counts the whole table, not one document's rows; that is enough because each case has its
    // own row table. The name is put into the SQL because a table name cannot be bound as a
    // parameter.
    int righe(const char* tabella)
    {
        return conn().scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabella))).toInt();
    }

    ScriptedDialogs dialogs;
};

// Return pressed in the barcode field, then in the code field, of every document form's rows
// page: each adds a row and leaves the field empty for the next scan.
TEST_F(InvioRighe, ReturnInTheBarcodeAndCodeFieldsOfEveryDocumentAddsTheRow)
{
    // The list is a function so that its form is requested only when its case runs. The written
    // return type matters: without it a lambda would return by value instead of a reference to the
    // shared form. Edit1 and Edit2 swap roles between forms, hence the field names in each case.
    const struct Caso {
        const char* nome;
        std::function<ListForm&()> lista;
        qint64 id;
        const char* barre;   // the fields' object names
        const char* codice;
        const char* tabellaRighe;
    } casi[] = {
        {"fattura", [] () -> ListForm& { return istanza(frmGrigliaFatture); }, 1, "Edit2", "Edit1", "fattdett"},
        {"nota di credito", [] () -> ListForm& { return istanza(frmGrigliaNoteCredito); }, 2, "txtCodiceBarre", "Edit1",
         "NotaCreditoRighe"},
        {"ddt", [] () -> ListForm& { return istanza(frmGrigliaDDT); }, 1, "Edit1", "Edit2", "DDTRighe"},
        {"buono", [] () -> ListForm& { return istanza(frmGrigliaConti); }, 1, "Edit2", "Edit1", "Conti"},
        {"contratto", [] () -> ListForm& { return istanza(frmGrigliaContratti); }, 1, "Edit2", "Edit1", "ContrattiRighe"},
        {"preventivo", [] () -> ListForm& { return istanza(frmGrigliaPreventivi); }, 1, "Edit1", "Edit2", "PreventiRighe"},
        {"ordine", [] () -> ListForm& { return istanza(frmGrigliaOrdiniClienti); }, 1, "Edit2", "Edit1", "OrdiniClientiRighe"},
        {"fattura di acquisto", [] () -> ListForm& { return istanza(frmGrigliaCarico); }, 3, "txtCodiceBarre", "Edit1",
         "Movimenti"},
        {"nota di credito fornitore", [] () -> ListForm& { return istanza(frmGrigliaNoteCreditoFornitori); }, 4,
         "txtCodiceBarre", "Edit1", "NotaCreditoCaricoRighe"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ListForm& lista = c.lista();
        lista.query()->requery();
        // The form opens on the list's current record, so the cursor must be on the right document
        // before the click.
        ASSERT_TRUE(lista.query()->locate("Id", c.id));
        dialogs.expectModal([&](QDialog& form) {
            // A widget receives the keyboard focus only in the active window.
            QApplication::setActiveWindow(&form);
            // Fields on a tab page that is not current count as hidden, so the isVisible() check
            // needs this page in front.
            form.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
            QLineEdit* barre = form.findChild<QLineEdit*>(c.barre);
            QLineEdit* codice = form.findChild<QLineEdit*>(c.codice);
            int attese = righe(c.tabellaRighe);
            // Both fields find the same article, and the second entry must add a row of its own,
            // not raise the first one's quantity.
            for (const auto& [campo, testo] : {std::pair{barre, "800123"}, std::pair{codice, "A1"}}) {
                EXPECT_TRUE(campo && campo->isVisible()) << testo;
                // ASSERT cannot be used in a lambda that returns int, so a missing field is
                // reported above and skipped here.
                if (!campo) continue;
                campo->setFocus();
                QTest::keyClicks(campo, testo);
                QTest::keyClick(campo, Qt::Key_Return);
                // The expected count rises even if the row was not added, so one lost row makes
                // the second check fail as well.
                EXPECT_EQ(righe(c.tabellaRighe), ++attese) << testo;
                EXPECT_TRUE(campo->text().isEmpty()) << testo;
            }
            return int(QDialog::Accepted);
        });
        // Blocks until the handler above has finished, which is why that handler can capture the
        // loop's variables by reference.
        lista.spdAvantiClick();
    }
}

}  // namespace
