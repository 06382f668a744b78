#include "Archive.h"

#include "ReferenceData.h"
#include "Schema.h"
#include "platform/Connection.h"
#include "platform/DbError.h"

#include <QFileInfo>

namespace archive {

namespace {

int tabelle(bv::Connection& c)
{
    return c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table'")).toInt();
}

// Writes nothing: a file that is not an archive of ours, or one a newer build raised, is left as it was.
void esamina(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.exists() && !(fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
        throw bv::DbError(QStringLiteral("L'archivio \"%1\" è un file di sola lettura: Brenvolt deve poterlo "
                                         "modificare. Togliere la sola lettura dal file e riavviare.")
                              .arg(path));
    bv::Connection c;
    c.open(path, bv::Connection::OpenMode::ReadOnly);
    const int versione = schema::version(c);
    if (versione == 0 && tabelle(c) == 0)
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
