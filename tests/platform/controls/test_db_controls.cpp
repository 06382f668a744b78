#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DatasetModel.h"
#include "platform/controls/FieldMechanics.h"
#include "platform/Prezzi.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDb.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QClipboard>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>

#include <memory>

using bv::Dataset;
using bv::FieldMechanics;

using namespace Qt::StringLiterals;

namespace {

// Articles with a text, a number, a date, a yes/no and a link to a category; the form is shown
// and active, so focus and keys behave as on screen.
class DBControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& c = db.conn();
        c.execScript(
            "create table Categorie (Id integer primary key autoincrement, Nome text collate nocase);"
            "create table Articoli (Id integer primary key autoincrement, Descrizione text collate nocase,"
            " Prezzo real, Data datetime, Attivo boolean not null default 0, Categoria_id integer, Immagine blob);"
            "insert into Categorie (Nome) values ('Viti'), ('Dadi'), ('Bulloni');"
            "insert into Articoli (Descrizione, Prezzo, Data, Attivo, Categoria_id) values"
            " ('vite', 1.5, '2024-01-31 00:00:00', 1, 1),"
            " ('dado', 1234.25, '2024-02-01 10:30:00', 0, 0),"
            " ('rondella', null, null, 0, null)");
        ds = std::make_unique<Dataset>(c, "Table1");
        ds->setSql("select * from Articoli order by Id");
        ds->open();
        categories = std::make_unique<Dataset>(c, "TableCategorie");
        categories->setSql("select * from Categorie order by Nome");
        categories->open();
        form = std::make_unique<QWidget>();
        layout = new QVBoxLayout(form.get());
    }

    template <class W, class... Args>
    W* add(Args&&... args)
    {
        auto* w = new W(std::forward<Args>(args)...);
        layout->addWidget(w);
        return w;
    }

    void showForm()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QVariant stored(const QString& column, int id)
    {
        return db.conn().scalar(QString("select %1 from Articoli where Id = ?").arg(column), {id});
    }

    TempDb db;
    ScriptedDialogs dialogs;  // any message not expected fails the test
    std::unique_ptr<Dataset> ds;
    std::unique_ptr<Dataset> categories;
    std::unique_ptr<QWidget> form;  // destroyed before the datasets it shows
    QVBoxLayout* layout = nullptr;
};

TEST_F(DBControlsTest, EditShowsTheCurrentRecordAndFollowsTheDataset)
{
    auto* desc = add<bv::DBEdit>();
    auto* price = add<bv::DBEdit>();
    auto* date = add<bv::DBEdit>();
    desc->setDataSource(ds.get(), "Descrizione");
    price->setDataSource(ds.get(), "prezzo");  // field names without case
    date->setDataSource(ds.get(), "Data");

    auto texts = [&] { return QStringList{desc->text(), price->text(), date->text()}; };
    EXPECT_EQ(texts(), QStringList({"vite", "1,5", "31/01/2024"}));
    ds->next();
    EXPECT_EQ(texts(), QStringList({"dado", "1234,25", "01/02/2024 10:30:00"}));
    ds->next();
    EXPECT_EQ(texts(), QStringList({"rondella", "", ""}));

    ds->close();
    EXPECT_EQ(texts(), QStringList({"", "", ""}));
    EXPECT_TRUE(desc->isReadOnly());
    ds->open();
    EXPECT_EQ(desc->text(), "vite");
    EXPECT_FALSE(desc->isReadOnly());

    // A value set by code shows at once.
    ds->edit();
    ds->fieldByName("Prezzo").setValue(7.25);
    EXPECT_EQ(price->text(), "7,25");
    ds->cancel();
    EXPECT_EQ(price->text(), "1,5");
}

TEST_F(DBControlsTest, TypingEditsTheRecordAndLeavingWritesThroughTheDataset)
{
    auto* price = add<bv::DBEdit>();
    auto* date = add<bv::DBEdit>();
    auto* other = add<QLineEdit>();
    price->setDataSource(ds.get(), "Prezzo");
    date->setDataSource(ds.get(), "Data");
    showForm();

    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "2,75");
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
    EXPECT_EQ(ds->fieldByName("Prezzo").asFloat(), 1.5);  // not yet: the user is still typing

    date->setFocus();
    EXPECT_EQ(ds->fieldByName("Prezzo").asFloat(), 2.75);
    date->selectAll();
    QTest::keyClicks(date, "1/2/24");
    other->setFocus();
    EXPECT_EQ(ds->fieldByName("Data").asString(), "2024-02-01 00:00:00");
    EXPECT_EQ(date->text(), "01/02/2024");  // shown again in the stored form

    ds->post();
    EXPECT_EQ(stored("Prezzo", 1).toDouble(), 2.75);
    EXPECT_EQ(stored("Data", 1).toString(), "2024-02-01 00:00:00");

    // Enter writes too; an emptied field becomes null.
    price->setFocus();
    price->selectAll();
    QTest::keyClick(price, Qt::Key_Delete);
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_TRUE(ds->fieldByName("Prezzo").isNull());
    ds->post();
    EXPECT_TRUE(stored("Prezzo", 1).isNull());

    // A post from a tool button (which takes no focus) still writes what is being typed.
    price->setFocus();
    QTest::keyClicks(price, "9,5");
    ds->post();
    EXPECT_EQ(stored("Prezzo", 1).toDouble(), 9.5);
}

TEST_F(DBControlsTest, TextThatDoesNotConvertIsRefusedAndTheFieldKeepsItsValue)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"Prezzo", "abc", "Inserire un numero"},
        {"Prezzo", "1.234", "Inserire un numero"},  // a lone group: a decimal point or a thousands' one?
        {"Data", "31/02/2024", "Inserire una data nel formato gg/mm/aaaa"},
        {"Categoria_id", "1,5", "Inserire un numero intero"},
        {"Categoria_id", "tre", "Inserire un numero intero"},
        {"Categoria_id", "12345678901234", "Il numero è troppo grande: sono ammesse al massimo 13 cifre prima della virgola"},
        {"Categoria_id", "-10000000000000", "Il numero è troppo grande: sono ammesse al massimo 13 cifre prima della virgola"},
        // Past what 64 bits hold, still a whole number too large.
        {"Categoria_id", "12345678901234567890", "Il numero è troppo grande: sono ammesse al massimo 13 cifre prima della virgola"},
        {"Categoria_id", "-99999999999999999999", "Il numero è troppo grande: sono ammesse al massimo 13 cifre prima della virgola"},
        {"Prezzo", "12345678901234567890", "Il numero è troppo grande: sono ammesse al massimo 13 cifre prima della virgola"},
    };
    auto* edit = add<bv::DBEdit>();
    showForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A field without a caption on the form is named by its column.
        const QString message = QStringLiteral("%1 nel campo \"%2\".").arg(QString::fromUtf8(c.message), c.field);
        dialogs.expectMessage(message);
        edit->setDataSource(ds.get(), c.field);
        const QVariant before = ds->fieldByName(c.field).value();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(dialogs.messages().back().text, message);
        EXPECT_EQ(ds->fieldByName(c.field).value(), before);
        EXPECT_EQ(edit->text(), c.typed);  // left as typed, to be put right
        ds->cancel();
    }
}

TEST_F(DBControlsTest, OneFieldAtATimeHasTheFocusColour)
{
    auto* a = add<bv::DBEdit>();
    auto* b = add<bv::DBEdit>();
    a->setDataSource(ds.get(), "Descrizione");
    b->setDataSource(ds.get(), "Prezzo");
    FieldMechanics::install(form.get());
    showForm();
    const auto aqua = [](QWidget* w) { return w->palette().color(QPalette::Base) == FieldMechanics::focusColour(); };

    a->setFocus();
    EXPECT_TRUE(aqua(a));
    b->setFocus();
    EXPECT_FALSE(aqua(a));
    EXPECT_TRUE(aqua(b));

    // Another window takes the focus (a message, say); the form's focus is moved meanwhile and
    // comes back with it.
    QWidget altra;
    altra.show();
    QApplication::setActiveWindow(&altra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&altra));
    a->setFocus();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_EQ(QApplication::focusWidget(), a);
    EXPECT_TRUE(aqua(a));
    EXPECT_FALSE(aqua(b));
}

TEST_F(DBControlsTest, LookupShowsTheChoiceWritesTheKeyAndClears)
{
    auto* lookup = add<bv::DBLookupComboBox>();
    lookup->setListSource(categories.get(), "Id", "Nome");
    lookup->setDataSource(ds.get(), "Categoria_id");
    FieldMechanics::install(form.get());
    showForm();

    EXPECT_EQ(lookup->currentText(), "Viti");
    ds->next();  // key 0
    EXPECT_EQ(lookup->currentIndex(), -1);
    EXPECT_EQ(lookup->currentText(), "");
    ds->next();  // null key
    EXPECT_EQ(lookup->currentText(), "");

    QSignalSpy chosen(lookup, &bv::DBLookupComboBox::keyValueChanged);
    lookup->setFocus();
    QTest::keyClicks(lookup, "d");  // the user picks "Dadi" by its first letter
    EXPECT_EQ(lookup->currentText(), "Dadi");
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
    EXPECT_EQ(ds->fieldByName("Categoria_id").asInteger(), 2);
    EXPECT_EQ(categories->fieldByName("Nome").asString(), "Dadi");  // the list follows the choice
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
    ds->post();
    EXPECT_EQ(stored("Categoria_id", 3).toInt(), 2);

    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        ds->first();
        QTest::keyClick(lookup, key);
        EXPECT_TRUE(ds->fieldByName("Categoria_id").isNull()) << key;
        EXPECT_EQ(lookup->currentText(), "");
        ds->cancel();
    }

    // A field showing nothing (no key, or one its list no longer holds, as a closed bank's): the
    // keys change nothing on screen, so they change nothing stored and tell nobody.
    db.conn().exec("update Articoli set Categoria_id = 9 where Id = 2");
    db.conn().exec("update Articoli set Categoria_id = null where Id = 3");
    ds->requery();
    chosen.clear();
    for (const int riga : {2, 3})
        for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
            ds->setRecNo(riga);
            const QVariant prima = ds->fieldByName("Categoria_id").value();
            ASSERT_EQ(lookup->currentText(), "");
            QTest::keyClick(lookup, key);
            EXPECT_EQ(ds->state(), Dataset::State::Browse) << riga << " " << key;
            EXPECT_EQ(ds->fieldByName("Categoria_id").value(), prima);
        }
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(stored("Categoria_id", 2).toInt(), 9);

    // Without a data source the key stays in the control, and clearing makes it 0.
    auto* filter = add<bv::DBLookupComboBox>();
    filter->setListSource(categories.get(), "Id", "Nome");
    EXPECT_EQ(filter->currentText(), "");
    filter->setKeyValue(3);
    EXPECT_EQ(filter->currentText(), "Bulloni");
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Backspace);
    EXPECT_EQ(filter->keyValue(), QVariant(0));
    EXPECT_EQ(filter->currentText(), "");
}

// Towns are looked up by their name, not by the list's key: without case, the first of two equal
// names, and again after the list changed.
TEST_F(DBControlsTest, LookupByATextKeyFollowsTheListAsItChanges)
{
    auto& c = db.conn();
    c.execScript(
        "create table Comuni (Id integer primary key autoincrement, Comune text, Prov text);"
        "insert into Comuni (Comune, Prov) values ('Roma', 'RM'), ('Milano', 'MI'), ('Milano', 'XX'), ('Ala', 'TN');"
        "update Articoli set Descrizione = 'milano' where Id = 1;"
        "update Articoli set Descrizione = 'Trento' where Id = 2;");
    ds->requery();
    Dataset comuni(c, "Table8");
    comuni.setSql("select * from Comuni order by Comune, Prov");
    comuni.open();
    auto* lookup = add<bv::DBLookupComboBox>();
    lookup->setListSource(&comuni, "Comune", "Prov");
    lookup->setDataSource(ds.get(), "Descrizione");

    EXPECT_EQ(lookup->currentText(), "MI");
    ds->next();
    EXPECT_EQ(lookup->currentIndex(), -1);  // not in the list yet

    c.exec("insert into Comuni (Comune, Prov) values ('Trento', 'TN')");
    comuni.requery();
    EXPECT_EQ(lookup->currentText(), "TN");
    comuni.setFilter("Prov <> 'TN'");
    EXPECT_EQ(lookup->currentIndex(), -1);
    comuni.setFilter({});

    // A town renamed in the list itself.
    ASSERT_TRUE(comuni.locate("Comune", "Trento"));
    comuni.edit();
    comuni.fieldByName("Comune").setValue("Aosta");
    comuni.post();
    ds->first();
    ds->next();
    EXPECT_EQ(lookup->currentIndex(), -1);
    ds->edit();
    ds->fieldByName("Descrizione").setValue("AOSTA");
    EXPECT_EQ(lookup->currentText(), "TN");
    ds->cancel();
}

TEST_F(DBControlsTest, CheckBoxWritesAtOnceAndIsInertWhileClosed)
{
    auto* box = add<bv::DBCheckBox>("Attivo");
    box->setDataSource(ds.get(), "Attivo");
    EXPECT_TRUE(box->isChecked());
    ds->next();
    EXPECT_FALSE(box->isChecked());

    box->click();
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
    EXPECT_EQ(ds->fieldByName("Attivo").value().toInt(), 1);
    ds->post();
    EXPECT_EQ(stored("Attivo", 2).toInt(), 1);

    ds->close();
    box->click();
    EXPECT_FALSE(box->isChecked());
}

TEST_F(DBControlsTest, TextAndPictureShowTheRecordAndThePictureIsStoredAsABitmap)
{
    auto* text = add<bv::DBText>();
    auto* image = add<bv::DBImage>();
    text->setDataSource(ds.get(), "Prezzo");
    image->setDataSource(ds.get(), "Immagine");
    EXPECT_EQ(text->text(), "1,5");
    EXPECT_TRUE(image->picture().isNull());

    QImage red(8, 5, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(image->setPicture(red));
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
    ds->post();
    const QByteArray bytes = stored("Immagine", 1).toByteArray();
    EXPECT_TRUE(bytes.startsWith("BM"));
    ds->next();
    EXPECT_TRUE(image->pixmap().isNull());
    ds->first();
    EXPECT_EQ(image->pixmap().size(), QSize(8, 5));
    EXPECT_EQ(image->picture().pixelColor(3, 3), QColor(Qt::red));
}

TEST_F(DBControlsTest, ModelShowsDatesNumbersYesNoAndTheRowBeingInserted)
{
    bv::DatasetModel model(ds.get());
    auto col = [&](const QString& name) { return model.columns().indexOf(bv::GridColumn{name, name}); };
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 7);
    EXPECT_EQ(model.headerData(col("Prezzo"), Qt::Horizontal).toString(), "Prezzo");

    struct Case {
        int row;
        const char* field;
        int role;
        QVariant expected;
    };
    const Case cases[] = {
        {0, "Data", Qt::DisplayRole, "31/01/2024"},
        {1, "Data", Qt::DisplayRole, "01/02/2024 10:30:00"},
        {2, "Data", Qt::DisplayRole, ""},
        {0, "Prezzo", Qt::DisplayRole, "1,5"},
        {1, "Prezzo", Qt::DisplayRole, "1234,25"},
        {0, "Attivo", Qt::CheckStateRole, int(Qt::Checked)},
        {1, "Attivo", Qt::CheckStateRole, int(Qt::Unchecked)},
        {0, "Descrizione", Qt::DisplayRole, "vite"},
        {0, "Descrizione", Qt::CheckStateRole, QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant v = model.data(model.index(c.row, col(c.field)), c.role);
        EXPECT_EQ(c.role == Qt::CheckStateRole && v.isValid() ? QVariant(v.toInt()) : v, c.expected)
            << c.row << " " << c.field;
    }

    // The current record shows its edit buffer; a post refreshes the row.
    ds->setRecNo(2);
    ds->edit();
    ds->fieldByName("Prezzo").setValue(9.5);
    EXPECT_EQ(model.data(model.index(1, col("Prezzo"))).toString(), "9,5");
    ds->post();
    EXPECT_EQ(model.data(model.index(1, col("Prezzo"))).toString(), "9,5");

    // A new row stands before the current one while it is inserted, and goes on cancel.
    ds->insert();
    ASSERT_EQ(model.rowCount(), 4);
    ds->fieldByName("Descrizione").setValue("nuovo");
    EXPECT_EQ(model.data(model.index(1, col("Descrizione"))).toString(), "nuovo");
    EXPECT_EQ(model.data(model.index(2, col("Descrizione"))).toString(), "dado");
    EXPECT_EQ(model.datasetRow(2), 1);
    EXPECT_EQ(model.currentRow(), 1);
    ds->cancel();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(1, col("Descrizione"))).toString(), "dado");
}

// Amounts of the columns the rule names as money show two decimals, a price more only when it has
// them; an expression's amount goes by its name too; other numbers stay as they are.
TEST_F(DBControlsTest, ModelShowsMoneyWithTwoDecimals)
{
    db.conn().exec("update Articoli set Prezzo = 0.125 where Descrizione = 'rondella'");
    bv::setMoneyColumnRule([](const QString& c) { return c.compare("Prezzo", Qt::CaseInsensitive) == 0 || c == "Doppio"; });
    bv::setPriceColumnRule([](const QString& c) { return c.compare("Prezzo", Qt::CaseInsensitive) == 0; });
    Dataset importi(db.conn(), "Importi");
    importi.setSql("select Id, Prezzo, Prezzo as Sconto, Prezzo * 2 as Doppio, Categoria_id from Articoli order by Id");
    importi.open();
    bv::DatasetModel model(&importi);
    QStringList righe;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < model.columnCount(); ++c) celle << model.data(model.index(r, c)).toString();
        righe << celle.join('|');
    }
    const QVariant alDoppio = model.data(model.index(1, 3), Qt::TextAlignmentRole);
    bv::setMoneyColumnRule(nullptr);
    bv::setPriceColumnRule(nullptr);
    EXPECT_EQ(righe, (QStringList{"1|1,50|1,5|3,00|1", "2|1.234,25|1234,25|2.468,50|0", "3|0,125|0,125|0,25|"}));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toDouble(), 1.5);
    // An expression has no declared type: its amounts are right-aligned all the same.
    EXPECT_EQ(alDoppio.value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
}

// The digits past what a double holds are a sum's noise: an amount shows as the amount it is, to the
// cent, the half rounded away from zero on the value as written, and nothing that shows as zero
// carries a sign; a price shows the decimals it really has.
TEST(Money, AmountsShowTwoDecimalsPricesTheirOwn)
{
    const struct {
        double valore;
        const char* importo;
        const char* prezzo;
    } casi[] = {{67.71000000000001, "67,71", "67,71"}, {0.1 + 0.2, "0,30", "0,30"},
                {1234.5, "1.234,50", "1.234,50"},       {-1828.78, "-1.828,78", "-1.828,78"},
                {0.125, "0,13", "0,125"},               {30.3702, "30,37", "30,3702"},
                {139.325, "139,33", "139,325"},         {-139.325, "-139,33", "-139,325"},
                {-0.004, "0,00", "-0,004"},             {-0.005, "-0,01", "-0,005"},
                {3264.11, "3.264,11", "3.264,11"},      {0, "0,00", "0,00"},
                {1e-9, "0,00", "0,00"},                 {9999999999999.99, "9.999.999.999.999,99", "9.999.999.999.999,99"}};
    for (const auto& c : casi) {
        EXPECT_EQ(bv::formatMoney(c.valore), QString::fromLatin1(c.importo)) << c.valore;
        EXPECT_EQ(bv::formatPrice(c.valore), QString::fromLatin1(c.prezzo)) << c.valore;
    }
}

// A control of an amount reads as money, right-aligned; while it has the focus it shows the number as
// it is typed, since a thousands separator could not be typed back.
TEST_F(DBControlsTest, ControlsShowMoneyGroupedAndEditItPlain)
{
    bv::setMoneyColumnRule([](const QString& c) { return c.compare("Prezzo", Qt::CaseInsensitive) == 0; });
    auto* price = add<bv::DBEdit>();
    auto* other = add<bv::DBEdit>();
    auto* shown = add<bv::DBText>();
    price->setDataSource(ds.get(), "Prezzo");
    other->setDataSource(ds.get(), "Descrizione");
    shown->setDataSource(ds.get(), "Prezzo");
    FieldMechanics::install(form.get());
    showForm();
    ASSERT_TRUE(ds->locate("Descrizione", "dado"));
    QTest::mouseClick(other, Qt::LeftButton);
    const QString unfocused = price->text();
    const Qt::Alignment alignment = price->alignment();
    const QString label = shown->text();
    QTest::mouseClick(price, Qt::LeftButton);
    const QString focused = price->text();
    price->selectAll();
    QTest::keyClicks(price, "2000.5");
    QTest::keyClick(price, Qt::Key_Return);
    QTest::mouseClick(other, Qt::LeftButton);
    const QString after = price->text();
    const QString labelAfter = shown->text();
    bv::setMoneyColumnRule(nullptr);
    EXPECT_EQ(unfocused, "1.234,25");
    EXPECT_EQ(alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(label, "1.234,25");
    EXPECT_EQ(focused, "1234,25");
    EXPECT_EQ(ds->fieldByName("Prezzo").asFloat(), 2000.5);
    EXPECT_EQ(after, "2.000,50");
    EXPECT_EQ(labelAfter, "2.000,50");
}

class DBGridTest : public DBControlsTest {
protected:
    void SetUp() override
    {
        DBControlsTest::SetUp();
        grid = add<bv::DBGrid>();
        grid->setDataSource(ds.get());
        form->resize(600, 400);
        showForm();
    }
    void clickRow(int row, Qt::KeyboardModifiers mods = {})
    {
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, r.center());
    }
    int selectedRow() const
    {
        const auto rows = grid->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }
    bv::DBGrid* grid = nullptr;
};

TEST_F(DBGridTest, ClickMovesTheRecordAndTheRowFollowsTheDataset)
{
    EXPECT_EQ(selectedRow(), 0);
    clickRow(2);
    EXPECT_EQ(ds->recNo(), 3);
    EXPECT_EQ(selectedRow(), 2);

    ds->first();
    EXPECT_EQ(selectedRow(), 0);
    ds->requery();
    EXPECT_EQ(selectedRow(), 0);

    // Leaving an edited row posts it, as any move does.
    ds->edit();
    ds->fieldByName("Descrizione").setValue("vite inox");
    clickRow(1);
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_EQ(stored("Descrizione", 1).toString(), "vite inox");

    // A new row before the clicked one is posted first; the clicked row is still the one reached.
    ds->first();
    ds->insert();
    ds->fieldByName("Descrizione").setValue("nuovo");
    EXPECT_EQ(selectedRow(), 0);
    clickRow(2);
    EXPECT_EQ(ds->fieldByName("Descrizione").asString(), "dado");
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(db.conn().scalar("select count(*) from Articoli where Descrizione = 'nuovo'").toInt(), 1);
}

TEST_F(DBGridTest, SelectedKeysAreTheKeysOfTheChosenRows)
{
    EXPECT_EQ(grid->selectedKeys(), QVariantList({1}));
    grid->setMultiSelect(true);
    ds->setSort("Descrizione");  // dado, rondella, vite
    clickRow(0);
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(grid->selectedKeys(), QVariantList({2, 1}));
    EXPECT_EQ(ds->fieldByName("Descrizione").asString(), "vite");
}

TEST_F(DBGridTest, ColumnsKeepTitlesWidthsAndVisibilityAndTitlesReportTheirField)
{
    grid->setColumns({{"Descrizione", "Articolo", 150, true}, {"Prezzo", "Prezzo €", 70, true}, {"Id", "Id", 40, false}});
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Articolo");
    EXPECT_EQ(grid->columnWidth(0), 150);
    EXPECT_TRUE(grid->isColumnHidden(2));

    grid->horizontalHeader()->resizeSection(1, 90);  // the user widens a column
    const QVector<bv::GridColumn> cols = grid->columns();
    ASSERT_EQ(cols.size(), 3);
    EXPECT_EQ(cols[1], (bv::GridColumn{"Prezzo", "Prezzo €", 90, true}));
    EXPECT_EQ(cols[2].visible, false);

    QSignalSpy titles(grid, &bv::DBGrid::titleClicked);
    QHeaderView* h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(1) + 10, h->height() / 2));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toString(), "Prezzo");

    grid->setColumns({});  // back to every field
    EXPECT_EQ(grid->model()->columnCount(), 7);
    EXPECT_FALSE(grid->isColumnHidden(2));
}

class FieldMechanicsTest : public DBControlsTest {
protected:
    void SetUp() override
    {
        DBControlsTest::SetUp();
        desc = add<bv::DBEdit>();
        skipped = add<QLineEdit>();
        price = add<bv::DBEdit>();
        search = add<QLineEdit>();
        memo = add<bv::DBMemo>();
        desc->setDataSource(ds.get(), "Descrizione");
        skipped->setEnabled(false);
        price->setDataSource(ds.get(), "Prezzo");
        memo->setDataSource(ds.get(), "Descrizione");
        mechanics = FieldMechanics::install(form.get());
        showForm();
    }
    QColor base(QWidget* w) const { return w->palette().color(QPalette::Base); }

    bv::DBEdit* desc = nullptr;
    QLineEdit* skipped = nullptr;
    bv::DBEdit* price = nullptr;
    QLineEdit* search = nullptr;
    bv::DBMemo* memo = nullptr;
    FieldMechanics* mechanics = nullptr;
};

TEST_F(FieldMechanicsTest, EnterAndArrowsMoveTheFocusAndTheFieldWithTheFocusIsAqua)
{
    EXPECT_EQ(FieldMechanics::install(form.get()), mechanics);  // installed once

    desc->setFocus();
    EXPECT_EQ(base(desc), QColor(0, 255, 255));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), price);  // the disabled field is passed over
    EXPECT_EQ(base(desc), QColor(Qt::white));
    EXPECT_EQ(base(price), QColor(0, 255, 255));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), search);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), price);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), search);

    // In a memo Enter starts a new line.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(memo->toPlainText(), "vite\n");

    // A control can leave Enter to a handler of its own.
    FieldMechanics::setMechanics(search, FieldMechanics::FocusColour | FieldMechanics::MoveOnArrows);
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), search);
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), memo);
}

// A scanner or code field does the form's work on Enter: once, with the focus kept for the next
// scan; the arrows still move on.
TEST_F(FieldMechanicsTest, AFieldThatTakesEnterRunsItsWorkOnceAndKeepsTheFocus)
{
    int invii = 0;
    FieldMechanics::onEnter(search, form.get(), [&invii] { ++invii; });
    search->setFocus();
    QTest::keyClicks(search, "800123");
    QTest::keyClick(search, Qt::Key_Return);
    QTest::keyClick(search, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(invii, 2);
    EXPECT_EQ(QApplication::focusWidget(), search);
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), memo);
}

TEST_F(FieldMechanicsTest, OneFilterServesEveryFormAndAFormInsideAnotherOwnsItsControls)
{
    auto* inner = add<QWidget>();
    auto* innerLayout = new QVBoxLayout(inner);
    auto* innerEdit = new bv::DBEdit;
    innerLayout->addWidget(innerEdit);
    innerEdit->setDataSource(ds.get(), "Descrizione");
    EXPECT_EQ(FieldMechanics::install(inner), mechanics);
    QApplication::processEvents();  // widgets added to a shown form appear on the next pass

    QSignalSpy edits(mechanics, &FieldMechanics::edited);
    innerEdit->setFocus();
    QTest::keyClick(innerEdit, Qt::Key_X);
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.at(0).at(0).value<QWidget*>(), innerEdit);
    EXPECT_EQ(FieldMechanics::formOf(innerEdit), inner);
    EXPECT_EQ(FieldMechanics::formOf(inner), form.get());
}

TEST_F(FieldMechanicsTest, PointBecomesTheDecimalCommaInNumberFieldsOnly)
{
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "3.25");
    EXPECT_EQ(price->text(), "3,25");
    desc->setFocus();
    EXPECT_EQ(ds->fieldByName("Prezzo").asFloat(), 3.25);

    desc->selectAll();
    QTest::keyClicks(desc, "3.5 mm");
    EXPECT_EQ(desc->text(), "3.5 mm");

    // A number field of a form that keeps the point as typed.
    FieldMechanics::setMechanics(price, FieldMechanics::FocusColour);
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "1.5");
    EXPECT_EQ(price->text(), "1.5");
}

// A number typed or pasted the Italian way is the number it is: a lone point is the decimal comma, a
// point beside a comma or one of several a thousands' point; what reads as no number (or as two) is
// refused in words that name the field by its caption on the form, and the text stays to be mended.
TEST_F(FieldMechanicsTest, ANumberIsReadTheItalianWayAndARefusalNamesTheField)
{
    auto* etichetta = new QLabel(u"&Saldo iniziale:"_s, form.get());
    etichetta->setBuddy(price);
    layout->insertWidget(layout->indexOf(price), etichetta);
    const QString rifiuto = u"Inserire un numero nel campo \"Saldo iniziale\"."_s;
    const struct {
        const char* testo;
        bool incollato;      // pasted (Ctrl+V) rather than typed key by key
        const char* visto;   // the field's text before it is left
        double valore;       // what the record takes; NaN: refused
    } casi[] = {
        {"12.5", false, "12,5", 12.5},
        {"1.000,50", false, "1.000,50", 1000.5},
        {"1.000.000,5", false, "1.000.000,5", 1000000.5},
        {"-1.234,56", false, "-1.234,56", -1234.56},
        {"1.000", false, "1,000", 1},  // a lone point is the decimal comma, as ever
        {"1,5", false, "1,5", 1.5},
        {"1.000,50", true, "1.000,50", 1000.5},
        {"1.000.000", true, "1.000.000", 1000000},
        {"1.000", true, "1.000", NAN},
        {"12,5,0", false, "12,5,0", NAN},
        {"1.5,25", false, "1,5,25", NAN},
        {"dieci", false, "dieci", NAN},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        price->setFocus();
        price->selectAll();
        if (c.incollato) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.testo));
            QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(price, c.testo);
        }
        EXPECT_EQ(price->text(), QString::fromUtf8(c.visto));
        if (std::isnan(c.valore)) dialogs.expectMessage(rifiuto);
        QTest::keyClick(price, Qt::Key_Return);
        if (std::isnan(c.valore)) {
            EXPECT_TRUE(dialogs.done());
            EXPECT_EQ(dialogs.messages().back().text, rifiuto);
            EXPECT_EQ(price->text(), QString::fromUtf8(c.visto));
        } else {
            EXPECT_DOUBLE_EQ(ds->fieldByName("Prezzo").asFloat(), c.valore);
        }
        ds->cancel();
    }

    // A point put into a number that has its decimal comma already is a thousands' point.
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "1000,5");
    QTest::keyClick(price, Qt::Key_Home);
    QTest::keyClick(price, Qt::Key_Right);
    QTest::keyClick(price, Qt::Key_Period, Qt::NoModifier);
    EXPECT_EQ(price->text(), "1.000,5");
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(ds->fieldByName("Prezzo").asFloat(), 1000.5);
    ds->cancel();
}

// An edit is a change of the content the user made: keys that type nothing, or remove nothing, are
// none; nor is a value loaded from the record, nor a key in a control of no field.
TEST_F(FieldMechanicsTest, OnlyAChangeOfContentByTheUserReportsAnEdit)
{
    QSignalSpy edited(mechanics, &FieldMechanics::edited);
    desc->setFocus();
    desc->home(false);
    for (Qt::Key nulla : {Qt::Key_Left, Qt::Key_Backspace, Qt::Key_Escape}) QTest::keyClick(desc, nulla);
    EXPECT_EQ(edited.count(), 0);
    QTest::keyClick(desc, Qt::Key_X);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).value<QWidget*>(), desc);
    QTest::keyClick(desc, Qt::Key_Backspace);
    EXPECT_EQ(edited.count(), 2);
    QTest::mousePress(price, Qt::RightButton);  // a menu opened is no edit by itself
    EXPECT_EQ(edited.count(), 2);

    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_EQ(edited.count(), 2);
    QTest::keyClick(memo, Qt::Key_Y);
    EXPECT_EQ(edited.count(), 3);
    EXPECT_EQ(edited.at(2).at(0).value<QWidget*>(), memo);

    ds->fieldByName("Descrizione").setValue("Altro");  // the record's own value, shown
    search->setFocus();
    QTest::keyClick(search, Qt::Key_X);  // not a data-aware control
    EXPECT_EQ(edited.count(), 3);
}

}  // namespace
