/*
 * Runs the data module, Tform_DB, against a temporary archive with the full schema and checks
 * which rows and texts its queries give. The usual path is to insert rows, set the global
 * NomeComputerLocale, call riapriQuery to open the queries for that computer, and in some tests
 * call cmdFiltriClick afterwards to put the default filters on top. The computer name and the
 * suspension flag are globals shared with the module, so the fixture puts them back after each
 * test. The last two tests cover display alone: how a grid model formats numbers and where a memo
 * is cut.
 */
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/ComputerName.h"
#include "platform/Dataset.h"
#include "platform/DatasetModel.h"
#include "support/TempArchive.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh archive and a fresh module on its connection. The constructor reads
// archive.conn() while building db, which works because members are built in declaration order and
// archive is declared first; swapping the two would use an archive not yet constructed.
class DataModuleTest : public ::testing::Test {
protected:
    DataModuleTest() : db(std::make_unique<Tform_DB>(archive.conn())) {}
    ~DataModuleTest() override
    {
        // The module is destroyed while the archive and its connection still exist. The lines
        // after it reset state that outlives the fixture: a leftover name or a suspension flag
        // still true would change what riapriQuery does in the next test of the same process.
        db.reset();
        NomeComputerLocale.clear();
        SospendiRiapertura = false;
        bv::setComputerNameForTesting(std::nullopt);
    }

    bv::Connection& c() { return archive.conn(); }
    // Returns the key of the row just added, to be used as a foreign key by later inserts. The id
    // belongs to the connection's latest insert, so it is read at once, before any other statement
    // runs.
    qint64 insert(const QString& sql, const QVariantList& params = {})
    {
        c().exec(sql, params);
        return c().lastInsertId();
    }
    // The name has to be set before the reopening, since the per-computer queries pick their rows
    // by it while they open.
    void reopenAs(const QString& computer)
    {
        NomeComputerLocale = computer;
        riapriQuery(*db);
    }
    // Walks the whole dataset from the first row and collects one field as text, so a comparison
    // with a list checks row count, order and content together. It leaves the dataset past its
    // last row: call first() before reading a field afterwards.
    static QStringList values(bv::Dataset* ds, const QString& field)
    {
        QStringList out;
        for (ds->first(); !ds->eof(); ds->next()) out << ds->fieldByName(field).asString();
        return out;
    }

    TempArchive archive{TempArchive::Content::FullSchema};  // schema and reference rows, as shipped
    std::unique_ptr<Tform_DB> db;
};

// The queries the reopening leaves to their users.
const char* const kNotReopened[] = {
    "TableMovimentiCarico",        "TableFatturaOrdiniClientiRighe", "TableTrovaFattura",
    "TableCercaPrimaNota",         "TableCercaFattureScadenze",      "TableOrdiniFatturaFornitore",
    "TableFatturaPreventiviRighe", "TablePreventiviFattura",         "TableOrdiniClientiFattura",
};

// Opens in two steps: the reopening takes its share, then the queries in kNotReopened must still
// be closed and must open by hand without an error. Only after both steps can the last loop expect
// every query to be active.
TEST_F(DataModuleTest, EveryQueryOpensOnTheShippedSchema)
{
    // Pins the number of registered queries, so adding or removing one in the module means
    // changing this figure too.
    ASSERT_EQ(db->queries().size(), 142);
    reopenAs(QStringLiteral("CASSA1"));
    for (const char* name : kNotReopened) {
        bv::Dataset* ds = db->query(QString::fromLatin1(name));
        ASSERT_NE(ds, nullptr) << name;
        EXPECT_FALSE(ds->isActive()) << name;
        EXPECT_NO_THROW(ds->open()) << name;
    }
    for (bv::Dataset* ds : db->queries()) EXPECT_TRUE(ds->isActive()) << ds->objectName().toStdString();
}

// Lookup by name ignores case, as "tableiva" shows, and an unknown name gives a null pointer
// instead of an exception.
TEST_F(DataModuleTest, NamesAndDataSources)
{
    EXPECT_EQ(db->query(QStringLiteral("TableIva")), db->TableIva);
    EXPECT_EQ(db->query(QStringLiteral("tableiva")), db->TableIva);
    EXPECT_EQ(db->TableIva->objectName(), QStringLiteral("TableIva"));
    EXPECT_EQ(db->query(QStringLiteral("TableNonEsiste")), nullptr);

    // Pairs of source name and query. Several can't be derived by swapping the prefix:
    // SourceCategoriaFornitori leads to TableCategorieFornitori, and SourceTempRegistriVendita to
    // TableTempRegistroVendita. The module therefore has to keep these exact spellings.
    const struct {
        const char* source;
        bv::Dataset* query;
    } cases[] = {
        {"Source1", db->Table1},
        {"SourceIva", db->TableIva},
        {"SourceColori", db->TableColori},
        {"SourceGiacenzePuntiVendita", db->TablegiacenzePuntiVendita},
        {"SourceCategoriaFornitori", db->TableCategorieFornitori},
        {"SourceContabilitRaggruppamenti", db->TableContabilitaRaggruppamenti},
        {"SourceTempRegistriVendita", db->TableTempRegistroVendita},
        {"SourceCercaFatturaScadenze", db->TableCercaFattureScadenze},
    };
    for (const auto& k : cases) EXPECT_EQ(db->source(QString::fromLatin1(k.source)), k.query) << k.source;
    // The regular spelling, built from the query's own name, must not resolve: only the irregular
    // one in the table above exists.
    EXPECT_EQ(db->source(QStringLiteral("SourceCategorieFornitori")), nullptr);
}

// The first reopening runs normally so that there is something to close; the second runs with the
// flag set and must open nothing again.
TEST_F(DataModuleTest, SuspendedReopeningOnlyCloses)
{
    reopenAs(QStringLiteral("CASSA1"));
    SospendiRiapertura = true;
    riapriQuery(*db);
    // Work queries the closing round does not name keep their rows of this computer.
    const QStringList leftOpen{"TableTempStampa",           "TableTempStoriaMateriali",
                               "TableTempScadenzeCumulative", "TableTempRegistroAcquisti",
                               "TableTempRegistroVendita",    "TableTempRegistroAcquistiTrimestre",
                               "TableTempRegistroVenditaTrimestre", "TableTempBilancio"};
    // Comparing the two booleans checks both directions: a query in the list must still be open,
    // and one outside it must be closed.
    for (bv::Dataset* ds : db->queries())
        EXPECT_EQ(ds->isActive(), leftOpen.contains(ds->objectName())) << ds->objectName().toStdString();
}

TEST_F(DataModuleTest, AFailingQueryStopsTheReopening)
{
    // TableAvvisi opens second among the master lists.
    c().exec(QStringLiteral("drop table Avvisi"));
    // With its table gone, TableAvvisi throws while it opens. The queries opened before it stay
    // open, because the error doesn't undo them, and those after it are never reached. The
    // expectations below therefore depend on the opening order: moving a query in the reopening
    // can break them.
    NomeComputerLocale = QStringLiteral("CASSA1");
    EXPECT_THROW(riapriQuery(*db), bv::DbError);
    EXPECT_TRUE(db->TableTempAvvisi->isActive());
    EXPECT_TRUE(db->TableFatturaAllegati->isActive());
    EXPECT_FALSE(db->TableModPaga->isActive());
    EXPECT_FALSE(db->Table1->isActive());
    EXPECT_FALSE(db->TablePorto->isActive());
}

// Puts one row per computer in each work table, then reopens as each computer in turn and expects
// its own row alone.
TEST_F(DataModuleTest, PerComputerQueriesShowOnlyThisComputersRows)
{
    // The apostrophe matters: a name pasted unescaped into a quoted SQL literal would end the
    // literal early, and the query would fail to open for O'NEIL.
    const QStringList computers{QStringLiteral("UFFICIO"), QStringLiteral("O'NEIL")};

    // Rows the joined work queries need.
    const qint64 classe = insert(QStringLiteral("insert into ContabilitaClassi (Descrizione) values ('Attivo')"));
    // Class, group and account form a chain of foreign keys. The header row inserted further down
    // names only the account, and its Classe column must still read 'Attivo', found by way of the
    // group.
    const qint64 ragg = insert(QStringLiteral("insert into ContabilitaRaggruppamenti (Descrizione, Classe_ID) values ('Cassa', ?)"),
                               {classe});
    const qint64 conto = insert(QStringLiteral("insert into ContabilitaConti (Descrizione, Raggruppamento_ID) values ('Contanti', ?)"),
                                {ragg});
    const qint64 scadenza = insert(QStringLiteral("insert into FatturaScadenze (Operazione, Importo) values ('Rata 1', 10)"));

    const struct {
        bv::Dataset* query;
        const char* insertSql;  // the computer's name is the last parameter
    } cases[] = {
        {db->TableTempStampa, "insert into TempStampa (NomeComputer) values (?)"},
        {db->TableGriglie, "insert into Griglie (NomeGriglia, NomeComputer) values ('Articoli', ?)"},
        {db->TableTempEtichette, "insert into TempoEtichette (Descrizione, NomeComputer) values ('x', ?)"},
        {db->TableTempoLifo, "insert into TempoLifo (Note, NomeComputer) values ('x', ?)"},
        {db->TableTempProfitti, "insert into tempProfitti (NomeComputer) values (?)"},
        {db->TableTempStoriaArticoli, "insert into tempStoriaArticoli (NomeComputer) values (?)"},
        {db->TableTempStoriaMateriali, "insert into tempStoriaMateriali (NomeComputer) values (?)"},
        {db->TableTempAvvisi, "insert into TempAvvisi (NomeComputer) values (?)"},
        {db->TableTempAvvisiClienti, "insert into TempAvvisiClienti (NomeComputer) values (?)"},
        {db->TableTempRegistroAcquisti, "insert into TempContabilitaRegistroAcquisti (NomeComputer) values (?)"},
        {db->TableTempRegistroVendita, "insert into TempContabilitaRegistroVendite (NomeComputer) values (?)"},
        {db->TableTempRegistroAcquistiTrimestre,
         "insert into TempContabilitaRegistroAcquistiTrimestre (NomeComputer) values (?)"},
        {db->TableTempRegistroVenditaTrimestre,
         "insert into TempContabilitaRegistroVenditeTrimestre (NomeComputer) values (?)"},
        {db->TableTempBilancio, "insert into TempBilancio (NomeComputer) values (?)"},
        {db->TableTempStoriaContabilitaRighe, "insert into TempStoriaContabilitaRighe (NomeComputer) values (?)"},
    };
    for (const auto& k : cases)
        for (const QString& pc : computers) c().exec(QString::fromLatin1(k.insertSql), {pc});
    // These two tables stand apart from the list above because their rows also need a foreign key,
    // to the instalment or to the account. With the computer's name alone, the joined columns
    // checked later would have nothing to show.
    for (const QString& pc : computers) {
        c().exec(QStringLiteral("insert into TempFatturaScadenzeCumulativo (Scadenza_Id, NomeComputer) values (?, ?)"),
                 {scadenza, pc});
        c().exec(QStringLiteral("insert into tempStoriaContabilitaTestata (ContabilitaConti_ID, NomeComputer) values (?, ?)"),
                 {conto, pc});
    }

    for (const QString& pc : computers) {
        SCOPED_TRACE(pc.toStdString());
        reopenAs(pc);
        // The start-up sets the default filters right after; they must not widen a work query.
        db->cmdFiltriClick();
        // A one-element list fails both when another computer's row shows up and when the own row
        // is missing.
        for (const auto& k : cases)
            EXPECT_EQ(values(k.query, QStringLiteral("NomeComputer")), QStringList{pc}) << k.query->objectName().toStdString();
        EXPECT_EQ(values(db->TableTempScadenzeCumulative, QStringLiteral("NomeComputer")), QStringList{pc});
        EXPECT_EQ(values(db->TableTempScadenzeCumulative, QStringLiteral("Operazione")), QStringList{QStringLiteral("Rata 1")});
        EXPECT_EQ(values(db->TableTempStoriaContabilitaTestata, QStringLiteral("NomeComputer")), QStringList{pc});
        EXPECT_EQ(values(db->TableTempStoriaContabilitaTestata, QStringLiteral("Classe")), QStringList{QStringLiteral("Attivo")});
    }
}

// The reopening makes sure that the current computer has a row in TempAvvisi. When there is none
// it adds one and leaves the query in edit state on it; when there is one it just opens the query
// for browsing.
TEST_F(DataModuleTest, AComputerWithoutNoticeRowGetsOneInEdit)
{
    // A row of another computer must not count as found, nor be the one put in edit. Its text
    // makes a mix-up visible: the new row's Testo has to be null.
    c().exec(QStringLiteral("insert into TempAvvisi (NomeComputer, Testo) values ('ALTRO', 'altro testo')"));
    reopenAs(QStringLiteral("NUOVO"));
    EXPECT_EQ(db->TableTempAvvisi->state(), bv::Dataset::State::Edit);
    EXPECT_EQ(db->TableTempAvvisi->fieldByName(QStringLiteral("NomeComputer")).asString(), QStringLiteral("NUOVO"));
    EXPECT_TRUE(db->TableTempAvvisi->fieldByName(QStringLiteral("Testo")).isNull());

    // The second reopening finds the row made by the first, so the count stays at 1 and the state
    // is Browse this time.
    reopenAs(QStringLiteral("NUOVO"));
    const auto count = [&](const char* pc) {
        return c().scalar(QStringLiteral("select count(*) from TempAvvisi where NomeComputer = ?"), {QString::fromLatin1(pc)}).toInt();
    };
    EXPECT_EQ(count("NUOVO"), 1);
    EXPECT_EQ(count("ALTRO"), 1);
    EXPECT_EQ(db->TableTempAvvisi->state(), bv::Dataset::State::Browse);
}

TEST_F(DataModuleTest, UnnamedComputerWorksUnderSenzaNome)
{
    // This passes an empty name, which is different from the std::nullopt the destructor passes.
    // FormCreate must run before the reopening, as it turns the empty name into the fallback that
    // the work rows are then stored under.
    bv::setComputerNameForTesting(QString());
    db->FormCreate();
    EXPECT_EQ(NomeComputerLocale, QStringLiteral("SenzaNome"));
    riapriQuery(*db);
    EXPECT_EQ(c().scalar(QStringLiteral("select count(*) from TempAvvisi where NomeComputer = 'SenzaNome'")).toInt(), 1);
}

// The day runs from midnight included to the next midnight excluded. Of the five rows, 00:00:00
// and 23:59:59 of today stay; yesterday at 23:59:59 and tomorrow at 00:00:00 fall outside. The row
// at 10:00 is within the day but isn't an unloading, so it drops out as well.
TEST_F(DataModuleTest, TodaysCounterUnloadingsIncludeTheWholeDay)
{
    const QDate today = QDate::currentDate();
    const qint64 articolo = insert(QStringLiteral("insert into prezziar (Codice, Descrizione, Taglia) values ('A1', 'Maglia', 'XL')"));
    const auto scarico = [&](const QString& descr, const QDateTime& when, bool isScarico) {
        insert(QStringLiteral("insert into Movimenti (Articolo_Id, Descrizione, Data, Scarico, Storico) values (?, ?, ?, ?, 0)"),
               {articolo, descr, when, isScarico});
    };
    scarico(QStringLiteral("ieri sera"), QDateTime(today.addDays(-1), QTime(23, 59, 59)), true);
    scarico(QStringLiteral("mezzanotte"), QDateTime(today, QTime(0, 0, 0)), true);
    scarico(QStringLiteral("ultimo secondo"), QDateTime(today, QTime(23, 59, 59)), true);
    scarico(QStringLiteral("acquisto"), QDateTime(today, QTime(10, 0, 0)), false);
    scarico(QStringLiteral("domani"), QDateTime(today.addDays(1), QTime(0, 0, 0)), true);

    reopenAs(QStringLiteral("CASSA1"));
    db->cmdFiltriClick();
    EXPECT_EQ(values(db->TableMovimentiScarico, QStringLiteral("Descrizione")),
              (QStringList{QStringLiteral("mezzanotte"), QStringLiteral("ultimo secondo")}));
    // The values() call above ended past the last row, so the cursor goes back before a field is
    // read. The size isn't in the movement inserted here: it comes from the linked article.
    db->TableMovimentiScarico->first();
    EXPECT_EQ(db->TableMovimentiScarico->fieldByName(QStringLiteral("Taglia")).asString(), QStringLiteral("XL"));
}

TEST_F(DataModuleTest, DefaultFiltersHideWithdrawnMasterRecords)
{
    c().exec(QStringLiteral("insert into prezziar (Codice, Descrizione, annullato) values ('A1', 'Attivo', 0), ('A2', 'Ritirato', 1)"));
    c().exec(QStringLiteral("insert into Clienti (NominativoVisualizzato, Annullato) values ('Attivo', 0), ('Ritirato', 1)"));
    c().exec(QStringLiteral("insert into Fornitor (Fornitore, annullato) values ('Attivo', 0), ('Ritirato', 1)"));
    c().exec(QStringLiteral("insert into Personale (Personale, Annullato) values ('Attivo', 0), ('Ritirato', 1)"));
    reopenAs(QStringLiteral("CASSA1"));
    // The reopening by itself shows withdrawn records too; only the default filters set below hide
    // them.
    EXPECT_EQ(db->Table1->recordCount(), 2);

    // A filter that matches no row stands in for one left by a user. The default filters must
    // clear it, as Table3 ends with none at all.
    db->Table3->setFilter(QStringLiteral("1 = 0"));
    db->cmdFiltriClick();
    const struct {
        bv::Dataset* query;
        const char* field;
    } cases[] = {{db->Table1, "Descrizione"},
                 {db->Table7, "NominativoVisualizzato"},
                 {db->Table9, "Fornitore"},
                 {db->TablePersonale, "Personale"}};
    for (const auto& k : cases)
        EXPECT_EQ(values(k.query, QString::fromLatin1(k.field)), QStringList{QStringLiteral("Attivo")})
            << k.query->objectName().toStdString();
    EXPECT_TRUE(db->Table3->filter().isEmpty());
}

// Scelta is the text built for a chooser list. Day 7 and month 3 differ, so swapping them in the
// date would show, and the time part must not appear.
TEST_F(DataModuleTest, ChoosersWriteTheDocumentAsNumberAndShortDate)
{
    insert(QStringLiteral("insert into Ddt (Numero, Data, Storico) values (12, '2024-03-07 00:00:00', 0)"));
    db->TableDDTFattura->open();
    EXPECT_EQ(db->TableDDTFattura->fieldByName(QStringLiteral("Scelta")).asString(),
              QString::fromUtf8("N° 12 Data: 07/03/2024"));
}

TEST_F(DataModuleTest, ColoursDataChangeReachesTheColoursForm)
{
    c().exec(QStringLiteral("insert into Colori (Descrizione, NumeroColore) values ('Blu', 255), ('Rosso', 16711680)"));
    int calls = 0;
    db->SourceColoriDataChange = [&] { ++calls; };
    db->TableColori->open();
    // How often opening fires the handler isn't fixed here, only that it does so at least once.
    // The count is kept so that the move to the next row can be seen to add to it.
    const int afterOpen = calls;
    EXPECT_GT(afterOpen, 0);
    db->TableColori->next();
    EXPECT_GT(calls, afterOpen);
}

// What a grid of the program shows of a document row: amounts (row amounts, totals) as money with
// two decimals and no "-0,00", prices with the decimals they have, quantities and rates as they are.
TEST_F(DataModuleTest, GridsShowAmountsAsMoneyAndPricesWithTheirDecimals)
{
    // The column decides the format, not the value. In an amount, -0.004 rounds to zero and loses
    // its sign, while -0.005 rounds away from zero to -0,01. The double nearest 139.325 lies
    // slightly below it, yet 139,33 is expected, so rounding the raw binary value isn't enough. A
    // price shows at least two decimals: 1234.5 gives 1.234,50 and 12.3456 keeps all four.
    const struct {
        const char* colonna;
        double valore;
        const char* mostrato;
    } casi[] = {
        {"ValoreTotale", 30.3702, "30,37"},
        {"ValoreTotale", -0.004, "0,00"},
        {"ValoreTotale", -0.005, "-0,01"},
        {"TotaleImponibile", 139.325, "139,33"},
        {"TotaleImponibile", 1234567.891, "1.234.567,89"},
        {"ValoreUnitario", 12.3456, "12,3456"},
        {"ValoreUnitario", 1234.5, "1.234,50"},
        {"Um", 2.125, "2,125"},
        {"Sconto", 10.5, "10,5"},
    };
    // One row serves every case: each pass overwrites a single column, and the requery brings the
    // new value into the dataset the model reads.
    const qint64 riga = insert(QStringLiteral("insert into fattdett (NumFatt) values (1)"));
    bv::Dataset righe(c(), QStringLiteral("righe"));
    righe.setSql(QStringLiteral("select IDX, Um, ValoreUnitario, Sconto, TotaleImponibile, ValoreTotale from fattdett"));
    righe.open();
    bv::DatasetModel griglia(&righe);
    for (const auto& k : casi) {
        SCOPED_TRACE(k.colonna);
        // A column name can't be a bound parameter, so it goes into the SQL text; the value and
        // the key are bound.
        c().exec(QStringLiteral("update fattdett set %1 = ? where IDX = ?").arg(QLatin1String(k.colonna)), {k.valore, riga});
        righe.requery();
        const int colonna = righe.fieldIndex(QLatin1String(k.colonna));
        EXPECT_EQ(griglia.data(griglia.index(0, colonna)).toString(), QString::fromUtf8(k.mostrato)) << k.valore;
    }
}

// The 401st character is a different letter, so a cut one place too late would show. A text of
// exactly 400 comes back whole, and nothing is appended to mark the cut.
TEST(DataModule, ConvertiMemoShowsTheFirst400Characters)
{
    const QString long401 = QString(400, u'a') + u'b';
    EXPECT_EQ(Tform_DB::ConvertiMemo(long401), QString(400, u'a'));
    EXPECT_EQ(Tform_DB::ConvertiMemo(QString(400, u'x')), QString(400, u'x'));
    EXPECT_EQ(Tform_DB::ConvertiMemo(QStringLiteral("breve")), QStringLiteral("breve"));
}

}  // namespace
