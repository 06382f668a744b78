/*
 * Drives the contract forms and the invoice editor against a real test database, from the contract
 * list down to single deadlines, and checks both what the forms show and what the tables hold
 * afterwards. The dialogs are modal, so a test first scripts what happens inside each one, then
 * makes the click that opens it; the scripted code runs before that click returns. Expectations
 * are therefore written in the order in which the dialogs and messages appear. The forms and the
 * test share the datasets of form_DB, so the row a dataset stands on decides what a button acts
 * on.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/Importazioni.h"
#include "documents/TipiDocumento.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmContrattiDettaglio.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaScedenzeContratti.h"
#include "sales/TfrmModificaContratti.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Contract 3 of customer 1 (agent 9) with an open deadline of article 1 and a closed one; contract
// 4 of customer 2 with one open deadline; invoice 1 of customer 1.
class ContrattiForms : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The amounts serve the later checks: contract 3 has 100 open and 50 closed at 22 %, so
        // 183 in total and 122 still owed. Its header is inserted without totals, so the figures a
        // test reads there were computed by the program. Customer 1 has payment 0, meaning no
        // terms of his own, while customer 2 has 7.
        conn().execScript(
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, Pagamento_ID) values"
            " (1, 'Rossi Mario', 'Mario Rossi', 0), (2, 'Bianchi', 'Luca Bianchi', 7);"
            "insert into ModPagamento (Id, Descrizione) values (5, 'Rimessa'), (7, 'Bonifico');"
            "insert into Fornitor (ID, Fornitore, PercentualeProvvigioni) values (9, 'Rossi Agenzia', 5), (8, 'Verdi', 0);"
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, Prezzo, AliquotaIva, annullato) values"
            " (1, 'A1', 'Canone', 10, 100, 22, 0);"
            "insert into ContrattiTestata (Id, Numero, Data, Cliente_ID, Cliente, Agente_id, Agente, ModPagamento_Id) values"
            " (3, 1, '2024-03-01 00:00:00', 1, 'Mario Rossi', 9, 'Rossi Agenzia', 5),"
            " (4, 2, '2024-03-02 00:00:00', 2, 'Luca Bianchi', 8, 'Verdi', 7);"
            "insert into ContrattiRighe (IDX, Testata_ID, NumeroRiga, TipoRiga, Articolo_ID, Codice, Descrizione, Um,"
            " ValoreUnitario, AliquotaIva, Iva_ID, DataScadenza, Chiuso) values"
            " (10, 3, 1, 'N', 1, 'A1', 'Canone marzo', 1, 100, 22, 1, '2024-03-31 00:00:00', 0),"
            " (11, 3, 2, 'A', 0, null, 'Canone febbraio', 1, 50, 22, 1, '2024-02-29 00:00:00', 1),"
            " (12, 4, 1, 'A', 0, null, 'Manutenzione', 1, 20, 22, 1, '2024-04-30 00:00:00', 0);"
            "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (1, 0, 0, 1, '2024-04-01 00:00:00', 1);");
        // The rows went in by plain SQL, so the data module's queries are reopened before a form
        // reads them.
        riapriQuery(*dm);
        lista = &istanza(frmGrigliaContratti);
    }
    // The hook is static and outlives the fixture; without the reset, a picker set by one test
    // would still be there in the next.
    void TearDown() override { TForm7::sceltaScadenzaContratto = nullptr; }
    // A null result converts to 0, so comparing a plain column with 0 does not tell a null from a
    // stored zero.
    int conta(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toInt(); }
    QVariant valore(const char* sql) { return conn().scalar(QString::fromLatin1(sql)); }
    // Runs `azione` on the contract form while the list shows contract 3; `messaggi` are the
    // messages it shows, with their answers.
    void nelContratto(std::function<void(TfrmContrattiDettaglio&)> azione,
                      std::initializer_list<std::pair<const char*, int>> messaggi = {})
    {
        // The list opens the contract its dataset stands on. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(form_DB->TableContrattiTestata->locate("Id", 3));
        // The action is copied into the handler, and the form's global pointer is read only once
        // the form is open.
        dialogs.expectModal([azione](QDialog& form) {
            // Widgets take keyboard focus only in Qt's active window.
            QApplication::setActiveWindow(&form);
            azione(*frmContrattiDettaglio);
            return int(QDialog::Accepted);
        });
        // Read as UTF-8 because some of the messages hold accented letters and the degree sign.
        for (const auto& [testo, risposta] : messaggi) dialogs.expectMessage(QString::fromUtf8(testo), risposta);
        // Opens the form and returns only when it is closed, with the action already run; a caller
        // can check the database straight after nelContratto.
        lista->spdAvantiClick();
    }

    ScriptedDialogs dialogs;
    TfrmGrigliaContratti* lista = nullptr;
};

// Each case empties one required field and tries to leave the first page twice, by changing tab
// and by going back. Both attempts must give the same message, which is why it is scripted twice.
TEST_F(ContrattiForms, SaveChecksTheRequiredFieldsInOrderAndKeepsTheRowsShut)
{
    const struct {
        const char* colonna;
        const char* messaggio;
    } casi[] = {
        {"Numero", "Attenzione manca il numero del Contratto"},
        {"Data", "Attenzione manca la data del Contratto"},
        {"Cliente_ID", "Attenzione manca il Cliente del Contratto"},
    };
    for (const auto& c : casi) {
        nelContratto([&](TfrmContrattiDettaglio& f) {
            bv::Dataset* t = form_DB->TableContrattiTestata;
            t->edit();
            t->fieldByName(c.colonna).clear();
            f.RecordModificato = 1;
            // Changing tab is what triggers the save here; when it fails, the form returns to page
            // 0 and keeps the rows' group hidden.
            f.PageControl1->setCurrentIndex(1);
            EXPECT_EQ(f.SalvataggioFallito, 1) << c.messaggio;
            EXPECT_TRUE(f.GroupBox2->isHidden());
            EXPECT_EQ(f.PageControl1->currentIndex(), 0);
            f.spdIndietroClick();
            EXPECT_TRUE(f.isVisible());
            // Cancelling brings the emptied field back for the next case, and clearing the
            // modified flag lets the form close without a third check, for which no message is
            // scripted.
            t->cancel();
            f.RecordModificato = 0;
            f.spdIndietroClick();
        }, {{c.messaggio, bv::mbOK}, {c.messaggio, bv::mbOK}});
    }
    // After three refused saves the stored contract still has its number, date and customer.
    EXPECT_EQ(conta("select count(*) from ContrattiTestata where Id = 3 and Numero = 1 and Data is not null and Cliente_ID = 1"), 1);
}

// Contract 3 starts with terms 5. Customer 2 brings his own 7; customer 1 then changes the name
// but, having 0, leaves the 7 in place rather than blanking it or going back to 5.
TEST_F(ContrattiForms, ChoosingACustomerCopiesItsTermsOnlyWhenItHasSome)
{
    const struct {
        int cliente;
        const char* nome;
        int pagamento;
    } casi[] = {{2, "Luca Bianchi", 7}, {1, "Mario Rossi", 7}};  // customer 1 has none: the terms stay
    nelContratto([&](TfrmContrattiDettaglio& f) {
        for (const auto& c : casi) {
            f.DBLookupComboBox1->setKeyValue(c.cliente);
            // The signal is raised by hand so that the form's handler runs as it does for a user's
            // choice.
            emit f.DBLookupComboBox1->keyValueChanged(c.cliente);
            bv::Dataset* t = form_DB->TableContrattiTestata;
            EXPECT_EQ(t->fieldByName("Cliente").asString(), c.nome);
            EXPECT_EQ(t->fieldByName("ModPagamento_Id").asInteger(), c.pagamento) << c.cliente;
            EXPECT_EQ(f.RecordModificato, 1);
        }
        // Going back with the record modified saves it, which the query after the form closes
        // confirms.
        f.spdIndietroClick();
    });
    EXPECT_EQ(conta("select ModPagamento_Id from ContrattiTestata where Id = 3"), 7);
}

TEST_F(ContrattiForms, RowsTabAddsByCodeAsksBeforeDeletingAndRecomputesTheContract)
{
    nelContratto([&](TfrmContrattiDettaglio& f) {
        f.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(form_DB->TableContrattiRighe->recordCount(), 2);
        f.Edit1->setText("A1");
        f.Edit1KeyPress();
        EXPECT_EQ(form_DB->TableContrattiRighe->recordCount(), 3);
        // The new row is the current one after the code is entered; its key is kept because the
        // delete button acts on the current row.
        const qint64 nuova = form_DB->TableContrattiRighe->fieldByName("IDX").asLargeInt();
        // The row takes its commission from the contract's agent, 9, whose percentage is 5.
        EXPECT_DOUBLE_EQ(form_DB->TableContrattiRighe->fieldByName("PercentualeProvvigione").asFloat(), 5);
        // 100 + 50 + 100, with VAT at 22.
        EXPECT_DOUBLE_EQ(form_DB->TableContrattiTestata->fieldByName("TotaleContratto").asFloat(), 305);
        f.spdEliminaDettClick();  // answered No
        EXPECT_EQ(form_DB->TableContrattiRighe->recordCount(), 3);
        f.spdEliminaDettClick();
        EXPECT_NE(form_DB->TableContrattiRighe->fieldByName("IDX").asLargeInt(), nuova);
        f.spdIndietroClick();
    }, {{"Sei sicuro di voler eliminare la riga?", bv::mbNo}, {"Sei sicuro di voler eliminare la riga?", bv::mbYes}});
    // Adding and then deleting a row of article 1 leaves its stock at the initial 10.
    EXPECT_EQ(conta("select Giacenza from prezziar where Id = 1"), 10);
    // With the added row gone, 100 + 50 at 22 % make 183; the amount owed leaves out the closed
    // 50, so 100 at 22 % make 122.
    EXPECT_DOUBLE_EQ(valore("select TotaleContratto from ContrattiTestata where Id = 3").toDouble(), 183);
    EXPECT_DOUBLE_EQ(valore("select TotaleResiduo from ContrattiTestata where Id = 3").toDouble(), 122);
}

TEST_F(ContrattiForms, ADeadlineImportedIntoAnInvoiceIsMarkedAndItsInvoiceShown)
{
    // The editor reaches the picker only through this hook, which hands over the invoice's
    // customer and gets back the chosen deadline.
    TForm7::sceltaScadenzaContratto = [](qint64 cliente) { return istanza(frmGrigliaScedenzeContratti).scegliScadenza(cliente); };
    form_DB->Table3->requery();
    ASSERT_TRUE(form_DB->Table3->locate("ID", 1));
    istanza(frmGrigliaFatture).btnRequeryClick();
    TForm7& editor = istanza(Form7);
    // The picker offers the open deadlines of the invoice's customer only.
    dialogs.expectModal([](QDialog&) {
        // Of customer 1's two deadlines, 11 is already closed, and 12 belongs to customer 2: only
        // 10 remains.
        bv::Dataset* s = form_DB->TableCercaScadenzeContratti;
        EXPECT_EQ(s->recordCount(), 1);
        EXPECT_EQ(s->fieldByName("IDX").asInteger(), 10);
        frmGrigliaScedenzeContratti->spdAvantiClick();
        return int(QDialog::Accepted);
    });
    editor.spdContrattiDettClick();
    // The import links both sides: the deadline records the invoice and is closed, and the invoice
    // row keeps the deadline's key.
    EXPECT_EQ(conta("select count(*) from ContrattiRighe where IDX = 10 and Fatturato = 1 and Chiuso = 1 and Fattura_ID = 1"), 1);
    EXPECT_EQ(conta("select count(*) from fattdett where NumFatt = 1 and ContrattoRiga_ID = 10"), 1);

    // Showing one invoice from the contract narrows the shared invoice dataset; its query and
    // count are kept to check that both are restored afterwards.
    const QString sqlFatture = form_DB->Table3->sql();
    const int fatture = form_DB->Table3->recordCount();
    nelContratto([&](TfrmContrattiDettaglio& f) {
        ASSERT_TRUE(form_DB->TableContrattiRighe->locate("IDX", 11));
        f.VisualizzalaFattura1Click();  // not invoiced: said so
        ASSERT_TRUE(form_DB->TableContrattiRighe->locate("IDX", 10));
        // Scripted only now, after the message for row 11 has been used up, because this dialog
        // comes from the second request.
        dialogs.expectModal([](QDialog& form) {
            EXPECT_EQ(&form, Form7);
            EXPECT_EQ(form_DB->Table3->recordCount(), 1);
            EXPECT_EQ(form_DB->Table3->fieldByName("ID").asInteger(), 1);
            return int(QDialog::Accepted);
        });
        f.VisualizzalaFattura1Click();
        f.spdIndietroClick();
    }, {{"Attenzione il contratto non risulta essere fatturato!!!", bv::mbOK}});
    EXPECT_EQ(form_DB->Table3->sql(), sqlFatture);
    EXPECT_EQ(form_DB->Table3->recordCount(), fatture);
}

// In the invoice the user imports deadline 10, which closes contract 3, then deletes its row on the
// "Righe" page: the deadline is open again in the contract and the next "Contratti" offers it.
TEST_F(ContrattiForms, TheUserDeletesTheRowOfADeadlineAndItIsOfferedAgain)
{
    TForm7::sceltaScadenzaContratto = [](qint64 cliente) { return istanza(frmGrigliaScedenzeContratti).scegliScadenza(cliente); };
    form_DB->Table3->requery();
    ASSERT_TRUE(form_DB->Table3->locate("ID", 1));
    TfrmGrigliaFatture& fatture = istanza(frmGrigliaFatture);
    fatture.btnRequeryClick();
    // Used for both imports: the second time it also proves that deleting the invoice row put
    // deadline 10 back on offer.
    const auto sceltaDi10 = [](QDialog&) {
        bv::Dataset* s = form_DB->TableCercaScadenzeContratti;
        EXPECT_EQ(s->recordCount(), 1);
        EXPECT_EQ(s->fieldByName("IDX").asInteger(), 10);
        frmGrigliaScedenzeContratti->spdAvantiClick();
        return int(QDialog::Accepted);
    };
    dialogs.expectModal([this](QDialog& form) {
        QApplication::setActiveWindow(&form);
        TForm7& f = *Form7;
        f.PageControl1->setCurrentIndex(2);
        QTest::mouseClick(f.spdContrattiDett, Qt::LeftButton);
        // Deadline 11 was closed from the start, so closing 10 leaves nothing open and the
        // contract closes too.
        EXPECT_EQ(conta("select Chiuso from ContrattiTestata where Id = 3"), 1);

        f.PageControl1->setCurrentIndex(1);
        // The delete button works on the current row, so the imported one is located first. EXPECT
        // is used because gtest's ASSERT macros do not compile in a lambda that returns a value.
        EXPECT_TRUE(form_DB->Table4->locate("ContrattoRiga_ID", 10));
        QTest::mouseClick(f.findChild<QToolButton*>("spdEliminaDett"), Qt::LeftButton);
        EXPECT_EQ(conta("select count(*) from fattdett where NumFatt = 1"), 0);
        // Deleting the invoice row undoes all three marks the import left on the deadline.
        EXPECT_EQ(conta("select count(*) from ContrattiRighe where IDX = 10 and Fatturato = 0 and Chiuso = 0 and Fattura_ID = 0"), 1);
        EXPECT_EQ(conta("select Chiuso from ContrattiTestata where Id = 3"), 0);
        EXPECT_DOUBLE_EQ(valore("select TotaleResiduo from ContrattiTestata where Id = 3").toDouble(), 122);
        // The contract's rows on screen show it open.
        EXPECT_TRUE(form_DB->TableContrattiRighe->locate("IDX", 10));
        EXPECT_EQ(form_DB->TableContrattiRighe->fieldByName("Chiuso").asInteger(), 0);

        f.PageControl1->setCurrentIndex(2);
        QTest::mouseClick(f.spdContrattiDett, Qt::LeftButton);
        EXPECT_EQ(conta("select count(*) from ContrattiRighe where IDX = 10 and Chiuso = 1 and Fattura_ID = 1"), 1);
        f.spdIndietroClick();
        return int(QDialog::Accepted);
    });
    // These follow the order of events inside the editor: first import, confirmation of the
    // delete, second import.
    dialogs.expectModal(sceltaDi10);
    dialogs.expectMessage("Sei sicuro di voler eliminare la riga?", bv::mbYes);
    dialogs.expectModal(sceltaDi10);
    fatture.spdAvantiClick();
    EXPECT_TRUE(dialogs.done());
}

// Another workstation bills deadline 10 into invoice 2 while this one's picker lists it: picked for
// invoice 1, it is refused naming invoice 2, and invoice 1 stays without it.
TEST_F(ContrattiForms, ADeadlineBilledMeanwhileAtAnotherWorkstationIsRefused)
{
    // Number 2 and date 2 April are what the refusal message must quote.
    conn().exec("insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (2, 0, 0, 2, '2024-04-02 00:00:00', 1)");
    TForm7::sceltaScadenzaContratto = [](qint64 cliente) { return istanza(frmGrigliaScedenzeContratti).scegliScadenza(cliente); };
    form_DB->Table3->requery();
    ASSERT_TRUE(form_DB->Table3->locate("ID", 1));
    istanza(frmGrigliaFatture).btnRequeryClick();
    dialogs.expectModal([this](QDialog&) {
        EXPECT_EQ(form_DB->TableCercaScadenzeContratti->fieldByName("IDX").asInteger(), 10);
        // A second connection to the same database file plays the other workstation. It bills the
        // deadline after the picker has listed it and before it is chosen, so the refusal has to
        // come from a check made at import time.
        bv::Connection altra;
        altra.open(db.path());
        EXPECT_EQ(ImportaScadenzaContratto(altra, fatturaVendita(), 2, 10), EsitoScadenzaContratto::Importata);
        frmGrigliaScedenzeContratti->spdAvantiClick();
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage("La scadenza scelta è già stata importata da un'altra postazione nella fattura n° 2 del 02/04/2024:"
                          " non è stata importata di nuovo.");
    istanza(Form7).spdContrattiDettClick();
    EXPECT_TRUE(dialogs.done());
    // The first import stands: the row is in invoice 2 alone, and the deadline still points there.
    EXPECT_EQ(conta("select count(*) from fattdett where NumFatt = 1"), 0);
    EXPECT_EQ(conta("select count(*) from fattdett where NumFatt = 2 and ContrattoRiga_ID = 10"), 1);
    EXPECT_EQ(conta("select Fattura_ID from ContrattiRighe where IDX = 10"), 2);
}

// "Elimina" on the contract's deadline that invoice 1 bills is refused as the contract's own delete
// is, naming the invoice; the deadline no invoice bills goes.
TEST_F(ContrattiForms, EliminaOfABilledDeadlineIsRefusedNamingItsInvoice)
{
    // Billed through the import routine directly, since only the contract form is under test here.
    ASSERT_EQ(ImportaScadenzaContratto(conn(), fatturaVendita(), 1, 10), EsitoScadenzaContratto::Importata);
    nelContratto([&](TfrmContrattiDettaglio& f) {
        f.PageControl1->setCurrentIndex(1);
        ASSERT_TRUE(form_DB->TableContrattiRighe->locate("IDX", 10));
        QTest::mouseClick(f.findChild<QToolButton*>("spdEliminaDett"), Qt::LeftButton);
        // The user confirms first and is refused afterwards; the row stays and remains the current
        // one.
        EXPECT_EQ(form_DB->TableContrattiRighe->recordCount(), 2);
        EXPECT_EQ(form_DB->TableContrattiRighe->fieldByName("IDX").asInteger(), 10);
        // Deadline 11 is closed but has no invoice, so being closed does not by itself prevent the
        // delete.
        ASSERT_TRUE(form_DB->TableContrattiRighe->locate("IDX", 11));
        QTest::mouseClick(f.findChild<QToolButton*>("spdEliminaDett"), Qt::LeftButton);
        EXPECT_EQ(form_DB->TableContrattiRighe->recordCount(), 1);
        f.spdIndietroClick();
    }, {{"Sei sicuro di voler eliminare la riga?", bv::mbYes},
        {"Impossibile eliminare la scadenza: è stata fatturata con la fattura n° 1 del 01/04/2024.\n"
         "Eliminare prima la fattura o toglierne la scadenza.", bv::mbOK},
        {"Sei sicuro di voler eliminare la riga?", bv::mbYes}});
    EXPECT_TRUE(dialogs.done());
    ASSERT_EQ(dialogs.messages().size(), 3u);
    // Message 1 is the refusal, between the two confirmations.
    EXPECT_EQ(dialogs.messages()[1].caption, "Messaggio di avviso");
    EXPECT_EQ(conta("select count(*) from ContrattiRighe where IDX = 10 and Fattura_ID = 1 and Chiuso = 1"), 1);
    EXPECT_EQ(conta("select count(*) from fattdett where NumFatt = 1 and ContrattoRiga_ID = 10"), 1);
}

// "Stampa" prints the totals the deadlines bill, even of a contract whose header still holds figures
// stored by an earlier way of adding (a cent off here): 100 + 50 at 22 % are 183,00, 122,00 of them
// still owed, and the request names the contract.
TEST_F(ContrattiForms, PrintingStoresWhatTheDeadlinesBillFirst)
{
    // Has to exist before the print button is clicked, so that the launch is recorded.
    RecordingLauncher launcher;
    conn().exec("update ditta set RagSoc = 'Brenvolt Prova S.r.l.'");  // the firm that heads the contract
    conn().exec("update ContrattiTestata set TotaleImponibile = 150, TotaleImposta = 32.99, TotaleContratto = 182.99,"
                " TotaleResiduo = 121.99 where Id = 3");
    nelContratto([&](TfrmContrattiDettaglio& f) {
        QTest::mouseClick(f.findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
        f.spdIndietroClick();
    });
    // The tax goes from 32.99 to 33, which is 150 at 22 %, and the other two totals follow by the
    // same cent.
    EXPECT_DOUBLE_EQ(valore("select TotaleImposta from ContrattiTestata where Id = 3").toDouble(), 33);
    EXPECT_DOUBLE_EQ(valore("select TotaleContratto from ContrattiTestata where Id = 3").toDouble(), 183);
    EXPECT_DOUBLE_EQ(valore("select TotaleResiduo from ContrattiTestata where Id = 3").toDouble(), 122);
    EXPECT_EQ(launcher.calls().size(), 1u);
    const QString query = valore("select Query from TempStampa").toString();
    EXPECT_TRUE(query.contains("ContrattiTestata.ID = 3")) << query.toStdString();
}

TEST_F(ContrattiForms, TheScheduleFiltersByAgentAndOpensADeadlineInTheEditor)
{
    conn().exec("update ContrattiRighe set Chiuso = 1 where IDX = 11");
    // Opening a deadline in the editor works through the shared contract dataset, whose query must
    // be the same again at the end.
    const QString sqlTestate = form_DB->TableContrattiTestata->sql();
    TfrmGrigliaScedenzeContratti& scadenze = istanza(frmGrigliaScedenzeContratti);
    dialogs.expectModal([&](QDialog&) {
        bv::Dataset* s = form_DB->TableCercaScadenzeContratti;
        EXPECT_EQ(s->recordCount(), 2);
        // Part of the name in lower case is enough to find "Rossi Agenzia", the agent of contract
        // 3; deadline 12 belongs to Verdi's contract and drops out.
        scadenze.txtAgente->setText("ross");
        scadenze.BitBtn2Click();
        EXPECT_EQ(s->recordCount(), 1);
        EXPECT_EQ(s->fieldByName("IDX").asInteger(), 10);
        // Scripted from inside the running schedule, because the editor opens on top of it at the
        // next click.
        dialogs.expectModal([](QDialog& form) {
            EXPECT_EQ(&form, frmModificaContratti);
            TfrmModificaContratti& e = *frmModificaContratti;
            EXPECT_EQ(form_DB->TableContrattiRighe->fieldByName("IDX").asInteger(), 10);
            // Clearing a line edit from code does not send textEdited, which Qt keeps for the
            // user's own changes, so the signal is raised separately.
            e.DBEditDataScadenza->clear();
            emit e.DBEditDataScadenza->textEdited({});  // as the user empties it
            e.DBCheckBox1->click();
            e.spdIndietroClick();
            EXPECT_FALSE(e.isVisible());
            return int(QDialog::Accepted);
        });
        scadenze.spdAvantiClick();
        return int(QDialog::Accepted);
    });
    // Blocks until the scripted dialogs have closed, so the checks below see the state left
    // behind: no agent filter and both edits stored.
    scadenze.apri(ElencoScadenze::Aperte);
    EXPECT_TRUE(form_DB->TableCercaScadenzeContratti->filter().isEmpty());
    EXPECT_EQ(form_DB->TableContrattiTestata->sql(), sqlTestate);
    EXPECT_EQ(conta("select count(*) from ContrattiRighe where IDX = 10 and DataScadenza is null and Chiuso = 1"), 1);
    // Its last open deadline closed: so is the contract.
    EXPECT_EQ(conta("select Chiuso from ContrattiTestata where Id = 3"), 1);
}

}  // namespace
