#include "Archive.h"

#include "ReferenceData.h"
#include "Schema.h"
#include "platform/ArchivioOccupato.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/GuastoArchivio.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace archive {

namespace {

int tabelle(bv::Connection& c)
{
    return c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table'")).toInt();
}

// The table count and schema version of the file, read without writing a byte of it (the data
// layer's own opening sets the journal, which would rewrite another program's file).
struct Esame {
    int tabelle = 0;
    int versione = 0;
};

Esame leggiSoloLettura(const QString& path)
{
    static QAtomicInt contatore;
    const QString nome = QStringLiteral("brenvolt_esame_%1").arg(contatore.fetchAndAddRelaxed(1));
    Esame esame;
    QString errore;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(bv::kAttesaBloccoMs));
        if (!db.open()) errore = QStringLiteral("Impossibile accedere al file dell'archivio o alla sua cartella.");
        QSqlQuery q(db);
        const auto leggi = [&](const QString& sql) {
            if (!errore.isEmpty() || !q.exec(sql) || !q.next()) {
                if (errore.isEmpty()) {
                    const QString guasto = bv::guastoArchivio(q.lastError().nativeErrorCode().toInt());
                    errore = guasto.isEmpty() ? QStringLiteral("Il file non è un archivio di Brenvolt.") : guasto;
                }
                return 0;
            }
            return q.value(0).toInt();
        };
        esame.tabelle = leggi(QStringLiteral("select count(*) from sqlite_master where type = 'table'"));
        if (leggi(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = 'SchemaVersione' "
                                 "collate nocase")) > 0)
            esame.versione = leggi(QStringLiteral("select max(Versione) from SchemaVersione"));
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    if (!errore.isEmpty()) throw bv::DbError(QStringLiteral("L'archivio \"%1\" non è valido. %2").arg(path, errore));
    return esame;
}

// Writes nothing: a file that is not an archive of ours, or one a newer build raised, is left as it was.
void esamina(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.exists() && !(fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
        throw bv::DbError(QStringLiteral("L'archivio \"%1\" è un file di sola lettura: Brenvolt deve poterlo "
                                         "modificare. Togliere la sola lettura dal file e riavviare.")
                              .arg(path));
    const Esame esame = leggiSoloLettura(path);
    const int versione = esame.versione;
    if (versione == 0 && esame.tabelle == 0)
        throw bv::DbError(QStringLiteral("Il file \"%1\" è vuoto: non è un archivio di Brenvolt.").arg(path));
    if (versione == 0)
        throw bv::DbError(QStringLiteral("Il file \"%1\" non è un archivio di Brenvolt: è un database di un altro "
                                         "programma, oppure un archivio che ha perso la tabella della sua versione.")
                              .arg(path));
    if (versione > schema::currentVersion)
        throw bv::DbError(QStringLiteral("L'archivio \"%1\" è della versione %2, più recente della versione %3 che "
                                         "questo Brenvolt conosce: aggiornare Brenvolt su questa postazione.")
                              .arg(path)
                              .arg(versione)
                              .arg(schema::currentVersion));
}

}  // namespace

void createNew(bv::Connection& c)
{
    if (tabelle(c) > 0)
        throw bv::DbError(QStringLiteral("Il file \"%1\" non è vuoto: un nuovo archivio si crea solo in un file vuoto.")
                              .arg(c.path()));
    schema::create(c);
    referenceData::fill(c);
}

void openExisting(bv::Connection& c, const QString& path)
{
    c.close();
    if (!QFileInfo::exists(path)) throw bv::DbError(QStringLiteral("L'archivio \"%1\" non esiste.").arg(path));
    esamina(path);
    c.open(path);
    if (schema::version(c) < schema::currentVersion) schema::upgrade(c);
}

}  // namespace archive
