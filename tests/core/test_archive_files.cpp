#include "core/Archive.h"
#include "core/Schema.h"
#include "platform/Connection.h"
#include "platform/DbError.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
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
            for (const char* sql : {"select", "sqlite", "table ", "file is not"})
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

}  // namespace
