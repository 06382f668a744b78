/*
 * Checks the routines that fill a record with stored defaults, save it, delete it and re-read it,
 * each against a real temporary archive. A test seeds rows by SQL, opens the datasets, calls one
 * routine, then compares the dataset (state, current row, order) with what the database holds.
 * Seeding normally comes before open(), because an open dataset does not show rows added behind it
 * until it is re-read. The table constraints provide the refusals that the saving tests need.
 */
#include "core/RecordRoutines.h"
#include "platform/Dataset.h"
#include "support/ScriptedDialogs.h"
#include "support/TempArchive.h"

#include <gtest/gtest.h>

using bv::Dataset;

namespace {

// Gives each test its own archive with empty tables and two closed datasets, so a test decides
// what is seeded before they open.
class RecordTest : public ::testing::Test {
protected:
    RecordTest()
    {
        // Nome NOT NULL and Codice UNIQUE are what make a save fail later on. Personalizzazioni
        // compares without regard to case, so telling type T from t is left to the routine.
        db.conn().execScript(QStringLiteral(
            "CREATE TABLE Personalizzazioni (Id INTEGER PRIMARY KEY AUTOINCREMENT, NomeTabella TEXT COLLATE NOCASE,"
            " NomeCampo TEXT COLLATE NOCASE, Tipo TEXT COLLATE NOCASE, Valore TEXT COLLATE NOCASE);"
            "CREATE TABLE Clienti (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT NOT NULL,"
            " Codice TEXT UNIQUE, Eta INTEGER, Sconto REAL);"));
        defaults.setSql(QStringLiteral("select * from Personalizzazioni order by NomeTabella, NomeCampo"));
        // The order by Nome matters: changing a name moves the row, and that is how the tests tell
        // following a row by its key from staying at its position.
        clienti.setSql(QStringLiteral("select * from Clienti order by Nome"));
    }

    qint64 addCliente(const QString& nome, const QVariant& codice = {})
    {
        // Without a code the column is null, and UNIQUE accepts several nulls, so many clients
        // without a code can stand side by side.
        db.conn().exec(QStringLiteral("insert into Clienti (Nome, Codice) values (?, ?)"), {nome, codice});
        return db.conn().lastInsertId();
    }
    void addDefault(const QString& tabella, const QString& campo, const QString& tipo, const QString& valore)
    {
        db.conn().exec(QStringLiteral("insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values (?,?,?,?)"),
                       {tabella, campo, tipo, valore});
    }
    QString nome() { return clienti.fieldByName(QStringLiteral("Nome")).asString(); }
    QStringList nomi()
    {
        QStringList out;
        // Reads by row number and leaves the current row where it is, so nome() can still be
        // checked after this call.
        for (int r = 0; r < clienti.recordCount(); ++r) out << clienti.valueAt(r, clienti.fieldIndex(QStringLiteral("Nome"))).toString();
        return out;
    }

    // Declared before the datasets because their initialisers use its connection; members are
    // destroyed in reverse, so the datasets go first.
    TempArchive db;
    Dataset defaults{db.conn(), QStringLiteral("TablePersonalizzazioni")};
    Dataset clienti{db.conn(), QStringLiteral("Table1")};
};

// ---------------------------------------------------------------- ApplicaPersonalizzazioni

TEST_F(RecordTest, DefaultsOfEachTypeOverrideTheFormsOwnValues)
{
    addDefault("Clienti", "Nome", "t", "Rossi");
    addDefault("Clienti", "Eta", "n", "42");
    // The decimal separator is a comma: this text must arrive in Sconto as 12.5.
    addDefault("Clienti", "Sconto", "f", "12,5");
    addDefault("Clienti", "Codice", "x", "ignoto");    // unknown type
    addDefault("Clienti", "Codice", "T", "maiuscolo");  // types are case-sensitive
    addDefault("Fornitor", "Nome", "t", "Altro");       // another record kind
    defaults.open();
    clienti.open();
    clienti.append();
    // Set beforehand so that finding Rossi afterwards proves the stored default wins over a value
    // already in the field.
    clienti.fieldByName("Nome").setValue("fisso");

    ApplicaPersonalizzazioni("Clienti", clienti, defaults);

    EXPECT_EQ(clienti.state(), Dataset::State::Insert);
    EXPECT_EQ(nome(), "Rossi");
    EXPECT_EQ(clienti.fieldByName("Eta").value(), QVariant(42));
    EXPECT_DOUBLE_EQ(clienti.fieldByName("Sconto").asFloat(), 12.5);
    EXPECT_TRUE(clienti.fieldByName("Codice").isNull());
    // The routine may narrow the defaults while it works but has to lift the filter again: all six
    // rows added above must be visible, the one for Fornitor included.
    EXPECT_TRUE(defaults.filter().isEmpty());
    EXPECT_EQ(defaults.recordCount(), 6);
}

TEST_F(RecordTest, DefaultsPutAStoredRecordIntoEditAndTakeAnyKeyAsData)
{
    // The apostrophe would end a quoted literal if the key went into a filter expression as it is,
    // so this passes only when the key is escaped.
    addDefault("Dell'Orto", "Nome", "t", "Verdi");
    addCliente("Bianchi");
    defaults.open();
    clienti.open();

    ApplicaPersonalizzazioni("Dell'Orto", clienti, defaults);

    EXPECT_EQ(clienti.state(), Dataset::State::Edit);
    EXPECT_EQ(nome(), "Verdi");
}

TEST_F(RecordTest, DefaultThatCannotBeAppliedRaisesAndLeavesNoFilter)
{
    const struct {
        const char* campo;
        const char* tipo;
        const char* valore;
    } cases[] = {
        {"Eta", "n", "4,5"},
        {"Sconto", "f", "1.5"},  // the point is no decimal separator here
        {"Sconto", "f", "dieci"},
        {"Manca", "t", "x"},  // a column the record lacks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valore);
        db.conn().exec(QStringLiteral("delete from Personalizzazioni"));
        addDefault("Clienti", c.campo, c.tipo, c.valore);
        // The row was replaced by SQL, so the defaults must be reopened to see it.
        defaults.close();
        defaults.open();
        clienti.close();
        clienti.open();
        clienti.append();
        EXPECT_THROW(ApplicaPersonalizzazioni("Clienti", clienti, defaults), bv::DbError);
        // The filter has to be lifted on the exception path too, or the next caller would see part
        // of the defaults.
        EXPECT_TRUE(defaults.filter().isEmpty());
        clienti.cancel();
    }
}

// ---------------------------------------------------------------- saving

TEST_F(RecordTest, NewRowGetsItsIdentityAndStaysCurrentWhereverTheSortPutsIt)
{
    addCliente("Alfa");
    addCliente("Zeta");
    clienti.open();
    clienti.last();
    // Starts the new row beside Zeta, while its name sorts it between Alfa and Zeta; staying on it
    // after the save therefore needs the new Id, not the old position.
    clienti.insert();
    clienti.fieldByName("Nome").setValue("Bianchi");

    ASSERT_TRUE(SalvaRecordConIdentity(clienti, "Id"));

    const qint64 id = db.conn().scalar("select Id from Clienti where Nome = 'Bianchi'").toLongLong();
    EXPECT_GT(id, 0);
    EXPECT_EQ(clienti.fieldByName("Id").asLargeInt(), id);
    EXPECT_EQ(nome(), "Bianchi");
    EXPECT_EQ(nomi(), (QStringList{"Alfa", "Bianchi", "Zeta"}));
}

TEST_F(RecordTest, SavedRowIsRereadAndFollowedToItsNewPlace)
{
    addCliente("Alfa");
    const qint64 id = addCliente("Beta");
    addCliente("Gamma");
    clienti.open();
    clienti.locate("Id", id);
    clienti.edit();
    // Moves the row from second to third place, so remaining at the same index would land on
    // Gamma.
    clienti.fieldByName("Nome").setValue("Zorro");

    ASSERT_TRUE(SalvaRecordConIdentity(clienti, "Id"));

    EXPECT_EQ(clienti.fieldByName("Id").asLargeInt(), id);
    EXPECT_EQ(nomi(), (QStringList{"Alfa", "Gamma", "Zorro"}));
}

TEST_F(RecordTest, SalvaRecordWritesTheRowAndLeavesItInEdit)
{
    const qint64 id = addCliente("Alfa");
    clienti.open();
    clienti.edit();
    clienti.fieldByName("Codice").setValue("C1");

    ASSERT_TRUE(SalvaRecord(clienti));

    EXPECT_EQ(clienti.state(), Dataset::State::Edit);
    EXPECT_EQ(db.conn().scalar("select Codice from Clienti where Id = ?", {id}).toString(), "C1");
}

// Gives SalvaRecord the signature of SalvaRecordConIdentity, so one table of function pointers
// drives both; the key name is ignored.
bool salvaRecord(Dataset& q, const QString&) { return SalvaRecord(q); }

// A row the archive refuses is reported, keeps what the user typed and can be saved once mended.
TEST_F(RecordTest, RefusedSaveShowsTheErrorAndKeepsTheValues)
{
    const struct {
        const char* name;
        bool (*save)(Dataset&, const QString&);
        bool newRow;
        const char* message;
    } cases[] = {
        {"SalvaRecord, duplicate code", salvaRecord, false, "c'è già un record con lo stesso valore (Clienti.Codice)"},
        {"SalvaRecordConIdentity, duplicate code", SalvaRecordConIdentity, false,
         "c'è già un record con lo stesso valore (Clienti.Codice)"},
        {"SalvaRecord, new row without name", salvaRecord, true, "Manca un valore obbligatorio (Clienti.Nome)"},
        {"SalvaRecordConIdentity, new row without name", SalvaRecordConIdentity, true,
         "Manca un valore obbligatorio (Clienti.Nome)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.conn().exec("delete from Clienti");
        addCliente("Alfa", "A1");
        addCliente("Beta", "B1");
        clienti.close();
        clienti.open();
        const Dataset::State expected = c.newRow ? Dataset::State::Insert : Dataset::State::Edit;
        if (c.newRow) {
            clienti.append();
            clienti.fieldByName("Codice").setValue("N1");
        } else {
            clienti.edit();  // Alfa
            // B1 already belongs to Beta, so the UNIQUE constraint refuses the row.
            clienti.fieldByName("Codice").setValue("B1");
        }
        {
            // Lives just for the refused save, so the count below covers that single message.
            ScriptedDialogs dialogs;
            dialogs.expectMessage(c.message);
            EXPECT_FALSE(c.save(clienti, "Id"));
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].caption, "Messaggio di errore");
        }
        EXPECT_EQ(clienti.state(), expected);
        EXPECT_EQ(clienti.fieldByName("Codice").asString(), c.newRow ? "N1" : "B1");
        // Both original codes and the row count are intact, so the refused save wrote nothing,
        // neither a changed Alfa nor a nameless new row.
        EXPECT_EQ(db.conn().scalar("select count(*) from Clienti where Codice in ('A1','B1')").toInt(), 2);
        EXPECT_EQ(db.conn().scalar("select count(*) from Clienti").toInt(), 2);

        if (c.newRow) clienti.fieldByName("Nome").setValue("Nuovo");
        else clienti.fieldByName("Codice").setValue("A2");
        EXPECT_TRUE(c.save(clienti, "Id"));
        EXPECT_EQ(db.conn().scalar("select count(*) from Clienti where Codice = ?", {c.newRow ? "N1" : "A2"}).toInt(), 1);
    }
}

// ---------------------------------------------------------------- deleting and re-reading

TEST_F(RecordTest, DeletingMovesToTheRowBeforeOrAfterTheFirst)
{
    // The row before the deleted one becomes current; the first has none before it, so the next
    // one takes its place. Deleting B from A, B, C lands on A, deleting A lands on B.
    const struct {
        QStringList rows;
        const char* deleted;
        const char* landsOn;  // "" when the query is left empty
    } cases[] = {
        {{"A", "B", "C"}, "B", "A"},
        {{"A", "B", "C"}, "C", "B"},
        {{"A", "B", "C"}, "A", "B"},
        {{"A"}, "A", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        db.conn().exec("delete from Clienti");
        for (const QString& n : c.rows) addCliente(n);
        clienti.close();
        clienti.open();
        ASSERT_TRUE(clienti.locate("Nome", c.deleted));

        // The key is spelt ID here while the column is Id: its case must not matter.
        EliminaRecord(clienti, "ID");

        EXPECT_EQ(db.conn().scalar("select count(*) from Clienti where Nome = ?", {c.deleted}).toInt(), 0);
        EXPECT_EQ(clienti.recordCount(), c.rows.size() - 1);
        // With no row left there is no name to read, so an empty string stands in and matches the
        // empty landsOn.
        EXPECT_EQ(clienti.isEmpty() ? QString() : nome(), QString::fromLatin1(c.landsOn));
    }
}

// An unsaved change to the row being deleted is dropped, not written first (it may not be valid).
TEST_F(RecordTest, DeletingARowWithAnInvalidPendingChangeStillDeletesIt)
{
    addCliente("Alfa");
    addCliente("Beta");
    clienti.open();
    clienti.last();
    clienti.edit();
    // Leaves a null in a NOT NULL column; posting this edit before the delete would be refused.
    clienti.fieldByName("Nome").clear();

    EliminaRecord(clienti, "ID");

    EXPECT_EQ(nomi(), QStringList{"Alfa"});
    EXPECT_EQ(db.conn().scalar("select count(*) from Clienti").toInt(), 1);
}

TEST_F(RecordTest, ReloadStaysOnTheRowAndNeedsOne)
{
    clienti.open();
    addCliente("Beta");  // written by another workstation
    RicaricaQuery(clienti, "Id");
    EXPECT_EQ(clienti.recordCount(), 0) << "no current row: not re-read";

    clienti.close();
    clienti.open();
    // Alfa sorts ahead of Beta and pushes it from the first row to the second, so the reload must
    // find Beta again by its Id.
    addCliente("Alfa");
    RicaricaQuery(clienti, "Id");
    EXPECT_EQ(nomi(), (QStringList{"Alfa", "Beta"}));
    EXPECT_EQ(nome(), "Beta");
}

}  // namespace
