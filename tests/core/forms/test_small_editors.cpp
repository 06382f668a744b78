/*
 * Drives four small forms through their own controls and handlers: two description editors that
 * share a base type, the list of corresponding articles and the picture viewer. The editor tests
 * mostly loop over one table of expectations, so both forms face the same steps, and what they
 * check is the form's state, the dialogs and what reached the database. Answers to dialogs are
 * scripted before the click that raises them, because the click does not return until the dialog
 * has been answered.
 */
#include "core/DataModule.h"
#include "core/forms/TfrmAspetto.h"
#include "core/forms/TfrmCorrispondenze.h"
#include "core/forms/TfrmImmagine.h"
#include "core/forms/TfrmStatoUso.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "support/DataModuleFixture.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include "platform/controls/DBNavigator.h"

#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class SmallEditors : public DataModuleTest {
protected:
    // The table name is pasted into the SQL, since a name cannot be bound as a parameter; pass
    // constants from this file, not free text.
    int rows(const char* table) { return conn().scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(); }

    ScriptedDialogs dialogs;
};

// What sets the two editors of the family apart, as the tests need it.
struct Editor {
    const char* table;
    // A factory rather than an instance, so each test starts from a fresh editor with no row
    // pending from an earlier one. The concrete form is handed back through its base.
    std::function<std::unique_ptr<EditorDescrizioni>()> make;
    const char* missing;
    const char* question;
};

// The order matters: a later test picks its factories by index, 0 for FatturaAspetto and 1 for
// StatoUso.
const Editor kEditors[] = {
    {"FatturaAspetto", [] { return std::make_unique<TfrmAspetto>(); },
     "Attenzione manca la Descrizione dei tipo di Aspetto merce",
     "Sei sicuro di voler eliminare la tipologia di Aspetto merce?"},
    {"StatoUso", [] { return std::make_unique<TfrmStatoUso>(); }, "Attenzione manca la Descrizione",
     "Sei sicuro di voler eliminare lo Stato di Uso?"},
};

TEST_F(SmallEditors, EmptyDescriptionIsRefusedUntilTyped)
{
    for (const Editor& e : kEditors) {
        SCOPED_TRACE(e.table);
        auto editor = e.make();
        // The steps are queued here and run once showModal opens the form, so they see it visible
        // and can watch it close.
        dialogs.expectModal([&](QDialog& form) {
            editor->Button4Click();
            EXPECT_EQ(editor->RigaModificata, 1);
            dialogs.expectMessage(e.missing);
            editor->spdIndietroClick();
            EXPECT_TRUE(form.isVisible());
            // The refusal leaves a flag behind as well as the message; the form stays open with
            // the new row still being edited, so the typing below completes that same row.
            EXPECT_EQ(editor->SalvataggioRifiutato, 1);
            EXPECT_EQ(dialogs.messages().back().caption, "Messaggio di Errore");
            QTest::keyClicks(editor->DBEdit2, "Scatola");
            editor->spdIndietroClick();
            EXPECT_FALSE(form.isVisible());
            return int(QDialog::Accepted);
        });
        editor->showModal();
        EXPECT_EQ(conn().scalar(QStringLiteral("select Descrizione from %1").arg(e.table)).toString(), "Scatola");
        // A successful save clears the mark that Button4Click had set to 1.
        EXPECT_EQ(editor->RigaModificata, 0);
    }
}

TEST_F(SmallEditors, MinusDropsARefusedNewRowSoIndietroCloses)
{
    for (const Editor& e : kEditors) {
        SCOPED_TRACE(e.table);
        auto editor = e.make();
        dialogs.expectModal([&](QDialog& form) {
            editor->Button4Click();
            dialogs.expectMessage(e.missing);
            editor->spdIndietroClick();
            dialogs.expectMessage(e.question, bv::mbYes);
            // The new row was refused, so it was never stored: confirming the deletion discards
            // it, and the next spdIndietroClick has no blank description left to complain about.
            editor->Button3Click();
            editor->spdIndietroClick();
            EXPECT_FALSE(form.isVisible());
            return int(QDialog::Accepted);
        });
        editor->showModal();
        EXPECT_EQ(rows(e.table), 0);
    }
}

TEST_F(SmallEditors, MinusAsksFirstAndNeverOnAnEmptyTable)
{
    for (const Editor& e : kEditors) {
        SCOPED_TRACE(e.table);
        auto editor = e.make();
        editor->Button3Click();  // nothing to delete: no question
        conn().exec(QStringLiteral("insert into %1 (Descrizione) values ('Busta'), ('Cartone')").arg(e.table));
        editor->query()->requery();
        // Stands on 'Cartone', so the confirmed deletion has to fall back to the row before it,
        // 'Busta'. The "no" answer must leave both rows.
        editor->query()->last();
        dialogs.expectMessage(e.question, bv::mbNo);
        editor->Button3Click();
        EXPECT_EQ(rows(e.table), 2);
        EXPECT_EQ(dialogs.messages().back().caption, "Messaggio di avviso");
        dialogs.expectMessage(e.question, bv::mbYes);
        editor->Button3Click();
        EXPECT_EQ(rows(e.table), 1);
        EXPECT_EQ(editor->query()->fieldByName("Descrizione").asString(), "Busta");  // moved to its neighbour
    }
}

TEST_F(SmallEditors, OnlyAspettoShowsEveryRowBeforeInserting)
{
    struct Case {
        const char* table;
        std::function<std::unique_ptr<EditorDescrizioni>()> make;
        bool filterKept;
    } cases[] = {{"FatturaAspetto", kEditors[0].make, false}, {"StatoUso", kEditors[1].make, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        auto editor = c.make();
        // A filter that matches no row makes the difference visible: after Button4Click it is gone
        // in FatturaAspetto and still set in StatoUso.
        editor->query()->setFilter("Descrizione = 'nessuna'");
        editor->Button4Click();
        EXPECT_EQ(editor->query()->state(), bv::Dataset::State::Insert);
        EXPECT_EQ(editor->query()->filter().isEmpty(), !c.filterKept);
        // Drops the pending insert before the filter is reset, so no blank row is left waiting to
        // be saved.
        editor->query()->cancel();
        editor->query()->setFilter({});
    }
}

TEST_F(SmallEditors, AspettoSavesBeforeMovingAndStaysOnARefusal)
{
    conn().exec("insert into FatturaAspetto (Descrizione) values ('Busta'), ('Cartone')");
    TfrmAspetto editor;
    bv::Dataset& q = *editor.query();
    q.requery();
    q.first();
    // Selecting the old text makes the typing replace it; otherwise the new words would be added
    // to 'Busta'.
    editor.DBEdit2->selectAll();
    QTest::keyClicks(editor.DBEdit2, "Busta gialla");
    // The edit is still pending here. The move has to store it first: the cursor ends on 'Cartone'
    // while the table already holds 'Busta gialla'.
    editor.DBNavigator2->nbNext->click();
    EXPECT_EQ(q.fieldByName("Descrizione").asString(), "Cartone");
    EXPECT_EQ(conn().scalar("select count(*) from FatturaAspetto where Descrizione = 'Busta gialla'").toInt(), 1);

    editor.DBEdit2->selectAll();
    QTest::keyClick(editor.DBEdit2, Qt::Key_Backspace);
    dialogs.expectMessage("Attenzione manca la Descrizione dei tipo di Aspetto merce");
    editor.DBNavigator2->nbFirst->click();
    // Still on the second row: the refused save also cancels the move to the first. The stored
    // description keeps its old value.
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_EQ(conn().scalar("select count(*) from FatturaAspetto where Descrizione = 'Cartone'").toInt(), 1);
}

// ---------------------------------------------------------------- correspondences

TEST_F(SmallEditors, CorrespondenceOpensOnlyAnArticleInTheList)
{
    conn().exec("insert into prezziar (Codice, Descrizione, annullato) values ('A1', 'Vite', 0), ('A2', 'Dado', 1)");
    dm->Table1->requery();
    const QString attivo = conn().scalar("select Id from prezziar where Codice = 'A1'").toString();
    const QString ritirato = conn().scalar("select Id from prezziar where Codice = 'A2'").toString();

    TfrmCorrispondenze frm;
    int azzeramenti = 0;
    QStringList aperti;
    frm.azzeraRicercaArticoli = [&] { ++azzeramenti; };
    // Reads the code from the shared table at the moment of the call, so the form must have moved
    // to the article before calling.
    frm.apriArticolo = [&] { aperti << dm->Table1->fieldByName("Codice").asString(); };
    frm.StringGrid1->setHorizontalHeaderLabels({"id", "Codice", "Descrizione", "Giacenza", "Fornitore", "Scaffale"});
    const QString righe[] = {"", ritirato, attivo};
    frm.StringGrid1->setRowCount(3);
    for (int r = 0; r < 3; ++r) frm.StringGrid1->setItem(r, 0, new QTableWidgetItem(righe[r]));

    frm.show();
    struct Case {
        int row;
        int resets;
        QStringList opened;
        bool open;
    } cases[] = {
        {0, 0, {}, true},      // no id in the first cell
        {1, 1, {}, true},      // a withdrawn article is not in the list
        {2, 2, {"A1"}, false},  // opened, then the list closes
    };
    // The counts add up from case to case, and the last case closes the form, so the order cannot
    // change. The withdrawn article shows that the search is reset before the lookup, even when
    // nothing is then opened.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The current cell is in column 1 while the id sits in column 0: the handler must go by
        // the row, not by the cell clicked.
        frm.StringGrid1->setCurrentCell(c.row, 1);
        frm.StringGrid1DblClick();
        EXPECT_EQ(azzeramenti, c.resets);
        EXPECT_EQ(aperti, c.opened);
        EXPECT_EQ(frm.isVisible(), c.open);
    }
    EXPECT_EQ(dm->Table1->filter(), "Annullato =0");
}

// ---------------------------------------------------------------- picture viewer

TEST_F(SmallEditors, ImmagineShowsTheFileAndOpensItOnDoubleClick)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("articolo.png");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file));

    RecordingLauncher launcher;
    TfrmImmagine viewer;
    // The path travels through a variable outside the viewer, so it has to be set before
    // mostraImmagine reads it.
    FileImmagineVisualizzata = file;
    viewer.mostraImmagine();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.Image1->picture().size(), QSize(40, 20));
    EXPECT_EQ(viewer.Image1->picture().pixelColor(5, 5), QColor(Qt::red));
    QTest::mouseDClick(viewer.Image1, Qt::LeftButton);
    // Stops the test here if nothing was launched, since the next lines index the first call.
    ASSERT_EQ(launcher.calls().size(), 1u);
    EXPECT_EQ(launcher.calls()[0].kind, RecordingLauncher::Kind::OpenDocument);
    EXPECT_EQ(launcher.calls()[0].program, file);

    // A missing file, a folder or no file at all open nothing.
    for (const QString& other : {dir.filePath("manca.png"), dir.path(), QString()}) {
        FileImmagineVisualizzata = other;
        viewer.Image1DblClick();
    }
    EXPECT_EQ(launcher.calls().size(), 1u);
    viewer.spdIndietroClick();
    EXPECT_FALSE(viewer.isVisible());
    // The variable outlives the viewer; clearing it keeps this path from reaching another test.
    FileImmagineVisualizzata.clear();
}

}  // namespace
