/*
 * Drives the payment-terms list and its detail form the way a user would, then checks the
 * ModPagamento table, the focus and the messages shown. Dialogs are scripted: a test queues a
 * callback and the expected messages first, then triggers the command, and the callback acts on
 * the form while it is open. List, detail form and tests share the dataset TableModPaga, so its
 * current row decides which terms are opened or deleted, and its filter decides what the list
 * shows. Results are read back with separate SQL queries, so a value that only reached the dataset
 * does not pass for a stored one.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "apps/Brenvolt/VatPaymentsWiring.h"
#include "registries/TfrmModPagam.h"
#include "registries/TfrmModPagamDett.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The six seeded terms serve several tests at once: a quote, a percent sign and slashes for the
// search, and 0, 1, 2 or 3 instalments for the checks on days. Changing a description or adding a
// row alters the counts of 5, 6 and 7 expected below.
class ModPagamForms : public DataModuleTest {
protected:
    void SetUp() override
    {
        // NumeroScadenze agrees with the filled day columns, so a row opened and saved untouched
        // passes the checks. "Acconto 50% e saldo" has 0 as its first day, which is a value and
        // not a missing one.
        conn().execScript(
            "insert into ModPagamento (Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza, GG3Scadenza,"
            " PA_ModalitaPagamento_Codice) values"
            " ('Rimessa diretta', 0, null, null, null, 'MP01'), ('Riba 30 gg', 1, 30, null, null, 'MP12'),"
            " ('Riba 30/60/90 gg', 3, 30, 60, 90, 'MP12'), ('Acconto 50% e saldo', 2, 0, 30, null, 'MP05'),"
            " ('Acconto 5 gg', 1, 5, null, null, 'MP05'), ('All''ordine', 0, null, null, null, 'MP05');");
        riapriQuery(*dm);  // as if the terms were there at start-up
        // The detail pointer is copied from its global after the list has been obtained. The tests
        // use dett without a null check.
        lista = &istanza(frmModPagam);
        dett = frmModPagamDett;
    }
    int righe() { return conn().scalar("select count(*) from ModPagamento").toInt(); }
    // The column name goes into the text because SQL cannot bind an identifier, while the
    // description is bound and may hold a quote. With no matching row the result is null, which
    // DeleteAsksFirst relies on.
    QVariant colonna(const QString& col, const char* descrizione)
    {
        return conn().scalar(QStringLiteral("select %1 from ModPagamento where Descrizione = ?").arg(col), {descrizione});
    }
    // Selecting everything first makes the typed text replace the old value. An empty text needs
    // the Backspace, because keyClicks with an empty string sends no key and would leave the old
    // value in place.
    static void scrivi(bv::DBEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else QTest::keyClicks(e, text);
    }
    // Opens the terms on the detail form and runs `azione` while it is shown; `messaggio` is the
    // one message expected meanwhile.
    void apri(const char* descrizione, std::function<void(QDialog&)> azione, const char* messaggio = nullptr)
    {
        // A failed ASSERT leaves only this helper, not the test that called it: the form is then
        // never opened and `azione` never runs, while the test goes on to its next line.
        ASSERT_TRUE(dm->TableModPaga->locate("Descrizione", descrizione));
        dialogs.expectModal([azione](QDialog& form) {
            // Keyboard focus belongs to the active window, so without this the key clicks and
            // focusWidget checks in `azione` could miss the form.
            QApplication::setActiveWindow(&form);
            azione(form);
            return int(QDialog::Accepted);
        });
        if (messaggio) dialogs.expectMessage(messaggio);
        // Must come last: it opens the modal form and returns only when the form has closed, so
        // the callback and the message have to be queued by then.
        lista->spdAvantiClick();
    }
    QStringList descrizioni()
    {
        QStringList out;
        bv::Dataset* q = dm->TableModPaga;
        // Reads the rows by index, in the order the dataset holds them, so callers compare the
        // sort order as well as the contents.
        for (int r = 0; r < q->recordCount(); ++r) out << q->valueAt(r, q->fieldIndex("Descrizione")).toString();
        return out;
    }

    ScriptedDialogs dialogs;
    TfrmModPagam* lista = nullptr;
    TfrmModPagamDett* dett = nullptr;
};

TEST_F(ModPagamForms, InsertStartsFromTheDefaultsAndAnnullaRemovesIt)
{
    // Two rows give defaults for ModPagamento, one text ('t') and one number ('n'). The third
    // belongs to Clienti and must have no effect here.
    conn().execScript(
        "insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values"
        " ('ModPagamento', 'PA_ModalitaPagamento_Codice', 't', 'MP05'), ('ModPagamento', 'NumeroScadenze', 'n', '1'),"
        " ('Clienti', 'Nome', 't', 'x');");
    // The dataset was opened before the script ran, so it has to be read again to see the new
    // defaults.
    dm->TablePersonalizzazioni->requery();
    lista->Edit1->setText("Riba");  // the new terms must not be filtered out
    dialogs.expectModal([&](QDialog&) {
        bv::Dataset* q = dm->TableModPaga;
        // Six seeded rows plus the new one: the insert is already in the table while the form is
        // open, so Annulla has to delete it and not just drop an edit.
        EXPECT_EQ(righe(), 7);
        EXPECT_TRUE(q->filter().isEmpty());
        EXPECT_EQ(q->fieldByName("PA_ModalitaPagamento_Codice").asString(), "MP05");
        EXPECT_EQ(q->fieldByName("NumeroScadenze").asInteger(), 1);
        EXPECT_FALSE(q->fieldByName("FatturaFineMese").asBoolean());
        EXPECT_EQ(dett->DBLookupComboBox10->currentText(), "bonifico");
        EXPECT_EQ(dett->RecordModificato, 1);
        EXPECT_TRUE(dett->isSpeedButtonVisible("spdAnnulla"));
        dett->spdAnnullaClick();
        return int(QDialog::Accepted);
    });
    // Queued after the modal callback although it is asked inside it, when spdAnnullaClick runs.
    // The count of 6 further down shows that the stored row was removed.
    dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
    lista->spdInserisciClick();
    EXPECT_EQ(righe(), 6);
    EXPECT_FALSE(dett->isSpeedButtonVisible("spdAnnulla"));
}

TEST_F(ModPagamForms, NewTermsNeedAMethodThenADescriptionAndTakeNoInstalmentsByDefault)
{
    // Each spdIndietroClick stops at the first missing value, shows one message and puts the focus
    // on the field concerned. The form closes at the third call, when method and description are
    // both present.
    dialogs.expectModal([&](QDialog& form) {
        dett->spdIndietroClick();  // no method, no description: the method is asked for first
        EXPECT_EQ(form.focusWidget(), dett->DBLookupComboBox10);
        dett->DBLookupComboBox10->setFocus();
        QTest::keyClicks(dett->DBLookupComboBox10, "bonifico");
        dett->spdIndietroClick();
        EXPECT_EQ(form.focusWidget(), dett->DBEdit1);
        EXPECT_TRUE(form.isVisible());
        scrivi(dett->DBEdit1, "Bonifico vista fattura");
        dett->spdIndietroClick();  // "N° Scadenze" left empty: payment at once, no day required
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage("Attenzione manca la Tipologia");
    dialogs.expectMessage("Attenzione manca la Descrizione");
    lista->spdInserisciClick();
    // An ASSERT and not an EXPECT, because the two lines below index into the list. The captions
    // differ only in the capital of "Errore" and are compared exactly.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].caption, "Messaggio di errore");
    EXPECT_EQ(dialogs.messages()[1].caption, "Messaggio di Errore");
    EXPECT_EQ(colonna("NumeroScadenze", "Bonifico vista fattura"), QVariant(0));
    EXPECT_EQ(colonna("PA_ModalitaPagamento_Codice", "Bonifico vista fattura").toString(), "MP05");
    // The caller (a document form creating terms) finds them as the current row.
    EXPECT_EQ(dm->TableModPaga->fieldByName("Descrizione").asString(), "Bonifico vista fattura");
}

// The cases run in turn on the same terms, so each one starts from what the previous one saved. A
// refused case ends by saving 0 instalments, which is why `prima` is 3 for the first case and 0
// for the second and third.
TEST_F(ModPagamForms, EveryInstalmentUpToTheNumberNeedsItsDays)
{
    struct Caso {
        const char* numero;
        QStringList giorni;     // typed into the day fields 1, 2, 3 …
        const char* messaggio;  // nullptr: saved
        // Zero-based index into Giorni. The focus goes to the last required field, not to the
        // empty one: with 3 instalments it is index 2 whether the first or the second day is
        // missing.
        int fuoco;              // day field that gets the focus
    } casi[] = {
        {"3", {"30", "", "90"}, "Attenzione manca un numero dei Giorni di scadenza Pagamento", 2},
        {"3", {"", "60", "90"}, "Attenzione manca un numero dei Giorni di scadenza Pagamento", 2},
        {"1", {""}, "Attenzione manca il numero dei Giorni di scadenza Pagamento", 0},
        {"2", {"30", "60", ""}, nullptr, 0},  // fields beyond the number are not required
        {"", {"", "", ""}, nullptr, 0},
    };
    for (const Caso& c : casi) {
        const QVariant prima = colonna("NumeroScadenze", "Riba 30/60/90 gg");
        apri("Riba 30/60/90 gg", [&](QDialog& form) {
            scrivi(dett->DBEdit7, c.numero);
            // Only the listed fields are typed; the others keep what the row already holds. The
            // case with one instalment lists just one.
            for (int i = 0; i < c.giorni.size(); ++i) scrivi(dett->Giorni[i], c.giorni[i]);
            dett->spdIndietroClick();
            if (!c.messaggio) {
                EXPECT_FALSE(form.isVisible()) << c.numero;
                return;
            }
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.focusWidget(), dett->Giorni[c.fuoco]) << c.numero;
            EXPECT_EQ(colonna("NumeroScadenze", "Riba 30/60/90 gg"), prima);  // nothing written
            // With 0 instalments no days are required, so the form can be saved and closed before
            // the callback ends.
            scrivi(dett->DBEdit7, "0");
            dett->spdIndietroClick();
            EXPECT_FALSE(form.isVisible());
        }, c.messaggio);
    }
    EXPECT_EQ(colonna("NumeroScadenze", "Riba 30/60/90 gg").toInt(), 0);
    // The last two cases both type an empty third day, and it is stored as null, not as 0.
    EXPECT_TRUE(colonna("GG3Scadenza", "Riba 30/60/90 gg").isNull());
}

TEST_F(ModPagamForms, DaysAboveAYearAndMoreThanTwelveInstalmentsAreCut)
{
    // Two limits are tried here: 15 instalments become 12 as soon as the field loses the focus,
    // and the days 30, 60 … 360 end exactly on the highest value allowed, which is kept.
    apri("Riba 30 gg", [&](QDialog& form) {
        scrivi(dett->DBEdit7, "15");
        dett->DBEdit1->setFocus();  // leaving the field
        EXPECT_EQ(dett->DBEdit7->text(), "12");
        EXPECT_EQ(dm->TableModPaga->fieldByName("NumeroScadenze").asInteger(), 12);
        for (int i = 0; i < 12; ++i) scrivi(dett->Giorni[i], QString::number(30 * (i + 1)));
        dett->spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(colonna("NumeroScadenze", "Riba 30 gg").toInt(), 12);
    EXPECT_EQ(colonna("GG11Scadenza", "Riba 30 gg").toInt(), 330);
    EXPECT_EQ(colonna("GG12Scadenza", "Riba 30 gg").toInt(), 360);

    apri("Acconto 5 gg", [&](QDialog& form) {
        scrivi(dett->Giorni[0], "400");
        // 361 is the first value above the limit, and Giorni[5] is the sixth day field, stored in
        // GG6Scadenza. The cut does not fill empty fields, so GG2Scadenza stays null.
        scrivi(dett->Giorni[5], "361");  // beyond the number of instalments, cut all the same
        dett->spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(colonna("GG1Scadenza", "Acconto 5 gg").toInt(), 360);
    EXPECT_EQ(colonna("GG6Scadenza", "Acconto 5 gg").toInt(), 360);
    EXPECT_TRUE(colonna("GG2Scadenza", "Acconto 5 gg").isNull());

    // "Indietro" straight from the number field does not leave it: the save makes the same cut,
    // so thirteen instalments are never stored, and all twelve then need their days.
    apri("Rimessa diretta", [&](QDialog& form) {
        scrivi(dett->DBEdit7, "13");
        dett->spdIndietroClick();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(dett->DBEdit7->text(), "12");
        EXPECT_EQ(form.focusWidget(), dett->Giorni[11]);
        // The same day in all twelve fields is accepted: the check asks for a value in each, not
        // for rising ones.
        for (int i = 0; i < 12; ++i) scrivi(dett->Giorni[i], "30");
        dett->spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
    }, "Attenzione manca un numero dei Giorni di scadenza Pagamento");
    EXPECT_EQ(colonna("NumeroScadenze", "Rimessa diretta").toInt(), 12);
}

TEST_F(ModPagamForms, EnterFollowsTheTabOrderAndOnlySomeCheckBoxesPassItOn)
{
    // Presses Enter `passi` times and notes the name of the widget that has the focus after each
    // press. The focus widget is looked up afresh at every step, so the key goes wherever the
    // previous one led.
    const auto percorso = [](QWidget* da, int passi) {
        QStringList nomi;
        da->setFocus();
        for (int i = 0; i < passi; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            nomi << QApplication::focusWidget()->objectName();
        }
        return nomi;
    };
    apri("Riba 30 gg", [&](QDialog&) {
        // DBCheckBox2 hands the focus on, while DBCheckBox4 keeps it and so appears twice at the
        // end. The extra parentheses around the list stop the macro from splitting it at its
        // commas.
        EXPECT_EQ(percorso(dett->DBLookupComboBox10, 5),
                  (QStringList{"DBEdit1", "DBEdit7", "DBCheckBox2", "DBCheckBox4", "DBCheckBox4"}));
        // The numbering of the edits is not the tab order: DBEdit2 comes after DBEdit6. Thirteen
        // presses lead through the twelve edits and on to DBCheckBox6.
        EXPECT_EQ(percorso(dett->DBCheckBox1, 13),
                  (QStringList{"DBEdit3", "DBEdit4", "DBEdit5", "DBEdit6", "DBEdit2", "DBEdit8", "DBEdit9", "DBEdit10",
                               "DBEdit11", "DBEdit12", "DBEdit13", "DBEdit14", "DBCheckBox6"}));
        dett->spdIndietroClick();
    });
}

TEST_F(ModPagamForms, DeleteAsksFirst)
{
    ASSERT_TRUE(dm->TableModPaga->locate("Descrizione", "Riba 30 gg"));
    dialogs.expectMessage("Sei sicuro di voler eliminare la modalità di pagamento?", bv::mbNo);
    lista->spdEliminaClick();
    EXPECT_EQ(righe(), 6);
    // The refused delete leaves the row current, so the second attempt needs no new locate.
    dialogs.expectMessage("Sei sicuro di voler eliminare la modalità di pagamento?", bv::mbYes);
    lista->spdEliminaClick();
    EXPECT_EQ(righe(), 5);
    EXPECT_TRUE(colonna("Id", "Riba 30 gg").isNull());
}

TEST_F(ModPagamForms, SearchFindsTheLiteralTextFromTheStart)
{
    // The list is expected in alphabetical order. "Acconto 5 gg" precedes "Acconto 50% e saldo"
    // because a blank sorts before a digit.
    const QStringList tutte{"Acconto 5 gg", "Acconto 50% e saldo", "All'ordine", "Riba 30 gg", "Riba 30/60/90 gg",
                            "Rimessa diretta"};
    // Only "*" works as a wildcard, and more text may follow the match: "Riba*90" finds "Riba
    // 30/60/90 gg". If "%" or "_" were passed on unescaped to a LIKE, "Acconto 5%" would find both
    // advances and "riba 30_" would find "Riba 30 gg".
    struct Caso {
        const char* testo;
        QStringList attese;
    } casi[] = {
        {"All'", {"All'ordine"}},
        {"Acconto 50%", {"Acconto 50% e saldo"}},
        {"Acconto 5%", {}},  // "%" is a character, not a wildcard
        {"riba 30_", {}},
        {"Riba*90", {"Riba 30/60/90 gg"}},
        {"30", {}},  // from the start of the name only
        {"*", tutte},
        {"", tutte},
    };
    for (const Caso& c : casi) {
        // Setting the text is enough to filter the list again; no search command is called.
        lista->Edit1->setText(c.testo);
        EXPECT_EQ(descrizioni(), c.attese) << c.testo;
    }
}

TEST_F(ModPagamForms, MainWindowButtonClearsTheSearchAfterTheList)
{
    TForm1 form1;
    collegaPulsantiIvaPagamenti(form1);
    QAbstractButton* btn = form1.pulsante("btnModalitaPagamento");
    ASSERT_TRUE(btn && btn->isEnabled());
    // A filter left by someone else: it would show four of the six terms. The callback sees all
    // six, so opening from the main window clears it first, and the "Riba" typed there is cleared
    // after closing.
    dm->TableModPaga->setFilter("NumeroScadenze > 0");
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_EQ(&form, lista);
        EXPECT_EQ(dm->TableModPaga->recordCount(), 6);
        lista->Edit1->setText("Riba");
        EXPECT_EQ(dm->TableModPaga->recordCount(), 2);
        return int(QDialog::Accepted);
    });
    btn->click();
    EXPECT_EQ(lista->Edit1->text(), "");
    EXPECT_TRUE(dm->TableModPaga->filter().isEmpty());
    EXPECT_EQ(dm->TableModPaga->recordCount(), 6);
}

}  // namespace
