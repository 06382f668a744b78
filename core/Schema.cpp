/*
 * Builds an archive's tables from the SQL resources and brings older archives up to the current
 * version one step at a time. The recorded version decides the path: an empty file gets the whole
 * schema, while an older archive gets the steps above its number. Version changes are written in
 * the same transaction as the tables they describe, so the two cannot disagree after a failure.
 * Connection settings are applied once that work is committed, since they look at the tables and
 * the version. Missing indexes are restored separately, from the same text that creates them in a
 * new archive.
 */
#include "core/Schema.h"

#include <QRegularExpression>

#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/ImpostazioniConnessione.h"

#include <QFile>

#include <algorithm>

namespace schema {

namespace {

QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw bv::DbError(QStringLiteral("Manca lo schema dell'archivio \"%1\".").arg(path));
    return QString::fromUtf8(f.readAll());
}

QString stepPath(int version)
{
    // The number is padded to three digits: version 7 gives ":/schema/upgrade-007.sql".
    return QStringLiteral(":/schema/upgrade-%1.sql").arg(version, 3, 10, QLatin1Char('0'));
}

// Deleting before inserting keeps a single row in the table. Both callers hold a transaction, so
// the archive is never seen without its version in between.
void recordVersion(bv::Connection& c, int v)
{
    c.exec(QStringLiteral("create table if not exists SchemaVersione (Versione INTEGER NOT NULL)"));
    c.exec(QStringLiteral("delete from SchemaVersione"));
    c.exec(QStringLiteral("insert into SchemaVersione (Versione) values (?)"), {v});
}

// The steps this build ships, one resource file per version above the first.
std::vector<Step> shippedSteps()
{
    std::vector<Step> steps;
    // Every step is read even when the archive needs none, so a resource left out of the build
    // throws before any transaction is opened.
    for (int v = 2; v <= currentVersion; ++v) steps.push_back({v, readResource(stepPath(v))});
    return steps;
}

// The step without the columns it adds that the archive has already (an archive brought up to
// date by a newer build, then handed back its older version number), which SQLite would refuse.
QString senzaColonnePresenti(bv::Connection& c, const QString& sql)
{
    // The match runs to the first semicolon, so a step's column definition must not hold one
    // inside a literal, and table and column names must be unquoted.
    static const QRegularExpression aggiunta(QStringLiteral(R"(ALTER\s+TABLE\s+(\w+)\s+ADD\s+COLUMN\s+(\w+)[^;]*;)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    QRegularExpressionMatchIterator it = aggiunta.globalMatch(sql);
    QList<QRegularExpressionMatch> presenti;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // A table that this same step creates is not there yet: the count is 0 and its ALTER stays
        // in the script.
        const bool presente = c.scalar(QStringLiteral("select count(*) from pragma_table_info(?) where name = ? collate nocase"),
                                 {m.captured(1), m.captured(2)}).toInt() > 0;
        // Last match first, so that cutting one statement out does not shift the offsets of those
        // still to be cut.
        if (presente) presenti.prepend(m);
    }
    for (const QRegularExpressionMatch& m : presenti) out.remove(m.capturedStart(), m.capturedLength());
    return out;
}

}  // namespace

void create(bv::Connection& c)
{
    const QString tables = readResource(QStringLiteral(":/schema/tables.sql"));
    bv::Connection::Transaction tx(c);
    c.execScript(tables);
    recordVersion(c, currentVersion);
    tx.commit();
    // What the upper layers set up on the archive's tables finds them now.
    bv::applicaImpostazioniConnessione(c);
}

int version(bv::Connection& c)
{
    const bool hasTable = c.scalar(QStringLiteral(
        "select count(*) from sqlite_master where type = 'table' and name = 'SchemaVersione' collate nocase")).toInt() > 0;
    if (!hasTable) return 0;
    // An empty version table gives a null maximum, which reads as 0 like a missing table.
    return c.scalar(QStringLiteral("select max(Versione) from SchemaVersione")).toInt();
}

void assicuraIndici(bv::Connection& c, const QStringList& nomi)
{
    QStringList mancanti;
    for (const QString& nome : nomi)
        if (c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = ? collate nocase"), {nome})
                .toInt() == 0)
            mancanti << nome;
    if (mancanti.isEmpty()) return;
    const QString tables = readResource(QStringLiteral(":/schema/tables.sql"));
    bv::Connection::Transaction tx(c);
    for (const QString& nome : mancanti) {
        // Captures from ON up to the semicolon: "CREATE INDEX A ON T (C);" gives "ON T (C)". A
        // UNIQUE index does not match and ends in the error below.
        const QRegularExpression indice(QStringLiteral(R"(CREATE\s+INDEX\s+%1\s+(ON\s[^;]*);)").arg(QRegularExpression::escape(nome)),
                                        QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = indice.match(tables);
        if (!m.hasMatch()) throw bv::DbError(QStringLiteral("Lo schema dell'archivio non ha l'indice \"%1\".").arg(nome));
        // IF NOT EXISTS covers an index another workstation made after the check above, which runs
        // outside the transaction.
        c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 %2").arg(nome, m.captured(1)));
    }
    tx.commit();
}

void upgrade(bv::Connection& c)
{
    upgrade(c, shippedSteps());
}

void upgrade(bv::Connection& c, std::vector<Step> steps)
{
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.version < b.version; });
    // Immediate: two workstations starting together must not both apply a step; the second
    // waits for the first and then finds nothing left to do.
    bv::Connection::Transaction tx(c);
    // Read inside the transaction, or the version could be out of date by the time the steps run.
    int v = version(c);
    if (v == 0 && c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table'")).toInt() > 0)
        throw bv::DbError(QStringLiteral("Il file non è un archivio di Brenvolt: manca la tabella della sua versione."));
    if (v == 0) {
        create(c);
        // The number is already recorded by create; setting v here makes the loop skip the shipped
        // steps and leaves nothing to record again.
        v = currentVersion;
    }
    const int from = v;
    for (const Step& s : steps) {
        if (s.version <= v) continue;
        // From version 25, steps 27 and 28 without 26 stop here, because 27 is not 25 + 1. An
        // archive newer than every step skips them all and is not written.
        if (s.version != v + 1)
            throw bv::DbError(QStringLiteral("Manca il passo %1 dell'aggiornamento dell'archivio.").arg(v + 1));
        c.execScript(senzaColonnePresenti(c, s.sql));
        v = s.version;
    }
    if (v != from) recordVersion(c, v);
    tx.commit();
    bv::applicaImpostazioniConnessione(c);
}

}  // namespace schema
