/*
 * Creates an archive with schema::create in a temporary directory and reads SQLite's own catalogue
 * back to check that tables, keys, indexes, column types and defaults are what the programs' SQL
 * relies on. SchemaArchive opens a new database for each test and offers readers that turn query
 * results into lists, maps and sets. SchemaUpgrade adds a few rows and a text snapshot on top, so
 * a test can run schema::upgrade and compare the archive before and after. The sweeps over the
 * tables gather the offending names and assert at the end, so one run reports them together.
 */
#include "core/Schema.h"
#include "platform/Connection.h"
#include "platform/DbError.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

namespace {

struct ColumnInfo {
    QString name;
    QString type;
    bool notNull = false;
    QVariant dflt;
    bool pk = false;
};

// googletest builds a new fixture object for each test, so each has its own directory and file and
// may alter the schema without disturbing the others.
class SchemaArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        c.open(dir.filePath(QStringLiteral("archivio.mdb")), bv::Connection::OpenMode::Create);
        schema::create(c);
    }

    // Each record becomes one string with its cells joined by '|': (1, 'A1', null) reads "1|A1|".
    // NULL and empty text come out alike, so a query that must tell them apart does so in SQL,
    // with "is null" or ifnull. A query that fails marks the test as failed and gives an empty
    // list.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        QSqlQuery q(c.db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // sqlite_sequence is SQLite's own record of the AUTOINCREMENT counters and SchemaVersione
    // holds the version, so both stay out of the sweeps.
    QStringList tables()
    {
        return rows(QStringLiteral("select name from sqlite_master where type = 'table' "
                                   "and name not in ('sqlite_sequence', 'SchemaVersione') order by name"));
    }

    // Columns of a table by lower-case name.
    QMap<QString, ColumnInfo> columns(const QString& table)
    {
        QMap<QString, ColumnInfo> out;
        QSqlQuery q(c.db());
        EXPECT_TRUE(q.exec(QStringLiteral("pragma table_info('%1')").arg(table)));
        while (q.next()) {
            // The type is put in capitals so that comparisons do not depend on how the schema
            // spells it. The last value is the column's position in the primary key, counted from
            // 1, so anything but 0 means it belongs to the key.
            ColumnInfo ci{q.value(1).toString(), q.value(2).toString().toUpper(), q.value(3).toInt() != 0,
                          q.value(4), q.value(5).toInt() != 0};
            // SQLite ignores case in column names but QMap does not: callers have to look names up
            // in lower case.
            out.insert(ci.name.toLower(), ci);
        }
        return out;
    }

    // Lower-case names of the columns that lead an index of the table.
    QSet<QString> indexedColumns(const QString& table)
    {
        QSet<QString> out;
        for (const QString& index : rows(QStringLiteral("select name from pragma_index_list('%1')").arg(table))) {
            // seqno 0 is the first column of the index. An index on (A, B) serves a search by A,
            // but not one by B alone, so B does not count as indexed.
            const QStringList first =
                rows(QStringLiteral("select name from pragma_index_info('%1') where seqno = 0").arg(index));
            if (!first.isEmpty()) out.insert(first.first().toLower());
        }
        return out;
    }

    // A link is recognised by its name alone. The key "Id" has no underscore and so does not
    // match, while "Cliente_ID" and "Ddt_Id" do.
    static bool isLink(const QString& column)
    {
        return column.endsWith(QLatin1String("_id"), Qt::CaseInsensitive)
            || column.compare(QLatin1String("NumFatt"), Qt::CaseInsensitive) == 0
            || column.compare(QLatin1String("parent_id"), Qt::CaseInsensitive) == 0;
    }

    // Declared before the connection and so destroyed after it: the directory is removed when the
    // connection object is already gone.
    QTemporaryDir dir;
    bv::Connection c;
};

TEST_F(SchemaArchive, HasEveryColumnTheProgramsName)
{
    // The list is a Qt resource built into the test program, with one "table.column" per line;
    // blank lines and those starting with '#' are skipped.
    QFile f(QStringLiteral(":/schema/columns.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "columns.txt is not among the resources";
    // Each table is read from the archive once, however many of its columns are listed. A missing
    // table is remembered too, as an empty map.
    QMap<QString, QMap<QString, ColumnInfo>> cache;
    QStringList missing;
    int listed = 0;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const int dot = line.indexOf(QLatin1Char('.'));
        // -1 means there is no dot and 0 an empty table name; neither can be looked up, so the
        // test stops there.
        ASSERT_GT(dot, 0) << "malformed line: " << line.toStdString();
        const QString table = line.left(dot), column = line.mid(dot + 1);
        ++listed;
        if (!cache.contains(table)) cache.insert(table, columns(table));
        const auto& cols = cache[table];
        // A missing table adds the same entry for each of its listed columns; removeDuplicates
        // below brings them down to one.
        if (cols.isEmpty()) missing << table + QStringLiteral(" (table)");
        else if (!cols.contains(column.toLower())) missing << line;
    }
    missing.removeDuplicates();
    // Guards against passing on an empty or truncated list, which would have nothing missing.
    // Raise or lower it with the list, not to silence a failure.
    EXPECT_GT(listed, 1500);
    EXPECT_TRUE(missing.isEmpty()) << "missing: " << missing.join(QStringLiteral(", ")).toStdString();
}

// Keys are never reused: links and text copies may still name a deleted row.
TEST_F(SchemaArchive, EveryTableHasAnAutoincrementKey)
{
    QStringList wrong;
    const QStringList names = tables();
    // With no tables the loop below would find nothing wrong, so a minimum is asked for first.
    ASSERT_GT(names.size(), 130);
    for (const QString& table : names) {
        QList<ColumnInfo> keys;
        for (const ColumnInfo& ci : columns(table))
            if (ci.pk) keys << ci;
        // table_info does not tell whether a key is AUTOINCREMENT; the CREATE statement kept in
        // sqlite_master does.
        const QString sql = rows(QStringLiteral("select sql from sqlite_master where name = '%1'").arg(table)).value(0);
        // Without AUTOINCREMENT, SQLite may give a deleted highest key out again: delete row 7,
        // the last one, and the next insert is 7 once more. A plain INTEGER PRIMARY KEY is
        // therefore not enough.
        const bool ok = keys.size() == 1 && keys[0].type == QLatin1String("INTEGER")
            && QStringList{QStringLiteral("id"), QStringLiteral("idx")}.contains(keys[0].name.toLower())
            && sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        if (!ok) wrong << table;
    }
    EXPECT_TRUE(wrong.isEmpty()) << "without an Id/IDX autoincrement key: " << wrong.join(QStringLiteral(", ")).toStdString();
}

// A new column whose name isLink accepts needs an index that begins with it, or its table has to
// join the exceptions below.
TEST_F(SchemaArchive, EveryLinkColumnIsIndexed)
{
    QStringList missing;
    for (const QString& table : tables()) {
        // One-row settings: an index would never be used. The VAT registers' lines are reached by
        // their computer alone, and each refill would pay for the indexes.
        if (table == QLatin1String("opzioni") || table == QLatin1String("ditta") ||
            table.startsWith(QLatin1String("TempContabilitaRegistro")))
            continue;
        const QSet<QString> indexed = indexedColumns(table);
        for (const ColumnInfo& ci : columns(table))
            if (isLink(ci.name) && !indexed.contains(ci.name.toLower())) missing << table + QLatin1Char('.') + ci.name;
    }
    EXPECT_TRUE(missing.isEmpty()) << "links without an index: " << missing.join(QStringLiteral(", ")).toStdString();
}

// Work tables refilled by a run must not lose another workstation's rows.
TEST_F(SchemaArchive, WorkTablesKeepTheirRowsPerComputer)
{
    QStringList wrong;
    int workTables = 0;
    for (const QString& table : tables()) {
        // The prefix is compared without case and also takes in TempoEtichette, which must
        // therefore carry an indexed NomeComputer as well.
        if (!table.startsWith(QLatin1String("temp"), Qt::CaseInsensitive)) continue;
        ++workTables;
        if (!columns(table).contains(QStringLiteral("nomecomputer")) || !indexedColumns(table).contains(QStringLiteral("nomecomputer")))
            wrong << table;
    }
    EXPECT_GE(workTables, 24);
    EXPECT_TRUE(wrong.isEmpty()) << "without an indexed NomeComputer: " << wrong.join(QStringLiteral(", ")).toStdString();
}

// SQLite has no boolean or date type of its own: it keeps the declared word, and table_info
// returns it. The test compares those words, so replacing BOOLEAN with INTEGER fails here even
// though SQLite would store the same values.
TEST_F(SchemaArchive, ColumnKindsAndDefaults)
{
    struct Case {
        const char* table;
        const char* column;
        const char* type;
        bool notNull;
        QVariant dflt;  // as PRAGMA table_info gives it: text of the default, null when none
    };
    const QVariant zero(QStringLiteral("0")), none;
    const Case cases[] = {
        // yes/no: never null, false unless set
        {"fattura", "Storico", "BOOLEAN", true, zero},
        {"fattura", "FattNota", "BOOLEAN", true, zero},
        {"Movimenti", "Scarico", "BOOLEAN", true, zero},
        {"prezziar", "annullato", "BOOLEAN", true, zero},
        {"FatturaScadenze", "Pagato", "BOOLEAN", true, zero},
        {"opzioni", "StampanteDefault", "BOOLEAN", true, zero},
        {"ditta", "FatturaAnno", "BOOLEAN", true, zero},
        {"TempStampa", "Setup", "BOOLEAN", true, zero},
        {"TempXml_FatturaRighe", "AggiornaQuantita", "BOOLEAN", true, zero},
        // links: 0 is "none"
        {"ContrattiRighe", "Fattura_ID", "INTEGER", false, zero},
        {"PrezziarCategorie", "parent_id", "INTEGER", false, zero},
        {"TempXml_Ddt", "Ddt_Id", "INTEGER", false, zero},
        {"fattdett", "NumFatt", "INTEGER", false, zero},
        // option keys: null is "none"
        {"opzioni", "Iva_Id", "INTEGER", false, none},
        // amounts, dates, pictures
        {"fattura", "TotFattura", "REAL", false, none},
        {"PreventiTestata", "RitenutaAcconto", "REAL", false, none},
        {"fattura", "Data", "DATETIME", false, none},
        {"ditta", "Logo", "BLOB", false, none},
        {"TempoEtichette", "Immagine", "BLOB", false, none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.table) + "." + k.column);
        const auto cols = columns(QString::fromLatin1(k.table));
        // Indexing the const map with an absent name would yield an empty ColumnInfo, and the
        // checks below would report wrong types instead of a missing column.
        ASSERT_TRUE(cols.contains(QString::fromLatin1(k.column).toLower()));
        const ColumnInfo& ci = cols[QString::fromLatin1(k.column).toLower()];
        EXPECT_EQ(ci.type.toStdString(), k.type);
        EXPECT_EQ(ci.notNull, k.notNull);
        // Null is compared apart from the text, because a null default turned into a string would
        // look like an empty one.
        EXPECT_EQ(ci.dflt.isNull(), k.dflt.isNull());
        if (!k.dflt.isNull()) EXPECT_EQ(ci.dflt.toString().toStdString(), k.dflt.toString().toStdString());
    }
}

// The programs' SQL relies on these: "Storico = false" lists a new row, text matches without case.
TEST_F(SchemaArchive, NewRowsAndTextBehaveAsTheProgramsExpect)
{
    c.exec(QStringLiteral("insert into fattura (Data, Num) values ('2025-03-01 00:00:00', 1)"));
    // The insert leaves the three flags out. Were one of them null, "Storico = false" would give
    // null rather than true and the row would not be counted.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from fattura where Storico = false and Carico = false and FattNota = false")).toInt(), 1);
    c.exec(QStringLiteral("insert into fattdett (NumFatt, Descrizione) values (1, 'riga libera')"));
    EXPECT_EQ(c.scalar(QStringLiteral("select Articolo_ID from fattdett")).toInt(), 0);
    // toInt() gives 0 for NULL too, so the line above does not prove that the default was applied;
    // this one does.
    EXPECT_FALSE(c.scalar(QStringLiteral("select Articolo_ID from fattdett")).isNull());

    for (const char* d : {"bullone", "Anello", "Dado"})
        c.exec(QStringLiteral("insert into prezziar (Codice, Descrizione) values (?, ?)"),
               {QString::fromLatin1(d).toUpper() + QStringLiteral("x1"), QString::fromLatin1(d)});
    // The code was stored as "DADOx1", so finding it as "Dadox1" needs a comparison that ignores
    // case.
    EXPECT_EQ(c.scalar(QStringLiteral("select Descrizione from prezziar where Codice = ?"), {QStringLiteral("Dadox1")}).toString(),
              QStringLiteral("Dado"));
    // Binary order puts capitals first and would give Anello, Dado, bullone.
    EXPECT_EQ(rows(QStringLiteral("select Descrizione from prezziar order by Descrizione")),
              (QStringList{QStringLiteral("Anello"), QStringLiteral("bullone"), QStringLiteral("Dado")}));
}

TEST_F(SchemaArchive, RecordsItsVersionOnce)
{
    EXPECT_EQ(schema::version(c), schema::currentVersion);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from SchemaVersione")).toInt(), 1);

    bv::Connection empty;
    empty.open(dir.filePath(QStringLiteral("vuoto.mdb")), bv::Connection::OpenMode::Create);
    // A file without any table gives version 0 instead of an error.
    // ArchiveWithoutVersionGetsTheWholeSchema starts from the same state.
    EXPECT_EQ(schema::version(empty), 0);
}

// An archive at the current version holding rows, as a workstation finds it at start-up.
class SchemaUpgrade : public SchemaArchive {
protected:
    void SetUp() override
    {
        SchemaArchive::SetUp();
        c.exec(QStringLiteral("insert into prezziar (Codice, Descrizione, Giacenza) values ('A1', 'Vite', 10.5)"));
        c.exec(QStringLiteral("insert into prezziar (Codice, Descrizione, Giacenza) values ('B2', 'Dado', 3)"));
        c.exec(QStringLiteral("insert into fattura (Num, Data, TotFattura) values (7, '2025-01-10 00:00:00', 122)"));
        before = snapshot();
    }

    // The text of the schema objects plus the rows of the two tables filled in SetUp, sorted so
    // that equal contents give equal lists. Rows of other tables are not covered, and the version
    // is checked separately.
    QStringList snapshot()
    {
        return rows(QStringLiteral("select type, name, sql from sqlite_master order by name"))
            + rows(QStringLiteral("select Id, Codice, Descrizione, Giacenza from prezziar order by Id"))
            + rows(QStringLiteral("select ID, Num, Data, TotFattura from fattura order by ID"));
    }

    // One above the real version, so the steps made up here still come next when currentVersion is
    // raised.
    const int next = schema::currentVersion + 1;
    const QString addColumn = QStringLiteral(
        "ALTER TABLE prezziar ADD COLUMN Provenienza TEXT COLLATE NOCASE;\n"
        "CREATE INDEX IF NOT EXISTS ix_prezziar_Provenienza ON prezziar (Provenienza);\n");
    QStringList before;
};

TEST_F(SchemaUpgrade, StepAddsColumnAndKeepsEveryRow)
{
    schema::upgrade(c, {{next, addColumn}});

    EXPECT_EQ(schema::version(c), next);
    EXPECT_TRUE(columns(QStringLiteral("prezziar")).contains(QStringLiteral("provenienza")));
    // The last cell is the result of "Provenienza is null": rows that were there before the step
    // have NULL in the new column.
    EXPECT_EQ(rows(QStringLiteral("select Id, Codice, Descrizione, Giacenza, Provenienza is null from prezziar order by Id")),
              (QStringList{QStringLiteral("1|A1|Vite|10.5|1"), QStringLiteral("2|B2|Dado|3|1")}));
    EXPECT_EQ(rows(QStringLiteral("select Num, TotFattura from fattura")), QStringList{QStringLiteral("7|122")});

    // Every start runs the upgrade again: applied steps are skipped, and an archive that a
    // newer build already raised is left at its version.
    schema::upgrade(c, {{next, addColumn}});
    schema::upgrade(c);
    EXPECT_EQ(schema::version(c), next);
    // Raising the version must leave a single row in SchemaVersione, as after creation.
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from SchemaVersione")).toInt(), 1);
}

// An archive of the version before the customer as sent named its customer, brought up to date: the
// customer as sent stays with a document that still bears the name it was sent with; one given another
// customer since (bearing that one's name) keeps none, and prints its customer's card.
TEST_F(SchemaUpgrade, TheCustomerAsSentStaysWithADocumentStillBearingItsName)
{
    // Takes the archive back to version 24. The index goes first because SQLite refuses to drop a
    // column that an index uses.
    c.execScript(QStringLiteral(
        "drop index ix_fatturaClienteInviato_Cliente_ID;"
        "alter table fatturaClienteInviato drop column Cliente_ID;"
        "update SchemaVersione set Versione = 24;"
        "insert into fattura (ID, Num, Cliente_ID, Cliente, EsportatoXml) values (101, 1, 5, 'ROSSI SRL', 1),"
        " (102, 2, 6, 'Bianchi Spa', 1);"
        "insert into fatturaClienteInviato (Fattura_ID, NominativoDocumenti) values (101, 'Rossi Srl'), (102, 'Rossi Srl');"));
    ASSERT_EQ(schema::version(c), 24);
    schema::upgrade(c);
    EXPECT_EQ(schema::version(c), schema::currentVersion);
    // Document 101 bears 'ROSSI SRL' and was sent as 'Rossi Srl': the names match without case, so
    // it gets customer 5. Document 102 bears 'Bianchi Spa' but was sent as 'Rossi Srl', so its
    // customer stays null, shown as '-'.
    EXPECT_EQ(rows(QStringLiteral("select Fattura_ID, ifnull(Cliente_ID, '-') from fatturaClienteInviato order by Fattura_ID")),
              (QStringList{QStringLiteral("101|5"), QStringLiteral("102|-")}));
}

TEST_F(SchemaUpgrade, AColumnTheArchiveHasAlreadyIsLeftAndTheRestOfTheStepRuns)
{
    // SQLite rejects adding a column that exists. The upgrade has to pass over that one statement
    // and still run the two that follow, or the archive could never get beyond this step.
    schema::upgrade(c, {{next, QStringLiteral("alter table prezziar add column Descrizione TEXT;\n") + addColumn}});
    EXPECT_EQ(schema::version(c), next);
    EXPECT_TRUE(columns(QStringLiteral("prezziar")).contains(QStringLiteral("provenienza")));
    EXPECT_EQ(columns(QStringLiteral("prezziar")).count(QStringLiteral("descrizione")), 1);
}

TEST_F(SchemaUpgrade, FailingStepLeavesTheArchiveAsItWas)
{
    struct Case {
        const char* name;
        std::vector<schema::Step> steps;
    };
    // In the first case a whole step has succeeded before the next one fails, and it must be
    // undone too. In the second, the column and its index are already made when the INSERT fails.
    // In the third, the steps jump from the current version to the one after next.
    const Case cases[] = {
        {"second step fails", {{next, addColumn}, {next + 1, QStringLiteral("ALTER TABLE nonesiste ADD COLUMN X INTEGER;")}}},
        {"script fails half way",
         {{next, addColumn + QStringLiteral("INSERT INTO nonesiste VALUES (1);")}}},
        {"a step is missing", {{next + 1, addColumn}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_THROW(schema::upgrade(c, k.steps), bv::DbError);
        // A transaction left open would put whatever the connection writes next at risk of being
        // rolled back.
        EXPECT_FALSE(c.inTransaction());
        EXPECT_EQ(schema::version(c), schema::currentVersion);
        // ALTER TABLE and CREATE INDEX are transactional in SQLite, so a rollback takes them back
        // as well. The cases share one archive, and each relies on the previous one having left it
        // untouched.
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(SchemaUpgrade, ArchiveWithoutVersionGetsTheWholeSchema)
{
    bv::Connection fresh;
    fresh.open(dir.filePath(QStringLiteral("nuovo.mdb")), bv::Connection::OpenMode::Create);
    schema::upgrade(fresh);
    EXPECT_EQ(schema::version(fresh), schema::currentVersion);
    // Both counts include SchemaVersione and sqlite_sequence, so they can be compared without a
    // filter.
    EXPECT_EQ(fresh.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table'")).toInt(),
              c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table'")).toInt());
}

}  // namespace
