/*
 * Tests the transport document list and its detail form, with a few checks on the sibling sales
 * lists and the main window button, against a real archive filled by SQL. A test writes its rows,
 * requeries the dataset so the forms see them, queues the expected dialogs, and then presses a
 * button of the list. The press runs the form modally, so the queued action works on the open form
 * before the call returns and the archive is checked afterwards. Forms and datasets are reached
 * through globals such as frmDDT and form_DB, so the current record of Table13 decides which
 * document a form shows or deletes.
 */
#include "sales/EsportaEdInvia.h"
#include "apps/Brenvolt/SalesDocumentsWiring.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/DocumentiVendita.h"
#include "exchange/TfrmEmail.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "sales/TfrmDDT.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Gives the tests two customers, two articles with a stock of 10, and the transport document list.
// Customer 2 has no goods destination and an empty e-mail address.
class DdtForms : public DataModuleTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, DestinazioneMerce, EMail) values"
            " (1, 'Rossi Mario', 'Mario Rossi', 'Via Roma 1', 'rossi@example.com'), (2, 'Bianchi', 'Luca Bianchi', null, '');"
            "insert into prezziar (Id, Codice, Giacenza) values (1, 'A1', 10), (2, 'A2', 10);");
        // The rows above went in by SQL behind the datasets, so the queries are reopened before a
        // form is taken.
        riapriQuery(*dm);
        lista = &istanza(frmGrigliaDDT);
    }
    // Reads a single number from the archive itself, so a check does not depend on what a dataset
    // has loaded.
    int conta(const char* sql, const QVariantList& p = {}) { return conn().scalar(QString::fromLatin1(sql), p).toInt(); }
    // Runs `azione` on the transport document form while the list shows it.
    void nelDettaglio(std::function<void(TfrmDDT&)> azione)
    {
        // This only queues the action; it runs when a later click opens the form. The function is
        // captured by value because the parameter is gone by then, while anything the action
        // itself holds by reference must outlive that click.
        dialogs.expectModal([azione](QDialog& form) {
            QApplication::setActiveWindow(&form);
            azione(*frmDDT);
            return int(QDialog::Accepted);
        });
    }

    // One script per test: the modal forms and messages must be queued before the click that
    // brings them up.
    ScriptedDialogs dialogs;
    TfrmGrigliaDDT* lista = nullptr;
};

TEST_F(DdtForms, AggiungiOpensTheNumberedDocumentAndAnnullaWithdrawsOnlyIt)
{
    // With number 3 dated today already in the archive, the added document is expected to take
    // number 4.
    conn().exec("insert into Ddt (Numero, Data, Cliente_ID) values (3, ?, 1)", {bv::dateText(QDate::currentDate())});
    form_DB->Table13->requery();
    nelDettaglio([](TfrmDDT& f) {
        bv::Dataset* t = form_DB->Table13;
        EXPECT_EQ(t->fieldByName("Numero").asInteger(), 4);
        EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(t->fieldByName("Ora").asString()).hasMatch());
        EXPECT_EQ(f.RecordModificato, 1);
        EXPECT_TRUE(f.isSpeedButtonVisible("spdAnnulla"));
        EXPECT_EQ(f.PageControl1->currentIndex(), 0);
        // Wherever the list has got to meanwhile, only the new document goes.
        t->first();
        f.spdAnnullaClick();
    });
    // Queued after the form because the question comes up while the form is open, and before the
    // click because the click does not return until the form has closed.
    dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
    lista->spdInserisciClick();
    EXPECT_EQ(conta("select count(*) from Ddt"), 1);
    // The row left is the old number 3, so the withdrawn one was number 4 even though the dataset
    // had been moved to its first record.
    EXPECT_EQ(conta("select Numero from Ddt"), 3);
    EXPECT_FALSE(frmDDT->isSpeedButtonVisible("spdAnnulla"));
}

// The starting document has all five required values. Each case empties one of them, so the
// message can come from that check alone.
TEST_F(DdtForms, SaveChecksTheRequiredFieldsInOrder)
{
    conn().exec("insert into Ddt (Numero, Data, Cliente_ID, Cliente, Natura, Quantita) values (1, ?, 1, 'Mario Rossi', 'Merce', '2 PZ')",
                {bv::dateText(QDate(2024, 3, 1))});
    form_DB->Table13->requery();
    // The quantity case empties the edit control rather than a field of Table13, so the form must
    // exist before the list opens it.
    TfrmDDT& f = istanza(frmDDT);
    const struct {
        std::function<void()> svuota;
        const char* messaggio;
    } casi[] = {
        {[] { form_DB->Table13->fieldByName("Numero").clear(); }, "Attenzione manca il numero del D.D.T."},
        {[] { form_DB->Table13->fieldByName("Data").clear(); }, "Attenzione manca la data del D.D.T."},
        {[] { form_DB->Table13->fieldByName("Cliente_ID").clear(); }, "Attenzione manca il Cliente destinatario della merce"},
        {[] { form_DB->Table13->fieldByName("Natura").clear(); }, "Attenzione manca la natura della merce da trasportare"},
        {[&f] { f.DBEdit16->clear(); }, "Attenzione manca la Quantità della merce"},
    };
    for (const auto& c : casi) {
        nelDettaglio([&](TfrmDDT& d) {
            form_DB->Table13->edit();
            c.svuota();
            // Marks the record as changed by hand, so that leaving the page has something to save.
            d.RecordModificato = 1;
            d.PageControl1->setCurrentIndex(1);  // turning to the rows saves first
            EXPECT_EQ(d.SalvataggioFallito, 1) << c.messaggio;
            EXPECT_TRUE(d.GroupBox1->isHidden());
            EXPECT_EQ(d.PageControl1->currentIndex(), 0);
            d.spdIndietroClick();  // refused again: the form stays
            EXPECT_TRUE(d.isVisible());
            // Drops the emptied field and clears the changed flag, so the last exit closes the
            // form without a third message and the next case starts from the complete document.
            form_DB->Table13->cancel();
            d.RecordModificato = 0;
            d.spdIndietroClick();
        });
        // Expected twice: once for the refused page change and once for the refused exit.
        dialogs.expectMessage(c.messaggio);
        dialogs.expectMessage(c.messaggio);
        lista->spdAvantiClick();
    }
    // After five refused saves the stored row must still hold its original values.
    EXPECT_EQ(conta("select count(*) from Ddt where Numero = 1 and Natura = 'Merce' and Quantita = '2 PZ'"), 1);
}

TEST_F(DdtForms, CustomerTotalsAndDeleteThroughTheForms)
{
    conn().execScript(
        "insert into Ddt (Id, Numero, Data, Natura) values (5, 1, '2024-03-01 00:00:00', 'Merce'), (6, 2, '2024-03-02 00:00:00', 'Merce');"
        "insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Articolo_ID, Um, ValoreUnitario, AliquotaIva) values"
        " (6, 1, 'N', 1, 2, 10, 22), (6, 2, 'N', 2, 0.4, 10, 4.5), (6, 3, 'T', null, 1, 10, 22);");
    form_DB->Table13->requery();
    // The list opens the current record, so document 6 is selected first; its three rows are the
    // ones the detail dataset then shows.
    form_DB->Table13->locate("Id", 6);
    nelDettaglio([](TfrmDDT& f) {
        EXPECT_EQ(form_DB->TableDDTRighe->recordCount(), 3);
        f.DBLookupComboBox1->setKeyValue(1);
        // Customer 1 is made current before the handler runs. The name expected below is its
        // NominativoDocumenti, "Mario Rossi", not the display name "Rossi Mario".
        ASSERT_TRUE(form_DB->Table7->locate("Id", 1));
        f.DBLookupComboBox1Click();
        f.CalcolaTotaliDdt();
        bv::Dataset* t = form_DB->Table13;
        EXPECT_EQ(t->fieldByName("Cliente").asString(), "Mario Rossi");
        EXPECT_EQ(t->fieldByName("DestinazioneMerce").asString(), "Via Roma 1");
        // Quantity times unit value, summed over the rows: 2 x 10 + 0.4 x 10 + 1 x 10 = 34. The T
        // row counts although it has no article.
        EXPECT_DOUBLE_EQ(t->fieldByName("TotImponibile").asFloat(), 34.0);
        EXPECT_DOUBLE_EQ(t->fieldByName("TotImposta").asFloat(), 6.78);  // 4.40 + 0.18 (at 4.5 %) + 2.20
        EXPECT_DOUBLE_EQ(t->fieldByName("TotDDT").asFloat(), 40.78);
        // The quantities add up to 2 + 0.4 + 1 = 3.4, shown with a decimal comma.
        EXPECT_EQ(f.DBEdit16->text(), "3,4 PZ");
        f.spdIndietroClick();
        EXPECT_FALSE(f.isVisible());
    });
    lista->spdAvantiClick();
    EXPECT_EQ(conta("select Cliente_ID from Ddt where Id = 6"), 1);

    dialogs.expectMessage("Sei sicuro di voler eliminare il DDT??", bv::mbYes);
    lista->spdEliminaClick();
    EXPECT_EQ(conta("select count(*) from Ddt where Id = 6"), 0);
    EXPECT_EQ(conta("select count(*) from DDTRighe"), 0);
    // Deleting gives the quantities back to stock: 10 + 2 = 12 for the first article and 10 + 0.4
    // = 10.4 for the second. The T row names no article and moves nothing.
    EXPECT_DOUBLE_EQ(conn().scalar("select Giacenza from prezziar where Id = 1").toDouble(), 12);
    EXPECT_DOUBLE_EQ(conn().scalar("select Giacenza from prezziar where Id = 2").toDouble(), 10.4);
    EXPECT_EQ(form_DB->Table13->fieldByName("Id").asInteger(), 5);  // the one before it
}

// The refusal arrives after the user has confirmed, and it names the invoice found through
// FatturaDDTRighe: number 12 of 05/03/2024.
TEST_F(DdtForms, AnInvoicedDocumentIsNotDeleted)
{
    // What the invoice's import of a transport document leaves behind.
    conn().execScript(
        "insert into Ddt (Id, Numero, Fatturato) values (5, 1, 1);"
        "insert into DDTRighe (DDT_ID, TipoRiga, Articolo_ID, Um) values (5, 'N', 1, 2);"
        "insert into fattura (ID, Carico, FattNota, Num, Data) values (40, 0, 0, 12, '2024-03-05 00:00:00');"
        "insert into FatturaDDTRighe (Fattura_ID, DDT_ID, Numero) values (40, 5, 1);");
    form_DB->Table13->requery();
    dialogs.expectMessage("Sei sicuro di voler eliminare il DDT??", bv::mbYes);
    dialogs.expectMessage("è stato fatturato con la fattura n° 12 del 05/03/2024");
    lista->spdEliminaClick();
    EXPECT_EQ(conta("select count(*) from Ddt"), 1);
    EXPECT_EQ(conta("select count(*) from DDTRighe"), 1);
    // A deletion would have returned the row's 2 pieces and made this 12.
    EXPECT_DOUBLE_EQ(conn().scalar("select Giacenza from prezziar where Id = 1").toDouble(), 10);
}

TEST_F(DdtForms, TheListFilterKeepsTheRowsItsFieldsAskFor)
{
    conn().execScript(
        "insert into Ddt (Numero, Data, SerieFatturazione, Cliente_ID) values"
        " (1, '2024-03-01 00:00:00', 'A', 1), (12, '2024-03-05 00:00:00', 'B', 2),"
        " (12, '2024-04-10 00:00:00', 'A', 1), (3, '2024-04-10 17:30:00', null, 2);");
    form_DB->Table13->requery();
    // Each case gives the filter fields and the number of rows left out of the four above. An
    // asterisk acts like an empty field, so it also keeps the document whose series is null. From
    // 05/03/2024 drops only the one of 1 March, leaving 3. Quotes typed in the series are matched
    // as text and find nothing.
    const struct {
        const char* numero;
        const char* da;
        const char* a;
        const char* serie;
        int cliente;
        int righe;
    } casi[] = {
        {"", "", "", "", 0, 4},
        {"*", "", "", "*", 0, 4},
        {"12", "", "", "", 0, 2},
        {"12", "", "", "A", 0, 1},
        {"", "05/03/20", "", "", 0, 4},  // a date still being typed adds nothing
        {"", "05/03/2024", "", "", 0, 3},
        {"", "10/04/2024", "10/04/2024", "", 0, 2},  // one whole day, any time of it
        {"", "", "05/03/2024", "", 0, 2},
        {"", "", "", "", 2, 2},
        {"12", "", "", "", 1, 1},
        {"abc", "", "", "", 0, 0},
        {"", "", "", "A' or '1'='1", 0, 0},
    };
    for (const auto& c : casi) {
        // Clears what the previous case left in the fields, so the filters do not add up from case
        // to case.
        lista->BitBtn3Click();
        lista->Edit2->setText(QString::fromLatin1(c.numero));
        lista->maskDaData->setText(QString::fromLatin1(c.da));
        lista->maskAData->setText(QString::fromLatin1(c.a));
        lista->txtSerie->setText(QString::fromLatin1(c.serie));
        // Zero stands for no customer chosen. After the key is set from code, the change handler
        // is called by hand so that the customer enters the filter.
        if (c.cliente) {
            lista->DBLookupComboBox1->setKeyValue(c.cliente);
            lista->Edit2Change();
        }
        EXPECT_EQ(form_DB->Table13->recordCount(), c.righe)
            << c.numero << "|" << c.da << "|" << c.a << "|" << c.serie << "|" << c.cliente;
    }
    lista->BitBtn3Click();
    EXPECT_EQ(form_DB->Table13->recordCount(), 4);
}

TEST_F(DdtForms, ExportSendsOnlyAFileTheReportRunnerWrote)
{
    QTemporaryDir cartella;
    conn().exec("update opzioni set CartellaEsportazioneDocumenti = ?, EstensioneEsportazione = 'pdf'", {cartella.path() + "/"});
    // Number, year and the extension from the options make up the expected file name,
    // Buono_12_2024.pdf; customer 1 supplies the e-mail address.
    conn().exec("insert into TotaliCo (Numero, Data, Cliente_Id) values (12, '2024-03-05 00:00:00', 1)");
    conn().exec("update ditta set RagSoc = 'Brenvolt Prova S.r.l.'");  // the firm that heads the document
    // The options, the firm and the document were written by SQL, so they are reloaded before the
    // export reads them.
    riapriQuery(*dm);
    TfrmGrigliaConti& buoni = istanza(frmGrigliaConti);
    verificaEsportaEdInvia(dialogs, [&] { buoni.spdEsportaDocumentoClick(); }, cartella.path() + "/Buono_12_2024.pdf",
                           "Conto numero12 del : 05/03/2024", "rossi@example.com");
    EXPECT_EQ(CodiceStampa, 7);
}

TEST_F(DdtForms, EveryListOpensAndAddsThroughItsDetailForm)
{
    // The five lists share a base class, so their buttons are looked up by name through it. On
    // failure the object name tells which list it was.
    for (TfrmGrigliaDocumenti* l : std::initializer_list<TfrmGrigliaDocumenti*>{
             lista, &istanza(frmGrigliaConti), &istanza(frmGrigliaContratti), &istanza(frmGrigliaOrdiniClienti),
             &istanza(frmGrigliaPreventivi)}) {
        EXPECT_TRUE(l->speedButton("spdAvanti")->isEnabled()) << l->objectName().toStdString();
        EXPECT_TRUE(l->speedButton("spdInserisci")->isEnabled());
    }
}

TEST_F(DdtForms, HistoryModeShowsThePeriodAndRestoresTheList)
{
    conn().execScript(
        "insert into Ddt (Numero, Data, Storico) values (7, '2023-05-01 00:00:00', 1), (1, null, 0);");
    // Today's date is a bound value, so it is set by a separate statement after the script.
    conn().exec("update Ddt set Data = ? where Storico = 0", {bv::dateText(QDate::currentDate())});
    form_DB->Table13->requery();
    // History mode lasts only while the list is open modally, so its flag and its single record,
    // number 7, are checked from inside.
    dialogs.expectModal([](QDialog&) {
        EXPECT_TRUE(ModalitaStorico);
        EXPECT_EQ(form_DB->Table13->recordCount(), 1);
        EXPECT_EQ(form_DB->Table13->fieldByName("Numero").asInteger(), 7);
        return int(QDialog::Accepted);
    });
    lista->apriStorico(QDate(2023, 1, 1), QDate(2023, 12, 31));
    // Once the list closes the flag is off again and the current document, number 1, is back in
    // place of the historical one.
    EXPECT_FALSE(ModalitaStorico);
    EXPECT_EQ(form_DB->Table13->recordCount(), 1);
    EXPECT_EQ(form_DB->Table13->fieldByName("Numero").asInteger(), 1);
}

TEST_F(DdtForms, MainWindowButtonOpensTheTransportDocuments)
{
    TForm1 form1;
    collegaDocumentiVendita(form1);
    QAbstractButton* btn = form1.pulsante("btnDDTClienti");
    ASSERT_TRUE(btn && btn->isEnabled());
    // Leaves a number in the filter as if from earlier use; opening from the main window must
    // start with the field and the dataset filter empty.
    lista->Edit2->setText("99");
    dialogs.expectModal([&](QDialog& form) {
        // The button must open the existing list instance, not a second one.
        EXPECT_EQ(&form, lista);
        EXPECT_TRUE(lista->Edit2->text().isEmpty());
        EXPECT_TRUE(form_DB->Table13->filter().isEmpty());
        return int(QDialog::Accepted);
    });
    btn->click();
}

}  // namespace
