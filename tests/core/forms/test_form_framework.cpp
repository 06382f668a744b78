/*
 * Tests the behaviour that list forms, detail forms and row editors share, using a small table of
 * places. The fixture ties one list and one detail form to the same dataset, so the row current in
 * the list is the row the detail form edits. A test scripts the answers first, with expectModal
 * for what happens inside a form and expectMessage for a question, and then calls the button
 * handler that opens the form; that call returns after the scripted steps have run. Results are
 * read back through SQL on the same connection, apart from the dataset's own buffer.
 */
#include "core/forms/DetailForm.h"
#include "core/forms/ListForm.h"
#include "core/forms/RowEditor.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/ArchivioOccupato.h"
#include "platform/Dataset.h"
#include "platform/TurnoArchivio.h"
#include "platform/DialogService.h"
#include "platform/DbError.h"
#include "platform/controls/FieldMechanics.h"
#include "core/RecordRoutines.h"
#include "support/RecordingLauncher.h"
#include "support/MenuContestuale.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include "platform/controls/Help.h"

#include <QApplication>
#include <QComboBox>
#include <QClipboard>
#include <QCompleter>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "BrenvoltPaths.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Text dragged from another program and let go on `dove`.
void trascina(QWidget* dove, const QString& testo)
{
    // A drop is rebuilt from the events Qt sends for one: enter, move, drop. The point lies 4
    // pixels from the right edge at half height, past a short text, so the dropped words land
    // after it: "ne" dropped on "porto" gives "portone". A failed ASSERT here leaves only this
    // helper; the calling test goes on.
    QMimeData dati;
    dati.setText(testo);
    const QPoint punto(dove->width() - 4, dove->height() / 2);
    QDragEnterEvent entra(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dove, &entra);
    ASSERT_TRUE(entra.isAccepted());
    QDragMoveEvent muove(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dove, &muove);
    QDropEvent lascia(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dove, &lascia);
    ASSERT_TRUE(lascia.isAccepted());
}

// A member of each family, as small as a member can be: a list of towns with one search box and
// a detail form with one required field.
class TestDetail : public DetailForm {
public:
    TestDetail()
    {
        DBEdit1 = new bv::DBEdit(this);
        DBEdit1->setObjectName("DBEdit1");
        body()->addWidget(DBEdit1);
    }
    bv::DBEdit* DBEdit1;
    // Counts the calls of adattamenti(), which lets a test see whether a save got past the
    // required-field check.
    int adjustments = 0;
    // A member that asks before it stores (a sent document's file), and puts back on "No".
    bool chiede = false;

protected:
    // The question comes before the base class saves. On any answer but Yes the function returns
    // Rimesso without reaching DetailForm, so nothing is stored; with `chiede` false the && skips
    // the question and the normal save runs.
    Esito salvaConEsito() override
    {
        if (chiede && bv::dialogs().message("Salvare comunque la modifica ?", "Messaggio di avviso", bv::MsgIcon::Warning,
                                            bv::mbYes | bv::mbNo) != bv::mbYes)
            return Esito::Rimesso;
        return DetailForm::salvaConEsito();
    }
    QList<Controllo> controlli() override
    {
        // The test for emptiness is a lambda, so it looks at the field when the check is run and
        // not when this list is built.
        return {{DBEdit1, [this] { return vuoto(DBEdit1); }, "Inserire il nome !"}};
    }
    void adattamenti() override { ++adjustments; }
};

class TestList : public ListForm {
public:
    int protections = 0;
    bool refuse = false;
    bool cleanUpFails = false;
    bool initialValuesFail = false;

protected:
    // Counts each call, also the refused ones, so a test can tell whether the protection was asked
    // at all.
    bool puoEliminare() override
    {
        ++protections;
        return !refuse;
    }
    void primaDiEliminare() override
    {
        // A clean-up that throws before the row is deleted; whatever the caller set up for the
        // delete has to be undone on the way out.
        if (cleanUpFails) throw bv::DbError("pulizia rifiutata");
    }
    void valoriIniziali(bv::Dataset& ds) override
    {
        // The value is set before the throw, so the failure leaves a new row already begun, which
        // the list must then give up.
        ds.fieldByName("Provincia").setValue("XX");
        if (initialValuesFail) throw bv::DbError("valore predefinito non valido");
    }
};

class FormFramework : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Four places chosen for the search and sort tests: one name holds a quote and one a
        // percent sign. In the case-blind order of Nome they come as Bari, dell'Orto, Roma, Sconto
        // 50%.
        db.conn().execScript(
            "create table Luoghi (Id integer primary key autoincrement, Nome text collate nocase,"
            " Provincia text collate nocase);"
            "insert into Luoghi (Nome, Provincia) values ('Roma', 'RM'), ('dell''Orto', 'MI'), ('Sconto 50%', 'TO'),"
            " ('Bari', 'BA');");
        ds = std::make_unique<bv::Dataset>(db.conn(), "TableLuoghi");
        ds->setSql("select * from Luoghi order by Nome");
        ds->open();
        detail = std::make_unique<TestDetail>();
        detail->setQuery(ds.get());
        detail->DBEdit1->setDataSource(ds.get(), "Nome");
        list = std::make_unique<TestList>();
        list->setQuery(ds.get());
        list->setDetailForm(detail.get());
        list->setDeleteQuestion("Sei sicuro di voler eliminare questo luogo ?");
        search = list->addSearchBox("Ricerca Per Nome", "Nome");
    }
    // Counts what is stored, whatever filter or pending row the dataset has at that moment.
    int rows() { return db.conn().scalar("select count(*) from Luoghi").toInt(); }
    // The names as the dataset gives them, with its present filter and sort applied.
    QStringList names()
    {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r) out << ds->valueAt(r, ds->fieldIndex("Nome")).toString();
        return out;
    }

    // Members are destroyed in reverse order: the forms go before the dataset they point to, and
    // the dataset before its archive. `search` belongs to the list and is not deleted here.
    TempArchive db;
    ScriptedDialogs dialogs;
    std::unique_ptr<bv::Dataset> ds;
    std::unique_ptr<TestDetail> detail;
    std::unique_ptr<TestList> list;
    QLineEdit* search = nullptr;
};

TEST_F(FormFramework, ToolBarsCarryTheCaptionsAndHints)
{
    struct Case {
        BaseForm* form;
        const char* name;
        const char* caption;
        const char* hint;
        bool visible;
    } cases[] = {
        {list.get(), "spdAggiorna", "Ricarica", "Aggiorna l'elenco", true},
        {list.get(), "spdElimina", "Elimina", "Elimina il record corrente ", true},
        {list.get(), "spdInserisci", "Aggiungi", "Inserisce un nuovo Record", true},
        {list.get(), "spdAvanti", "Avanti", "", true},
        {detail.get(), "spdAnnulla", "Annulla", "Torna indietro senza salvare", false},
        {detail.get(), "spdSalva", "Salva", "Sava le modifiche effettuate", false},
        {detail.get(), "spdIndietro", "Indietro", "", true},
    };
    for (const auto& c : cases) {
        QToolButton* b = c.form->speedButton(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->text(), c.caption);
        EXPECT_EQ(b->toolTip(), c.hint);
        // On a detail form not yet opened on a row, Annulla and Salva are hidden while Indietro
        // shows; the list's four buttons show from the start.
        EXPECT_EQ(c.form->isSpeedButtonVisible(c.name), c.visible) << c.name;
    }
    EXPECT_FALSE(list->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(FormFramework, InsertThenAnnullaLeavesTheTableAsBefore)
{
    list->setBlankRequiredColumn("Nome");
    search->setText("Ro");  // a filtered list: the new row must not be filtered out
    bool annullaShown = false;
    // The lambda runs inside spdInserisciClick, while the new row's form is open. What it learns
    // about the button is kept in a variable and judged after the form has closed.
    dialogs.expectModal([&](QDialog&) {
        annullaShown = detail->isSpeedButtonVisible("spdAnnulla");
        EXPECT_EQ(rows(), 5);                                   // stored at once
        EXPECT_EQ(ds->fieldByName("Provincia").asString(), "XX");  // the member's initial value
        EXPECT_EQ(ds->fieldByName("Nome").asString(), "");          // the blank taken away again
        EXPECT_EQ(ds->filter(), "");
        detail->spdAnnullaClick();
        return int(QDialog::Accepted);
    });
    // Queued after the form's steps but needed during them: spdAnnullaClick asks this question
    // while the lambda is still running.
    dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
    list->spdInserisciClick();
    EXPECT_TRUE(annullaShown);
    EXPECT_FALSE(detail->isSpeedButtonVisible("spdAnnulla"));
    // The insert had made it five; Annulla must delete the stored row, not merely close the form.
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(detail->RecordModificato, 0);
}

TEST_F(FormFramework, RequiredCheckKeepsTheFormOpenUntilFilled)
{
    list->setBlankRequiredColumn("Nome");
    dialogs.expectModal([&](QDialog& form) {
        detail->spdIndietroClick();  // the new row's required field is still empty
        EXPECT_TRUE(form.isVisible());
        // The refused save raises this flag and keeps the form open, and the required check stops
        // the save before adattamenti(), so the counter below is still 0.
        EXPECT_EQ(detail->SalvataggioFallito, 1);
        EXPECT_EQ(detail->adjustments, 0);
        detail->DBEdit1->setFocus();
        QTest::keyClicks(detail->DBEdit1, "Ancona");
        detail->spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    dialogs.expectMessage("Inserire il nome !");
    list->spdInserisciClick();
    EXPECT_EQ(dialogs.messages().front().caption, "Messaggio di Errore");
    EXPECT_EQ(detail->adjustments, 1);
    // The value set by valoriIniziali() survives both the refused save and the good one.
    EXPECT_EQ(db.conn().scalar("select Provincia from Luoghi where Nome = 'Ancona'").toString(), "XX");
}

TEST_F(FormFramework, AFormOpenedAfreshForgetsARefusedSave)
{
    detail->SalvataggioFallito = 1;  // left by an earlier opening
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_EQ(detail->SalvataggioFallito, 0);
        detail->spdIndietroClick();  // nothing typed: nothing to save, the form closes
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    // SQLite's total_changes() counts the rows written through this connection since it was
    // opened. An equal count afterwards rules out even an update that would store the same values
    // again.
    const int changes = db.conn().scalar("select total_changes()").toInt();
    list->spdAvantiClick();
    EXPECT_EQ(db.conn().scalar("select total_changes()").toInt(), changes);
}

TEST_F(FormFramework, DeleteAsksAndRunsTheProtectionFirst)
{
    // Elimina acts on the current row, so the test first moves there.
    ASSERT_TRUE(ds->locate("Nome", "Roma"));
    dialogs.expectMessage("Sei sicuro di voler eliminare questo luogo ?", bv::mbNo);
    list->spdEliminaClick();
    EXPECT_EQ(rows(), 4);

    list->refuse = true;
    list->spdEliminaClick();  // refused before any question
    EXPECT_EQ(rows(), 4);
    // The protection ran for the delete answered with No and for the refused one. No message is
    // scripted for the second, because a refusal must come before the question.
    EXPECT_EQ(list->protections, 2);

    list->refuse = false;
    dialogs.expectMessage("Sei sicuro di voler eliminare questo luogo ?", bv::mbYes);
    list->spdEliminaClick();
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(db.conn().scalar("select count(*) from Luoghi where Nome = 'Roma'").toInt(), 0);
}

TEST_F(FormFramework, EmptyListIgnoresAvantiAndElimina)
{
    db.conn().exec("delete from Luoghi");
    ds->requery();
    list->spdAvantiClick();
    // With no current row the delete must stop before the protection and the question, as the zero
    // count below shows.
    list->spdEliminaClick();
    list->DBGrid1DblClick();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(list->protections, 0);
}

TEST_F(FormFramework, TitleClickSortToggles)
{
    // The direction turns at each click on the grid title: ascending, descending, ascending.
    const char* expected[] = {"\"Nome\" ASC", "\"Nome\" DESC", "\"Nome\" ASC"};
    for (const char* e : expected) {
        list->DBGrid1TitleClick("Nome");
        EXPECT_EQ(ds->sort(), e);
    }
    EXPECT_EQ(names().first(), "Bari");
    // Another column after an ascending sort sorts descending.
    list->DBGrid1TitleClick("Provincia");
    // The direction turns even when the column changes. The last sort was ascending, so Provincia
    // starts descending: TO, RM, MI, BA, with "Sconto 50%" of TO first.
    EXPECT_EQ(ds->sort(), "\"Provincia\" DESC");
    EXPECT_EQ(names().first(), "Sconto 50%");
    // A click on a column marked as unsorted is ignored, so the sort by Provincia stays as it was.
    list->setUnsortedColumn("Nome");
    list->DBGrid1TitleClick("Nome");
    EXPECT_EQ(ds->sort(), "\"Provincia\" DESC");
}

TEST_F(FormFramework, SearchFindsTheLiteralText)
{
    // The text is matched from the start of the name: "r" finds Roma but not Bari. A leading *
    // lets it stand anywhere, so "*o" finds the three names with an o in them. The percent sign
    // and the quote count as plain characters, and an empty text shows all rows.
    struct Case {
        const char* text;
        QStringList expected;
    } cases[] = {
        {"dell'", {"dell'Orto"}},
        {"Sconto 50%", {"Sconto 50%"}},
        {"%", {}},
        {"r", {"Roma"}},
        {"*o", {"dell'Orto", "Roma", "Sconto 50%"}},
        {"*", {"Bari", "dell'Orto", "Roma", "Sconto 50%"}},
        {"", {"Bari", "dell'Orto", "Roma", "Sconto 50%"}},
    };
    for (const auto& c : cases) {
        search->setText(c.text);
        EXPECT_EQ(names(), c.expected) << c.text;
    }
}

TEST_F(FormFramework, EditsRaiseTheFlagAndIndietroSavesThem)
{
    ASSERT_TRUE(ds->locate("Nome", "Bari"));
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_EQ(detail->RecordModificato, 0);
        detail->DBEdit1->setFocus();
        QTest::keyClicks(detail->DBEdit1, " centro");
        // Typing alone raises the flag, before anything is saved.
        EXPECT_EQ(detail->RecordModificato, 1);
        detail->spdIndietroClick();  // the text still in the edit is saved too
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    list->spdAvantiClick();
    EXPECT_EQ(db.conn().scalar("select count(*) from Luoghi where Nome = 'Bari centro'").toInt(), 1);
    EXPECT_EQ(detail->RecordModificato, 0);
}

// A key marks the record changed exactly when it changed what the field holds, in a text and in a
// date field: what "Indietro" (or Esc) then stores is what the screen shows.
TEST_F(FormFramework, AKeyChangesTheRecordOnlyWhenItChangesTheField)
{
    db.conn().execScript("alter table Luoghi add column Fondata datetime;"
                         " update Luoghi set Fondata = '2024-02-01 00:00:00' where Nome = 'Bari';");
    // The query selects every column, so it is opened afresh for the dataset to have a field for
    // the new one.
    ds->close();
    ds->open();
    auto* data = new bv::DBEdit(detail.get());
    detail->body()->addWidget(data);
    data->setDataSource(ds.get(), "Fondata");
    // Several cases change the name, so afterwards the row is found by its Id.
    const QVariant bari = db.conn().scalar("select Id from Luoghi where Nome = 'Bari'");
    enum Cursore { Inizio, Fine, Tutto };
    const struct {
        const char* nome;
        bool campoData;
        Cursore cursore;
        Qt::Key tasto;
        quint8 modificato;
        // With the cursor at the start, Delete turns "Bari" into "ari" while Backspace finds
        // nothing to remove; at the end it is the other way round. A date is emptied by either key
        // when all of it is selected.
        const char* memorizzato;  // Nome or Fondata after leaving
    } casi[] = {
        {"esc", false, Fine, Qt::Key_Escape, 0, "Bari"},
        {"invio", false, Fine, Qt::Key_Return, 0, "Bari"},
        {"freccia", false, Fine, Qt::Key_Left, 0, "Bari"},
        {"canc_in_fondo", false, Fine, Qt::Key_Delete, 0, "Bari"},
        {"canc", false, Inizio, Qt::Key_Delete, 1, "ari"},
        {"indietro_all_inizio", false, Inizio, Qt::Key_Backspace, 0, "Bari"},
        {"indietro", false, Fine, Qt::Key_Backspace, 1, "Bar"},
        {"lettera", false, Fine, Qt::Key_S, 1, "Baris"},
        {"data_esc", true, Tutto, Qt::Key_Escape, 0, "2024-02-01 00:00:00"},
        {"data_invio", true, Fine, Qt::Key_Return, 0, "2024-02-01 00:00:00"},
        {"data_canc", true, Tutto, Qt::Key_Delete, 1, ""},
        {"data_indietro", true, Tutto, Qt::Key_Backspace, 1, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(ds->locate("Nome", "Bari"));
        bv::DBEdit* campo = c.campoData ? data : detail->DBEdit1;
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            campo->setFocus();
            if (c.cursore == Tutto) campo->selectAll();
            else if (c.cursore == Inizio) campo->home(false);
            else campo->end(false);
            QTest::keyClick(campo, c.tasto);
            EXPECT_EQ(detail->RecordModificato, c.modificato);
            // Escape may already have closed the form; after other keys Indietro has to be pressed
            // to leave it.
            if (form.isVisible()) detail->spdIndietroClick();
            EXPECT_FALSE(form.isVisible());
            return int(QDialog::Accepted);
        });
        list->spdAvantiClick();
        EXPECT_TRUE(dialogs.done());
        // An emptied date may be stored as null; ifnull makes it comparable with the expected
        // empty text.
        const QString colonna = c.campoData ? "ifnull(Fondata, '')" : "Nome";
        EXPECT_EQ(db.conn().scalar("select " + colonna + " from Luoghi where Id = ?", {bari}).toString(), c.memorizzato);
        // The next case looks for the name Bari again, so the row is put back and the dataset read
        // anew.
        db.conn().exec("update Luoghi set Nome = 'Bari', Fondata = '2024-02-01 00:00:00' where Id = ?", {bari});
        ds->requery();
    }
}

// Every way the user changes a field (keys, the right-click menu's paste, cut, delete, undo and redo,
// a drop, an input method; a key in a lookup) marks the record exactly when it changed what the field
// shows, and "Indietro" stores what the screen shows: a text, a number, a date, a memo and a lookup.
TEST_F(FormFramework, EveryWayOfChangingAFieldMarksTheRecordExactlyWhenItChangedWhatItShows)
{
    db.conn().execScript("create table Regioni (Id integer primary key, Nome text);"
                         "insert into Regioni values (1, 'Puglia'), (2, 'Lazio');"
                         "alter table Luoghi add column Abitanti real; alter table Luoghi add column Fondata datetime;"
                         "alter table Luoghi add column Note text; alter table Luoghi add column Regione_Id integer;");
    // Opened again so that the fields just added to the table exist before the controls are tied
    // to them.
    ds->close();
    ds->open();
    bv::Dataset regioni(db.conn(), "TableRegioni");
    // Ordered by name, so Lazio comes before Puglia although its Id is 2. Typing "l" in the lookup
    // must choose Lazio and store 2.
    regioni.setSql("select * from Regioni order by Nome");
    regioni.open();
    auto* numero = new bv::DBEdit(detail.get());
    auto* data = new bv::DBEdit(detail.get());
    auto* memo = new bv::DBMemo(detail.get());
    auto* regione = new bv::DBLookupComboBox(detail.get());
    for (QWidget* w : std::initializer_list<QWidget*>{numero, data, memo, regione}) detail->body()->addWidget(w);
    numero->setDataSource(ds.get(), "Abitanti");
    data->setDataSource(ds.get(), "Fondata");
    memo->setDataSource(ds.get(), "Note");
    regione->setListSource(&regioni, "Id", "Nome");
    regione->setDataSource(ds.get(), "Regione_Id");
    const QVariant bari = db.conn().scalar("select Id from Luoghi where Nome = 'Bari'");
    // Puts each tested column back to a known value, so one case does not build on the result of
    // another.
    const auto ripristina = [&] {
        db.conn().exec("update Luoghi set Nome = 'Bari', Abitanti = 2.5, Fondata = '2024-02-01 00:00:00', Note = 'porto',"
                       " Regione_Id = 1 where Id = ?", {bari});
        ds->requery();
    };

    // These values also serve as positions in nomi, colonne and campi further down, so all four
    // must keep the same order.
    enum Campo { Testo, Numero, Data, Memo, Regione };
    enum Modo { Tasti, Incolla, Taglia, Elimina, Copia, Annulla, Ripeti, Trascina, Immissione, Canc };
    const struct {
        const char* nome;
        Campo campo;
        Modo modo;
        bool vuoto;             // the field empty to begin with
        int inizio, lunghezza;  // the selection; -1: all of it, at the end when lunghezza is 0
        const char* testo;      // typed, pasted, dropped or committed
        // Pasting over a field the same value it shows does not count as a change. For a number
        // this holds for the text on screen: "2,5" pasted over 2.5 changes nothing, while "12,5"
        // is stored as 12.5.
        bool cambiato;
        const char* memorizzato;
    } casi[] = {
        {"testo_tasti", Testo, Tasti, false, -1, 0, "s", true, "Baris"},
        {"testo_incolla", Testo, Incolla, false, -1, -1, "Brindisi", true, "Brindisi"},
        {"testo_incolla_uguale", Testo, Incolla, false, -1, -1, "Bari", false, "Bari"},
        {"testo_taglia", Testo, Taglia, false, 0, 1, "", true, "ari"},
        {"testo_elimina", Testo, Elimina, false, 3, 1, "", true, "Bar"},
        {"testo_copia", Testo, Copia, false, -1, -1, "", false, "Bari"},
        {"testo_annulla", Testo, Annulla, false, -1, 0, "s", true, "Bari"},
        {"testo_ripeti", Testo, Ripeti, false, -1, 0, "s", true, "Baris"},
        {"testo_trascina", Testo, Trascina, true, -1, 0, "Brindisi", true, "Brindisi"},
        {"testo_immissione", Testo, Immissione, false, -1, 0, "no", true, "Barino"},
        {"numero_tasti", Numero, Tasti, false, -1, -1, "12.5", true, "12.5"},
        {"numero_incolla", Numero, Incolla, false, -1, -1, "12,5", true, "12.5"},
        {"numero_incolla_uguale", Numero, Incolla, false, -1, -1, "2,5", false, "2.5"},
        {"numero_taglia", Numero, Taglia, false, -1, -1, "", true, ""},
        {"numero_elimina", Numero, Elimina, false, -1, -1, "", true, ""},
        {"numero_trascina", Numero, Trascina, true, -1, 0, "3,5", true, "3.5"},
        {"data_incolla", Data, Incolla, false, -1, -1, "15/03/2024", true, "2024-03-15 00:00:00"},
        {"data_incolla_uguale", Data, Incolla, false, -1, -1, "01/02/2024", false, "2024-02-01 00:00:00"},
        {"data_trascina", Data, Trascina, true, -1, 0, "15/03/2024", true, "2024-03-15 00:00:00"},
        {"data_taglia", Data, Taglia, false, -1, -1, "", true, ""},
        {"data_elimina", Data, Elimina, false, -1, -1, "", true, ""},
        {"memo_tasti", Memo, Tasti, false, -1, 0, "x", true, "portox"},
        {"memo_incolla", Memo, Incolla, false, -1, -1, "molo", true, "molo"},
        {"memo_incolla_uguale", Memo, Incolla, false, -1, -1, "porto", false, "porto"},
        {"memo_taglia", Memo, Taglia, false, -1, -1, "", true, ""},
        {"memo_elimina", Memo, Elimina, false, -1, -1, "", true, ""},
        {"memo_annulla", Memo, Annulla, false, -1, 0, "x", true, "porto"},
        {"memo_trascina", Memo, Trascina, false, -1, 0, "ne", true, "portone"},
        {"memo_immissione", Memo, Immissione, false, -1, 0, "ne", true, "portone"},
        {"regione_lettera", Regione, Tasti, false, -1, 0, "l", true, "2"},
        {"regione_canc", Regione, Canc, false, -1, 0, "", true, ""},
        {"regione_canc_vuota", Regione, Canc, true, -1, 0, "", false, ""},
    };
    const char* nomi[] = {"Nome", "Abitanti", "Fondata", "Note", "Regione_Id"};
    const char* colonne[] = {"Nome", "ifnull(Abitanti, '')", "ifnull(Fondata, '')", "ifnull(Note, '')",
                             "ifnull(Regione_Id, '')"};
    QWidget* campi[] = {detail->DBEdit1, numero, data, memo, regione};
    // install() hands back the filter that serves every form, so one spy sees the edits of all the
    // fields tested here.
    QSignalSpy modifiche(bv::FieldMechanics::install(detail.get()), &bv::FieldMechanics::edited);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ripristina();
        if (c.vuoto) {
            db.conn().exec(QString("update Luoghi set %1 = null where Id = ?").arg(nomi[c.campo]), {bari});
            ds->requery();
        }
        ASSERT_TRUE(ds->locate("Id", bari));
        QWidget* campo = campi[c.campo];
        // Null for the memo and the lookup, which are not line edits; the memo gets its selection
        // in another way and the lookup none.
        auto* riga = qobject_cast<QLineEdit*>(campo);
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            campo->setFocus();
            // A start of 0 or more selects just that stretch: start 0 and length 1 select the B,
            // and cutting it leaves "ari".
            if (riga && c.inizio >= 0) riga->setSelection(c.inizio, c.lunghezza);
            else if (riga) c.lunghezza ? riga->selectAll() : riga->end(false);
            else if (memo == campo) c.lunghezza ? memo->selectAll() : memo->moveCursor(QTextCursor::End);
            const QString testo = QString::fromUtf8(c.testo);
            // Undo and redo take back what was typed first: the undo itself is the change judged.
            if (c.modo == Annulla || c.modo == Ripeti) QTest::keyClicks(campo, testo);
            if (c.modo == Ripeti) dalMenuContestuale(campo, "Undo");
            // The typing or undoing that prepared the case also sends signals. They are dropped
            // here, and the flag that they may have raised is noted, so that only the action below
            // is judged.
            modifiche.clear();
            const quint8 prima = detail->RecordModificato;
            switch (c.modo) {
            case Tasti: QTest::keyClicks(campo, testo); break;
            case Incolla:
                QApplication::clipboard()->setText(testo);
                dalMenuContestuale(campo, "Paste");
                break;
            case Taglia: dalMenuContestuale(campo, "Cut"); break;
            case Elimina: dalMenuContestuale(campo, "Delete"); break;
            case Copia: dalMenuContestuale(campo, "Copy"); break;
            case Annulla: dalMenuContestuale(campo, "Undo"); break;
            case Ripeti: dalMenuContestuale(campo, "Redo"); break;
            // A text area takes its drops through the viewport, a line edit by itself.
            case Trascina: trascina(memo == campo ? memo->viewport() : campo, testo); break;
            case Immissione: {
                // A committed string reaches the field without any key press, so a check that
                // watched keys alone would miss this change.
                QInputMethodEvent immissione;
                immissione.setCommitString(testo);
                QApplication::sendEvent(campo, &immissione);
                break;
            }
            case Canc:
                // Both keys are tried one after the other. On a lookup that is already empty
                // neither may mark the record.
                QTest::keyClick(campo, Qt::Key_Delete);
                QTest::keyClick(campo, Qt::Key_Backspace);
                break;
            }
            // A lookup is judged by the record's flag and the stored value alone, not by this
            // signal.
            if (c.campo != Regione) EXPECT_EQ(modifiche.isEmpty(), !c.cambiato);
            // The flag stays up once raised: undoing typed text shows the old value again, yet the
            // record remains marked as changed.
            EXPECT_EQ(detail->RecordModificato, c.cambiato || prima ? 1 : 0);
            // A click on the real button, where many other tests call its handler.
            QTest::mouseClick(detail->findChild<QToolButton*>("spdIndietro"), Qt::LeftButton);
            EXPECT_FALSE(form.isVisible());
            return int(QDialog::Accepted);
        });
        list->spdAvantiClick();
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(db.conn().scalar(QString("select %1 from Luoghi where Id = ?").arg(colonne[c.campo]), {bari}).toString(),
                  c.memorizzato);
    }
}

// A member that answers "put back" (the user's "No"): the form shows what is stored, nothing is
// left to save, and the next "Indietro" leaves asking nothing; nothing was stored.
TEST_F(FormFramework, APutBackSaveShowsWhatIsStoredAndTheNextIndietroLeaves)
{
    detail->chiede = true;
    ASSERT_TRUE(ds->locate("Nome", "Bari"));
    // Compared at the end to show that the save answered with No wrote no row at all.
    const int changes = db.conn().scalar("select total_changes()").toInt();
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        detail->DBEdit1->setFocus();
        QTest::keyClicks(detail->DBEdit1, " centro");
        // Only one question is scripted, and it belongs to the first Indietro. The second must
        // find nothing to save and close the form without asking.
        dialogs.expectMessage("Salvare comunque la modifica ?", bv::mbNo);
        QTest::mouseClick(detail->findChild<QToolButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        // The typed "Bari centro" is gone and the field shows the stored name again, in step with
        // the lowered flag and the dataset back in Browse.
        EXPECT_EQ(detail->DBEdit1->text(), "Bari");
        EXPECT_EQ(detail->RecordModificato, 0);
        EXPECT_EQ(ds->state(), bv::Dataset::State::Browse);
        QTest::mouseClick(detail->findChild<QToolButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    list->spdAvantiClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(db.conn().scalar("select total_changes()").toInt(), changes);
    EXPECT_EQ(db.conn().scalar("select count(*) from Luoghi where Nome = 'Bari'").toInt(), 1);
}

TEST_F(FormFramework, RowsOfAMasterAddEditAndDelete)
{
    db.conn().execScript(
        "create table Righe (Id integer primary key autoincrement, Luogo_ID integer, Nome text collate nocase);");
    bv::Dataset righe(db.conn(), "TableRighe");
    righe.setSql("select * from Righe order by Id");
    righe.open();
    RowEditor editor;
    editor.setQuery(&righe);
    // The last argument fills in the link to the master for each added row; here it writes 7 into
    // Luogo_ID.
    RigheMaster master(&righe, &editor, [&](bv::Dataset& r) { r.fieldByName("Luogo_ID").setValue(7); });

    dialogs.expectModal([&](QDialog&) {
        // A row just added counts as changed from the start, though nothing has been typed, and it
        // can be cancelled.
        EXPECT_EQ(editor.RecordModificato, 1);
        EXPECT_TRUE(editor.isSpeedButtonVisible("spdAnnulla"));
        editor.spdIndietroClick();
        return int(QDialog::Accepted);
    });
    master.aggiungi();
    EXPECT_EQ(db.conn().scalar("select Luogo_ID from Righe").toInt(), 7);

    dialogs.expectMessage("Sei sicuro di voler eliminare la riga?", bv::mbNo);
    master.elimina();
    // The answer No leaves the row in place; the same call with Yes below removes it.
    EXPECT_EQ(righe.recordCount(), 1);
    dialogs.expectMessage("Sei sicuro di voler eliminare la riga?", bv::mbYes);
    master.elimina();
    EXPECT_EQ(db.conn().scalar("select count(*) from Righe").toInt(), 0);
    master.modifica();  // no rows: nothing is shown
}

TEST_F(FormFramework, HelpOpensTheFocusedControlsContextOrTheForms)
{
    bv::setHelpFile(QStringLiteral(BV_HELP_BOOK));
    detail->setHelpContext(20400);
    // The form's own context, 20400, must lead to the page tabelle.html.
    detail->spdHelpClick();
    ASSERT_NE(bv::helpWindow(), nullptr);
    EXPECT_EQ(bv::helpWindow()->findChild<QTextBrowser*>()->source().fileName(), "tabelle.html");
    bv::closeHelp();
    // The help file is set by a free function and not by the fixture, so it is cleared here to
    // keep it from later tests.
    bv::setHelpFile({});
}

TEST_F(FormFramework, AThrowingDeleteThroughTheListLowersTheNoQuestionFlag)
{
    // From here on Annulla removes the new row by way of the list's delete. Having asked its own
    // question, it raises EliminaSenzaConferma so that the list does not ask a second one.
    detail->setDeleteThroughList(list.get());
    list->cleanUpFails = true;
    dialogs.expectMessage("Sei sicuro di voler annullare l'inserimento ?", bv::mbYes);
    // The clean-up throws while the flag is up. If the flag stayed raised, a later delete from the
    // list would go through without a question.
    EXPECT_THROW(detail->spdAnnullaClick(), bv::DbError);
    EXPECT_FALSE(EliminaSenzaConferma);

    list->cleanUpFails = false;
    dialogs.expectMessage("Sei sicuro di voler eliminare questo luogo ?", bv::mbNo);  // asked again
    list->spdEliminaClick();
    EXPECT_EQ(rows(), 4);
}

TEST_F(FormFramework, AFailedInsertLeavesNoRowForTheNextMoveToStore)
{
    // The archive is busy for the insert, then free again when the user moves in the grid.
    db.conn().execScript(
        "create table Occupato (Si integer); insert into Occupato values (1);"
        "create trigger occupato before insert on Luoghi when (select Si from Occupato) = 1"
        " begin select raise(abort, 'archivio occupato'); end;");
    // The insert can fail in two places. The trigger refuses the row as it is stored, which the
    // list reports in a message; valoriIniziali() throws while the row is being filled, and that
    // error reaches the caller.
    const struct {
        const char* descrizione;
        bool initialValuesFail;
    } cases[] = {{"archivio occupato", false}, {"valore predefinito non valido", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descrizione);
        list->initialValuesFail = c.initialValuesFail;
        if (c.initialValuesFail) EXPECT_THROW(list->spdInserisciClick(), bv::DbError);
        else {
            dialogs.expectMessage("archivio occupato");
            list->spdInserisciClick();  // the detail form is not opened
        }
        // Back in Browse means that the begun row was dropped and not left waiting.
        EXPECT_EQ(ds->state(), bv::Dataset::State::Browse);
        db.conn().exec("update Occupato set Si = 0");
        // Moving to another row stores a pending one. With the trigger now idle, a leftover row
        // would get in and the count would be five instead of four.
        ds->first();
        ds->next();
        EXPECT_EQ(rows(), 4);
        // Makes the archive busy again for the next round.
        db.conn().exec("update Occupato set Si = 1");
    }
}

TEST_F(FormFramework, AListWithoutItsOwnQuestionAsksTheGenericOne)
{
    // An empty question makes the list fall back on its general wording.
    list->setDeleteQuestion({});
    ASSERT_TRUE(ds->locate("Nome", "Roma"));
    dialogs.expectMessage("Sei sicuro di voler eliminare il Record?", bv::mbNo);
    list->spdEliminaClick();
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(dialogs.messages().back().caption, "Messaggio di avviso");
}

TEST_F(FormFramework, PickerReturnsTheChosenKeysOrNoneWhenLeft)
{
    const auto keyOf = [&](const char* nome) {
        return db.conn().scalar("select Id from Luoghi where Nome = ?", {nome}).toLongLong();
    };
    const auto selectRow = [&](const char* nome) {
        ASSERT_TRUE(ds->locate("Nome", nome));
        // recNo() counts from 1 and the grid's model from 0: Roma, the third name, is record 3 and
        // model row 2.
        const QModelIndex i = list->DBGrid1->model()->index(ds->recNo() - 1, 0);
        // Select adds to the selection instead of replacing it, so calling this twice leaves two
        // rows chosen.
        list->DBGrid1->selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    dialogs.expectModal([&](QDialog& form) {
        EXPECT_TRUE(list->modalitaScelta());
        selectRow("Roma");
        selectRow("Bari");
        // While picking, Avanti accepts the selected rows and closes the list; it does not open
        // the detail form.
        list->spdAvantiClick();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    const QVariantList scelte = list->scegli(true);
    ASSERT_EQ(scelte.size(), 2);
    // Roma was selected first, but Bari stands above it in the grid and so comes first in the
    // result.
    EXPECT_EQ(scelte[0].toLongLong(), keyOf("Bari"));  // in the grid's order
    EXPECT_EQ(scelte[1].toLongLong(), keyOf("Roma"));
    EXPECT_FALSE(list->modalitaScelta());

    dialogs.expectModal([&](QDialog&) {
        selectRow("Roma");
        // A row is selected, yet leaving with Indietro must return none.
        list->spdIndietroClick();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(list->scegli(true).isEmpty());
    EXPECT_EQ(rows(), 4);  // picking never opens the detail form nor writes
}

TEST_F(FormFramework, ReloadOfSeveralQueriesKeepsEachOnesRow)
{
    db.conn().execScript(
        "create table Righe (Id integer primary key autoincrement, Nome text collate nocase);"
        "insert into Righe (Nome) values ('a'), ('b'), ('c');");
    bv::Dataset righe(db.conn(), "TableRighe");
    righe.setSql("select * from Righe order by Nome");
    righe.open();
    ASSERT_TRUE(ds->locate("Nome", "Roma"));
    ASSERT_TRUE(righe.locate("Nome", "b"));
    // Another workstation adds rows before the current ones.
    db.conn().exec("insert into Luoghi (Nome) values ('Ancona'), ('Asti')");
    db.conn().exec("insert into Righe (Nome) values ('0')");

    // Each query comes with its key column, and its row is found again by key and not by position.
    // Roma moves from third to fifth place, after Ancona and Asti, and "b" from second to third,
    // after "0".
    RicaricaQuery({{*ds, "Id"}, {righe, "Id"}});
    EXPECT_EQ(ds->recordCount(), 6);
    EXPECT_EQ(ds->fieldByName("Nome").asString(), "Roma");
    EXPECT_EQ(righe.recordCount(), 4);
    EXPECT_EQ(righe.fieldByName("Nome").asString(), "b");
}

// Every family that saves through the shared routine: after a save that takes the record out of its
// list (a place "chiuso" is not listed, nor one without a name), the form is still on that record,
// and what is typed next lands on it and on no other.
TEST_F(FormFramework, ASaveThatTakesTheRecordOutOfItsListLeavesTheFormOnIt)
{
    db.conn().execScript(
        "create table Righe (Id integer primary key autoincrement, Luogo_ID integer, Nome text collate nocase);"
        "insert into Righe (Luogo_ID, Nome) values (7, 'esistente');");
    ds->close();
    // A name that is null fails this condition too, since comparing null with a pattern gives
    // null. A row inserted without a name is therefore outside the list from the start.
    ds->setSql("select * from Luoghi where Nome not like '%chiuso' order by Nome");
    ds->open();
    bv::Dataset righe(db.conn(), "TableRighe");
    righe.setSql("select * from Righe where Nome is not null order by Id");
    righe.open();
    RowEditor editor;
    auto* nomeRiga = new bv::DBEdit(&editor);
    nomeRiga->setDataSource(&righe, "Nome");
    editor.body()->addWidget(nomeRiga);
    editor.setQuery(&righe);
    RigheMaster master(&righe, &editor, [](bv::Dataset& r) { r.fieldByName("Luogo_ID").setValue(7); });
    // Both settings matter to the first two cases: the detail form saves with the record's
    // identity, and the list reads its rows again after the form closes.
    detail->setSalvaConIdentita(true);
    list->setRequeryAfterDetail(true);
    // The Ids only grow, so the highest one belongs to the row just inserted.
    const auto ultimo = [&](const char* tabella) {
        return db.conn().scalar(QString("select max(Id) from %1").arg(tabella)).toLongLong();
    };
    const qint64 bari = db.conn().scalar("select Id from Luoghi where Nome = 'Bari'").toLongLong();

    const struct {
        const char* famiglia;
        bv::Dataset* query;
        bv::DBEdit* campo;
        const char* tabella;
        // `apri` starts the form and returns only after it closes; `esce` and `record` are called
        // in between, from the scripted steps.
        std::function<void()> apri;
        std::function<void()> esce;  // what takes the record out, inside the form; nothing when the insert did
        std::function<qint64()> record;
    } casi[] = {
        {"detail form saving with identity", ds.get(), detail->DBEdit1, "Luoghi",
         [&] {
             ASSERT_TRUE(ds->locate("Nome", "Bari"));
             list->spdAvantiClick();
         },
         [&] {
             detail->DBEdit1->setFocus();
             detail->DBEdit1->selectAll();
             QTest::keyClicks(detail->DBEdit1, "Bari chiuso");
             // Salva stores and leaves the form open. The new name ends in "chiuso", so at this
             // moment the record drops out of the list's query.
             detail->spdSalvaClick();
             EXPECT_EQ(detail->SalvataggioFallito, 0);
         },
         [&] { return bari; }},
        {"list's insert", ds.get(), detail->DBEdit1, "Luoghi", [&] { list->spdInserisciClick(); }, [] {},
         [&] { return ultimo("Luoghi"); }},
        {"rows of a master", &righe, nomeRiga, "Righe", [&] { master.aggiungi(); }, [] {},
         [&] { return ultimo("Righe"); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.famiglia);
        const int prima = db.conn().scalar(QString("select count(*) from %1").arg(c.tabella)).toInt();
        // Joins the names of all the other rows, by Id, into one text. Comparing it before and
        // after the typing shows whether another row was written by mistake.
        const QString sql = QString("select group_concat(Nome, '|') from (select Nome from %1 where Id <> ? order by Id)")
                                .arg(c.tabella);
        dialogs.expectModal([&](QDialog& form) {
            c.esce();
            // Asked for only now, because in the two insert cases the row does not exist before
            // the form opens.
            const qint64 record = c.record();
            EXPECT_EQ(c.query->fieldByName("Id").asLargeInt(), record);
            const QString altri = db.conn().scalar(sql, {record}).toString();
            c.campo->setFocus();
            c.campo->selectAll();
            QTest::keyClicks(c.campo, "al sicuro chiuso");
            static_cast<DetailForm&>(form).spdIndietroClick();
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(db.conn().scalar(QString("select Nome from %1 where Id = ?").arg(c.tabella), {record}).toString(),
                      "al sicuro chiuso");
            EXPECT_EQ(db.conn().scalar(sql, {record}).toString(), altri);
            return int(QDialog::Accepted);
        });
        c.apri();
        // After the form has closed, the dataset must still stand on this record, although its
        // query would not list it.
        EXPECT_EQ(c.query->fieldByName("Id").asLargeInt(), c.record());
        // The detail form adds no row and each of the two inserts adds one, so more than one new
        // row means a second copy was stored.
        EXPECT_LE(db.conn().scalar(QString("select count(*) from %1").arg(c.tabella)).toInt(), prima + 1);
    }
    EXPECT_EQ(db.conn().scalar("select group_concat(Nome, '|') from (select Nome from Righe order by Id)").toString(),
              "esistente|al sicuro chiuso");
}

// The same object comes back for the list, for the detail form and for a plain widget inside it,
// so installing again does not stack up filters that would handle a key twice.
TEST_F(FormFramework, OneFilterCarriesTheMechanicsOfEveryForm)
{
    EXPECT_EQ(bv::FieldMechanics::install(list.get()), bv::FieldMechanics::install(detail.get()));
    EXPECT_EQ(bv::FieldMechanics::install(detail.get()), bv::FieldMechanics::install(new QWidget(detail.get())));
}

TEST_F(FormFramework, ATypedValueTheFieldCannotTakeIsRefusedOnceAndNothingIsStored)
{
    db.conn().execScript("alter table Luoghi add column Abitanti integer; alter table Luoghi add column Superficie real;"
                         " alter table Luoghi add column Fondata datetime;");
    ds->close();
    ds->open();
    // Each field captioned as many forms do it: a label just before it in its row. The refusal names it.
    const struct {
        // The message takes the field's name from its label, without the final colon and without
        // the & that marks a shortcut letter: "Abitanti:" becomes "Abitanti" and "Data di
        // &fondazione" becomes "Data di fondazione".
        const char* campo;
        const char* caption;
        const char* digitato;
        const char* messaggio;
        const char* corretto;
        QVariant atteso;
    } cases[] = {
        {"Abitanti", "Abitanti:", "tremila", "Inserire un numero intero nel campo \"Abitanti\".", "3000", 3000},
        {"Superficie", "Superficie (km²)", "12,5 km", "Inserire un numero nel campo \"Superficie (km²)\".", "12,5", 12.5},
        {"Fondata", "Data di &fondazione", "ieri",
         "Inserire una data nel formato gg/mm/aaaa nel campo \"Data di fondazione\".", "01/02/2024", "2024-02-01 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.campo);
        auto* e = new bv::DBEdit(detail.get());
        auto* riga = new QHBoxLayout;
        riga->addWidget(new QLabel(QString::fromUtf8(c.caption), detail.get()));
        riga->addWidget(e);
        detail->body()->addLayout(riga);
        e->setDataSource(ds.get(), c.campo);
        ASSERT_TRUE(ds->locate("Nome", "Bari"));
        const QString sql = QString("select %1 from Luoghi where Nome = 'Bari'").arg(c.campo);
        // Messages add up over the cases, so each case must add exactly one to this count;
        // refusing the same value twice would add two.
        const size_t shown = dialogs.messages().size();
        dialogs.expectModal([&](QDialog& form) {
            QApplication::setActiveWindow(&form);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            e->setFocus();
            QTest::keyClicks(e, c.digitato);
            detail->spdIndietroClick();
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(detail->SalvataggioFallito, 1);
            // What was typed stays in the field, and the focus returns there, so the user can
            // correct it.
            EXPECT_EQ(e->text(), c.digitato);
            EXPECT_EQ(QApplication::focusWidget(), e);
            // The refused value did not reach the table, not even as a zero or a part of the text
            // such as 12.
            EXPECT_TRUE(db.conn().scalar(sql).isNull());

            e->selectAll();
            QTest::keyClicks(e, c.corretto);
            detail->spdIndietroClick();
            EXPECT_FALSE(form.isVisible());
            return int(QDialog::Accepted);
        });
        // Queued before the form is opened, but answered during its first Indietro.
        dialogs.expectMessage(QString::fromUtf8(c.messaggio));
        list->spdAvantiClick();
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(dialogs.messages().back().text, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(db.conn().scalar(sql), c.atteso);
    }
}

// A busy archive's question promises only what holds: a form's save keeps what was typed, and says
// so; a statement no form waits on says only that the archive is busy and asks to try again.
TEST_F(FormFramework, ABusyArchiveIsAskedAboutInTheWordsOfWhatWaits)
{
    bv::TurnoArchivio::di(db.conn())->setAttesa(200);  // asked at once, not after the half minute a user waits
    // A second connection to the same archive file plays the other workstation.
    bv::Connection altra;
    altra.open(db.path());
    // Another workstation's write that readers pass: this one reads, and may not write.
    altra.exec("BEGIN IMMEDIATE");
    altra.exec("update Luoghi set Provincia = 'BA' where Nome = 'Bari'");

    const QString scheda = bv::domandaSchedaOccupata();
    const QString semplice = u"Un'altra postazione sta lavorando sull'archivio e non lo ha ancora liberato.\nRiprovare ora?"_s;
    ASSERT_TRUE(ds->locate("Nome", "Bari"));
    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        detail->DBEdit1->setFocus();
        detail->DBEdit1->selectAll();
        QTest::keyClicks(detail->DBEdit1, "Bari Vecchia");
        // Cancel gives up waiting. The save then fails with a message of its own, and two messages
        // are thus due from a single Indietro.
        dialogs.expectMessage(scheda, bv::mbCancel);
        dialogs.expectMessage("occupato da un'altra postazione");
        detail->spdIndietroClick();
        EXPECT_TRUE(dialogs.done());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(detail->DBEdit1->text(), "Bari Vecchia");

        // Not a form's: the archive's busy, nothing said of a form.
        dialogs.expectMessage(semplice, bv::mbCancel);
        // The same lock met by a plain statement: after Cancel the exception goes to the caller,
        // as there is no form to catch it.
        EXPECT_THROW(db.conn().exec("update Luoghi set Provincia = 'XX' where Nome = 'Roma'"), bv::ArchivioOccupato);
        EXPECT_TRUE(dialogs.done());

        // Once the other side has finished, the text still in the field is saved by a second
        // Indietro, with no further question.
        altra.exec("COMMIT");
        detail->spdIndietroClick();
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    list->spdAvantiClick();
    const auto& m = dialogs.messages();
    ASSERT_GE(m.size(), 3u);
    // Compared in full here. Message 1, between these two, is the report of the failed save.
    EXPECT_EQ(m[0].text, scheda);
    EXPECT_EQ(m[2].text, semplice);
    EXPECT_EQ(db.conn().scalar("select count(*) from Luoghi where Nome = 'Bari Vecchia' and Provincia = 'BA'").toInt(), 1);
    EXPECT_EQ(db.conn().scalar("select Provincia from Luoghi where Nome = 'Roma'").toString(), "RM");
}

// A date field that Escape empties: it claims the key while it holds a date.
class CampoData : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Qt sends a ShortcutOverride before the key press itself. Accepting it claims the key for
    // this field, so it is not used as a shortcut. An empty field does not claim it, which leaves
    // Escape to the form.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
            !text().isEmpty()) {
            e->accept();
            return true;
        }
        return QLineEdit::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) clear();
        QLineEdit::keyPressEvent(e);
    }
};

TEST_F(FormFramework, EscapeGoesBackOnlyWhereNoControlTakesIt)
{
    auto* combo = new QComboBox(list.get());
    combo->addItems({"uno", "due"});
    auto* completing = new QLineEdit(list.get());
    completing->setCompleter(new QCompleter(QStringList{"Roma", "Rovigo"}, completing));
    auto* data = new CampoData(list.get());
    for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(completing), static_cast<QWidget*>(data)})
        list->body()->addWidget(w);

    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        // The key goes where the keyboard sends it: to an open pop-up first.
        const auto escape = [] {
            QApplication::processEvents();  // keys typed apart, the event loop turning in between
            // QTest delivers a key to the widget it is given, so the open pop-up has to be chosen
            // by hand; with none open the key goes to the focused widget.
            QWidget* popup = QApplication::activePopupWidget();
            QTest::keyClick(popup ? popup : QApplication::focusWidget(), Qt::Key_Escape);
        };

        combo->setFocus();
        combo->showPopup();
        escape();
        EXPECT_TRUE(form.isVisible()) << "lista aperta";
        EXPECT_FALSE(combo->view()->isVisible());

        completing->setFocus();
        // Both Roma and Rovigo begin with "Ro", so the completer has entries to offer and its
        // pop-up opens.
        QTest::keyClicks(completing, "Ro");
        EXPECT_TRUE(completing->completer()->popup()->isVisible());
        escape();
        EXPECT_TRUE(form.isVisible()) << "completamento aperto";
        EXPECT_FALSE(completing->completer()->popup()->isVisible());

        data->setText("01/02/2024");
        data->setFocus();
        // The first Escape empties the date and the form stays; only the next one finds the field
        // empty and goes back.
        escape();
        EXPECT_TRUE(form.isVisible()) << "data svuotata";
        EXPECT_EQ(data->text(), "");
        escape();  // nothing left to take it
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    list->showModal();
}

TEST_F(FormFramework, AFieldsOwnEscapeTakesTheKeyOnlyWhenItSaysSo)
{
    auto* filtro = new QLineEdit(list.get());
    auto* altro = new QLineEdit(list.get());
    list->body()->addWidget(filtro);
    list->body()->addWidget(altro);
    // Captured by reference, so changing it later changes what the handler answers.
    bool prende = true;
    // The handler's result decides who gets the key: true means that the field used it and the
    // form stays open, false passes it on to the form.
    bv::FieldMechanics::onEscape(filtro, [&] {
        if (!prende) return false;
        filtro->clear();
        altro->setFocus();
        return true;
    });

    dialogs.expectModal([&](QDialog& form) {
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        filtro->setText("01/02/2024");
        filtro->setFocus();
        QTest::keyClick(filtro, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(filtro->text(), "");
        // The handler moved the focus itself, and Escape must not move it again or close the form.
        EXPECT_EQ(QApplication::focusWidget(), altro);

        // Left by the field, the key is the form's: "Indietro".
        prende = false;
        filtro->setFocus();
        QApplication::processEvents();
        QTest::keyClick(filtro, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
        return int(QDialog::Accepted);
    });
    list->showModal();
}

// A form made maximised is polished in its constructor, before its fields exist; a list added then,
// whose long entry Qt has already measured, still asks only the width of its kind.
TEST_F(FormFramework, AListAddedAfterTheFormWasPolishedKeepsItsKindsWidth)
{
    BaseForm form;
    // Polishing is forced while the form is still empty, as happens when it is maximised in its
    // constructor.
    form.ensurePolished();
    auto* elenco = new QComboBox(&form);
    elenco->addItem(QString(150, u'x'));
    // Asking for the hint makes the combo box measure its entry of 150 characters before the form
    // takes it in. The form must then stay below half of that width, both before it is shown and
    // after.
    const int lunga = elenco->minimumSizeHint().width();
    form.body()->addWidget(elenco);
    EXPECT_LT(form.layout()->totalMinimumSize().width(), lunga / 2);
    form.show();
    EXPECT_LT(form.minimumSizeHint().width(), lunga / 2);
}

}  // namespace
