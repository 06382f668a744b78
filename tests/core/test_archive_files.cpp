#include "core/Archive.h"
#include "core/Schema.h"
#include "core/Startup.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DbError.h"
#include "platform/GuastoArchivio.h"
#include "platform/Statement.h"
#include "support/ScriptedDialogs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ArchiveFiles : public ::testing::Test {
protected:
    QString percorso(const char* nome) const { return dir.filePath(QString::fromLatin1(nome)); }

    // A Brenvolt archive as the build ships it, then touched by `ritocco`.
    QString archivio(const char* nome, const std::function<void(bv::Connection&)>& ritocco = {})
    {
        const QString p = percorso(nome);
        bv::Connection c;
        c.open(p, bv::Connection::OpenMode::Create);
        archive::createNew(c);
        if (ritocco) ritocco(c);
        return p;
    }

    // A file written by someone else than the data layer.
    QString file(const char* nome, const QByteArray& contenuto)
    {
        const QString p = percorso(nome);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        return p;
    }

    // Another program's database, made with SQLite directly.
    QString altroProgramma(const char* nome)
    {
        const QString p = percorso(nome);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altro"));
            db.setDatabaseName(p);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("create table ricette (id integer primary key, nome text)")));
            EXPECT_TRUE(q.exec(QStringLiteral("insert into ricette (nome) values ('pane')")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("altro"));
        return p;
    }

    static QByteArray impronta(const QString& p)
    {
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // Rows enough to fill a small page cache, so the write spills pages into the file before it ends.
    static void riempi(bv::Connection& c, const char* tabella, const char* colonna)
    {
        for (int i = 0; i < 300; ++i)
            c.exec(QStringLiteral("insert into %1 (%2) values (?)").arg(QLatin1String(tabella), QLatin1String(colonna)),
                   {QStringLiteral("Z%1 ").arg(i) + QString(1000, QLatin1Char('z'))});
    }

    // The file as a program killed in the middle of a write leaves it: the file and its journal copied
    // (into `cartella`, the test's folder when none) while the write, which has already spilled pages
    // into the file, is still open.
    QString interrotto(const QString& origine, const char* nome, const std::function<void(bv::Connection&)>& lavoro,
                       const QString& cartella = {})
    {
        const QString p = QDir(cartella.isEmpty() ? dir.path() : cartella).filePath(QString::fromLatin1(nome));
        const QByteArray prima = impronta(origine);
        bv::Connection c;
        c.open(origine);
        c.exec("pragma cache_size = 2");
        bv::Connection::Transaction tx(c);
        lavoro(c);
        EXPECT_TRUE(QFile::copy(origine, p));
        EXPECT_TRUE(QFile::copy(origine + "-journal", p + "-journal"));
        EXPECT_NE(impronta(p), prima) << "nothing was spilled into the file";
        return p;
    }

    QTemporaryDir dir;
};

// What is offered as the archive and is not one this program may open: refused with what is wrong
// said in Italian, no statement shown, and the file left byte for byte as it was.
TEST_F(ArchiveFiles, AFileThatIsNotOurArchiveIsRefusedAndLeftAsItWas)
{
    const int nuova = schema::currentVersion + 1;
    const struct {
        const char* nome;
        std::function<QString()> prepara;
        QString messaggio;
    } casi[] = {
        {"another program's database", [&] { return altroProgramma("ricette.db"); }, "non è un archivio di Brenvolt"},
        {"an empty file", [&] { return file("vuoto.mdb", {}); }, "è vuoto: non è un archivio di Brenvolt"},
        {"a newer schema",
         [&] { return archivio("nuovo.mdb", [&](bv::Connection& c) { c.exec("update SchemaVersione set Versione = ?", {nuova}); }); },
         QStringLiteral("è della versione %1, più recente della versione %2").arg(nuova).arg(schema::currentVersion)},
        {"another program's database with a version table",
         [&] {
             const QString p = altroProgramma("versione.db");
             bv::Connection c;
             c.open(p);
             c.execScript("create table SchemaVersione (Versione integer); insert into SchemaVersione values (1);");
             return p;
         },
         "non è un archivio di Brenvolt: ha una tabella della versione, ma non le tabelle dell'archivio"},
        {"an archive without its version",
         [&] { return archivio("senza.mdb", [](bv::Connection& c) { c.exec("drop table SchemaVersione"); }); },
         "non è un archivio di Brenvolt"},
        {"a read-only file",
         [&] {
             const QString p = archivio("sola.mdb");
             QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
             return p;
         },
         "è un file di sola lettura"},
        {"not a database", [&] { return file("testo.mdb", QByteArray("Codice;Descrizione\n").repeated(400)); },
         "non è un database"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        const QString p = k.prepara();
        const QByteArray prima = impronta(p);
        const QStringList cartella = QDir(dir.path()).entryList(QDir::Files);
        bv::Connection c;
        try {
            archive::openExisting(c, p);
            ADD_FAILURE() << "opened";
        } catch (const bv::DbError& e) {
            EXPECT_TRUE(e.message().contains(k.messaggio)) << e.message().toStdString();
            for (const char* sql : {"select", "sqlite", "table ", "file is not", "no such"})
                EXPECT_FALSE(e.message().contains(QLatin1String(sql), Qt::CaseInsensitive)) << e.message().toStdString();
        }
        EXPECT_FALSE(c.isOpen());
        EXPECT_EQ(impronta(p), prima);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), cartella);  // no journal left beside it
    }

    // The archive the build makes opens; an explicit "create" is the way to a new one.
    bv::Connection c;
    archive::openExisting(c, archivio("buono.mdb"));
    EXPECT_EQ(schema::version(c), schema::currentVersion);
    c.close();
    c.open(percorso("vuoto.mdb"), bv::Connection::OpenMode::Create);
    archive::createNew(c);
    EXPECT_EQ(schema::version(c), schema::currentVersion);
    c.close();
    archive::openExisting(c, percorso("vuoto.mdb"));
    c.close();
    // ... and only in an empty file.
    c.open(altroProgramma("ricette2.db"), bv::Connection::OpenMode::Create);
    EXPECT_THROW(archive::createNew(c), bv::DbError);
    EXPECT_EQ(c.scalar("select count(*) from sqlite_master where type = 'table'").toInt(), 1);
}

// Faults of the archive while working: said in Italian without the statement, nothing half-written.
TEST_F(ArchiveFiles, AFullDiskAndADamagedFileAreSaidInItalian)
{
    bv::Connection c;
    archive::openExisting(c, archivio("pieno.mdb"));
    const int articoli = c.scalar("select count(*) from prezziar").toInt();
    c.exec(QStringLiteral("pragma max_page_count = %1").arg(c.scalar("pragma page_count").toInt()));
    try {
        bv::Connection::Transaction tx(c);
        for (int i = 0; i < 200; ++i)
            c.exec("insert into prezziar (Codice, Descrizione) values (?, ?)",
                   {QStringLiteral("P%1").arg(i), QString(400, QLatin1Char('x'))});
        tx.commit();
        ADD_FAILURE() << "the disk did not fill";
    } catch (const bv::DbError& e) {
        EXPECT_TRUE(e.message().startsWith("Il disco dell'archivio è pieno")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("insert", Qt::CaseInsensitive));
    }
    EXPECT_EQ(c.scalar("select count(*) from prezziar").toInt(), articoli);
    c.close();

    // The pages holding the list of tables overwritten: the archive is said to be damaged.
    const QString danneggiato = archivio("danneggiato.mdb");
    {
        QFile f(danneggiato);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(100);
        f.write(QByteArray(4096 - 100, '\xA5'));
    }
    try {
        archive::openExisting(c, danneggiato);
        ADD_FAILURE() << "opened";
    } catch (const bv::DbError& e) {
        EXPECT_TRUE(e.message().contains("L'archivio è danneggiato")) << e.message().toStdString();
    }
    EXPECT_FALSE(c.isOpen());
}

// Whatever path runs the statement (the data layer, a prepared loop, a routine's own query, a script
// line, a list), what the archive refuses reaches the user in Italian, without the statement.
TEST_F(ArchiveFiles, EveryPathSaysTheArchiveRefusalInItalian)
{
    bv::Connection c;
    archive::openExisting(c, archivio("vie.mdb"));
    c.exec("insert into prezziar (Codice, Descrizione) values ('A1', 'Staffe')");
    c.exec("create unique index ix_prova on prezziar (Codice)");
    const auto grezza = [&](const char* sql) {
        QSqlQuery q(c.db());
        if (!q.exec(QString::fromLatin1(sql))) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    };
    const auto riga = [&](const char* sql) {
        QSqlQuery q(c.db());
        if (!q.exec(QString::fromLatin1(sql)))
            throw bv::DbError(QStringLiteral("Impossibile registrare la riga \"Staffe\": %1").arg(bv::erroreArchivio(q.lastError())));
    };
    const struct {
        const char* nome;
        std::function<void()> esegui;
        const char* messaggio;
    } casi[] = {
        {"data layer, missing table", [&] { c.exec("select * from fattura_altrui"); },
         "Nell'archivio manca la tabella \"fattura_altrui\""},
        {"routine's own query, missing table", [&] { grezza("select * from PrezziarCategorieX"); },
         "Nell'archivio manca la tabella \"PrezziarCategorieX\""},
        {"prepared loop, missing column", [&] { bv::Statement s(c, "select Inesistente from prezziar"); },
         "Nell'archivio manca la colonna \"Inesistente\""},
        {"script line, missing table", [&] { EseguiComandoSql("delete from fattura_altrui", c); },
         "Nell'archivio manca la tabella \"fattura_altrui\""},
        {"list", [&] {
             bv::Dataset ds(c);
             ds.setSql("select * from fattura_altrui");
             ds.open();
         },
         "Nell'archivio manca la tabella \"fattura_altrui\""},
        {"routine's own row, same code", [&] { riga("insert into prezziar (Codice) values ('A1')"); },
         "Impossibile registrare la riga \"Staffe\": Nell'archivio c'è già un record con lo stesso valore (prezziar.Codice)"},
        {"prepared loop, missing value", [&] {
             bv::Statement s(c, "insert into SchemaVersione (Versione) values (null)");
             s.esegui();
         },
         "Manca un valore obbligatorio (SchemaVersione.Versione)"},
        {"routine's own row, full disk", [&] {
             c.exec(QStringLiteral("pragma max_page_count = %1").arg(c.scalar("pragma page_count").toInt()));
             bv::Connection::Transaction tx(c);
             for (int i = 0; i < 200; ++i)
                 riga(qPrintable(QStringLiteral("insert into prezziar (Codice, Descrizione) values ('P%1', '%2')")
                                     .arg(i)
                                     .arg(QString(400, QLatin1Char('x')))));
         },
         "Impossibile registrare la riga \"Staffe\": Il disco dell'archivio è pieno: l'operazione non è stata eseguita"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        try {
            k.esegui();
            ADD_FAILURE() << "no error";
        } catch (const bv::DbError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(k.messaggio))) << e.message().toStdString();
            for (const char* inglese : {"no such", "constraint", "database", "unable", "select ", "insert ", "delete "})
                EXPECT_FALSE(e.message().contains(QLatin1String(inglese), Qt::CaseInsensitive)) << e.message().toStdString();
        }
    }
    // A text of our own passes as it is.
    EXPECT_EQ(bv::erroreArchivioInItaliano("Il documento non esiste più nell'archivio."), "Il documento non esiste più nell'archivio.");
}

// A program killed in the middle of a write leaves its journal beside the archive. The next opening
// rolls it back and opens an archive of ours; where it must not write (a file that is not ours or
// is newer, one it may not change, one it cannot read) it says why in Italian and leaves both files
// as they were.
TEST_F(ArchiveFiles, ACrashedArchiveIsRolledBackAndOpenedUnlessItMayNotBeWritten)
{
    const auto articoli = [](bv::Connection& c) { riempi(c, "prezziar", "Descrizione"); };
    QDir(dir.path()).mkdir("sola");
    const QString cartellaSola = dir.filePath("sola");
    const struct {
        const char* nome;
        std::function<QString()> prepara;
        QString messaggio;  // "": it opens
    } casi[] = {
        {"a crash inside a write", [&] { return interrotto(archivio("o1.mdb"), "scrittura.mdb", articoli); }, {}},
        {"a crash inside an upgrade, its version half-written",
         [&] {
             return interrotto(archivio("o2.mdb"), "aggiornamento.mdb", [&](bv::Connection& c) {
                 c.exec("delete from SchemaVersione");
                 articoli(c);
             });
         },
         {}},
        {"a read-only file",
         [&] {
             const QString p = interrotto(archivio("o3.mdb"), "sola.mdb", articoli);
             QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
             return p;
         },
         "è un file di sola lettura: Brenvolt deve poterlo modificare. Togliere la sola lettura dal file e riavviare. "
         "Un salvataggio interrotto"},
        {"a read-only folder",
         [&] {
             const QString p = interrotto(archivio("o4.mdb"), "archivio.mdb", articoli, cartellaSola);
             QFile::setPermissions(cartellaSola, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
             return p;
         },
         "La cartella dell'archivio \"" + cartellaSola + "\" è di sola lettura"},
        {"another program's database",
         [&] { return interrotto(altroProgramma("o5.db"), "altro.db", [](bv::Connection& c) { riempi(c, "ricette", "nome"); }); },
         "non è un archivio di Brenvolt"},
        {"a newer archive",
         [&] {
             const QString o = archivio("o6.mdb", [](bv::Connection& c) {
                 c.exec("update SchemaVersione set Versione = ?", {schema::currentVersion + 1});
             });
             return interrotto(o, "nuovo.mdb", articoli);
         },
         "più recente della versione"},
        {"a damaged file",
         [&] {
             const QString p = interrotto(archivio("o7.mdb"), "danneggiato.mdb", articoli);
             // Pages the write did not touch, so the journal cannot mend them: the list of tables among them.
             QFile f(p);
             EXPECT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(3 * 4096);
             f.write(QByteArray(int(f.size() / 2), '\xA5'));
             return p;
         },
         "L'archivio è danneggiato"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        const QString p = k.prepara();
        const QString giornale = p + "-journal";
        ASSERT_TRUE(QFileInfo(giornale).size() > 0);
        const QByteArray prima = impronta(p), giornalePrima = impronta(giornale);
        bv::Connection c;
        try {
            archive::openExisting(c, p);
            EXPECT_TRUE(k.messaggio.isEmpty()) << "opened";
            EXPECT_FALSE(QFileInfo::exists(giornale));
            EXPECT_EQ(c.scalar("pragma integrity_check").toString(), "ok");
            EXPECT_EQ(c.scalar("select count(*) from prezziar where Descrizione like 'Z%'").toInt(), 0);
            EXPECT_EQ(schema::version(c), schema::currentVersion);
        } catch (const bv::DbError& e) {
            EXPECT_FALSE(k.messaggio.isEmpty()) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(k.messaggio)) << e.message().toStdString();
            for (const char* inglese : {"sqlite", "readonly", "journal", "malformed", "database disk"})
                EXPECT_FALSE(e.message().contains(QLatin1String(inglese), Qt::CaseInsensitive)) << e.message().toStdString();
            EXPECT_FALSE(c.isOpen());
            EXPECT_EQ(impronta(p), prima);
            EXPECT_EQ(impronta(giornale), giornalePrima);
        }
    }
    QFile::setPermissions(cartellaSola, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

// Another workstation's long write (the lock no reader passes) outlasting the wait: the opening asks
// whether to try again; "no" is the busy word, never "non valido"; once the file is free a retry opens it.
TEST_F(ArchiveFiles, ABusyArchiveIsAskedAboutAndOpenedOnceFree)
{
    const QString p = archivio("occupato.mdb");
    const QString fine = percorso("fine");
    QProcess altra;
    altra.start(QCoreApplication::applicationDirPath() + QStringLiteral("/blocco_archivio"),
                {p, QStringLiteral("esclusivo"), fine});
    ASSERT_TRUE(altra.waitForReadyRead(30000));
    ASSERT_EQ(altra.readLine().trimmed(), "preso");
    ScriptedDialogs dialoghi;
    const QString domanda = QStringLiteral("L'archivio \"%1\" è occupato").arg(p);
    dialoghi.expectMessage(domanda, bv::mbCancel);
    bv::Connection c;
    try {
        archive::openExisting(c, p);
        ADD_FAILURE() << "opened while held";
    } catch (const bv::DbError& e) {
        EXPECT_TRUE(e.message().startsWith(domanda)) << qPrintable(e.message());
        EXPECT_FALSE(e.message().contains(QStringLiteral("non è valido"))) << qPrintable(e.message());
    }
    EXPECT_FALSE(c.isOpen());
    // While the question waits the other workstation ends its write; "Riprova" opens the archive.
    dialoghi.expectMessage(domanda, bv::mbRetry, [&] {
        QFile(fine).open(QIODevice::WriteOnly);
        EXPECT_TRUE(altra.waitForFinished(30000));
    });
    EXPECT_NO_THROW(archive::openExisting(c, p));
    EXPECT_TRUE(c.isOpen());
    EXPECT_EQ(schema::version(c), schema::currentVersion);
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(altra.exitCode(), 0) << altra.readAllStandardError().toStdString();
}
