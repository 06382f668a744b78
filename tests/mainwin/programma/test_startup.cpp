/*
 * Exercises the program's start, first piece by piece and then as a whole: the path file, the
 * update script, the password hash and the reminder check are called directly, then the main
 * window's FormActivate drives them together in a temporary program folder. The start-up code
 * keeps its state in globals such as AvvioCompletato, TerminazioneRichiesta and PercorsoDatabase,
 * so the AvvioTest fixture puts them in a known state before each of its tests. ScriptedDialogs
 * answers the message boxes and modal forms, and an expectation has to be queued before the call
 * that opens its dialog. Effects on the data are mostly read back through a second connection on
 * the same archive.
 */
#include "accounting/forms/TfrmPromemoriaScadenze.h"
#include "apps/Brenvolt/CompanyWiring.h"
#include "apps/Brenvolt/ScadenziarioWiring.h"
#include "apps/Brenvolt/Wiring.h"
#include "core/Archive.h"
#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "core/Startup.h"
#include "core/forms/TaglieColori.h"
#include "core/forms/BaseForm.h"
#include "registries/TfrmGrigliaIva.h"
#include "mainwin/AvvioProgramma.h"
#include "mainwin/TForm1.h"
#include "mainwin/TSplashForm.h"
#include "mainwin/TfrmPass.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Launcher.h"
#include "platform/SingleInstance.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingPrinters.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QPushButton>

#include <gtest/gtest.h>

#include "BrenvoltPaths.h"

namespace {

// A file that cannot be opened reads as a marker text, so a missing file is not mistaken for an
// empty one in a comparison.
QByteArray leggi(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper: the
// test is marked as failed but its caller runs on.
void scrivi(const QString& file, const QByteArray& testo)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
}

// A new archive at the path, with the options and company rows set as the test asks.
void creaArchivio(const QString& path, const QString& ragSoc = {})
{
    bv::Connection c;
    c.open(path, bv::Connection::OpenMode::Create);
    archive::createNew(c);
    // The update adds no row and has no where clause: it relies on createNew having made the
    // firm's row.
    if (!ragSoc.isEmpty()) c.exec("update ditta set RagSoc = ?", {ragSoc});
}

// ---------------------------------------------------------------- percorso.txt

TEST(PercorsoDatabase, MissingOrBlankFileGetsTheDefaultAPresentOneIsRead)
{
    // Each case gives the content on disk (nullopt for no file), the path expected back and
    // whether the call must write the file. White space alone counts as blank. Around a real path
    // it is trimmed from the result only.
    const struct {
        const char* descrizione;
        std::optional<QByteArray> contenuto;
        const char* atteso;  // "" : the default
        bool riscritto;
    } casi[] = {
        {"mancante", std::nullopt, "", true},
        {"vuoto", QByteArray(""), "", true},
        {"solo spazi e righe", QByteArray("  \r\n\t\r\n"), "", true},
        {"presente", QByteArray("/srv/dati/archivio.mdb\r\n"), "/srv/dati/archivio.mdb", false},
        {"presente con spazi", QByteArray("  /srv/dati/archivio.mdb  \n"), "/srv/dati/archivio.mdb", false},
    };
    for (const auto& k : casi) {
        QTemporaryDir dir;
        const QString file = dir.filePath("percorso.txt");
        if (k.contenuto) scrivi(file, *k.contenuto);
        const QString predefinito = dir.filePath("archivio.mdb");
        const QString atteso = *k.atteso ? QString(k.atteso) : predefinito;
        EXPECT_EQ(leggiPercorsoDatabase(dir.path()), atteso) << k.descrizione;
        // A rewritten file holds the default path and one CRLF. A file that named a path must keep
        // its exact bytes, spaces and bare line feed included.
        const QByteArray dopo = k.riscritto ? predefinito.toUtf8() + "\r\n" : *k.contenuto;
        EXPECT_EQ(leggi(file), dopo) << k.descrizione;
    }
}

TEST(PercorsoDatabase, ConnectionTextNamesTheArchiveAndItsFolder)
{
    const QString s = costruisciStringaConnessione("/srv/dati/archivio.mdb");
    EXPECT_TRUE(s.startsWith("Provider=Microsoft.Jet.OLEDB.4.0;User ID=")) << qPrintable(s);
    EXPECT_TRUE(s.contains(";Data Source=/srv/dati/archivio.mdb;Password=")) << qPrintable(s);
    // The system database is looked for beside the archive: its path is the archive's folder,
    // /srv/dati/, plus the file name.
    EXPECT_TRUE(s.contains("Jet OLEDB:System database=/srv/dati/qzv.mdw;Jet OLEDB:Registry Path=''")) << qPrintable(s);
    EXPECT_TRUE(s.endsWith("Jet OLEDB:SFP=False"));
    // The folder keeps its closing separator, so a file name can be appended directly. A bare file
    // name has no folder part.
    EXPECT_EQ(cartellaDatabase("C:\\Dati\\archivio.mdb"), "C:\\Dati\\");
    EXPECT_EQ(cartellaDatabase("archivio.mdb"), "");
}

// ---------------------------------------------------------------- update script

TEST(ScriptAggiornamento, SplitsWhereSQLiteSeesAStatementEnd)
{
    // A semicolon ends a statement only outside quotes, comments and trigger bodies. A piece keeps
    // its own semicolon, the last may lack one, and white space between pieces is dropped. A lone
    // semicolon gives no piece, so " ;\n ; " yields an empty list.
    const struct {
        const char* testo;
        QStringList pezzi;
    } casi[] = {
        {"create table a (x); insert into a values (1)", {"create table a (x);", "insert into a values (1)"}},
        {"create table a (x); insert into a values (1);", {"create table a (x);", "insert into a values (1);"}},
        {"create table a (x);\r\ninsert into a values (1);\r\n", {"create table a (x);", "insert into a values (1);"}},
        {"insert into a values ('x;y'); insert into a values ('z')",
         {"insert into a values ('x;y');", "insert into a values ('z')"}},
        {"create trigger t after insert on a begin update a set x = 1; update a set x = 2; end; select 1;",
         {"create trigger t after insert on a begin update a set x = 1; update a set x = 2; end;", "select 1;"}},
        {"-- nota; ancora commento\nselect 1;", {"-- nota; ancora commento\nselect 1;"}},
        {"", {}},
        {" ;\n ; ", {}},
    };
    for (const auto& k : casi) EXPECT_EQ(dividiScriptSql(k.testo), k.pezzi) << k.testo;
}

// An archive with the single table a, whose rows tell which statements of a script took effect.
class ScriptTest : public ::testing::Test {
protected:
    ScriptTest()
    {
        c.open(dir.filePath("archivio.mdb"), bv::Connection::OpenMode::Create);
        c.exec("create table a (x text)");
    }
    // Lists which of the values 1, 2 and 3 are present, in that fixed order and once each, however
    // many rows hold them. Other values do not show here, so a test that inserts one has to query
    // it separately.
    QStringList valori()
    {
        QStringList r;
        for (const char* n : {"1", "2", "3"})
            if (c.scalar("select count(*) from a where x = ?", {QString(n)}).toInt()) r << n;
        return r;
    }
    // Declared first because file is built from it, and because members are destroyed in reverse:
    // the connection goes before the folder is removed.
    QTemporaryDir dir;
    QString file = dir.filePath("SQLAggio.sql");
    bv::Connection c;
};

TEST_F(ScriptTest, RunsEveryStatementAndDeletesTheFile)
{
    // Mixes CRLF line ends, a semicolon inside quotes and a last statement without one. Cutting at
    // each semicolon would break the second insert in two.
    scrivi(file, "insert into a values ('1');\r\ninsert into a values ('2;3');\r\ninsert into a values ('2')");
    EXPECT_TRUE(eseguiScriptAggiornamento(c, file));
    EXPECT_EQ(valori(), QStringList({"1", "2"}));
    EXPECT_EQ(c.scalar("select count(*) from a where x = '2;3'").toInt(), 1);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(eseguiScriptAggiornamento(c, file));  // no file: nothing to do
}

TEST_F(ScriptTest, EmptyFileRunsNothingAndGoes)
{
    scrivi(file, "");
    // The result tells that a script file was found and dealt with, not that it held statements:
    // an empty one also gives true, a missing one false.
    EXPECT_TRUE(eseguiScriptAggiornamento(c, file));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ScriptTest, AFailingStatementLeavesArchiveAndFileAsTheyWere)
{
    // The first two statements are valid and the third names a table that does not exist. The row
    // and the new column must both be gone afterwards, so the undo has to cover schema changes as
    // well as data.
    const QByteArray testo = "insert into a values ('1');\nalter table a add column y text;\ninsert into manca values (1);\n";
    scrivi(file, testo);
    EXPECT_THROW(eseguiScriptAggiornamento(c, file), bv::DbError);
    EXPECT_EQ(valori(), QStringList());
    EXPECT_EQ(c.scalar("select count(*) from pragma_table_info('a') where name = 'y'").toInt(), 0);
    // The script has to survive unchanged, so that it can be run again once the cause is mended.
    EXPECT_EQ(leggi(file), testo);
    // The rollback is finished by the time the exception reaches the caller, who can go on using
    // the connection.
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(ScriptTest, OneStatementACallOrNothingRuns)
{
    // A text with more than one statement must fail without effect: in the refused cases the first
    // insert is valid by itself, yet no row 1 may remain. A comment after the semicolon is not a
    // second statement, while other text there is refused even when it is not valid SQL.
    const struct {
        const char* testo;
        bool eseguito;
    } casi[] = {
        {"insert into a values ('1')", true},
        {"insert into a values ('1');", true},
        {"insert into a values ('1'); -- fine\n", true},
        {"insert into a values ('1'); insert into a values ('2')", false},
        {"insert into a values ('1');\n/* poi */ insert into a values ('2');", false},
        {"insert into a values ('1'); non sql", false},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.testo);
        // The cases share one table, so a row left by an accepted case would make a later refused
        // one look as if it had run.
        c.exec("delete from a");
        if (k.eseguito) {
            EXPECT_NO_THROW(EseguiComandoSql(k.testo, c));
            EXPECT_EQ(valori(), QStringList{"1"});
        } else {
            EXPECT_THROW(EseguiComandoSql(k.testo, c), bv::DbError);
            EXPECT_EQ(valori(), QStringList());
        }
    }
    // A text without a statement is accepted, not reported as an error.
    EXPECT_NO_THROW(EseguiComandoSql(" -- solo un commento\n", c));
}

// ---------------------------------------------------------------- administrator password

TEST(PasswordAmministratore, HashedWithSaltAndComparedWithCase)
{
    // The stored text carries its own salt: passwordCorretta gets only that text and the typed
    // password, and must repeat the hash from them. The comparison is exact, so letter case and a
    // trailing space both count.
    const QString h = hashPasswordAmministratore("Segreta");
    EXPECT_TRUE(eHashPassword(h)) << qPrintable(h);
    EXPECT_FALSE(h.contains("Segreta"));
    EXPECT_NE(h, hashPasswordAmministratore("Segreta"));  // a new salt each time
    EXPECT_TRUE(passwordCorretta(h, "Segreta"));
    EXPECT_FALSE(passwordCorretta(h, "segreta"));
    EXPECT_FALSE(passwordCorretta(h, "Segreta "));
    EXPECT_FALSE(passwordCorretta(h, ""));
    EXPECT_FALSE(passwordCorretta("Segreta", "Segreta"));  // a clear text is never a match
    // The sha256 prefix alone does not make a hash. What follows must be well formed too, and zz
    // is not hexadecimal.
    EXPECT_FALSE(eHashPassword("sha256$zz$00"));
}

TEST(PasswordAmministratore, ClearTextInTheOptionsRowIsReplacedByItsHash)
{
    QTemporaryDir dir;
    creaArchivio(dir.filePath("a.mdb"));
    bv::Connection c;
    c.open(dir.filePath("a.mdb"));
    EXPECT_EQ(preparaPasswordAmministratore(c), "");

    c.exec("update opzioni set PasswordAmministratore = 'Segreta'");
    // The hash is written back at once and the same text is returned. The two must be equal
    // because a second hashing would take a new salt and give a different text.
    const QString h = preparaPasswordAmministratore(c);
    EXPECT_EQ(c.scalar("select PasswordAmministratore from opzioni").toString(), h);
    EXPECT_TRUE(passwordCorretta(h, "Segreta"));
    // Hashing the stored hash again would make the real password fail from then on.
    EXPECT_EQ(preparaPasswordAmministratore(c), h);  // a hash stays as it is
}

// ---------------------------------------------------------------- reminders

TEST(Promemoria, ShownWithTheOptionOnlyWhenAListHasRows)
{
    // The date is passed in, so the cases do not depend on the day the test runs.
    const QDate oggi(2026, 3, 15);
    // An instalment counts when it is unpaid and due up to and including today: with today at 15
    // March 2026 the one of the 15th shows and the one of the 16th does not. A calendar notice
    // counts once its DataAvviso has come, unless it is concluded. With the option off, even an
    // overdue instalment shows nothing.
    const struct {
        const char* descrizione;
        bool opzione;
        const char* riga;  // one row inserted, or nullptr
        bool atteso;
    } casi[] = {
        {"nulla da ricordare", true, nullptr, false},
        {"rata scaduta non pagata", true, "insert into FatturaScadenze (DataScadenza) values ('2026-03-01 00:00:00')", true},
        {"rata che scade oggi", true, "insert into FatturaScadenze (DataScadenza) values ('2026-03-15 00:00:00')", true},
        {"rata che scade domani", true, "insert into FatturaScadenze (DataScadenza) values ('2026-03-16 00:00:00')", false},
        {"rata scaduta ma pagata", true,
         "insert into FatturaScadenze (DataScadenza, DataPagamento) values ('2026-03-01 00:00:00', '2026-03-02 00:00:00')",
         false},
        {"avviso arrivato", true, "insert into Calendario (DataAvviso, Conclusa) values ('2026-03-15 00:00:00', 0)", true},
        {"avviso concluso", true, "insert into Calendario (DataAvviso, Conclusa) values ('2026-03-10 00:00:00', 1)", false},
        {"avviso futuro", true, "insert into Calendario (DataAvviso, Conclusa) values ('2026-03-20 00:00:00', 0)", false},
        {"opzione spenta", false, "insert into FatturaScadenze (DataScadenza) values ('2026-03-01 00:00:00')", false},
    };
    QTemporaryDir dir;
    creaArchivio(dir.filePath("a.mdb"));
    bv::Connection c;
    c.open(dir.filePath("a.mdb"));
    for (const auto& k : casi) {
        // One archive serves the whole table, so both lists are emptied first: a due row left by
        // an earlier case would make the next ones show the reminder.
        c.exec("delete from FatturaScadenze");
        c.exec("delete from Calendario");
        c.exec("update opzioni set PromemoriaScadenze = ?", {k.opzione});
        if (k.riga) c.exec(k.riga);
        EXPECT_EQ(promemoriaDaMostrare(c, oggi), k.atteso) << k.descrizione;
    }
}

// ---------------------------------------------------------------- the first activation

// A program folder with the permissions file, the help book and an archive; the main window and
// the data module as main creates them.
class AvvioTest : public ::testing::Test {
protected:
    // The members, form and db included, are already built when this body runs. The files and
    // globals prepared here therefore serve what reads them later, above all FormActivate.
    AvvioTest()
    {
        bv::setProgramFolder(programma.path());
        scrivi(programma.filePath("permessi.qzv"), "ALL");
        // The help book the build ships: a fresh program folder shows no help box at start.
        QFile::copy(QStringLiteral(BV_HELP_BOOK), programma.filePath("Brenvolt.chm"));
        creaArchivio(archivio, "Rossi Srl");
        scrivi(programma.filePath("percorso.txt"), archivio.toUtf8() + "\r\n");
        // Globals outlive a test: if AvvioCompletato were still true from an earlier one,
        // FormActivate would do nothing.
        AvvioCompletato = false;
        TerminazioneRichiesta = false;
        RagioneSocialeDitta.clear();
        PercorsoDatabase.clear();
        // A fixed name lets the tests write rows that belong to this computer, such as those of
        // TempStampa and Griglie, and rows that belong to another.
        NomeComputerLocale = "QUESTO";
        // The global only borrows the fixture's member, so the destructor has to clear it before
        // db is destroyed.
        form_DB = &db;
        collegaPromemoria();  // as the start-up wires it
    }
    ~AvvioTest() override
    {
        // The forms go first, while the datasets their controls may be bound to still exist. The
        // queries are closed next, and form_DB is cleared last, with db still alive until the
        // members are destroyed after this body.
        distruggiIstanze();
        for (bv::Dataset* q : db.queries()) q->close();
        form_DB = nullptr;
        TerminazioneRichiesta = false;
        AvvioCompletato = false;
        bv::setProgramFolder(QString());
    }

    // A second connection on the archive, to prepare and check rows.
    bv::Connection& dati()
    {
        // Opens at first use, and again if a test has closed m_dati in the meantime.
        if (!m_dati.isOpen()) m_dati.open(archivio);
        return m_dati;
    }
    // Tells the main window that the user has left it. After a failed start, FormActivate tries
    // again only once this event has arrived, which keeps the activation caused by closing the
    // error box from starting the sequence over.
    void rientra()
    {
        QEvent e(QEvent::WindowDeactivate);
        QApplication::sendEvent(&form, &e);
    }

    // Comes before archivio, which is built from its path, and outlives the connections declared
    // below it.
    QTemporaryDir programma;
    QString archivio = programma.filePath("archivio.mdb");
    ScriptedDialogs dialogs;
    TForm1 form;
    Tform_DB db;
    bv::Connection m_dati;
};

TEST_F(AvvioTest, RunsToTheEndOnce)
{
    // Each row prepared here has its effect checked after the start. The document of 2001 moves to
    // the history, the TempStampa row of this computer goes while that of ALTRO stays, and the
    // promotion is switched on: it began yesterday and ends today, so its last day still counts.
    dati().exec("update opzioni set TabIniziale = 4, Promozioni = 1");
    dati().exec("insert into fattura (Carico, Storico, Data) values (0, 0, '2001-05-05 00:00:00')");
    dati().exec("insert into TempStampa (NomeComputer) values ('QUESTO'), ('ALTRO')");
    dati().exec("insert into Promozioni (Attivo, DataInizio, DataFine) values (0, ?, ?)",
                {QDate::currentDate().addDays(-1), QDate::currentDate()});
    // The preparing connection is closed before the start opens the same file; dati() opens it
    // again for the checks.
    m_dati.close();

    form.FormActivate();

    EXPECT_TRUE(AvvioCompletato);
    EXPECT_EQ(PercorsoDatabase, archivio);
    // This path does not come from percorso.txt, which names archivio.mdb in small letters.
    EXPECT_EQ(PercorsoArchivio, programma.path() + "/Archivio.mdb");
    EXPECT_EQ(FileHelp, programma.filePath("Brenvolt.chm"));
    EXPECT_TRUE(StringaConnessione.contains(";Data Source=" + archivio + ";"));
    EXPECT_EQ(form.Memo1->toPlainText(), archivio);
    EXPECT_TRUE(db.Connessione.isOpen());
    EXPECT_EQ(db.Connessione.path(), archivio);
    EXPECT_EQ(form.windowTitle(), "Brenvolt - Rossi Srl");
    EXPECT_EQ(RagioneSocialeDitta, "Rossi Srl");
    // TabIniziale is used directly as the tab index, which counts from 0, so 4 selects the fifth
    // tab.
    EXPECT_EQ(form.pgcBarra->currentIndex(), 4);
    EXPECT_TRUE(db.Table1->isActive());
    EXPECT_EQ(db.Table1->filter(), "Annullato = false");
    EXPECT_EQ(dati().scalar("select Storico from fattura").toInt(), 1);
    EXPECT_EQ(dati().scalar("select Attivo from Promozioni").toInt(), 1);
    EXPECT_EQ(dati().scalar("select group_concat(NomeComputer) from TempStampa").toString(), "ALTRO");
    // No override cursor may be left on the stack, or the whole application would go on showing
    // it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A later activation does nothing.
    dati().exec("insert into fattura (Carico, Storico, Data) values (0, 0, '2001-05-05 00:00:00')");
    form.FormActivate();
    // This row is as old as the one moved to the history before. It keeps Storico 0, so the
    // sequence did not run a second time.
    EXPECT_EQ(dati().scalar("select count(*) from fattura where Storico = 0").toInt(), 1);
}

TEST_F(AvvioTest, AFirmWithoutNameGivesTheBareCaption)
{
    // A null name must become an empty text: the caption keeps its separator with nothing after
    // it.
    dati().exec("update ditta set RagSoc = null");
    form.FormActivate();
    EXPECT_TRUE(AvvioCompletato);
    EXPECT_EQ(form.windowTitle(), "Brenvolt - ");
}

TEST_F(AvvioTest, WithoutThePermissionsFileTheProgramEnds)
{
    QFile::remove(programma.filePath("permessi.qzv"));
    // Removing this file as well shows how early the check comes. A start that got as far as
    // reading the path would write the file with the default, and below it must still be missing.
    QFile::remove(programma.filePath("percorso.txt"));
    dialogs.expectMessage("manca il file dei permessi !");
    form.FormActivate();
    EXPECT_TRUE(TerminazioneRichiesta);
    EXPECT_FALSE(AvvioCompletato);
    EXPECT_FALSE(db.Connessione.isOpen());
    EXPECT_FALSE(QFile::exists(programma.filePath("percorso.txt")));
    EXPECT_EQ(dialogs.messages().at(0).caption, "Messaggio di avviso");
}

TEST_F(AvvioTest, AMissingHelpFileIsReportedAndTheStartGoesOn)
{
    QFile::remove(programma.filePath("Brenvolt.chm"));
    // Unlike the permissions file, the help book is not needed to go on: its absence costs one
    // message and the start completes.
    dialogs.expectMessage("File di Help non Trovato\n" + programma.filePath("Brenvolt.chm"));
    form.FormActivate();
    EXPECT_TRUE(AvvioCompletato);
}

TEST_F(AvvioTest, AnErrorIsShownAndTheSequenceRunsAgainAtTheNextActivation)
{
    // A path that is present is kept even when its archive does not exist, so opening fails
    // instead of falling back on the default.
    scrivi(programma.filePath("percorso.txt"), programma.filePath("manca.mdb").toUtf8() + "\r\n");
    dialogs.expectMessage("manca.mdb");
    form.FormActivate();
    EXPECT_FALSE(AvvioCompletato);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Closing the error box activates the window again: that is not a new activation.
    form.FormActivate();
    // Had the sequence run again here, the path would still be wrong and a second error box would
    // have opened, for which nothing is scripted.
    EXPECT_FALSE(AvvioCompletato);

    // The user leaves the window, mends the path and comes back.
    rientra();
    scrivi(programma.filePath("percorso.txt"), archivio.toUtf8() + "\r\n");
    form.FormActivate();
    EXPECT_TRUE(AvvioCompletato);
}

TEST_F(AvvioTest, AFailingUpdateScriptStopsTheStartAndStaysForTheNextOne)
{
    const QString script = programma.filePath("SQLAggio.sql");
    // The first statement is valid and the second is not, so the firm's name tells whether the
    // first was undone.
    scrivi(script, "update ditta set RagSoc = 'Nuova';\ninsert into manca values (1);\n");
    dialogs.expectMessage("manca");
    form.FormActivate();
    EXPECT_FALSE(AvvioCompletato);
    EXPECT_TRUE(QFile::exists(script));
    EXPECT_EQ(dati().scalar("select RagSoc from ditta").toString(), "Rossi Srl");

    rientra();
    // The semicolon inside the name checks that the start-up, too, splits the script with regard
    // to quotes.
    scrivi(script, "update ditta set RagSoc = 'Nuova; Srl';");
    form.FormActivate();
    EXPECT_TRUE(AvvioCompletato);
    EXPECT_FALSE(QFile::exists(script));
    // The new name is already in the caption, so the firm's row is read after the script has run.
    EXPECT_EQ(form.windowTitle(), "Brenvolt - Nuova; Srl");
}

TEST_F(AvvioTest, TheRightPasswordLetsTheStartGoOn)
{
    // The password is stored in clear, so this start has both to accept the typed text and to
    // leave a hash in its place.
    dati().exec("update opzioni set PasswordAmministratore = 'Segreta'");
    dialogs.expectModal([](QDialog& d) {
        // A cast to a reference throws if the dialog is another one, so a different form cannot
        // pass for the prompt.
        auto& p = dynamic_cast<TfrmPass&>(d);
        EXPECT_EQ(p.windowTitle(), "Password");
        p.Edit1->setText("Segreta");
        return int(QDialog::Accepted);
    });
    form.FormActivate();
    EXPECT_TRUE(AvvioCompletato);
    const QString memorizzata = dati().scalar("select PasswordAmministratore from opzioni").toString();
    EXPECT_TRUE(eHashPassword(memorizzata)) << qPrintable(memorizzata);
}

TEST_F(AvvioTest, AWrongPasswordClosesTheArchiveAndEndsTheProgram)
{
    dati().exec("update opzioni set PasswordAmministratore = ?", {hashPasswordAmministratore("Segreta")});
    // The start would move this old document to the history, as RunsToTheEndOnce shows. Here it is
    // the witness that the sequence stopped at the password.
    dati().exec("insert into fattura (Carico, Storico, Data) values (0, 0, '2001-05-05 00:00:00')");
    dialogs.expectModal([](QDialog& d) {
        // Only the case of the first letter differs from the right password.
        dynamic_cast<TfrmPass&>(d).Edit1->setText("segreta");
        return int(QDialog::Accepted);
    });
    form.FormActivate();
    EXPECT_FALSE(AvvioCompletato);
    EXPECT_TRUE(TerminazioneRichiesta);
    // The password is kept in the archive, so the connection is already open when the prompt
    // appears and has to be closed again on refusal.
    EXPECT_FALSE(db.Connessione.isOpen());
    EXPECT_EQ(dati().scalar("select Storico from fattura").toInt(), 0);  // nothing after the password ran
}

TEST_F(AvvioTest, TheExemptionKeySkipsThePassword)
{
    // The key PASSWORDACCESSO is what exempts. The ALL written by the fixture does not, since the
    // two tests before this one are asked for the password with it.
    scrivi(programma.filePath("permessi.qzv"), "TABARCHIVIO PASSWORDACCESSO");
    dati().exec("update opzioni set PasswordAmministratore = 'Segreta'");
    form.FormActivate();  // no prompt scripted: asking would fail the test
    EXPECT_TRUE(AvvioCompletato);
}

// The texts of a reminder grid: its headings, then its rows.
QList<QStringList> testiGriglia(const QTableWidget* g)
{
    QList<QStringList> t;
    QStringList titoli;
    // Every column needs a heading item here: Qt returns null for a heading that was never set,
    // and its text is read without a check.
    for (int c = 0; c < g->columnCount(); ++c) titoli << g->horizontalHeaderItem(c)->text();
    t << titoli;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList riga;
        // A cell without an item reads as an empty text, so it compares equal to one whose item is
        // blank.
        for (int c = 0; c < g->columnCount(); ++c) riga << (g->item(r, c) ? g->item(r, c)->text() : QString());
        t << riga;
    }
    return t;
}

TEST_F(AvvioTest, DueInstalmentsShowTheReminderFormWithTheirRowsAndItsErrorsAreNotTheStartsOnes)
{
    // The start-up takes the real date, so the rows are dated relative to today.
    const QDate oggi = QDate::currentDate();
    dati().exec("update opzioni set PromemoriaScadenze = 1");
    dati().exec("insert into Clienti (Id, NominativoDocumenti) values (7, 'Rossi Mario')");
    dati().exec("insert into Fornitor (Id, Fornitore) values (9, 'Ferramenta Srl')");
    dati().exec("insert into ModPagamento (Id, Descrizione) values (93, 'Bonifico 30 gg')");
    const char* rata = "insert into FatturaScadenze (Id, DataScadenza, DataPagamento, Operazione, Tipo, Importo, Note,"
                       " Cliente_id, Fornitore_id, ModPagamento_Id) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const QVariant nulla;
    // Instalment 21 is inserted first but is due today, while 22 was due three days ago. The
    // expected grid has 22 on top, so its order follows the due date and not the Id or the
    // insertion.
    dati().exec(rata, {21, oggi, nulla, "Acquisto 4", "C", 80.0, nulla, 0, 9, 0});
    dati().exec(rata, {22, oggi.addDays(-3), nulla, "Fattura 12", "F", 1234.5, "seconda rata", 7, 0, 93});
    dati().exec(rata, {23, oggi.addDays(1), nulla, "domani", "F", 1.0, nulla, 7, 0, 3});        // not due yet
    dati().exec(rata, {24, oggi.addDays(-9), oggi, "pagata", "F", 1.0, nulla, 7, 0, 3});        // paid
    dati().exec("insert into Calendario (Id, Data, DataAvviso, Conclusa, TipologiaCalendario) values (5, ?, ?, 1, 'x')",
                {oggi, oggi});  // concluded: no notice

    const QString d = oggi.addDays(-3).toString("dd/MM/yyyy");
    // Amounts and dates appear in the Italian form, so 1234.5 reads 1.234,50. An id of 0 matches
    // no customer, supplier or payment row and leaves its cell empty. One blank row closes the
    // grid.
    const QList<QStringList> scadenze{
        {"Data Scadenza", "Operazione", "Cliente", "Fornitore", "Importo", "Mod.Pagamento", "Note", "id_scad", "Tipo"},
        {d, "Fattura 12", "Rossi Mario", "", "1.234,50", "Bonifico 30 gg", "seconda rata", "22", "F"},
        {oggi.toString("dd/MM/yyyy"), "Acquisto 4", "", "Ferramenta Srl", "80,00", "", "", "21", "C"},
        {"", "", "", "", "", "", "", "", ""},
    };
    // With no notice to show, the second grid still has its headings and one blank row.
    const QList<QStringList> avvisi{{"Data", "Tipologia", "Cliente", "Personale", "Note", "Id"}, {"", "", "", "", "", ""}};
    dialogs.expectModal([&](QDialog& f) -> int {
        auto& p = dynamic_cast<TfrmPromemoriaScadenze&>(f);
        EXPECT_EQ(p.windowTitle(), "Promemoria Scadenze");
        EXPECT_EQ(testiGriglia(p.StringGrid1), scadenze);
        EXPECT_EQ(p.StringGrid1->item(0, 4)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        EXPECT_EQ(testiGriglia(p.StringGrid2), avvisi);
        // An error raised by the reminder must stop there: the start completes and no message box
        // appears for it.
        throw bv::DbError("errore del promemoria");
    });
    form.FormActivate();
    EXPECT_TRUE(AvvioCompletato);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(AvvioTest, ASavedListLayoutComesBackWhenTheListIsMadeAfterTheStartUp)
{
    // One run of the program: the list is opened, its layout changed and saved.
    form.FormActivate();
    ASSERT_TRUE(AvvioCompletato);
    // The form belongs to the instances that distruggiIstanze destroys, so this pointer must not
    // be used after that call below.
    TfrmGrigliaIva* lista = &istanza(frmGrigliaIva);
    const QVector<bv::GridColumn> disegno = lista->DBGrid1->columns();
    QHeaderView* header = lista->DBGrid1->horizontalHeader();
    // moveSection takes visual positions and resizeSection a logical index. Before the move the
    // two agree, so the third column goes to the front, and the same column, still logical 2, is
    // then made 123 wide.
    header->moveSection(2, 0);
    header->resizeSection(2, 123);
    lista->DBGrid1->popupMenu()->findChild<QAction*>("SalvaGriglia1")->trigger();
    const QVector<bv::GridColumn> salvate = lista->DBGrid1->columns();
    // Without this check the test could pass on a layout that was never changed.
    ASSERT_NE(salvate, disegno);
    // Ends the first run in the order the fixture's destructor uses: forms, then queries, then the
    // global pointer.
    distruggiIstanze();
    for (bv::Dataset* q : db.queries()) q->close();
    form_DB = nullptr;

    // The next run: start-up first, the list on first use.
    AvvioCompletato = false;
    // A second data module and main window stand for a new run of the program on the same folder.
    // form_DB has to point at the new module before the activation uses it.
    Tform_DB db2;
    form_DB = &db2;
    TForm1 form2;
    form2.FormActivate();
    ASSERT_TRUE(AvvioCompletato);
    // The list did not exist during this start-up, so its saved layout has to be applied when the
    // form is made.
    EXPECT_EQ(istanza(frmGrigliaIva).DBGrid1->columns(), salvate);
    // db2 is destroyed at the end of this test, before the fixture's destructor runs. What is
    // bound to it is released here, and form_DB goes back to the fixture's db.
    distruggiIstanze();
    for (bv::Dataset* q : db2.queries()) q->close();
    form_DB = &db;
}

// The article forms' size and colour controls and the article list's grid, registered as the
// article forms register them.
struct FormeArticolo {
    QWidget articolo;
    // Pointers without ownership: the labels are children of articolo, which deletes them.
    std::vector<QWidget*> controlli;
    // Declared before griglia, so the grid is destroyed first and does not outlive its data
    // source.
    bv::Dataset articoli;
    bv::DBGrid griglia;

    explicit FormeArticolo(bv::Connection& c) : articoli(c)
    {
        for (int i = 0; i < 8; ++i) controlli.push_back(new QLabel(&articolo));
        articoli.setSql("select Id, Codice, Taglia, Colore from prezziar");
        griglia.setDataSource(&articoli);
        griglia.setColumns({{"Codice", "Codice"}, {"Taglia", "Taglia"}, {"Colore", "Colore"}});
    }
    // The test calls this before or after the start-up. The name given to registerGrid is the
    // NomeGriglia under which the saved layout is stored.
    void registra()
    {
        registraControlliTaglieColori(QList<QWidget*>(controlli.begin(), controlli.end()));
        registerGrid("Form2_Griglia", &griglia);
        registraGrigliaTaglieColori(&griglia);
    }
    // Names what is hidden: one "controllo" for each hidden label, then the field names of the
    // hidden columns in the order of the grid.
    QStringList nascosti() const
    {
        QStringList n;
        // isHidden is asked because articolo is never shown: isVisible would be false for its
        // children whatever the option says.
        for (QWidget* w : controlli)
            if (w->isHidden()) n << "controllo";
        for (const bv::GridColumn& c : griglia.columns())
            if (!c.visible) n << c.fieldName;
        return n;
    }
};

TEST_F(AvvioTest, SizesAndColoursFollowTheOptionWhetherTheArticleFormsComeBeforeOrAfterTheStartUp)
{
    // A saved layout of the article list that shows sizes and colours; the option overrides it.
    dati().exec("insert into Griglie (NomeGriglia, NomeComputer, CampiUtente, WidthUtente, CaptionUtente,"
                " CampiPredefiniti, WidthPredefiniti, CaptionPredefiniti, TotaleCampiPredefiniti)"
                " values ('Form2_Griglia', 'QUESTO', 'Taglia|Colore|Codice|', '40|40|80|', 'T|C|Cod|',"
                " 'Codice|Taglia|Colore|', '80|40|40|', 'Codice|Taglia|Colore|', 3)");
    // Eight labels, then the two columns in the order of the saved layout. Codice is not among
    // them because it stays visible in either case.
    const QStringList tuttiNascosti{"controllo", "controllo", "controllo", "controllo", "controllo",
                                    "controllo", "controllo", "controllo", "Taglia", "Colore"};
    const struct {
        const char* descrizione;
        int opzione;
        bool primaDellAvvio;
        QStringList nascosti;
    } casi[] = {
        {"senza taglie, forme fatte dopo l'avvio", 0, false, tuttiNascosti},
        {"senza taglie, forme fatte prima dell'avvio", 0, true, tuttiNascosti},
        {"con taglie", 1, false, {}},
    };
    for (const auto& k : casi) {
        dati().exec("update opzioni set GestioneTaglieColori = ?", {k.opzione});
        // A completed start makes FormActivate do nothing, so the flag is cleared to run the
        // sequence again for each case.
        AvvioCompletato = false;
        // Made anew for each case, otherwise labels and columns hidden by one would still be
        // hidden in the next.
        FormeArticolo forme(db.Connessione);
        if (k.primaDellAvvio) forme.registra();
        form.FormActivate();
        ASSERT_TRUE(AvvioCompletato) << k.descrizione;
        if (!k.primaDellAvvio) forme.registra();
        EXPECT_EQ(forme.nascosti(), k.nascosti) << k.descrizione;
        // The columns set in the constructor begin with Codice, so finding Taglia first proves
        // that the saved layout was loaded, even where the option then hides the column.
        EXPECT_EQ(forme.griglia.columns().first().fieldName, "Taglia") << k.descrizione;  // the saved layout
    }
}

TEST_F(AvvioTest, NetworkPathButtonPointsAtTheChosenArchive)
{
    form.FormActivate();
    QTemporaryDir altrove;
    // Both archives have the same file name, so only the full path tells them apart in the checks
    // below.
    const QString altro = altrove.filePath("archivio.mdb");
    creaArchivio(altro, "Bianchi Spa");

    dialogs.expectOpenFile("");  // cancelled: nothing changes
    form.btnLavoraReteClick();
    EXPECT_EQ(PercorsoDatabase, archivio);
    EXPECT_EQ(leggi(programma.filePath("percorso.txt")), archivio.toUtf8() + "\r\n");

    dialogs.expectOpenFile(altro);
    form.btnLavoraReteClick();
    EXPECT_EQ(PercorsoDatabase, altro);
    EXPECT_EQ(PercorsoArchivio, altro);
    EXPECT_EQ(form.Memo1->toPlainText(), altro);
    EXPECT_EQ(leggi(programma.filePath("percorso.txt")), altro.toUtf8() + "\r\n");
    EXPECT_EQ(db.Connessione.path(), altro);
    // The tables must be open on the new archive as soon as the click returns, with no further
    // activation.
    EXPECT_TRUE(db.Table12->isActive());
    EXPECT_EQ(RagioneSocialeDitta, "Bianchi Spa");
    EXPECT_EQ(form.windowTitle(), "Brenvolt - Bianchi Spa");  // the caption names the firm whose archive is open
}

// The caption names the firm as its card was just saved, by "Salva" or by "Indietro", without a restart.
TEST_F(AvvioTest, TheCaptionNamesTheFirmAsSoonAsItsCardIsSaved)
{
    // The fixture wires only the reminders, so the link between the firm's card and the main
    // window is made here.
    collegaDitta(form);
    form.FormActivate();
    ASSERT_TRUE(AvvioCompletato);
    ASSERT_EQ(form.windowTitle(), "Brenvolt - Rossi Srl");
    dialogs.expectModal([&](QDialog& scheda) {
        auto* nome = scheda.findChild<bv::DBEdit*>("DBEditRagSoc");
        EXPECT_NE(nome, nullptr);
        // ASSERT_NE cannot be used in a lambda that returns a value, so the check is an EXPECT
        // followed by an early return.
        if (!nome) return int(QDialog::Rejected);
        // Types through key events, as a user would, so that the field sees an edit and not a
        // value set by code. With the old text selected, the first key replaces it.
        const auto scrivi = [&](const char* testo) {
            nome->setFocus();
            nome->selectAll();
            QTest::keyClicks(nome, testo);
        };
        scrivi("Verdi Snc");
        EXPECT_EQ(form.windowTitle(), "Brenvolt - Rossi Srl");  // typed, not yet saved
        QTest::mouseClick(scheda.findChild<QPushButton*>("bitSalva"), Qt::LeftButton);
        EXPECT_EQ(form.windowTitle(), "Brenvolt - Verdi Snc");
        // This second edit is not saved with "Salva": leaving the card with "Indietro" has to
        // store it as well.
        scrivi("Verdi & Figli Snc");
        QTest::mouseClick(scheda.findChild<QAbstractButton*>("spdIndietro"), Qt::LeftButton);
        EXPECT_FALSE(scheda.isVisible());
        return int(QDialog::Accepted);
    });
    form.DittaXClick();
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    // The checks on the card sit inside the scripted handler, so this confirms that the card was
    // really opened.
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(form.windowTitle(), "Brenvolt - Verdi & Figli Snc");
    EXPECT_EQ(RagioneSocialeDitta, "Verdi & Figli Snc");
    EXPECT_EQ(dati().scalar("select RagSoc from ditta").toString(), "Verdi & Figli Snc");
}

// ---------------------------------------------------------------- program start, splash, prompt

TEST(AvvioProgramma, ASecondCopySaysSoAndCreatesNoWindow)
{
    // Taken in this test's own runtime folder (tests/main.cpp), never in the user's.
    bv::SingleInstance primo("Brenvolt");
    // primo must stay alive until the end of the test: it holds the lock that AvviaProgramma then
    // finds taken.
    ASSERT_TRUE(primo.acquired());
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Brenvolt e' già in esecuzione");
    EXPECT_EQ(AvviaProgramma(*qApp, collegaSottosistemi), 0);
    EXPECT_EQ(dialogs.messages().at(0).caption, "Messaggio di Avviso !");
    // Null pointers show that the refusal comes before the main window and the data module are
    // made. For form_DB this also relies on the AvvioTest destructor having cleared it.
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(form_DB, nullptr);
}

// A runtime folder where the lock cannot be written is named as such: no copy is said to run.
TEST(AvvioProgramma, ALockThatCannotBeWrittenIsNamedNotTakenForACopy)
{
    const QString lock = bv::SingleInstance::lockFilePath("Brenvolt");
    // A folder in the place of the lock file prevents writing it whatever rights the user has,
    // which a change of permissions would not do for an administrator.
    ASSERT_TRUE(QDir().mkpath(lock));
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Brenvolt non può sapere se è già in esecuzione");
    EXPECT_EQ(AvviaProgramma(*qApp, collegaSottosistemi), 0);
    const QString testo = dialogs.messages().at(0).text;
    // The message must name the folder, so that the user knows where to look.
    EXPECT_TRUE(testo.contains(QFileInfo(lock).absolutePath())) << qPrintable(testo);
    EXPECT_EQ(Form1, nullptr);
    // Left in place, the folder would make later attempts to take this lock in the same run fail
    // too.
    EXPECT_TRUE(QDir(lock).removeRecursively());
}

TEST(Splash, NoPrinterSaysSoAndEndsTheProgram)
{
    TerminazioneRichiesta = false;
    ScriptedDialogs dialogs;
    TSplashForm splash;
    EXPECT_EQ(splash.windowTitle(), "Brenvolt");
    {
        // The braces end this printer setup before the one without printers takes its place.
        RecordingPrinters stampanti(true);
        splash.FormActivate();
        EXPECT_FALSE(TerminazioneRichiesta);
    }
    RecordingPrinters nessuna(false);
    dialogs.expectMessage("Attenzione per poter utilizzare il Software è nessario che ci sia installata almeno una "
                          "stampante sul computer corrente!!");
    splash.FormActivate();
    EXPECT_EQ(dialogs.messages().at(0).caption, "Messaggio di avviso!!");
    EXPECT_TRUE(TerminazioneRichiesta);
    // There is no fixture here to reset the global for the tests that follow.
    TerminazioneRichiesta = false;
}

TEST(PasswordPrompt, MaskedAndClosedByEnter)
{
    TfrmPass p;
    EXPECT_EQ(p.windowTitle(), "Password");
    EXPECT_EQ(p.Label1->text(), "Inserisci la Password");
    EXPECT_EQ(p.Edit1->echoMode(), QLineEdit::Password);
    // Shown with show and not exec, so the test keeps control and can send the key itself;
    // result() then holds what exec would have returned.
    p.show();
    p.Edit1->setText("abc");
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(p.Edit1, &invio);
    EXPECT_EQ(p.result(), int(QDialog::Accepted));
    EXPECT_FALSE(p.isVisible());
    // The typed text must outlive the closing, because the password can be read once the prompt
    // has been accepted.
    EXPECT_EQ(p.Edit1->text(), "abc");
}

}  // namespace
