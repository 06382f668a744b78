/*
 * Drives the form that pays a customer's instalments and checks its on-screen totals as well as
 * what reaches the database. Dialogs and messages are scripted before apri is called, because the
 * form runs modally inside that call and meets its script there. Expectations inside a script see
 * the form live; those after apri read the stored rows.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "sales/TfrmPagaFatture.h"
#include "sales/TfrmPagaFattureModPagamento.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QLabel>
#include <QLocale>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class PagaFattureForms : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Instalments of 100, 50.5 and 149.5 add up to 300, and their distinct due dates fix the
        // order in which they are picked. Instalment 3 also sits in the list of computer ALTRO,
        // which must neither show here nor be emptied.
        conn().execScript(
            "insert into fattura (ID, Carico, FattNota, Num, Data) values (1, 0, 0, 1, '2024-01-10 00:00:00'),"
            " (2, 0, 1, 1, '2024-01-11 00:00:00');"
            "insert into FatturaScadenze (Id, Fattura_ID, Tipo, Importo, Cliente_id, Operazione, DataScadenza) values"
            " (1, 1, 'F', 100, 1, 'prima', '2024-02-01 00:00:00'), (2, 1, 'F', 50.5, 1, 'seconda', '2024-03-01 00:00:00'),"
            " (3, 1, 'F', 149.5, 1, 'terza', '2024-04-01 00:00:00'), (4, 2, 'N', 80, 5, 'nota', '2024-02-01 00:00:00');"
            "insert into TempFatturaScadenzeCumulativo (NomeComputer, Scadenza_Id) values ('ALTRO', 3);");
        riapriQuery(*dm);
        form = &istanza(frmPagaFatture);
    }
    int conta(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toInt(); }

    ScriptedDialogs dialogs;
    TfrmPagaFatture* form = nullptr;
};

TEST_F(PagaFattureForms, RunningTotalsThenARegistrationOfTheList)
{
    dialogs.expectModal([&](QDialog&) {
        EXPECT_EQ(form->lblTotaleFatture->text(), "300,00");
        EXPECT_EQ(form->lblTotaleDaPagare->text(), "0,00");
        EXPECT_EQ(form_DB->TableTempScadenzeCumulative->recordCount(), 0);  // another computer's list is not shown
        form->btnAggiungiClick();  // 100 (first by due date)
        form->btnAggiungiClick();  // 50.5
        EXPECT_EQ(form->lblTotaleInPagamento->text(), "150,50");
        EXPECT_EQ(form->lblTotaleDaPagare->text(), "149,50");
        // The one left is instalment 3: being in ALTRO's list does not take it out of the open
        // ones here.
        EXPECT_EQ(form_DB->TableScadenzeCumulative->recordCount(), 1);
        form_DB->TableTempScadenzeCumulative->first();
        form->BitBtn3Click();  // takes the 100 out
        EXPECT_EQ(form->lblTotaleInPagamento->text(), "50,50");
        EXPECT_EQ(form->lblTotaleDaPagare->text(), "249,50");
        // Runs the payment dialog scripted next. With the 50.5 paid, 300 becomes 249.5 and the
        // list is empty again.
        form->BitBtn2Click();
        EXPECT_EQ(form->lblTotaleFatture->text(), "249,50");
        EXPECT_EQ(form->lblTotaleInPagamento->text(), "0,00");
        return int(QDialog::Accepted);
    });
    // The first attempt has no date and is refused with a message; the second, in the same dialog,
    // goes on to the confirmation.
    dialogs.expectModal([&](QDialog&) {
        TfrmPagaFattureModPagamento& r = *frmPagaFattureModPagamento;
        r.maskData->clear();
        r.BitBtn2Click();
        r.maskData->setText("10/03/2024");
        r.BitBtn2Click();
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage("Attenzione E' necessario definire la data pagamento...");
    dialogs.expectMessage("Sei sicuro di voler pagare le scadenze ?", bv::mbYes);
    dialogs.expectMessage("pagamenti registrati con successo!");
    form->apri(Parte::Cliente, 1);
    EXPECT_EQ(conta("select Pagato from FatturaScadenze where Id = 2"), 1);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze where Pagato = 1"), 1);
    // The surviving row is ALTRO's: registering clears this computer's entries alone.
    EXPECT_EQ(conta("select count(*) from TempFatturaScadenzeCumulativo"), 1);
}

TEST_F(PagaFattureForms, NothingToPayAndAnEmptyListAreSaid)
{
    dialogs.expectMessage("Non sono presenti scadenze non pagate");
    // No modal is scripted yet, since for this customer the form has to stop at the message.
    form->apri(Parte::Cliente, 5);  // only a credit note's instalment
    dialogs.expectModal([&](QDialog&) {
        form->BitBtn2Click();
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage("Attenzione è necessario scegliere una scadenza in pagamento prima di proseguire!");
    form->apri(Parte::Cliente, 1);
}

}  // namespace
