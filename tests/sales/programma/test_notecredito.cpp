/*
 * Drives the credit-note list and its editor the way a user would, then checks the live datasets,
 * the widgets and the stored rows. Dialogs open modally, so their answers are registered in
 * `dialogs` before the click that opens them, and the registered steps run nested inside that
 * click. A new note goes through the helper `aggiungi`, which presses the list's insert button and
 * hands the editor to the test's lambda. The screens, the datasets of `form_DB` and the SQL
 * helpers look at the same seeded database, so rows written directly by SQL need a requery before
 * the screens are used.
 */
#include "apps/Brenvolt/CreditNotesWiring.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "einvoice/forms/TfrmModifica_Fattura_Allegati.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "sales/PaginaAllegati.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "sales/TfrmNotaCredito.h"
#include "sales/TfrmTrovaFattura.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QTabWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Customer 1 with invoices 15 (one article row) and 16; article 1 in stock 10.
class NoteCreditoForms : public DataModuleTest {
protected:
    void SetUp() override
    {
        // IDs 50 and 51 differ from the numbers 15 and 16, so a mix-up of the two shows in a
        // check. The article row holds 2 in Um at a price of 10, which gives the 20.0 taxable
        // total and the stock step of 2 expected further on. Only invoice 15 has an agent, so a
        // copied 3 can come from nowhere else.
        conn().execScript(
            "insert into ModPagamento (Id, Descrizione, NumeroScadenze) values (1, 'Rimessa diretta', 0);"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, Pagamento_ID) values (1, 'Rossi', 'Rossi Mario', 1);"
            "insert into prezziar (Id, Codice, Giacenza) values (1, 'A1', 10);"
            "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, Agente_id) values"
            " (50, 0, 0, 15, '2024-02-01 00:00:00', 1, 3), (51, 0, 0, 16, '2024-02-02 00:00:00', 1, 0);"
            "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Articolo_ID, Um, ValoreUnitario, AliquotaIva, Iva_ID)"
            " values (50, 1, 'N', 1, 2, 10, 22, 1);"
            "update opzioni set ModPagamento_Id = 1, NumerazioneUnicaNoteCredito = 1, NumeroTrasmissione_da_Opzioni = 1,"
            " UltimoNumeroTrasmissione = 40;");
        // Has to follow the script, so that the reopened queries read the seeded rows.
        riapriQuery(*dm);
        lista = &istanza(frmGrigliaNoteCredito);
        // Stands in for the customer picker: `spdTrovaClick` in the editor then ends up with
        // customer 1 without a dialog being scripted.
        TForm7::sceltaCliente = [] { return QVariant(1); };
    }
    // The hook is static and would outlive this fixture, so it is cleared for whichever test runs
    // next.
    void TearDown() override { TForm7::sceltaCliente = nullptr; }
    // Takes the first value of the query as an int, so it serves for plain columns as well as for
    // counts.
    int conta(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toInt(); }
    double giacenza() { return conn().scalar("select Giacenza from prezziar where Id = 1").toDouble(); }
    // "Aggiungi" with the editor shown while `azione` runs, and the messages it expects meanwhile.
    void aggiungi(std::function<void(TfrmNotaCredito&)> azione, std::initializer_list<std::pair<const char*, int>> messaggi = {})
    {
        // `azione` is captured by copy, and the cast relies on the insert button opening a
        // `TfrmNotaCredito` first. Accepted is returned whatever `azione` did, so the outcome has
        // to be checked on the form or in the database.
        dialogs.expectModal([azione](QDialog& form) {
            // Focus checks and typed keys in the tests depend on the form being the active window.
            QApplication::setActiveWindow(&form);
            azione(static_cast<TfrmNotaCredito&>(form));
            return int(QDialog::Accepted);
        });
        // Registered before the click, hence ahead of any message that `azione` itself adds while
        // it runs.
        for (const auto& [testo, risposta] : messaggi) dialogs.expectMessage(testo, risposta);
        // `azione` runs inside this call, so on return the editor's steps are over and the stored
        // result can be checked.
        lista->spdInserisciClick();
    }

    ScriptedDialogs dialogs;
    // Points at the shared list form obtained through `istanza`; the fixture doesn't delete it.
    TfrmGrigliaNoteCredito* lista = nullptr;
};

// Opening the editor already takes a number and advances the transmission counter, so cancelling
// must undo both as well as remove the note and its due dates.
TEST_F(NoteCreditoForms, AggiungiTakesTheSharedNumberAndAnnullaGivesEverythingBack)
{
    aggiungi([&](TfrmNotaCredito& f) {
        bv::Dataset* t = form_DB->TableNotaCredito;
        EXPECT_EQ(t->fieldByName("Num").asInteger(), 17);  // after invoice 16: one sequence
        EXPECT_TRUE(t->fieldByName("FattNota").asBoolean());
        // The stored counter is 40, so the new note takes 41; the check after cancelling expects
        // 40 again.
        EXPECT_EQ(t->fieldByName("DatiTrasmissione_ProgressivoInvio").asInteger(), 41);
        EXPECT_TRUE(f.isSpeedButtonVisible("spdAnnulla"));
        f.spdAnnullaClick();
    }, {{"Sei sicuro di voler annullare l'inserimento ?", bv::mbYes}});
    EXPECT_EQ(conta("select count(*) from fattura where FattNota = 1"), 0);
    EXPECT_EQ(conta("select count(*) from FatturaScadenze"), 0);
    EXPECT_EQ(conta("select UltimoNumeroTrasmissione from opzioni"), 40);
    EXPECT_FALSE(frmNotaCredito->isSpeedButtonVisible("spdAnnulla"));
}

TEST_F(NoteCreditoForms, TheCreditedInvoiceIsChosenAndItsRowsCopiedOnce)
{
    aggiungi([&](TfrmNotaCredito& f) {
        // These two refused clicks must keep the order of the messages listed at the end of the
        // call: invoice missing first, then customer missing.
        f.btnImportaClick();  // no invoice chosen yet
        f.Button3Click();     // no customer yet
        f.spdTrovaClick();
        // Registered only now because the earlier `Button3Click` stopped at the missing customer
        // and opened no chooser.
        dialogs.expectModal([](QDialog&) {
            EXPECT_EQ(form_DB->TableTrovaFattura->recordCount(), 2);
            // The choice is made by moving the dataset to invoice 15 and setting the flag to 0 by
            // hand, since no button of the chooser is pressed here.
            form_DB->TableTrovaFattura->locate("Numero", 15);
            TfrmTrovaFattura::SceltaFatturaAnnullata = 0;
            return int(QDialog::Accepted);
        });
        f.Button3Click();
        bv::Dataset* t = form_DB->TableNotaCredito;
        // The note keeps both the ID and the number of the credited invoice, and takes over its
        // agent.
        EXPECT_EQ(t->fieldByName("NCFattIDRif").asInteger(), 50);
        EXPECT_EQ(t->fieldByName("NCFattNumRif").asInteger(), 15);
        EXPECT_EQ(t->fieldByName("Agente_id").asInteger(), 3);
        // Importing twice must replace the rows, not add to them: stock goes from 10 to 12 and
        // stays there, where a doubled import would give 14.
        for (int volta = 0; volta < 2; ++volta) {
            dialogs.expectMessage("Importazione avvenuta con successo !");
            f.btnImportaClick();
            EXPECT_EQ(form_DB->TableNCRighe->recordCount(), 1);
            EXPECT_DOUBLE_EQ(giacenza(), 12.0);
        }
        // One row of 2 at 10 makes 20, even after the second import.
        EXPECT_NEAR(t->fieldByName("TotImponibile").asFloat(), 20.0, 1e-9);
        f.spdIndietroClick();
        EXPECT_FALSE(f.isVisible());
    }, {{"Attenzione E' necessario trovare e scegliere una fattura", bv::mbOK},
        {"Attenzione E' necessario scegliere il Cliente prima di poter proseguire", bv::mbOK}});
    // Deleting the note takes the returned goods out again.
    dialogs.expectMessage("Sei sicuro di voler eliminare la nota di credito?", bv::mbYes);
    // Removing the note reverses the stock movement of its row: 12 goes back to 10.
    lista->spdEliminaClick();
    EXPECT_EQ(conta("select count(*) from NotaCreditoRighe"), 0);
    EXPECT_DOUBLE_EQ(giacenza(), 10.0);
}

// A credit note already exported is changed only once the user is told: its number typed, or the
// credited invoice's rows imported, ask first; "No" stores nothing and shows what is stored.
TEST_F(NoteCreditoForms, AnExportedNoteIsChangedOnlyOnceTheUserIsTold)
{
    // First stores an ordinary note crediting invoice 15, with no rows imported, so that later
    // checks have a known starting state.
    aggiungi([&](TfrmNotaCredito& f) {
        f.spdTrovaClick();
        dialogs.expectModal([](QDialog&) {
            form_DB->TableTrovaFattura->locate("Numero", 15);
            TfrmTrovaFattura::SceltaFatturaAnnullata = 0;
            return int(QDialog::Accepted);
        });
        f.Button3Click();
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    // Kept because the requery below may leave the dataset on another record.
    const qint64 id = form_DB->TableNotaCredito->fieldByName("ID").asLargeInt();
    // Written straight to the database, so the open dataset knows nothing of it until the requery;
    // the locate then puts it back on this note, the one `spdAvantiClick` opens.
    conn().exec("update fattura set EsportatoXml = 1 where ID = ?", {id});  // as "Esporta xml" leaves it
    form_DB->TableNotaCredito->requery();
    ASSERT_TRUE(form_DB->TableNotaCredito->locate("ID", id));
    const QString avviso = "la nota di credito è già stata esportata";
    // Only registered here; the body runs when `spdAvantiClick` is called below.
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        auto& f = static_cast<TfrmNotaCredito&>(form);
        // Invoice 16 chosen in "Trova Fattura" where the file states 15: "No" keeps 15, on screen and
        // stored; "Sì" stores 16 and the note's save asks nothing more for it.
        for (const int risposta : {bv::mbNo, bv::mbYes}) {
            dialogs.expectModal([](QDialog& trova) {
                QApplication::setActiveWindow(&trova);
                auto* griglia = trova.findChild<QAbstractItemView*>("DBGrid1");
                // Row index 1 is the second line of the grid, invoice 16. Real mouse clicks are
                // used, so the selection and the confirm button go through their own signals.
                QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                                  griglia->visualRect(griglia->model()->index(1, 0)).center());
                QTest::mouseClick(trova.findChild<QAbstractButton*>("spdAvanti"), Qt::LeftButton);
                return int(QDialog::Accepted);
            });
            dialogs.expectMessage(avviso, risposta);
            QTest::mouseClick(f.Button3, Qt::LeftButton);
            // "No" has to be tried first: once "Sì" has stored 16, a refusal could no longer be
            // seen to keep 15.
            const int attesa = risposta == bv::mbYes ? 16 : 15;
            EXPECT_EQ(f.DBText7->text().toStdString(), std::to_string(attesa));
            // Reads number and ID together from the database, so a change that reached only the
            // screen, or only one of the two columns, fails.
            EXPECT_EQ(conn().scalar("select NCFattNumRif || '/' || NCFattIDRif from fattura where ID = ?", {id}).toString().toStdString(),
                      attesa == 16 ? "16/51" : "15/50");
        }
        // A refused import must leave the note without rows.
        dialogs.expectMessage(avviso, bv::mbNo);
        QTest::mouseClick(f.findChild<QAbstractButton*>("btnImporta"), Qt::LeftButton);
        EXPECT_EQ(conta("select count(*) from NotaCreditoRighe"), 0);

        // Remembered so that the refused edit can be compared with what was shown before typing.
        const QString numero = f.DBEdit1->text();
        f.DBEdit1->setFocus();
        f.DBEdit1->selectAll();
        QTest::keyClicks(f.DBEdit1, "30");
        dialogs.expectMessage(avviso, bv::mbNo);
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        // After "No" the editor stays open with the old number back in the field, and 30 is stored
        // nowhere.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.DBEdit1->text(), numero);
        EXPECT_EQ(conta("select count(*) from fattura where Num = 30"), 0);
        f.DBEdit1->setFocus();
        f.DBEdit1->selectAll();
        QTest::keyClicks(f.DBEdit1, "30");
        dialogs.expectMessage(avviso, bv::mbYes);
        QTest::mouseClick(f.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return int(QDialog::Accepted);
    });
    lista->spdAvantiClick();
    // Fails if a scripted answer was never asked for.
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(conta("select count(*) from fattura where Num = 30 and FattNota = 1 and EsportatoXml = 1 and NCFattNumRif = 16"), 1);
    // Five warnings: two for the invoice choice, one for the import and two for the number. A
    // sixth would mean that saving asked again about an invoice already confirmed.
    EXPECT_EQ(std::count_if(dialogs.messages().begin(), dialogs.messages().end(),
                            [&](const auto& m) { return m.text.contains(avviso); }),
              5);
}

// Follows a save that is refused for a missing payment method and then succeeds once the customer
// has supplied one.
TEST_F(NoteCreditoForms, SaveChecksDatePaymentNumberCustomerInOrder)
{
    aggiungi([&](TfrmNotaCredito& f) {
        f.PageControl1->setCurrentIndex(2);  // no customer yet: a warning and an empty page
        EXPECT_TRUE(f.findChild<QWidget*>("DBLookupComboBox7")->isHidden());
        // A null key empties the payment method, which makes the next save fail.
        f.DBLookupComboBox6->setKeyValue(QVariant());
        f.spdIndietroClick();
        EXPECT_TRUE(f.isVisible());
        // The refusal returns to the first page and puts the focus on the field to be filled in.
        EXPECT_EQ(f.PageControl1->currentIndex(), 0);
        EXPECT_EQ(f.focusWidget(), f.DBLookupComboBox6);
        f.spdTrovaClick();  // customer 1 brings its terms back
        f.DBEdit1->selectAll();
        // Replaces the proposed number; a free number lower than the existing 15 and 16 is
        // accepted.
        QTest::keyClicks(f.DBEdit1, "5");
        f.spdIndietroClick();
        EXPECT_FALSE(f.isVisible());
    }, {{"Prima di inserire le righe è necessario salvare la Fattura di riferimento", bv::mbOK},
        {"Attenzione manca la Modalità di pagamento", bv::mbOK}});
    EXPECT_EQ(conta("select count(*) from fattura where FattNota = 1 and Num = 5 and Cliente_ID = 1"), 1);
}

TEST_F(NoteCreditoForms, AttachmentsAreAddedRefusedWithoutAFileAndGoWithTheNote)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("ordine.pdf");
    QFile f(file);
    // An empty file is enough, as the test needs only its existence at that path.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    aggiungi([&](TfrmNotaCredito& nota) {
        // No dialog is scripted for these two clicks because neither should open one on an empty
        // list.
        nota.allegati->spdModificaAllegatoClick();  // empty list: nothing
        nota.allegati->spdEliminaAllegatoClick();
        dialogs.expectModal([&](QDialog& form) {
            auto& ed = static_cast<TfrmModifica_Fattura_Allegati&>(form);
            EXPECT_TRUE(ed.isSpeedButtonVisible("spdAnnulla"));
            QTest::keyClicks(ed.DBEdit1, "Ordine");
            // This path lies in the temporary folder but was never created, so the first save is
            // refused and `SalvataggioFallito` becomes 1.
            QTest::keyClicks(ed.DBEdit7, dir.filePath("manca.pdf"));
            ed.RecordModificato = 1;
            dialogs.expectMessage("Attenzione il File non risulta esistere nel percorso definito !");
            ed.spdIndietroClick();
            EXPECT_EQ(ed.SalvataggioFallito, 1);
            // Answers the file picker opened by `CercaClick` with the existing file, after which
            // the same save goes through and the flag returns to 0.
            dialogs.expectOpenFile(file);
            ed.CercaClick();
            ed.spdIndietroClick();
            EXPECT_EQ(ed.SalvataggioFallito, 0);
            return int(QDialog::Accepted);
        });
        nota.allegati->spdInserisciAllegatoClick();
        // The refused attempt must not leave a second record behind.
        EXPECT_EQ(form_DB->TableFatturaAllegati->recordCount(), 1);
        // The attachment is added before the note has a customer; the note is completed and saved
        // only now, and the query below checks that the two are linked.
        nota.spdTrovaClick();
        nota.spdIndietroClick();
    });
    EXPECT_EQ(conta("select count(*) from Fattura_Allegati where NomeAttachment = 'Ordine' and Fattura_Id ="
                    " (select ID from fattura where FattNota = 1)"), 1);
    EXPECT_EQ(conn().scalar("select PercorsoCompleto from Fattura_Allegati").toString(), file);
    dialogs.expectMessage("Sei sicuro di voler eliminare la nota di credito?", bv::mbYes);
    lista->spdEliminaClick();
    EXPECT_EQ(conta("select count(*) from Fattura_Allegati"), 0);
    EXPECT_TRUE(QFile::exists(file));  // the file itself stays
}

TEST_F(NoteCreditoForms, FilterFieldsNarrowTheListAndOpeningShowsEveryNoteAgain)
{
    conn().execScript(
        "insert into Clienti (ID, NominativoVisualizzato) values (2, 'Verdi');"
        "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, SerieFatturazione) values"
        " (1, 0, 1, 1, '2024-01-10 00:00:00', 1, 'A'), (2, 0, 1, 2, '2024-02-10 00:00:00', 2, 'A'),"
        " (3, 0, 1, 3, '2024-03-10 00:00:00', 1, 'B');");
    // The rows were inserted behind the open datasets, so these are read again before filtering.
    form_DB->TableNotaCredito->requery();
    form_DB->Table7->requery();
    // Collects the numbers the list currently holds, sorted so that the checks don't depend on its
    // display order.
    const auto numeri = [&] {
        QList<int> n;
        bv::Dataset* t = form_DB->TableNotaCredito;
        for (int r = 0; r < t->recordCount(); ++r) n << t->valueAt(r, t->fieldIndex("Num")).toInt();
        std::sort(n.begin(), n.end());
        return n;
    };
    // Read as 1 February: note 1 of 10 January drops out. Read as 2 January it would have stayed.
    lista->maskDaData->setText("01/02/2024");
    EXPECT_EQ(numeri(), (QList<int>{2, 3}));
    // If it were taken as 1 March, note 3 of 10 March would disappear.
    lista->maskAData->setText("1/3/24");  // not a whole date: ignored
    EXPECT_EQ(numeri(), (QList<int>{2, 3}));
    lista->DBLookupComboBox1->setKeyValue(1);
    lista->Edit2Change();  // what a click in the lookup runs
    // Filters combine: customer 1 has notes 1 and 3, and the start date already excludes note 1.
    EXPECT_EQ(numeri(), (QList<int>{3}));
    lista->Edit3->setText("'A' or 1=1");  // a series is a value, never SQL
    EXPECT_TRUE(numeri().isEmpty());
    // An asterisk leaves the series unrestricted, so note 3 comes back while date and customer
    // still apply.
    lista->Edit3->setText("*");
    lista->Edit2->setText("x");  // not a number: no piece
    EXPECT_EQ(numeri(), (QList<int>{3}));
    dialogs.expectModal([](QDialog&) { return int(QDialog::Accepted); });
    lista->spdAvantiClick();
    // Opening a note lifts the filter from the dataset, yet the text typed in the series field
    // stays.
    EXPECT_EQ(numeri(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(lista->Edit3->text(), "*");
}

TEST_F(NoteCreditoForms, MainWindowButtonOpensTheListWithItsFieldsEmptied)
{
    TForm1 form1;
    // Connects the button to the list, so it must come before the button is checked and clicked.
    collegaNoteCredito(form1);
    QAbstractButton* btn = form1.pulsante("btnNoteCreditoClienti");
    ASSERT_TRUE(btn && btn->isEnabled());
    lista->Edit2->setText("4");
    lista->Edit3->setText("A");
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_EQ(&form, lista);
        // Only `Edit2` is cleared on opening; the series typed in `Edit3` is kept.
        EXPECT_TRUE(lista->Edit2->text().isEmpty());
        EXPECT_EQ(lista->Edit3->text(), "A");
        return int(QDialog::Accepted);
    });
    btn->click();
}

}  // namespace
