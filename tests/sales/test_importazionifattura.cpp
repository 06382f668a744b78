/*
 * Drives the invoice editor and its date range form through their handlers, without a user. The
 * fixture places Table3 on invoice 1, and the tests then import transport documents and receipts
 * into it, undo an import, or create an order from it. Results are checked twice over: in the
 * datasets of form_DB, which show what the editor offers, and by SQL on the tables. Messages are
 * announced to ScriptedDialogs before the click that raises them, and the static hooks of TForm7
 * stand in for the windows that would choose a receipt or show an order.
 */
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmProceduraGuidataDDT.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// An invoice of customer 1 open in the editor; the customer has two transport documents and a
// receipt not yet invoiced, customer 2 one transport document.
class ImportazioniFattura : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Of the four transport documents only 5 and 6 can be offered: 7 belongs to customer 2 and
        // 8 is already marked as invoiced. The trigger refuses any invoice row described as
        // 'rotta', the only row of document 6, so importing that document fails partway on demand.
        conn().execScript(
            "insert into Clienti (ID, NominativoVisualizzato) values (1, 'Rossi'), (2, 'Bianchi');"
            "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (1, 0, 0, 1, '2026-03-20 00:00:00', 1);"
            "insert into Ddt (Id, Numero, Data, Cliente_ID, Fatturato) values (5, 12, '2026-03-10 00:00:00', 1, 0),"
            " (6, 13, '2025-12-30 00:00:00', 1, 0), (7, 14, '2026-03-11 00:00:00', 2, 0), (8, 15, null, 1, 1);"
            "insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario) values"
            " (5, 1, 'A', 'Posa', 2, 30), (6, 1, 'A', 'rotta', 1, 1);"
            "insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale) values (9, 3, '2026-03-01 00:00:00', 1, 0);"
            "create trigger rifiuta before insert on fattdett when new.Descrizione = 'rotta'"
            " begin select raise(abort, 'riga rifiutata'); end;"
            "update opzioni set ImportaFatturaPrezzoDDT = 1;");
        riapriQuery(*dm);
        form_DB->Table3->requery();
        // The invoice must be the current record before the editor is used, because the imports
        // and totals checked below are those of Table3's current row.
        ASSERT_TRUE(form_DB->Table3->locate("ID", 1));
        istanza(frmGrigliaFatture).btnRequeryClick();
        editor = &istanza(Form7);
        editor->PageControl1->setCurrentIndex(2);
    }
    void TearDown() override
    {
        // The wiring's hooks live as long as the program: each test starts without them.
        TForm7::sceltaScontrino = nullptr;
        // The order test stores a lambda that captures a local variable by reference; left in
        // place, it would refer to a variable that no longer exists.
        TForm7::apriOrdineCliente = nullptr;
    }
    int conta(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toInt(); }
    // Sets the key first and then emits the signal, so the connected handlers run as after a
    // user's choice and find the new key already in the control.
    void scegli(bv::DBLookupComboBox* c, int id)
    {
        c->setKeyValue(id);
        emit c->keyValueChanged(id);
    }

    ScriptedDialogs dialogs;
    TForm7* editor = nullptr;
};

// Follows one document there and back: choosing it adds its row and link and takes it off the
// list, and removing it restores the list, the mark and the total.
TEST_F(ImportazioniFattura, ThePageOffersTheCustomersDocumentsAndAChoiceImportsThenRemovalGivesBack)
{
    EXPECT_EQ(form_DB->TableDDTFattura->recordCount(), 2);
    EXPECT_EQ(form_DB->TableRegCassaFattura->recordCount(), 1);
    ASSERT_TRUE(form_DB->TableDDTFattura->locate("Id", 5));
    EXPECT_EQ(form_DB->TableDDTFattura->fieldByName("Scelta").asString(), QStringLiteral("N° 12 Data: 10/03/2026"));

    scegli(editor->DBLookupComboBox3, 5);
    EXPECT_EQ(form_DB->Table4->recordCount(), 1);
    EXPECT_EQ(form_DB->TableFatturaDDTRighe->recordCount(), 1);
    EXPECT_EQ(form_DB->TableDDTFattura->recordCount(), 1);
    // The single row of document 5 is 2 × 30 = 60.
    EXPECT_DOUBLE_EQ(form_DB->Table3->fieldByName("TotImponibile").asFloat(), 60);
    // The import leaves the editor's modified flag at 0, whereas the removal below sets it to 1.
    EXPECT_EQ(editor->RecordModificato, 0);

    editor->Button5Click();
    EXPECT_EQ(editor->RecordModificato, 1);
    EXPECT_EQ(form_DB->Table4->recordCount(), 0);
    EXPECT_EQ(form_DB->TableFatturaDDTRighe->recordCount(), 0);
    EXPECT_EQ(form_DB->TableDDTFattura->recordCount(), 2);
    EXPECT_EQ(conta("select Fatturato from Ddt where Id = 5"), 0);
    EXPECT_DOUBLE_EQ(form_DB->Table3->fieldByName("TotImponibile").asFloat(), 0);
    editor->Button5Click();  // no link left: nothing happens, no message
}

TEST_F(ImportazioniFattura, NoChoiceWarnsAndARefusedRowIsReportedWithNothingChanged)
{
    dialogs.expectMessage("Attenzione è necessario salvare la fattura prima di inserirci i riferimenti allo scontrino");
    editor->DBLookupComboBox12Click();

    // The text raised by the trigger must reach the user, and the failed import must leave no
    // trace: document unmarked, no link, no invoice row, and both documents still on offer.
    dialogs.expectMessage("riga rifiutata");
    scegli(editor->DBLookupComboBox3, 6);
    EXPECT_EQ(conta("select Fatturato from Ddt where Id = 6"), 0);
    EXPECT_EQ(conta("select count(*) from FatturaDDTRighe"), 0);
    EXPECT_EQ(form_DB->Table4->recordCount(), 0);
    EXPECT_EQ(form_DB->TableDDTFattura->recordCount(), 2);
}

TEST_F(ImportazioniFattura, ReceiptSearchNeedsACustomerWithFiscalReceiptsAndImportsTheOneChosen)
{
    // Answers with receipt 9 for customer 1 and with an invalid value for anyone else. As the
    // receipt is not fiscal yet, the first click must end in the message with the invoice
    // unmodified, even though the hook could supply a choice.
    TForm7::sceltaScontrino = [](qint64 cliente) { return cliente == 1 ? QVariant(9) : QVariant(); };
    dialogs.expectMessage("non ci sono Scontrini per questo Cliente");
    editor->SpeedButton19Click();
    EXPECT_EQ(editor->RecordModificato, 0);

    conn().exec("update RegCassaTestata set Fiscale = 1 where Id = 9");
    editor->SpeedButton19Click();
    EXPECT_EQ(editor->RecordModificato, 1);
    EXPECT_EQ(conta("select Fatturato from RegCassaTestata where Id = 9"), 1);
    EXPECT_EQ(form_DB->TableFatturaRegCassaRighe->recordCount(), 1);

    // The customer is removed directly in the table, so Table3 has to be requeried before the
    // editor can notice. The click then warns and moves to the first page.
    conn().exec("update fattura set Cliente_ID = null where ID = 1");
    form_DB->Table3->requery();
    dialogs.expectMessage("necessario scegliere il Cliente");
    editor->SpeedButton19Click();
    EXPECT_EQ(editor->PageControl1->currentIndex(), 0);
}

TEST_F(ImportazioniFattura, NewOrderFromTheInvoiceIsOfferedInTheOrderList)
{
    // Stays 0 unless the hook is called, which is what the assertion below relies on.
    qint64 mostrato = 0;
    TForm7::apriOrdineCliente = [&mostrato](qint64 id) { mostrato = id; };
    // With 6 as the existing order number the new order must take 7, and it inherits the invoice's
    // customer 1: hence "7|1".
    conn().exec("insert into OrdiniClientiTestata (Numero, Storico) values (6, 0)");
    editor->SpeedButton17Click();
    ASSERT_GT(mostrato, 0);
    EXPECT_EQ(conn().scalar("select Numero || '|' || Cliente_ID from OrdiniClientiTestata where Id = ?", {mostrato}).toString(),
              QStringLiteral("7|1"));
    EXPECT_TRUE(form_DB->TableOrdiniClientiFattura->locate("Id", mostrato));
}

TEST_F(ImportazioniFattura, DateRangeFormChecksBothDatesAndTheYear)
{
    // The last case has its dates in reverse order, 31 March to 1 March, and is still confirmed:
    // the form checks that both are present and in the same year.
    auto& f = istanza(frmProceduraGuidataDDT);
    const struct {
        const char *da, *a, *messaggio;
        bool confermate;
    } casi[] = {
        {"", "31/03/2026", "E' necessario definire la data di inizio", false},
        {"01/03/2026", "", "E' necessario definire la data di fine", false},
        {"01/12/2025", "31/01/2026", "abbiano lo stesso anno", false},
        {"31/03/2026", "01/03/2026", nullptr, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.da);
        // The flag is global, so it is cleared before each case; otherwise an earlier confirmation
        // could pass for this one's.
        DateDdtConfermate = false;
        f.maskDa->setText(QString::fromLatin1(c.da));
        f.maskA->setText(QString::fromLatin1(c.a));
        if (c.messaggio) dialogs.expectMessage(QString::fromUtf8(c.messaggio));
        f.btnUtilityProceduraGuidataDDTClick();
        EXPECT_EQ(DateDdtConfermate, c.confermate);
    }
    // The last case left the flag true, so this shows that going back withdraws the confirmation.
    f.spdIndietroClick();
    EXPECT_FALSE(DateDdtConfermate);
}

}  // namespace
