#include "ReferenceData.h"

#include "platform/Connection.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace referenceData {

namespace {

// Each data file is named after its table: a header line of column names, then one row a line,
// fields separated by tabs. An empty field is null; \t \n \r \\ stand for the characters.
const QString dataDir = QStringLiteral(":/schema/data");

QString unescape(const QString& field)
{
    if (!field.contains(u'\\')) return field;
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        QChar ch = field[i];
        if (ch == u'\\' && i + 1 < field.size()) {
            const QChar next = field[++i];
            ch = next == u't' ? QChar(u'\t') : next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
        }
        out += ch;
    }
    return out;
}

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

[[noreturn]] void fail(const QString& file, int line, const QString& what)
{
    throw bv::DbError(QStringLiteral("Dati di riferimento %1, riga %2: %3").arg(file).arg(line).arg(what));
}

void loadTable(bv::Connection& c, const QString& fileName)
{
    QFile f(dataDir + u'/' + fileName);
    if (!f.open(QIODevice::ReadOnly)) fail(fileName, 0, f.errorString());
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) fail(fileName, 1, QStringLiteral("intestazione mancante"));

    const QString table = fileName.section(u'.', 0, 0);
    const QStringList columns = lines.first().split(u'\t');
    QStringList names, marks;
    for (const QString& col : columns) {
        names << quoted(col);
        marks << QStringLiteral("?");
    }
    QSqlQuery q(c.db());
    if (!q.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(quoted(table), names.join(u','), marks.join(u','))))
        fail(fileName, 1, q.lastError().text());

    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u'\t');
        if (fields.size() != columns.size())
            fail(fileName, i + 1, QStringLiteral("%1 campi invece di %2").arg(fields.size()).arg(columns.size()));
        for (const QString& field : fields) q.addBindValue(field.isEmpty() ? QVariant() : QVariant(unescape(field)));
        if (!q.exec()) fail(fileName, i + 1, q.lastError().text());
    }
}

}  // namespace

void fill(bv::Connection& c)
{
    const QStringList files = QDir(dataDir).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) throw bv::DbError(QStringLiteral("Dati di riferimento mancanti"));
    bv::Connection::Transaction tx(c);
    for (const QString& file : files) loadTable(c, file);
    tx.commit();
}

}  // namespace referenceData
