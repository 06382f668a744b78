/*
 * Exercises how grid column layouts are loaded, saved, reset and restored between a DBGrid and the
 * Griglie table. A row there holds a user layout and a default layout, both as lists with a bar
 * after each item, plus a count of default columns. Tests usually put a row in with plain SQL,
 * call one routine, then compare the columns on screen with the text in the row. The fixture
 * supplies the archive, the open datasets and a grid already showing the design; a derived fixture
 * adds the popup menu.
 */
#include "core/forms/GridLayouts.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSet>

#include <gtest/gtest.h>

using bv::Dataset;
using bv::DBGrid;
using bv::GridColumn;

namespace {

// Fields are name, caption, width, visible. The table also has Giacenza, left out here so that a
// stored layout can bring in a field the design does not show.
const QVector<GridColumn> kDesign = {
    {"Codice", "Codice", 64, true},
    {"Descrizione", "Descrizione", 250, true},
    {"Prezzo", "Prezzo", 80, true},
};

class GridLayoutTest : public ::testing::Test {
protected:
    GridLayoutTest()
    {
        // The single prezziar row matters to the menu tests: without it, index(0, n) would be
        // invalid and no column could be made current.
        db.conn().execScript(QStringLiteral(
            "CREATE TABLE Griglie (Id INTEGER PRIMARY KEY AUTOINCREMENT, NomeGriglia TEXT COLLATE NOCASE,"
            " NomeComputer TEXT COLLATE NOCASE, CampiUtente TEXT, WidthUtente TEXT, CaptionUtente TEXT,"
            " CampiPredefiniti TEXT, WidthPredefiniti TEXT, CaptionPredefiniti TEXT,"
            " TotaleCampiPredefiniti INTEGER, CampoOrdinamento TEXT);"
            "CREATE TABLE prezziar (ID INTEGER PRIMARY KEY AUTOINCREMENT, Codice TEXT, Descrizione TEXT,"
            " Prezzo REAL, Giacenza REAL);"
            "INSERT INTO prezziar (Codice, Descrizione, Prezzo, Giacenza) VALUES ('A1', 'Vite', 1.5, 10);"));
        // Every computer's rows: telling them apart is the routines' own work.
        griglie.setSql(QStringLiteral("select * from Griglie"));
        griglie.open();
        articoli.setSql(QStringLiteral("select * from prezziar"));
        articoli.open();
        grid.setDataSource(&articoli);
        grid.setColumns(kDesign);
    }

    // "field:width:caption" of each column on screen, in display order.
    static QStringList shown(const DBGrid& g)
    {
        // Visibility is not part of the text, so a hidden column would look the same here as a
        // visible one.
        QStringList out;
        for (const GridColumn& c : g.columns())
            out << QStringLiteral("%1:%2:%3").arg(c.fieldName).arg(c.width).arg(c.caption);
        return out;
    }
    // The stored row of a grid: user fields, widths, captions, then the default ones and the count.
    QStringList stored(const QString& key, const QString& computer = "PC1")
    {
        QStringList out;
        // A column name cannot be bound as a parameter, so it is put into the text, while the grid
        // and computer names are bound as values.
        const QString sql = "select %1 from Griglie where NomeGriglia = ? and NomeComputer = ?";
        for (const char* col : {"CampiUtente", "WidthUtente", "CaptionUtente", "CampiPredefiniti", "WidthPredefiniti",
                                "CaptionPredefiniti", "TotaleCampiPredefiniti"})
            out << db.conn().scalar(sql.arg(col), {key, computer}).toString();
        return out;
    }
    // Writes a row behind the routines' back. The user list holds fields, widths and captions in
    // that order, and totale goes in unchecked, so a test can make it disagree with the grid. An
    // empty design means the lists matching kDesign.
    void store(const QString& key, const QStringList& user, int totale, const QStringList& design = {},
               const QString& computer = "PC1")
    {
        const QStringList d = design.isEmpty() ? QStringList{"Codice|Descrizione|Prezzo|", "64|250|80|",
                                                             "Codice|Descrizione|Prezzo|"}
                                               : design;
        db.conn().exec("insert into Griglie (NomeGriglia, NomeComputer, CampiUtente, WidthUtente, CaptionUtente,"
                       " CampiPredefiniti, WidthPredefiniti, CaptionPredefiniti, TotaleCampiPredefiniti)"
                       " values (?,?,?,?,?,?,?,?,?)",
                       {key, computer, user[0], user[1], user[2], d[0], d[1], d[2], totale});
        // The insert bypasses the dataset, which is already open, so it has to be read again to
        // see the new row.
        griglie.requery();
    }
    // Counts the rows of the grid over all computers, so a duplicate under another computer name
    // would show up too.
    int rowsOf(const QString& key) { return db.conn().scalar("select count(*) from Griglie where NomeGriglia = ?", {key}).toInt(); }

    // The same design in its two forms, as shown() and as stored() return it. The count is the
    // text "3" because stored() turns each value into a string.
    const QStringList designShown{"Codice:64:Codice", "Descrizione:250:Descrizione", "Prezzo:80:Prezzo"};
    const QStringList designStored{"Codice|Descrizione|Prezzo|", "64|250|80|", "Codice|Descrizione|Prezzo|",
                                   "Codice|Descrizione|Prezzo|", "64|250|80|", "Codice|Descrizione|Prezzo|", "3"};

    // Members are built in this order and destroyed in reverse: the datasets need the connection,
    // and the grid goes before the dataset it displays.
    TempArchive db;
    Dataset griglie{db.conn(), QStringLiteral("TableGriglie")};
    Dataset articoli{db.conn(), QStringLiteral("Table2")};
    DBGrid grid;
};

TEST_F(GridLayoutTest, FirstLoadStoresTheDesignAsBothLayouts)
{
    CaricaLayoutGriglia("frmGrigliaIva", &grid, griglie, "PC1", 0, 0);

    EXPECT_EQ(shown(grid), designShown);
    EXPECT_EQ(stored("frmGrigliaIva"), designStored);
    // The dataset is shared by every call, so a load must not leave it narrowed to one grid or
    // computer.
    EXPECT_TRUE(griglie.filter().isEmpty());
}

TEST_F(GridLayoutTest, LoadRebuildsTheColumnsOfTheChosenLayout)
{
    // Three fields and three widths but only two captions: the missing caption becomes empty and
    // the layout still loads. The count of 3 agrees with the grid's columns.
    store("frmGrigliaIva", {"Prezzo|Codice|Giacenza|", "90|70|50|", "Euro|Cod|"}, 3);

    CaricaLayoutGriglia("frmGrigliaIva", &grid, griglie, "PC1", 0, 0);
    EXPECT_EQ(shown(grid), (QStringList{"Prezzo:90:Euro", "Codice:70:Cod", "Giacenza:50:"}));

    // The last argument picks the layout: 0 gave the user's columns above, 1 gives the default
    // ones.
    CaricaLayoutGriglia("frmGrigliaIva", &grid, griglie, "PC1", 0, 1);
    EXPECT_EQ(shown(grid), designShown);
}

TEST_F(GridLayoutTest, DesignThatGainedAColumnReplacesBothLayouts)
{
    // The stored count is 2 while the grid has three columns. The row is then taken as out of
    // date, and even the user's one-column layout is given up for the design.
    store("frmGrigliaIva", {"Descrizione|", "300|", "Articolo|"}, 2,
          {"Codice|Descrizione|", "64|250|", "Codice|Descrizione|"});

    CaricaLayoutGriglia("frmGrigliaIva", &grid, griglie, "PC1", 0, 0);

    EXPECT_EQ(shown(grid), designShown);
    EXPECT_EQ(stored("frmGrigliaIva"), designStored);
    EXPECT_EQ(rowsOf("frmGrigliaIva"), 1);
}

// A stored layout that cannot be read leaves the grid as it is and stores it as both layouts.
TEST_F(GridLayoutTest, UnreadableLayoutIsReplacedByTheGridsColumns)
{
    // Unlike captions, widths must be complete and numeric: "64|250|" has two for three fields,
    // and "64|abc|80|" has one that is not a number.
    const QStringList widths[] = {{"64|250|"}, {"64|abc|80|"}, {""}};
    for (const QStringList& w : widths) {
        SCOPED_TRACE(w[0].toStdString());
        db.conn().exec("delete from Griglie");
        // The default layout here is readable and has its own order and widths, so the checks
        // prove that the grid's columns are used and not this stored default.
        store("frmGrigliaIva", {"Prezzo|Codice|Descrizione|", w[0], "P|C|D|"}, 3,
              {"Prezzo|Codice|Descrizione|", "1|2|3|", "P|C|D|"});

        CaricaLayoutGriglia("frmGrigliaIva", &grid, griglie, "PC1", 0, 0);

        EXPECT_EQ(shown(grid), designShown);
        EXPECT_EQ(stored("frmGrigliaIva"), designStored);
    }
}

TEST_F(GridLayoutTest, EachComputerHasItsOwnLayouts)
{
    const QString pc1 = "PC'1";  // names reach the archive as data
    // The count of 3 describes the default layout, so a user layout with a single column is still
    // accepted.
    store("frmGrigliaIva", {"Prezzo|", "90|", "Euro|"}, 3, {}, pc1);

    // PC2 has no row yet, so this acts as a first load, although a row for the same grid exists
    // under the other name.
    CaricaLayoutGriglia("frmGrigliaIva", &grid, griglie, "PC2", 0, 0);
    EXPECT_EQ(shown(grid), designShown);
    EXPECT_EQ(stored("frmGrigliaIva", "PC2"), designStored);
    EXPECT_EQ(stored("frmGrigliaIva", pc1)[0], "Prezzo|");

    CaricaLayoutGriglia("frmGrigliaIva", &grid, griglie, pc1, 0, 0);
    EXPECT_EQ(shown(grid), QStringList{"Prezzo:90:Euro"});
}

TEST_F(GridLayoutTest, SaveChangesOnlyTheUserLayoutOnceADefaultExists)
{
    // With no row stored yet, saving fills the default layout as well, even though the last
    // argument is 0.
    SalvaLayoutGriglia("frmGrigliaIva", &grid, griglie, "PC1", 0);
    ASSERT_EQ(stored("frmGrigliaIva"), designStored);

    grid.setColumns({{"Descrizione", "Articolo", 300, true}});
    SalvaLayoutGriglia("frmGrigliaIva", &grid, griglie, "PC1", 0);
    QStringList expected = designStored;
    expected[0] = "Descrizione|";
    expected[1] = "300|";
    expected[2] = "Articolo|";
    EXPECT_EQ(stored("frmGrigliaIva"), expected);

    // With 1 as last argument the default layout is overwritten too, and its count drops from 3 to
    // 1.
    SalvaLayoutGriglia("frmGrigliaIva", &grid, griglie, "PC1", 1);
    EXPECT_EQ(stored("frmGrigliaIva"), (QStringList{"Descrizione|", "300|", "Articolo|", "Descrizione|", "300|",
                                                     "Articolo|", "1"}));
    EXPECT_EQ(rowsOf("frmGrigliaIva"), 1);
}

TEST_F(GridLayoutTest, GridWithoutColumnsWritesNothing)
{
    DBGrid empty;  // no dataset: no columns
    SalvaLayoutGriglia("frmGrigliaIva", &empty, griglie, "PC1", 1);
    EXPECT_EQ(rowsOf("frmGrigliaIva"), 0);
    // No insert or edit may be left pending on the shared dataset when there is nothing to save.
    EXPECT_EQ(griglie.state(), Dataset::State::Browse);
}

TEST_F(GridLayoutTest, HideAndShowTheFirstColumnOfAField)
{
    // Codice appears twice, so the checks can tell that only the first match changes and that the
    // second stays visible.
    grid.setColumns({{"Codice", "Codice", 64, true}, {"Prezzo", "Prezzo", 80, true}, {"Codice", "Cod", 40, true}});
    const auto visible = [&] {
        QList<bool> v;
        for (const GridColumn& c : grid.columns()) v << c.visible;
        return v;
    };

    NascondiColonna("codice", &grid);  // names match exactly
    EXPECT_EQ(visible(), (QList<bool>{true, true, true}));
    NascondiColonna("Codice", &grid);
    EXPECT_EQ(visible(), (QList<bool>{false, true, true}));
    MostraColonna("Codice", &grid);
    EXPECT_EQ(visible(), (QList<bool>{true, true, true}));
    // Hiding must not cost the column its width, or showing it again would bring it back at
    // another size.
    EXPECT_EQ(grid.columns()[0].width, 64);
}

// The base constructor runs first, so the menu is installed on a grid that already has its dataset
// and columns.
class GridMenuTest : public GridLayoutTest {
protected:
    GridMenuTest() { menu = installGridLayoutMenu(&grid, "frmGrigliaIva", griglie, "PC1"); }
    // Finds the action by object name among the menu's children. A failed ASSERT leaves only this
    // helper, so the calling test would carry on after the failure is recorded.
    void click(const char* action)
    {
        auto* a = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    QMenu* menu;
};

TEST_F(GridMenuTest, MenuHasTheThreeCommands)
{
    EXPECT_EQ(grid.popupMenu(), menu);
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->objectName() + "=" + a->text();
    EXPECT_EQ(texts, (QStringList{"SalvaGriglia1=Salva Griglia", "EliminaColonna1=Elimina Colonna",
                                  "ResetGriglia1=Reset Griglia"}));
}

TEST_F(GridMenuTest, ResetAfterDeletingAColumnGivesBackTheDesign)
{
    // Loading first stores the design as the default layout, which is what the reset at the end
    // has to return to.
    CaricaLayoutGriglia("frmGrigliaIva", &grid, griglie, "PC1", 0, 0);
    grid.setCurrentIndex(grid.model()->index(0, 1));

    click("EliminaColonna1");
    EXPECT_EQ(shown(grid), (QStringList{"Codice:64:Codice", "Prezzo:80:Prezzo"}));
    EXPECT_EQ(stored("frmGrigliaIva"), designStored) << "only Salva Griglia stores";

    // Saving touches the user part only, so the default part still lists Descrizione.
    click("SalvaGriglia1");
    EXPECT_EQ(stored("frmGrigliaIva")[0], "Codice|Prezzo|");

    click("ResetGriglia1");
    EXPECT_EQ(shown(grid), designShown);
    EXPECT_EQ(stored("frmGrigliaIva"), designStored);
}

TEST_F(GridMenuTest, DeletedColumnIsTheSelectedOneInDisplayOrder)
{
    // Moving a header section changes the display position but not the model index: Codice stays
    // at index 0 while shown second. Taking that index as a display position would delete Prezzo
    // instead.
    grid.horizontalHeader()->moveSection(2, 0);  // Prezzo, Codice, Descrizione
    grid.setCurrentIndex(grid.model()->index(0, 0));  // Codice

    click("EliminaColonna1");

    EXPECT_EQ(shown(grid), (QStringList{"Prezzo:80:Prezzo", "Descrizione:250:Descrizione"}));
}

TEST_F(GridMenuTest, ArchiveErrorsOfTheMenuAreShown)
{
    db.conn().exec("drop table Griglie");
    ScriptedDialogs dialogs;
    // The expected message is set before the click because the dialog appears while the action is
    // being triggered.
    dialogs.expectMessage("Griglie");
    click("SalvaGriglia1");
    // Stops the test here if no message came, since the next line reads the first element.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].caption, "Messaggio di errore");
}

TEST_F(GridLayoutTest, RestoreLoadsTheRegisteredGridsAndColoursOnlyThePickersStock)
{
    QSet<QString> keys;
    for (const GrigliaProgramma& g : griglieProgramma()) keys.insert(QString::fromLatin1(g.key));
    // A set drops duplicates, so this counts distinct keys and a repeated one would lower the
    // number.
    EXPECT_EQ(keys.size(), 77);
    EXPECT_FALSE(registerGrid("frmNonInElenco", &grid));

    DBGrid picker, iva;
    for (DBGrid* g : {&picker, &iva}) {
        g->setDataSource(&articoli);
        g->setColumns(kDesign);
    }
    // Grids must be registered under their keys before the restore, which skips stored rows that
    // have no registered grid.
    ASSERT_TRUE(registerGrid("Form2_Griglia", &picker));
    ASSERT_TRUE(registerGrid("frmGrigliaIva", &iva));
    const QStringList user{"Giacenza|Codice|Descrizione|", "50|60|200|", "Giac.|Cod|Descr|"};
    // Both grids get the same layout, so any difference between them afterwards comes from the key
    // alone.
    store("Form2_Griglia", user, 3);
    store("frmGrigliaIva", user, 3);
    store("frmGrigliaBanche_Griglia", user, 3);  // no grid registered: skipped

    RipristinaLayoutGriglie(griglie, "PC1");

    const QStringList loaded{"Giacenza:50:Giac.", "Codice:60:Cod", "Descrizione:200:Descr"};
    EXPECT_EQ(shown(picker), loaded);
    EXPECT_EQ(shown(iva), loaded);
    auto* colour = qobject_cast<ColoreColonnaDelegate*>(picker.itemDelegateForColumn(0));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->color(), QColor(240, 189, 15));
    EXPECT_EQ(picker.itemDelegateForColumn(1), nullptr);
    // This grid also shows Giacenza in column 0, yet gets no colour.
    EXPECT_EQ(qobject_cast<ColoreColonnaDelegate*>(iva.itemDelegateForColumn(0)), nullptr);

    // The colour stays with its field when the columns are rebuilt in another order.
    picker.horizontalHeader()->moveSection(0, 2);  // Codice, Descrizione, Giacenza
    // Hiding a column rebuilds them all in display order, so Giacenza moves from index 0 to 2 and
    // the same delegate object must follow it.
    NascondiColonna("Codice", &picker);
    EXPECT_EQ(picker.itemDelegateForColumn(0), nullptr);
    EXPECT_EQ(picker.itemDelegateForColumn(2), colour);
}

}  // namespace
