/*
 * Drives the list of VAT rates and its detail form as a user would, starting from three seeded
 * rates, and checks both the forms and the stored rows. The script for the detail form and the
 * expected messages are queued before a list handler is called, because the handler opens the
 * modal form and comes back only after the script has closed it. The forms and the tests share the
 * TableIva dataset, whose current record decides which rate is edited or deleted. Separate SQL
 * queries then tell what really reached the table.
 */
#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "core/Reopening.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "apps/Brenvolt/VatPaymentsWiring.h"
#include "registries/TfrmGrigliaIva.h"
#include "registries/TfrmModificaIva.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class IvaForms : public DataModuleTest {
protected:
    void SetUp() override
    {
        // One rate that cannot be deleted, one plain taxed rate and one zero rate with a nature:
        // the row counts in the tests all start from these 3.
        conn().execScript(
            "insert into Iva (Descrizione, Iva, NumeroRepartoFiscale, Pa_Natura_Codice, NonEliminabile) values"
            " ('Ordinaria', 22, 1, null, 1), ('Ridotta', 10, 2, null, 0), ('Esente art. 10', 0, 3, 'N4', 0);");
        riapriQuery(*dm);  // as if the rates were there at start-up
        lista = &istanza(frmGrigliaIva);
        dett = frmModificaIva;
    }
    int righe() { return conn().scalar("select count(*) from Iva").toInt(); }
    QVariant colonna(const char* col, const char* descrizione)
    {
        // A column name cannot be bound as a parameter, so it is pasted into the SQL, while the
        // description is bound. Pass only fixed column names.
        return conn().scalar(QStringLiteral("select %1 from Iva where Descrizione = ?").arg(col), {descrizione});
    }
    void registratore(int modello)
    {
        conn().exec("update opzioni set RegistratoreCassa_ID = ?", {modello});
        // The update goes straight to the database, so the open dataset must be read again before
        // the forms can see the new model.
        dm->TableOpzioni->requery();
    }
    // Types through key events, as a user does, instead of setting the text. Selecting everything
    // first makes the typed text replace the old value; an empty text needs a Backspace, since
    // typing no keys would leave the old value in place.
    static void scrivi(bv::DBEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else QTest::keyClicks(e, text);
    }
    QStringList descrizioni()
    {
        QStringList out;
        bv::Dataset* iva = dm->TableIva;
        // Rows are read by position, so the list follows the dataset's present order, including
        // its sort.
        for (int r = 0; r < iva->recordCount(); ++r) out << iva->valueAt(r, iva->fieldIndex("Descrizione")).toString();
        return out;
    }

    ScriptedDialogs dialogs;
    TfrmGrigliaIva* lista = nullptr;
    TfrmModificaIva* dett = nullptr;
};

// Cancelling an insert has to remove a row that is already stored, so the count goes from 3 to 4,
// stays at 4 after the No, and is 3 again after the Yes.
TEST_F(IvaForms, InsertThenAnnullaLeavesTheTableAsBefore)
{
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_TRUE(dett->isSpeedButtonVisible("spdAnnulla"));
        EXPECT_EQ(dett->RecordModificato, 1);
        EXPECT_EQ(righe(), 4);  // stored at once, starting at 0 %
        EXPECT_EQ(dm->TableIva->fieldByName("Iva").asFloat(), 0.0);
        EXPECT_EQ(dett->DBEdit1->text(), "0");
        dett->spdAnnullaClick();  // answered No: nothing changes
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(righe(), 4);
        dett->spdAnnullaClick();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    // Answers are used in the order queued: No for the first spdAnnullaClick, Yes for the second.
    dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbNo);
    dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
    lista->spdInserisciClick();
    EXPECT_EQ(righe(), 3);
    // The insert state must not survive the closing, as the same form instance also serves to edit
    // existing rates.
    EXPECT_FALSE(dett->isSpeedButtonVisible("spdAnnulla"));
    EXPECT_EQ(dett->RecordModificato, 0);
}

// Each step mends what the previous message complained about and tries to leave again, so the
// sequence of messages shows the order of the checks. Description, rate, department and nature are
// asked for in turn, and the fifth attempt saves.
TEST_F(IvaForms, ChecksRunInOrderUntilTheRateSaves)
{
    // With model 2 the department is compulsory; without it the third message would not appear.
    registratore(2);
    struct Passo {
        std::function<void()> correggi;  // what the user mends before leaving again
        const char* messaggio;           // nullptr: the form closes
        std::function<QWidget*()> fuoco;
    };
    const std::vector<Passo> passi = {
        {[] {}, "Attenzione manca la Descrizione", [&] { return dett->DBEdit2; }},
        {[&] {
             scrivi(dett->DBEdit2, "Esente art. 15");
             // A new rate starts at 0, which counts as filled in, so it must be emptied to bring
             // up the missing rate message.
             scrivi(dett->DBEdit1, "");
         },
         "Attenzione manca l' Aliquota Iva", [&] { return dett->DBEdit1; }},
        {[&] { scrivi(dett->DBEdit1, "0"); }, "Attenzione manca Il reparto Fiscale", [&] { return dett->DBEdit3; }},
        {[&] { scrivi(dett->DBEdit3, "4"); },
         "Attenzione si deve specificare la natura di esenzione dell' Aliquota Iva",
         [&] { return dett->DBLookupComboBox10; }},
        {[&] {
             dett->DBLookupComboBox10->setFocus();
             QTest::keyClicks(dett->DBLookupComboBox10, "Escluse");  // the user picks N1 by its text
         },
         nullptr, nullptr},
    };
    dialogs.expectModal([&](QDialog& form) {
        for (const Passo& p : passi) {
            p.correggi();
            dett->spdIndietroClick();
            // The last step has neither message nor focus getter, so the loop must stop before
            // calling fuoco, which is empty there.
            if (!p.messaggio) break;
            EXPECT_TRUE(form.isVisible()) << p.messaggio;
            EXPECT_EQ(dett->SalvataggioFallito, 1);
            // A refused exit puts the focus on the field to be mended.
            EXPECT_EQ(form.focusWidget(), p.fuoco()) << p.messaggio;
        }
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    // Queued from the same table as the steps, so messages and corrections cannot get out of line.
    // This must come before the click that starts the script.
    for (const Passo& p : passi)
        if (p.messaggio) dialogs.expectMessage(p.messaggio);
    lista->spdInserisciClick();
    for (const auto& m : dialogs.messages()) EXPECT_EQ(m.caption, "Messaggio di Errore") << m.text.toStdString();
    EXPECT_EQ(righe(), 4);
    EXPECT_EQ(colonna("Iva", "Esente art. 15").toDouble(), 0.0);
    EXPECT_EQ(colonna("NumeroRepartoFiscale", "Esente art. 15").toInt(), 4);
    EXPECT_EQ(colonna("Pa_Natura_Codice", "Esente art. 15").toString(), "N1");
}

// The generic N2, N3 and N6, refused by the exchange system, are not offered for a new code.
TEST_F(IvaForms, NewCodeIsOfferedOnlyDetailedNatures)
{
    dialogs.expectModal([&](QDialog& form) {
        // The opening bracket is part of the prefix, so that a detailed entry such as "Non
        // soggette - altri casi" does not match the generic one.
        for (const char* generica : {"Non soggette (", "Non imponibili (", "Inversione contabile (per"})
            EXPECT_EQ(dett->DBLookupComboBox10->findText(generica, Qt::MatchStartsWith), -1) << generica;
        EXPECT_GE(dett->DBLookupComboBox10->findText("Non soggette - altri casi"), 0);
        scrivi(dett->DBEdit2, "Fuori campo");
        scrivi(dett->DBEdit1, "0");
        // The user opens the list and clicks the detailed code.
        bv::DBLookupComboBox* natura = dett->DBLookupComboBox10;
        natura->setFocus();
        natura->showPopup();
        QAbstractItemView* vista = natura->view();
        // The index uses the combo's own model column, the one shown in the popup, so that
        // visualRect gives the place of the visible cell.
        const QModelIndex voce = vista->model()->index(natura->findText("Non soggette - altri casi"), natura->modelColumn());
        // Item views receive their mouse events on the viewport, and visualRect is in viewport
        // coordinates.
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(voce).center());
        dett->spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    lista->spdInserisciClick();
    EXPECT_EQ(colonna("Pa_Natura_Codice", "Fuori campo").toString(), "N2.2");
}

TEST_F(IvaForms, DepartmentIsRequiredOnlyByTheRegisterThatPrintsByDepartment)
{
    // The department is emptied by SQL, so the dataset is queried again before the form shows the
    // record.
    conn().exec("update Iva set NumeroRepartoFiscale = null where Descrizione = 'Ridotta'");
    dm->TableIva->requery();
    for (const int modello : {0, 1, 3}) {
        registratore(modello);
        ASSERT_TRUE(dm->TableIva->locate("Descrizione", "Ridotta"));
        dialogs.expectModal([&](QDialog& form) {
            // Each pass types a different rate, 4, 5 and then 7, so the value read back proves
            // that this very pass was saved.
            scrivi(dett->DBEdit1, QString::number(modello + 4));
            dett->spdIndietroClick();
            EXPECT_FALSE(form.isVisible()) << modello;
            return int(QDialog::Accepted);
        });
        lista->spdAvantiClick();
        EXPECT_EQ(colonna("Iva", "Ridotta").toInt(), modello + 4);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(IvaForms, ATaxedRateKeepsNoNature)
{
    ASSERT_TRUE(dm->TableIva->locate("Descrizione", "Esente art. 10"));
    dialogs.expectModal([&](QDialog&) {
        // Checks that the nature is there at the start, so the null found at the end comes from
        // saving with a rate of 22.
        EXPECT_EQ(dett->DBText1->text(), "N4");
        EXPECT_FALSE(dett->DBLookupComboBox10->currentText().isEmpty());
        scrivi(dett->DBEdit1, "22");
        dett->spdIndietroClick();
        return int(QDialog::Accepted);
    });
    lista->spdAvantiClick();
    EXPECT_EQ(colonna("Iva", "Esente art. 10").toDouble(), 22.0);
    EXPECT_TRUE(colonna("Pa_Natura_Codice", "Esente art. 10").isNull());
}

TEST_F(IvaForms, ClearingTheNatureOfAZeroRateIsRefused)
{
    ASSERT_TRUE(dm->TableIva->locate("Descrizione", "Esente art. 10"));
    dialogs.expectModal([&](QDialog& form) {
        dett->DBLookupComboBox10->setFocus();
        // Delete empties the combo and marks the record as modified; the rate is still 0, so
        // leaving is refused until a nature is chosen.
        QTest::keyClick(dett->DBLookupComboBox10, Qt::Key_Delete);
        EXPECT_EQ(dett->RecordModificato, 1);
        EXPECT_EQ(dett->DBText1->text(), "");
        dett->spdIndietroClick();
        EXPECT_TRUE(form.isVisible());
        // Giving up is not possible without a nature: the user picks one again.
        dett->DBLookupComboBox10->setFocus();
        QTest::keyClicks(dett->DBLookupComboBox10, "Non imponibili");
        dett->spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage("Attenzione si deve specificare la natura di esenzione dell' Aliquota Iva");
    lista->spdAvantiClick();
    // The typed text is only the beginning of a description, so whichever N3 code it lands on is
    // accepted.
    EXPECT_TRUE(colonna("Pa_Natura_Codice", "Esente art. 10").toString().startsWith("N3"));
}

TEST_F(IvaForms, DeleteRespectsNonEliminabileAndTheAnswer)
{
    ASSERT_TRUE(dm->TableIva->locate("Descrizione", "Ordinaria"));
    dialogs.expectMessage("Aliquota Iva non Eliminabile");  // no question follows
    lista->spdEliminaClick();
    EXPECT_EQ(righe(), 3);
    EXPECT_EQ(dialogs.messages().back().caption, "Messaggio di avviso");

    ASSERT_TRUE(dm->TableIva->locate("Descrizione", "Ridotta"));
    dialogs.expectMessage("Sei sicuro di voler eliminare questa aliquota Iva ?", bv::mbNo);
    lista->spdEliminaClick();
    EXPECT_EQ(righe(), 3);
    // No new locate is needed: after the No, Ridotta is still the current record.
    dialogs.expectMessage("Sei sicuro di voler eliminare questa aliquota Iva ?", bv::mbYes);
    lista->spdEliminaClick();
    EXPECT_EQ(righe(), 2);
    // An existing row would give its Id, so null means that Ridotta itself is gone and not another
    // rate.
    EXPECT_TRUE(colonna("Id", "Ridotta").isNull());
}

// The rates 0, 10 and 22 give the ascending order. A second click on the same title reverses it
// and a third brings it back.
TEST_F(IvaForms, TitleClickSortsTheRatesBothWays)
{
    QHeaderView* header = lista->DBGrid1->horizontalHeader();
    const int colIva = 0;  // "Aliquota Iva"
    const QStringList crescente{"Esente art. 10", "Ridotta", "Ordinaria"};
    const QStringList decrescente{"Ordinaria", "Ridotta", "Esente art. 10"};
    for (const QStringList* atteso : {&crescente, &decrescente, &crescente}) {
        Q_EMIT header->sectionClicked(colIva);
        EXPECT_EQ(descrizioni(), *atteso) << dm->TableIva->sort().toStdString();
    }
}

TEST_F(IvaForms, SavedLayoutComesBackAfterReopening)
{
    QHeaderView* header = lista->DBGrid1->horizontalHeader();
    header->moveSection(2, 0);  // Descrizione first
    // moveSection takes visual positions but resizeSection takes the logical index, so 2 is still
    // Descrizione after the move.
    header->resizeSection(2, 123);
    lista->DBGrid1->popupMenu()->findChild<QAction*>("SalvaGriglia1")->trigger();
    const QVector<bv::GridColumn> salvate = lista->DBGrid1->columns();
    // Makes sure the saved layout differs from the starting one, otherwise the last comparison
    // could pass without anything being restored.
    ASSERT_EQ(salvate.first().fieldName, "Descrizione");
    ASSERT_EQ(salvate.first().width, 123);

    // The fixture's form pointers are stale from here on: lista is taken again below, and dett
    // must not be used in this test.
    distruggiIstanze();  // the program ends; the next start restores the layouts, then the list is made
    RipristinaLayoutGriglie();
    lista = &istanza(frmGrigliaIva);
    EXPECT_EQ(lista->DBGrid1->columns(), salvate);
}

TEST_F(IvaForms, MainWindowButtonOpensTheListWithoutAFilter)
{
    TForm1 form1;
    collegaPulsantiIvaPagamenti(form1);
    QAbstractButton* btnIva = form1.pulsante("btnIva");
    ASSERT_TRUE(btnIva && btnIva->isEnabled());
    dm->TableIva->setFilter("Iva > 0");
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_EQ(&form, lista);
        // The filter set before the click would leave only the rates 22 and 10, so seeing 3
        // records shows that opening the list removed it.
        EXPECT_EQ(dm->TableIva->recordCount(), 3);
        dm->TableIva->setFilter("Iva > 0");  // what the list leaves behind stays
        return int(QDialog::Accepted);
    });
    btnIva->click();
    EXPECT_EQ(dm->TableIva->filter(), "Iva > 0");
}

}  // namespace
