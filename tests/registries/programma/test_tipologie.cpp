/*
 * Tests the small registries of categories and types, the menu that opens them, and the
 * delivery-terms form. Eight registries share one list and detail design, so kMembri describes
 * each by its table, column and texts, and the same tests loop over that table. Their lists store
 * a new row before the detail form opens and Annulla deletes it again, whereas the delivery-terms
 * form keeps a new row in its dataset until it is saved. Customer categories also have a colour
 * that is copied to the customers, and tests of their own cover it. Callbacks and messages are
 * queued before the command that needs them.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "mainwin/TForm1.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DbError.h"
#include "platform/controls/ColorBox.h"
#include "platform/controls/DBNavigator.h"
#include "apps/Brenvolt/TypologiesWiring.h"
#include "registries/TfrmArchivioTipologie.h"
#include "registries/TfrmCategorieClienti.h"
#include "registries/TfrmCategorieClienti_Griglia.h"
#include "registries/TfrmCategorieFornitori.h"
#include "registries/TfrmCategorieFornitori_Griglia.h"
#include "registries/TfrmCategoriePersonaleDettaglio.h"
#include "registries/TfrmColli.h"
#include "registries/TfrmColliDett.h"
#include "registries/TfrmGrigliaCategoriePersonale.h"
#include "registries/TfrmGrigliaTipoDocumenti.h"
#include "registries/TfrmGrigliaTipologieCalendario.h"
#include "registries/TfrmGrigliaTipologieCostiPersonale.h"
#include "registries/TfrmGrigliaTipologieScadenzePersonale.h"
#include "registries/TfrmPorto.h"
#include "registries/TfrmTipoDocumenti.h"
#include "registries/TfrmTipologiaCalendario.h"
#include "registries/TfrmTipologiaCostiPersonaleDettaglio.h"
#include "registries/TfrmTipologiaScadenzaPersonale.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One member of the small registries: its list, table, column and texts.
struct Membro {
    const char* nome;
    // A function and not a reference, because kMembri is built at program start, before the
    // application and the data module exist. The form is obtained only when a test calls it.
    std::function<SimpleRegistryList&()> elenco;
    const char* tabella;
    // The text column, which insert tests for emptiness. It is "Tipo" for TipoColli and
    // "Descrizione" for the others.
    const char* colonna;
    const char* messaggio;
    // Kept for each member because the captions differ in the capital of "Errore" and are compared
    // exactly.
    const char* titoloMessaggio;
    const char* domanda;
};

// The position of an entry matters: the menu test picks its lists by index, for example [6] for
// staff costs. Insert new members at the end, or adjust those indexes.
const Membro kMembri[] = {
    {"categorie clienti", []() -> SimpleRegistryList& { return istanza(frmCategorieClienti_Griglia); }, "ClientiCategoria",
     "Descrizione", "Attenzione manca la Descrizione", "Messaggio di Errore", "Sei sicuro di voler eliminare la Categoria?"},
    {"categorie fornitori", []() -> SimpleRegistryList& { return istanza(frmCategorieFornitori_Griglia); },
     "FornitorCategoria", "Descrizione", "Attenzione manca la Descrizione", "Messaggio di Errore",
     "Sei sicuro di voler eliminare la Categoria?"},
    {"categorie personale", []() -> SimpleRegistryList& { return istanza(frmGrigliaCategoriePersonale); },
     "CategoriePersonale", "Descrizione", "Attenzione manca la Descrizione", "Messaggio di Errore",
     "Sei sicuro di voler eliminare la Categoria?"},
    {"colli", []() -> SimpleRegistryList& { return istanza(frmColli); }, "TipoColli", "Tipo",
     "Attenzione manca la Descrizione dei Colli", "Messaggio di Errore",
     "Sei sicuro di voler eliminare la tipologia di colli?"},
    {"tipo documenti", []() -> SimpleRegistryList& { return istanza(frmGrigliaTipoDocumenti); }, "TipoDocumenti",
     "Descrizione", "Attenzione manca la Descrizione", "Messaggio di errore",
     "Sei sicuro di voler eliminare il tipo di documento?"},
    {"tipologie calendario", []() -> SimpleRegistryList& { return istanza(frmGrigliaTipologieCalendario); },
     "TipologiaCalendario", "Descrizione", "Attenzione manca la Descrizione", "Messaggio di errore",
     "Sei sicuro di voler eliminare la tipologia di Calendario ?"},
    {"costi personale", []() -> SimpleRegistryList& { return istanza(frmGrigliaTipologieCostiPersonale); },
     "TipologiaCostiPersonale", "Descrizione", "Attenzione manca la Descrizione", "Messaggio di Errore",
     "Sei sicuro di voler eliminare la tipologia di costo per le Personale?"},
    {"scadenze personale", []() -> SimpleRegistryList& { return istanza(frmGrigliaTipologieScadenzePersonale); },
     "TipologiaScadenzePersonale", "Descrizione", "Attenzione manca la Descrizione", "Messaggio di errore",
     "Sei sicuro di voler eliminare la tipologia di Scadenza ?"},
};

// Every registry starts with the same three rows, Alfa, Beta and Gamma. The counts of 3 and 4 and
// the searches for "Al", "Be" and "Ga" depend on them, as each prefix matches exactly one row.
class TipologieForms : public DataModuleTest {
protected:
    void SetUp() override
    {
        for (const Membro& m : kMembri)
            conn().exec(QStringLiteral("insert into %1 (%2) values ('Alfa'), ('Beta'), ('Gamma')").arg(m.tabella, m.colonna));
        // Alfa gets red (255) and Beta black (0), the two stored colours that the colour test
        // opens. FatturaPorto has a single row and is not in kMembri, since its form is tested
        // separately.
        conn().execScript(
            "update ClientiCategoria set ColoreCategoria = 255 where Descrizione = 'Alfa';"
            "update ClientiCategoria set ColoreCategoria = 0 where Descrizione = 'Beta';"
            "insert into FatturaPorto (Codice, Descrizione) values ('EXW', 'Franco fabbrica');");
        riapriQuery(*dm);  // as if the rows were there at start-up
    }
    // The whole table as one string of Id:text pairs, for comparing before and after. Without
    // ifnull a row with a null text would drop out, because joining with null gives null and
    // group_concat skips it.
    QString dump(const Membro& m)
    {
        return conn()
            .scalar(QStringLiteral("select group_concat(Id || ':' || ifnull(%1, '<null>'), '|') from %2")
                        .arg(m.colonna, m.tabella))
            .toString();
    }
    static bv::DBEdit* edit(QWidget* form, const char* name) { return form->findChild<bv::DBEdit*>(name); }
    // Types at the cursor without selecting the old text first, so "2" typed on "Beta" gives
    // "Beta2". The colour test relies on this.
    static void scrivi(bv::DBEdit* e, const QString& text)
    {
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    // Valid only after at least one message has been shown, since back() on an empty list is
    // undefined.
    const ScriptedDialogs::Shown& ultimo() const { return dialogs.messages().back(); }

    ScriptedDialogs dialogs;
};

// For each member the first save is refused with that member's own message, the form stays open,
// and the second save goes through.
TEST_F(TipologieForms, InsertRefusesAnEmptyDescriptionThenStoresWhatIsTyped)
{
    for (const Membro& m : kMembri) {
        SCOPED_TRACE(m.nome);
        SimpleRegistryList& elenco = m.elenco();
        DetailForm* dett = elenco.detailForm();
        elenco.Edit1->setText("Be");  // a filtered list: the new row must still be reachable
        dialogs.expectModal([&](QDialog& form) {
            EXPECT_TRUE(dett->isSpeedButtonVisible("spdAnnulla"));
            // A new row counts as changed from the start, so leaving at once still runs the
            // checks.
            EXPECT_EQ(dett->RecordModificato, 1);
            // Stored at once: one blank in the description (customer categories: none, and white).
            EXPECT_EQ(conn().scalar(QStringLiteral("select quote(%1) from %2 where Id = ?").arg(m.colonna, m.tabella),
                                    {elenco.query()->fieldByName("Id").value()})
                          .toString(),
                      QString(m.tabella) == "ClientiCategoria" ? "NULL" : "' '");
            dett->spdIndietroClick();
            EXPECT_TRUE(form.isVisible());
            // The refused save is also reported in this flag, not only by the form staying open.
            EXPECT_EQ(dett->SalvataggioFallito, 1);
            scrivi(edit(&form, "DBEdit2"), "Delta");
            dett->spdIndietroClick();
            EXPECT_FALSE(form.isVisible());
            return int(QDialog::Accepted);
        });
        dialogs.expectMessage(m.messaggio);
        elenco.spdInserisciClick();
        EXPECT_EQ(ultimo().text, m.messaggio);
        EXPECT_EQ(ultimo().caption, m.titoloMessaggio);
        EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from %1 where %2 = 'Delta'").arg(m.tabella, m.colonna)).toInt(), 1);
        // Three seeded rows plus Delta: the row stored at the start was filled in, not left behind
        // beside a second one.
        EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from %1").arg(m.tabella)).toInt(), 4);
        EXPECT_EQ(elenco.query()->fieldByName(m.colonna).asString(), "Delta");
    }
}

TEST_F(TipologieForms, AnnullaAfterInsertLeavesTheTableAsBefore)
{
    for (const Membro& m : kMembri) {
        SCOPED_TRACE(m.nome);
        SimpleRegistryList& elenco = m.elenco();
        DetailForm* dett = elenco.detailForm();
        // The snapshot includes the ids, so Annulla must remove exactly the new row and leave the
        // others as they were.
        const QString prima = dump(m);
        dialogs.expectModal([&](QDialog&) {
            EXPECT_NE(dump(m), prima);  // stored before the form opens
            dett->spdAnnullaClick();
            return int(QDialog::Accepted);
        });
        // The question is asked from inside the callback, but it has to be queued before
        // spdInserisciClick, which returns only after the form has closed.
        dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
        elenco.spdInserisciClick();
        EXPECT_EQ(dump(m), prima);
        EXPECT_FALSE(dett->isSpeedButtonVisible("spdAnnulla"));
    }
}

TEST_F(TipologieForms, DeleteAsksTheMembersQuestion)
{
    for (const Membro& m : kMembri) {
        SCOPED_TRACE(m.nome);
        SimpleRegistryList& elenco = m.elenco();
        // Delete works on the current row of the list's dataset. After the answer No, Beta is
        // still current and the second attempt needs no new locate.
        ASSERT_TRUE(elenco.query()->locate(m.colonna, "Beta"));
        const QString prima = dump(m);
        dialogs.expectMessage(m.domanda, bv::mbNo);
        elenco.spdEliminaClick();
        EXPECT_EQ(ultimo().text, m.domanda);
        EXPECT_EQ(ultimo().caption, "Messaggio di avviso");
        // Answering No leaves ids and texts alike; the question and its caption are checked on
        // this first attempt.
        EXPECT_EQ(dump(m), prima);

        dialogs.expectMessage(m.domanda, bv::mbYes);
        elenco.spdEliminaClick();
        EXPECT_EQ(conn().scalar(QStringLiteral("select group_concat(%1) from %2").arg(m.colonna, m.tabella)).toString(),
                  "Alfa,Gamma");
    }
}

// C1 and C2 belong to Alfa, C3 to Gamma, and C4 to no category although it has the same colour as
// Alfa. Only C1 and C2 lose their colour, so the match is by category and not by colour value.
TEST_F(TipologieForms, DeletingACustomerCategoryClearsOnlyItsColourFromCustomers)
{
    const int alfa = conn().scalar("select ID from ClientiCategoria where Descrizione = 'Alfa'").toInt();
    const int gamma = conn().scalar("select ID from ClientiCategoria where Descrizione = 'Gamma'").toInt();
    conn().exec("insert into Clienti (Codice, Categoria_ID, ColoreCategoria) values"
                " ('C1', ?, 255), ('C2', ?, 255), ('C3', ?, 65280), ('C4', 0, 255)",
                {alfa, alfa, gamma});
    auto& elenco = istanza(frmCategorieClienti_Griglia);
    ASSERT_TRUE(elenco.query()->locate("Descrizione", "Alfa"));
    dialogs.expectMessage("Sei sicuro di voler eliminare la Categoria?", bv::mbYes);
    elenco.spdEliminaClick();

    // The inner select fixes the order by Codice before the values are joined, and ifnull makes a
    // cleared colour visible. In the expected text %1 stands twice and both are filled with the id
    // of Alfa: the customers keep the id of the deleted category.
    EXPECT_EQ(conn().scalar("select group_concat(Codice || ':' || Categoria_ID || ':' || ifnull(ColoreCategoria, 'null'),"
                            " ' ') from (select * from Clienti order by Codice)")
                  .toString(),
              QStringLiteral("C1:%1:null C2:%1:null C3:%2:65280 C4:0:255").arg(alfa).arg(gamma));
    EXPECT_EQ(conn().scalar("select count(*) from ClientiCategoria where Descrizione = 'Alfa'").toInt(), 0);
}

TEST_F(TipologieForms, ARefusedCategoryDeleteKeepsTheCustomersColours)
{
    const int alfa = conn().scalar("select ID from ClientiCategoria where Descrizione = 'Alfa'").toInt();
    conn().exec("insert into Clienti (Codice, Categoria_ID, ColoreCategoria) values ('C1', ?, 255)", {alfa});
    // The trigger refuses the category row itself. Clearing the customers' colours and deleting
    // the category belong together, so after the error C1 must still have 255.
    conn().exec("create trigger blocca before delete on ClientiCategoria begin select raise(abort, 'in uso'); end");
    auto& elenco = istanza(frmCategorieClienti_Griglia);
    ASSERT_TRUE(elenco.query()->locate("Descrizione", "Alfa"));
    dialogs.expectMessage("Sei sicuro di voler eliminare la Categoria?", bv::mbYes);
    // The database error reaches the caller, so whoever calls the command has to expect it.
    EXPECT_THROW(elenco.spdEliminaClick(), bv::DbError);

    EXPECT_EQ(conn().scalar("select ColoreCategoria from Clienti where Codice = 'C1'").toInt(), 255);
    EXPECT_EQ(conn().scalar("select count(*) from ClientiCategoria where Descrizione = 'Alfa'").toInt(), 1);
}

TEST_F(TipologieForms, CustomerCategoryColourGoesThroughTheColourBox)
{
    auto& elenco = istanza(frmCategorieClienti_Griglia);
    TfrmCategorieClienti* dett = frmCategorieClienti;
    bv::ColorBox* box = dett->ColorBox1;
    // An ASSERT, because the lines below read entries 6 and 14. Those two share one text, so a
    // search by text finds only the first of them.
    ASSERT_EQ(box->count(), 16);
    EXPECT_EQ(box->itemText(0), "Nero");
    EXPECT_EQ(box->itemText(6), box->itemText(14));  // both "Verde acqua"

    // Stored as black (no colour): opens showing white, and a change saves white.
    ASSERT_TRUE(elenco.query()->locate("Descrizione", "Beta"));
    dialogs.expectModal([&](QDialog&) {
        EXPECT_EQ(box->currentText(), "Bianco");
        // Showing white in place of the stored black is not an edit in itself. Only the typed "2"
        // makes it one, and the save then writes 16777215 (FFFFFF in hex, white).
        EXPECT_EQ(dett->RecordModificato, 0);
        scrivi(dett->DBEdit2, "2");
        dett->spdIndietroClick();
        return int(QDialog::Accepted);
    });
    elenco.spdAvantiClick();
    // The row is looked up as Beta2 because the typed "2" was added to the old description.
    EXPECT_EQ(conn().scalar("select ColoreCategoria from ClientiCategoria where Descrizione = 'Beta2'").toInt(), 16777215);

    // A stored colour is shown; choosing another one in the box is an edit and is saved.
    ASSERT_TRUE(elenco.query()->locate("Descrizione", "Alfa"));
    dialogs.expectModal([&](QDialog&) {
        EXPECT_EQ(box->currentText(), "Rosso");
        const int blu = box->findText("Blu");
        box->setCurrentIndex(blu);
        // Sent by hand, because Qt emits activated only for a choice made by the user. This signal
        // is what marks the row as changed; setting the index just moves the selection.
        Q_EMIT box->activated(blu);
        EXPECT_EQ(dett->RecordModificato, 1);
        dett->spdIndietroClick();
        return int(QDialog::Accepted);
    });
    elenco.spdAvantiClick();
    // Red is the lowest byte and blue the highest of the three, so blue is 255 * 65536 = 16711680,
    // while 255 alone is red.
    EXPECT_EQ(conn().scalar("select ColoreCategoria from ClientiCategoria where Descrizione = 'Alfa'").toInt(), 65536 * 255);

    // A new category is stored white before its form opens.
    dialogs.expectModal([&](QDialog&) {
        EXPECT_EQ(elenco.query()->fieldByName("ColoreCategoria").asInteger(), 16777215);
        EXPECT_EQ(box->currentText(), "Bianco");
        scrivi(dett->DBEdit2, "Nuova");
        dett->spdIndietroClick();
        return int(QDialog::Accepted);
    });
    elenco.spdInserisciClick();
    EXPECT_EQ(conn().scalar("select ColoreCategoria from ClientiCategoria where Descrizione = 'Nuova'").toInt(), 16777215);
}

// Opening from the menu clears what was typed earlier, and closing clears what was typed
// meanwhile. "Al" and then "Ga" are set so that each of the two clearings has something to remove.
TEST_F(TipologieForms, MenuOpensEachListClearedAndLeavesItUnfiltered)
{
    struct Voce {
        // A pointer to the menu's click method, paired with the list that it must open. The
        // packages list, kMembri[3], is not here because it opens from the main window.
        void (TfrmArchivioTipologie::*click)();
        std::function<SimpleRegistryList&()> elenco;
    } voci[] = {
        {&TfrmArchivioTipologie::btnTipoCostiPersonaleClick, kMembri[6].elenco},
        {&TfrmArchivioTipologie::btnTipoDocumentiClick, kMembri[4].elenco},
        {&TfrmArchivioTipologie::btnTipoScadenzePersonaleClick, kMembri[7].elenco},
        {&TfrmArchivioTipologie::btnArchivioTipologieCalendarioClick, kMembri[5].elenco},
        {&TfrmArchivioTipologie::btnCategorieClientiClick, kMembri[0].elenco},
        {&TfrmArchivioTipologie::btnCategorieFornitoriClick, kMembri[1].elenco},
        {&TfrmArchivioTipologie::BitBtn1Click, kMembri[2].elenco},
    };
    TfrmArchivioTipologie& menu = istanza(frmArchivioTipologie);
    for (const Voce& v : voci) {
        SimpleRegistryList& elenco = v.elenco();
        SCOPED_TRACE(elenco.windowTitle().toStdString());
        elenco.Edit1->setText("Al");  // left over from an earlier use
        dialogs.expectModal([&](QDialog& form) {
            EXPECT_EQ(&form, &elenco);
            EXPECT_EQ(elenco.Edit1->text(), "");
            // All three rows are back, so the filter for "Al" is gone from the dataset and not
            // just from the search box. Typing "Ga" then leaves Gamma alone.
            EXPECT_EQ(elenco.query()->recordCount(), 3);
            elenco.Edit1->setText("Ga");
            EXPECT_EQ(elenco.query()->recordCount(), 1);
            return int(QDialog::Accepted);
        });
        (menu.*v.click)();
        EXPECT_EQ(elenco.Edit1->text(), "");
        EXPECT_EQ(elenco.query()->filter(), "");
        EXPECT_EQ(elenco.query()->recordCount(), 3);
    }
}

TEST_F(TipologieForms, MainWindowButtonsOpenColliAndTheMenu)
{
    TForm1 main;
    // Connects the buttons of this TForm1 to their forms. Both buttons must be present and enabled
    // before they are clicked.
    collegaPulsantiTipologie(main);
    QAbstractButton* colli = main.pulsante("btnColli");
    QAbstractButton* tipologie = main.pulsante("btnTipologie");
    ASSERT_TRUE(colli && tipologie);
    EXPECT_TRUE(colli->isEnabled());
    EXPECT_TRUE(tipologie->isEnabled());

    // Creates the list if needed and leaves a search behind. From here on the global frmColli is
    // used directly.
    istanza(frmColli).Edit1->setText("Al");
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_EQ(&form, frmColli);
        EXPECT_EQ(form_DB->TableColli->filter(), "");
        return int(QDialog::Accepted);
    });
    colli->click();
    EXPECT_EQ(frmColli->Edit1->text(), "");
    EXPECT_EQ(form_DB->TableColli->filter(), "");

    tipologie->click();  // beside the main window, not modal
    // No callback is queued for this click, as the menu is not modal and the call returns while it
    // is still open. The ASSERT protects the two uses of the pointer below.
    ASSERT_NE(frmArchivioTipologie, nullptr);
    EXPECT_TRUE(frmArchivioTipologie->isVisible());
    EXPECT_EQ(frmArchivioTipologie->windowTitle(), "Tipologie - Categorie");
}

// Keeps the data of TipologieForms and adds a row count for FatturaPorto, which starts with the
// single row EXW.
class TipologiePorto : public TipologieForms {
protected:
    int righe() { return conn().scalar("select count(*) from FatturaPorto").toInt(); }
};

TEST_F(TipologiePorto, PlusThenIndietroChecksCodeThenDescription)
{
    TfrmPorto& porto = istanza(frmPorto);
    dialogs.expectModal([&](QDialog& form) {
        porto.Button4Click();
        EXPECT_EQ(porto.RecordModificato, 1);
        // Unlike the lists above, "+" only opens a new row in the dataset; the table still has the
        // one seeded row until the save succeeds.
        EXPECT_EQ(righe(), 1);  // nothing stored yet
        // The code is checked before the description, and each refused save shows one message.
        // Three attempts therefore need two messages, queued below in that order.
        porto.spdIndietroClick();
        EXPECT_TRUE(form.isVisible());
        scrivi(porto.DBEdit1, "FOB");
        porto.spdIndietroClick();
        EXPECT_TRUE(form.isVisible());
        scrivi(porto.DBEdit2, "Franco a bordo");
        porto.spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage("Attenzione manca il Codice del tipo di porto");
    dialogs.expectMessage("Attenzione manca la Descrizione dei tipo di porto");
    porto.apri();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].caption, "Messaggio di Errore");
    EXPECT_EQ(dialogs.messages()[1].caption, "Messaggio di Errore");
    // Ids 1 and 2 with nothing in between: the two refused attempts stored no row of their own.
    EXPECT_EQ(conn().scalar("select group_concat(ID || ':' || Codice || ':' || Descrizione, '|') from FatturaPorto").toString(),
              "1:EXW:Franco fabbrica|2:FOB:Franco a bordo");
}

TEST_F(TipologiePorto, PlusStoresTheRowBeforeButNeverABlankOne)
{
    TfrmPorto& porto = istanza(frmPorto);
    bv::Dataset* q = form_DB->TablePorto;
    // No row has this code, so the dataset is empty when "+" is called. If the filter stayed, a
    // new row could not be shown.
    q->setFilter("Codice = ?", {"nessuno"});  // "+" empties the filter
    porto.Button4Click();                      // the called form's command, the form not shown
    porto.Button4Click();                      // an untouched new row is not stored
    EXPECT_EQ(righe(), 1);
    EXPECT_EQ(q->filter(), "");
    // The dataset is still waiting in the new row after the second "+", ready for the value set
    // below.
    EXPECT_EQ(q->state(), bv::Dataset::State::Insert);

    // What is typed in a new row is stored by the next "+", and by a move of the navigator.
    q->fieldByName("Codice").setValue("CIF");
    porto.Button4Click();
    scrivi(porto.DBEdit1, "DAP");  // still in the edit box when the navigator is pressed
    // The move has to take the text from the edit, put it in the row and store it, all before
    // going to the first record. DAP in the list below shows that all three happened.
    porto.DBNavigator2->nbFirst->click();
    EXPECT_EQ(conn().scalar("select group_concat(Codice) from FatturaPorto").toString(), "EXW,CIF,DAP");

    conn().exec("delete from FatturaPorto");
    // The rows were deleted by SQL behind the dataset's back, so it has to be read again to know
    // that the table is empty.
    q->requery();
    porto.Button4Click();  // an empty table: no blank row either
    EXPECT_EQ(righe(), 0);
}

TEST_F(TipologiePorto, MinusAsksAndDeletes)
{
    TfrmPorto& porto = istanza(frmPorto);
    // Set by hand to follow the flag: answering No leaves it at 1, and a completed delete puts it
    // back to 0.
    porto.RecordModificato = 1;
    dialogs.expectMessage("Sei sicuro di voler eliminare la tipologia di Porto?", bv::mbNo);
    porto.Button3Click();
    EXPECT_EQ(righe(), 1);
    EXPECT_EQ(porto.RecordModificato, 1);

    dialogs.expectMessage("Sei sicuro di voler eliminare la tipologia di Porto?", bv::mbYes);
    porto.Button3Click();
    EXPECT_EQ(righe(), 0);
    EXPECT_EQ(porto.RecordModificato, 0);
    EXPECT_EQ(ultimo().caption, "Messaggio di avviso");

    porto.Button3Click();  // nothing left: no question
}

}  // namespace
