/*
 * Drives the quote and order forms through their buttons, handlers and signals over a test
 * database, and checks both the open form and what ends up stored. A test queues with `dialogs`
 * what has to happen in the coming dialogs, then presses a button on a list or window; the queued
 * action runs inside that blocking call, so checks written above the click are executed by it.
 * Rows seeded by direct SQL need a requery before the shared datasets of `form_DB` show them.
 * Forms, datasets and the wiring's hooks are global, which is why hooks, sorts and modes are reset
 * along the way.
 */
#include "apps/Brenvolt/QuotesOrdersWiring.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/forms/TfrmModificaRigheDocumento.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmPreventiviOrdini.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Customer 1 has a VAT number, customer 2 none; article 1 is found by the internal barcode 123.
class PreventiviOrdiniForms : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The stored barcode has eight digits to match LungCodBarreInterni = 8, which lets a typed
        // 123 find 00000123. The transport charge includes VAT: 12.2 at 22% is 10 taxable, the
        // same as one piece of article 1. Both customers share the Cliente 'Rossi', so a lookup by
        // that name cannot tell them apart while the ID can.
        conn().execScript(
            "insert into Clienti (ID, Cliente, NominativoVisualizzato, NominativoDocumenti, Iva) values"
            " (1, 'Rossi', 'Rossi Mario', 'Mario Rossi', '01234567890'), (2, 'Rossi', 'Rossi Anna', 'Anna Rossi', '');"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Prezzo, AliquotaIva, Iva_Id, Giacenza, annullato) values"
            " (1, 'A1', 'Vite', '00000123', 10, 22, 1, 5, 0);"
            "update opzioni set RitenutaAcconto = 1, CodiciBarreInterni = 1, LungCodBarreInterni = 8,"
            " IncrementaNumeroRigaArticoli = 1, AliquotaIva = 22, Spese_di_Trasporto = 12.2;");
        // The script wrote straight to the tables, so the datasets have to be reopened to show its
        // rows and options.
        riapriQuery(*dm);
    }
    void TearDown() override
    {
        // The wiring's hooks live as long as the program: each test starts without them.
        TForm7::apriOrdineCliente = nullptr;
        TForm7::anagrafiche.dettaglioCliente = nullptr;
        TForm7::anagrafiche.nuovoCliente = nullptr;
        TfrmDocumentoCliente::sceltaCliente = nullptr;
    }
    // A null result becomes 0 through QVariant, so an expected 0 does not tell an empty value from
    // a stored zero.
    int conta(const char* sql, const QVariantList& p = {}) { return conn().scalar(QString::fromLatin1(sql), p).toInt(); }
    double numero(const char* sql, const QVariantList& p = {}) { return conn().scalar(QString::fromLatin1(sql), p).toDouble(); }
    // Runs `azione` on the form the list opens.
    template <class F>
    void nelDettaglio(F*& form, std::function<void(F&)> azione)
    {
        // `form` is captured by reference because the global pointer is read when the dialog runs,
        // and it may be set only by then; `azione` is copied because this function has returned by
        // that time. Activating the window gives the form's widgets keyboard focus, as it would
        // have on screen.
        dialogs.expectModal([&form, azione](QDialog& d) {
            QApplication::setActiveWindow(&d);
            azione(*form);
            return int(QDialog::Accepted);
        });
    }
    static void scegli(QWidget* w, int id)
    {
        // The cast is unchecked: `w` has to be an existing DBLookupComboBox. The signal is raised
        // by hand after the key is set, so the form's handlers run with the new key already in
        // place and are done when this returns.
        auto* c = static_cast<bv::DBLookupComboBox*>(w);
        c->setKeyValue(id);
        emit c->keyValueChanged(id);
    }

    // Expectations go in before the action that raises the dialog, since a modal call does not
    // return until it has been answered.
    ScriptedDialogs dialogs;
};

// The quote gets one row by barcode and one charge, while a wrong code and a withdrawn article
// must leave no trace. The article's stock has to stay as it was.
TEST_F(PreventiviOrdiniForms, ANewQuoteTakesRowsByBarcodeCodeAndChargesWithoutStock)
{
    // With quote 3 already there, the new one has to take number 4.
    conn().exec("insert into PreventiTestata (Numero, Data) values (3, ?)", {bv::dateText(QDate::currentDate())});
    form_DB->Table16->requery();
    nelDettaglio<TfrmPreventivi>(frmPreventivi, [this](TfrmPreventivi& f) {
        bv::Dataset* t = form_DB->Table16;
        EXPECT_EQ(t->fieldByName("Numero").asInteger(), 4);
        // A new quote counts as modified before anything is typed, so leaving it goes through the
        // save.
        EXPECT_EQ(f.RecordModificato, 1);
        EXPECT_TRUE(f.isSpeedButtonVisible("spdAnnulla"));
        scegli(f.findChild<QWidget*>("DBLookupComboBox2"), 1);
        // The name is taken from NominativoDocumenti; NominativoVisualizzato holds 'Rossi Mario'
        // instead. The VAT number of customer 1 also turns the withholding flag on.
        EXPECT_EQ(t->fieldByName("Cliente").asString(), "Mario Rossi");
        EXPECT_TRUE(t->fieldByName("RitAccontoAziende").asBoolean());

        f.PageControl1->setCurrentIndex(1);  // stores the header
        // The rows' group appears once the header is stored. isHidden reads the widget's own flag,
        // whatever the state of its parents.
        EXPECT_FALSE(f.GroupBox1->isHidden());
        f.campoBarre->setText("123");
        f.Edit1KeyPress();
        EXPECT_TRUE(f.campoBarre->text().isEmpty());
        // The apostrophe has to be taken as part of the code: A1' matches no article and ends in
        // the message, not in an SQL error or in article A1.
        dialogs.expectMessage("Codice non trovato!!!");
        f.campoCodice->setText("A1'");
        f.Edit2KeyPress();

        // A charge opens the editor on the new row; "Indietro" keeps it.
        dialogs.expectModal([](QDialog& d) {
            auto& e = static_cast<TfrmModificaRigheDocumento&>(d);
            EXPECT_EQ(e.RecordModificato, 1);
            EXPECT_TRUE(e.isSpeedButtonVisible("spdAnnulla"));
            EXPECT_EQ(form_DB->Table11->fieldByName("TipoRiga").asString(), "T");
            e.spdIndietroClick();
            return int(QDialog::Accepted);
        });
        f.SpeedButton18Click();
        // "Annulla" in the editor withdraws the article not in the archive.
        dialogs.expectModal([this](QDialog& d) {
            auto& e = static_cast<TfrmModificaRigheDocumento&>(d);
            EXPECT_EQ(form_DB->Table11->fieldByName("Codice").asString(), "00000");
            // Queued from inside the open editor, because the question comes up while that dialog
            // is still running.
            dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
            e.spdAnnullaClick();
            return int(QDialog::Accepted);
        });
        f.spdArticoloNonArchivioClick();

        // Two rows remain, the article and the charge. Taxable is 10 + 10 = 20, VAT is 22% of 20 =
        // 4.4, the withholding of 4 is a fifth of the taxable, and the total is 20 + 4.4 - 4 =
        // 20.4.
        EXPECT_EQ(form_DB->Table11->recordCount(), 2);
        EXPECT_DOUBLE_EQ(t->fieldByName("TotImponibile").asFloat(), 20);
        EXPECT_DOUBLE_EQ(t->fieldByName("TotImposta").asFloat(), 4.4);
        EXPECT_DOUBLE_EQ(t->fieldByName("RitenutaAcconto").asFloat(), 4);
        EXPECT_DOUBLE_EQ(t->fieldByName("TotalePreventivo").asFloat(), 20.4);
        f.spdIndietroClick();
        EXPECT_FALSE(f.isVisible());
    });
    // The whole scenario above runs within this click. The checks after it read the tables
    // directly, so they prove what was stored and not just what the datasets hold.
    istanza(frmGrigliaPreventivi).spdInserisciClick();
    EXPECT_EQ(conta("select count(*) from PreventiRighe"), 2);
    EXPECT_EQ(conta("select Giacenza from prezziar where Id = 1"), 5);
    EXPECT_EQ(conta("select Cliente_ID from PreventiTestata where Numero = 4"), 1);
}

TEST_F(PreventiviOrdiniForms, SaveChecksTheRequiredFieldsInOrder)
{
    // One column is emptied per case and the others are filled, which ties each message to its own
    // check. Orders have one more required field than quotes, NumeroInterno, and a different
    // caption.
    const struct Caso {
        bool preventivo;
        const char* vuota;  // the column left empty
        const char* messaggio;
        const char* titolo;
    } casi[] = {
        {true, "Numero", "Attenzione manca il numero di preventivo", "Messaggio di errore"},
        {true, "Data", "Attenzione manca la data del preventivo", "Messaggio di errore"},
        {true, "Cliente_ID", "Attenzione manca il cliente del preventivo", "Messaggio di errore"},
        {false, "Numero", "Attenzione: è necessario salvare il numero di Ordine!!!", "Messaggio di Avviso!!"},
        {false, "NumeroInterno", "Attenzione: è necessario salvare il numero interno di Ordine!!!", "Messaggio di Avviso!!"},
        {false, "Data", "Attenzione: è necessario salvare la data di Ordine!!!", "Messaggio di Avviso!!"},
        {false, "Cliente_ID", "Attenzione: è necessario salvare il Cliente!!!", "Messaggio di Avviso!!"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.vuota) + (k.preventivo ? " quote" : " order"));
        const char* tabella = k.preventivo ? "PreventiTestata" : "OrdiniClientiTestata";
        // The list is left with a single document, so its current row can be no other than the one
        // under test.
        conn().exec(QStringLiteral("delete from %1").arg(QLatin1String(tabella)));
        // For an order, %2 and %3 add the NumeroInterno column and its value 1; for a quote both
        // are empty. The row is first written complete, then the column of the case is set to
        // null.
        conn().exec(QStringLiteral("insert into %1 (Numero, Data, Cliente_ID, Cliente%2) values (1, '2026-03-02 00:00:00', 1, 'Mario Rossi'%3)")
                        .arg(QLatin1String(tabella), k.preventivo ? QString() : QStringLiteral(", NumeroInterno"),
                             k.preventivo ? QString() : QStringLiteral(", 1")));
        conn().exec(QStringLiteral("update %1 set %2 = null").arg(QLatin1String(tabella), QLatin1String(k.vuota)));
        // The two lists are sibling classes, so one branch is cast to their common base to give
        // the conditional a single type.
        TfrmGrigliaDocumenti& lista = k.preventivo ? static_cast<TfrmGrigliaDocumenti&>(istanza(frmGrigliaPreventivi))
                                                   : istanza(frmGrigliaOrdiniClienti);
        lista.elenco().testata->requery();
        const auto azione = [&](TfrmDocumentoCliente& f) {
            // A real change to Note plus the modified flag makes leaving attempt a save; the note
            // then serves as the marker of whether anything was written.
            f.scheda().testata->edit();
            f.scheda().testata->fieldByName("Note").setValue(QStringLiteral("cambiata"));
            f.RecordModificato = 1;
            dialogs.expectMessage(QString::fromUtf8(k.messaggio));
            f.spdIndietroClick();
            EXPECT_EQ(f.SalvataggioFallito, 1);
            EXPECT_EQ(dialogs.messages().back().caption, QString::fromUtf8(k.titolo));
            // Drops the pending note. Left in edit, the dataset would carry the refused change on
            // into the closing of the form and the next case.
            f.scheda().testata->cancel();
        };
        if (k.preventivo) nelDettaglio<TfrmPreventivi>(frmPreventivi, azione);
        else nelDettaglio<TfrmOrdiniClienti>(frmOrdiniClienti, azione);
        lista.spdAvantiClick();
        // The refused save must not have written the note, not even in part.
        EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from %1 where Note is not null").arg(QLatin1String(tabella))).toInt(), 0);
    }
}

// An order whose Storico is empty takes its value from the global ModalitaStorico at the moment of
// saving: with the mode on, 1 is stored.
TEST_F(PreventiviOrdiniForms, AnOrderWithoutHistoryFlagTakesTheMainWindowsModeOnSave)
{
    conn().exec("insert into OrdiniClientiTestata (Numero, NumeroInterno, Data, Cliente_ID) values (1, 1, ?, 1)",
                {bv::dateText(QDate::currentDate())});
    form_DB->TableOrdiniClientiTestata->requery();
    nelDettaglio<TfrmOrdiniClienti>(frmOrdiniClienti, [](TfrmOrdiniClienti& f) {
        bv::Dataset* t = form_DB->TableOrdiniClientiTestata;
        t->edit();
        // Emptied explicitly, so the outcome does not depend on a default of the column.
        t->fieldByName("Storico").clear();
        t->fieldByName("CodiceCig").setValue(QStringLiteral("Z1234"));
        f.RecordModificato = 1;
        // Switched on just around the save and off again at once, because the global would
        // otherwise reach the tests that follow.
        ModalitaStorico = true;
        f.spdIndietroClick();
        ModalitaStorico = false;
        EXPECT_FALSE(f.isVisible());
    });
    istanza(frmGrigliaOrdiniClienti).spdAvantiClick();
    // In SQL, joining with a null gives null, so this one comparison proves that both fields were
    // stored.
    EXPECT_EQ(conn().scalar("select Storico || '|' || CodiceCig from OrdiniClientiTestata").toString(), "1|Z1234");
}

// Changing tab is itself a save: with the customer missing it is refused and the rows stay out of
// reach, and once the customer is chosen the same move succeeds.
TEST_F(PreventiviOrdiniForms, TheRowsTabStaysEmptyWhileTheHeaderFailsItsChecks)
{
    conn().exec("insert into PreventiTestata (Numero, Data) values (1, '2026-03-02 00:00:00')");
    form_DB->Table16->requery();
    nelDettaglio<TfrmPreventivi>(frmPreventivi, [this](TfrmPreventivi& f) {
        // The flag makes the tab change try to store the header; going through the checks depends
        // on it here.
        f.RecordModificato = 1;
        dialogs.expectMessage("Attenzione manca il cliente del preventivo");
        f.PageControl1->setCurrentIndex(1);
        EXPECT_TRUE(f.GroupBox1->isHidden());
        EXPECT_EQ(f.PageControl1->currentIndex(), 0);  // back on the missing field
        scegli(f.findChild<QWidget*>("DBLookupComboBox2"), 1);
        f.PageControl1->setCurrentIndex(1);
        EXPECT_FALSE(f.GroupBox1->isHidden());
        // The successful store clears the flag, so the header no longer counts as changed.
        EXPECT_EQ(f.RecordModificato, 0);
    });
    istanza(frmGrigliaPreventivi).spdAvantiClick();
}

TEST_F(PreventiviOrdiniForms, TitleClicksSortTheRowsExceptTheQuotesDescription)
{
    // A first click sorts ascending and a second one descending; two empty strings mean that the
    // clicks have no effect.
    const struct {
        bool preventivo;
        const char* colonna;
        QStringList ordini;  // the sort after each of two clicks
    } casi[] = {
        {true, "Descrizione", {"", ""}},
        {true, "Codice", {"\"Codice\" ASC", "\"Codice\" DESC"}},
        {false, "Descrizione", {"\"Descrizione\" ASC", "\"Descrizione\" DESC"}},
    };
    for (const auto& k : casi) {
        TfrmDocumentoCliente& f = k.preventivo ? static_cast<TfrmDocumentoCliente&>(istanza(frmPreventivi))
                                               : istanza(frmOrdiniClienti);
        // The sort belongs to a dataset that outlives the case, so it is cleared to let the first
        // click start from unsorted rows.
        f.scheda().righe->setSort({});
        for (const QString& atteso : k.ordini) {
            emit f.grigliaRighe->titleClicked(QString::fromLatin1(k.colonna));
            EXPECT_EQ(f.scheda().righe->sort(), atteso) << k.colonna;
        }
    }
}

TEST_F(PreventiviOrdiniForms, CustomerChoiceAndTheCustomerCardByKey)
{
    // Customer 2 is stored with the name both customers share, and with the withholding flag
    // already on so that its later fall to false can be seen.
    conn().exec("insert into PreventiTestata (Numero, Data, Cliente_ID, Cliente, RitAccontoAziende) values (1, null, 2, 'Rossi', 1)");
    form_DB->Table16->requery();
    QVariant mostrato;
    // The hook refers to a local variable of this test; TearDown removes it before another test
    // could call it.
    TForm7::anagrafiche.dettaglioCliente = [&mostrato] { mostrato = form_DB->Table7->fieldByName("Id").value(); };
    TfrmPreventivi& f = istanza(frmPreventivi);
    // Puts the customers on the wrong row first, so a 2 in `mostrato` can only come from a move by
    // key.
    form_DB->Table7->locate("Id", 1);
    f.schedaClienteClick();
    EXPECT_EQ(mostrato.toInt(), 2);  // not the first customer of that name

    // A customer without VAT number: no withholding from the next totals on.
    scegli(f.findChild<QWidget*>("DBLookupComboBox2"), 2);
    EXPECT_FALSE(form_DB->Table16->fieldByName("RitAccontoAziende").asBoolean());
    EXPECT_EQ(f.RecordModificato, 1);
}

// Follows a quote from its rows to the invoice that takes them over, then tries to delete it: even
// after a yes to the question, the deletion is refused and the rows remain.
TEST_F(PreventiviOrdiniForms, AQuoteImportedIntoAnInvoiceCannotBeDeleted)
{
    conn().execScript(
        "insert into PreventiTestata (Id, Numero, Data, Cliente_ID, Cliente) values (7, 4, '2026-03-02 00:00:00', 1, 'Mario Rossi');"
        "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (1, 0, 0, 9, '2026-03-20 00:00:00', 1);");
    riapriQuery(*dm);
    nelDettaglio<TfrmPreventivi>(frmPreventivi, [](TfrmPreventivi& f) {
        // Article 1 goes in twice, by code and by full barcode, giving two rows of 10 each.
        f.campoCodice->setText("A1");
        f.Edit2KeyPress();
        f.campoBarre->setText("00000123");
        f.Edit1KeyPress();
        f.spdIndietroClick();
    });
    istanza(frmGrigliaPreventivi).spdAvantiClick();
    // Stops here if the rows were not stored, since the import below would have nothing to copy.
    ASSERT_EQ(conta("select count(*) from PreventiRighe where Prev_ID = 7"), 2);

    form_DB->Table3->requery();
    ASSERT_TRUE(form_DB->Table3->locate("ID", 1));
    istanza(frmGrigliaFatture).btnRequeryClick();
    TForm7& editor = istanza(Form7);
    editor.PageControl1->setCurrentIndex(2);
    // Choosing quote 7 in the invoice performs the import: its two rows are copied, the quote is
    // marked as invoiced and the invoice's taxable becomes 2 x 10 = 20.
    scegli(editor.DBLookupComboBox1, 7);
    EXPECT_EQ(conta("select count(*) from fattdett where NumFatt = 1 and Articolo_ID = 1"), 2);
    EXPECT_EQ(conta("select Fatturato from PreventiTestata where Id = 7"), 1);
    EXPECT_DOUBLE_EQ(numero("select TotImponibile from fattura where ID = 1"), 20);

    // The quotes are reloaded after the import and the cursor placed on quote 7, the row the
    // delete button acts on.
    form_DB->Table16->requery();
    ASSERT_TRUE(form_DB->Table16->locate("Id", 7));
    dialogs.expectMessage("Sei sicuro di voler eliminare il preventivo?", bv::mbYes);
    // The refusal names the invoice by its Num 9, not by its ID 1, with the date written day
    // first.
    dialogs.expectMessage("fatturato con la fattura n° 9 del 20/03/2026");
    istanza(frmGrigliaPreventivi).spdEliminaClick();
    EXPECT_EQ(conta("select count(*) from PreventiRighe where Prev_ID = 7"), 2);
}

TEST_F(PreventiviOrdiniForms, MainWindowButtonsAndTheInvoicesNewOrderOpenTheForms)
{
    TForm1 form1;
    // The buttons are looked up and clicked after the wiring, and have to be enabled by then.
    collegaPreventiviOrdini(form1);
    for (const char* nome : {"btnPreventivi", "btnOrdiniClienti"}) {
        QAbstractButton* b = form1.pulsante(QString::fromLatin1(nome));
        ASSERT_TRUE(b && b->isEnabled()) << nome;
        dialogs.expectModal([nome](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::fromLatin1(nome) == "btnPreventivi" ? "frmGrigliaPreventivi"
                                                                                    : "frmGrigliaOrdiniClienti");
            return int(QDialog::Accepted);
        });
        b->click();
    }

    conn().exec("insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (1, 0, 0, 9, '2026-03-20 00:00:00', 1)");
    form_DB->Table3->requery();
    ASSERT_TRUE(form_DB->Table3->locate("ID", 1));
    dialogs.expectModal([](QDialog& d) {
        auto& f = static_cast<TfrmOrdiniClienti&>(d);
        // The dialog has to be the shared order form itself, not a second instance.
        EXPECT_EQ(&f, frmOrdiniClienti);
        EXPECT_EQ(f.RecordModificato, 1);
        // Unlike the new quote of the first test, an order started from an invoice offers no
        // "Annulla", though it too counts as modified.
        EXPECT_FALSE(f.isSpeedButtonVisible("spdAnnulla"));
        for (const char* cliente : {"SpeedButton3", "SpeedButton1"})  // new customer, customer card
            EXPECT_TRUE(f.findChild<QToolButton*>(QString::fromLatin1(cliente))->isEnabled()) << cliente;
        EXPECT_EQ(form_DB->TableOrdiniClientiTestata->fieldByName("Cliente_ID").asInteger(), 1);
        f.spdIndietroClick();
        EXPECT_FALSE(f.isVisible());
        return int(QDialog::Accepted);
    });
    istanza(Form7).SpeedButton17Click();
    // The order is stored on leaving with the invoice's customer, although nothing was typed into
    // it.
    EXPECT_EQ(conta("select count(*) from OrdiniClientiTestata where Cliente_ID = 1"), 1);
}

// Each print button has to leave a request in TempStampa naming its own report, and must leave
// none while there is no document.
TEST_F(PreventiviOrdiniForms, PrintButtonsRequestTheirKindOfTheDocumentShown)
{
    RecordingLauncher launcher;
    conn().exec("update ditta set RagSoc = 'Brenvolt Prova S.r.l.'");  // the firm that heads the documents
    const struct {
        bool preventivo;
        const char* bottone;
        const char* report;
    } casi[] = {{true, "SpeedButton3", "Preventivi"}, {true, "SpeedButton6", "Meta"}, {false, "SpeedButton2", "Ordini"}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.bottone);
        TfrmDocumentoCliente& f = k.preventivo ? static_cast<TfrmDocumentoCliente&>(istanza(frmPreventivi))
                                               : istanza(frmOrdiniClienti);
        // Without the previous case's request, the report name read below can only be this case's.
        conn().exec("delete from TempStampa");
        // The table name comes from the form's own document type, which lets one body serve quotes
        // and orders.
        conn().exec(QStringLiteral("delete from %1").arg(QLatin1String(f.scheda().tipo.testata.tabella)));
        f.scheda().testata->requery();
        f.speedButton(QString::fromLatin1(k.bottone))->click();  // no document: nothing
        EXPECT_EQ(conta("select count(*) from TempStampa"), 0);
        conn().exec(QStringLiteral("insert into %1 (Numero, Data, Cliente_ID) values (1, '2026-03-02 00:00:00', 1)")
                        .arg(QLatin1String(f.scheda().tipo.testata.tabella)));
        f.scheda().testata->requery();
        f.speedButton(QString::fromLatin1(k.bottone))->click();
        // The report is matched by a part of its name, ignoring case; with no request the text is
        // empty and the check fails.
        EXPECT_TRUE(conn().scalar("select NomeReport from TempStampa").toString().contains(QLatin1String(k.report), Qt::CaseInsensitive))
            << conn().scalar("select NomeReport from TempStampa").toString().toStdString();
    }
}

}  // namespace
