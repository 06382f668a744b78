#include "GuastoArchivio.h"

#include <QRegularExpression>
#include <QSqlError>

#include <sqlite3.h>

namespace bv {

namespace {

struct Guasto {
    int codice;
    const char* testo;
};

// SQLite says each of these with its own fixed text (sqlite3_errstr), which the text form matches.
constexpr Guasto kGuasti[] = {
    {SQLITE_FULL, "Il disco dell'archivio è pieno: l'operazione non è stata eseguita e nulla è stato scritto. "
                  "Liberare spazio e riprovare."},
    {SQLITE_READONLY, "L'archivio è di sola lettura: l'operazione non è stata eseguita."},
    {SQLITE_PERM, "L'archivio è di sola lettura: l'operazione non è stata eseguita."},
    {SQLITE_CORRUPT, "L'archivio è danneggiato: l'operazione non è stata eseguita. Ripristinare una copia di "
                     "sicurezza dell'archivio."},
    {SQLITE_NOTADB, "Il file non è un archivio di Brenvolt: non è un database."},
    {SQLITE_IOERR, "Errore di lettura o scrittura sul disco dell'archivio: l'operazione non è stata eseguita."},
    {SQLITE_CANTOPEN, "Impossibile accedere al file dell'archivio o alla sua cartella."},
    {SQLITE_BUSY, "L'archivio è occupato da un'altra postazione: l'operazione non è stata eseguita."},
    {SQLITE_LOCKED, "L'archivio è occupato da un'altra postazione: l'operazione non è stata eseguita."},
};

// Texts SQLite writes with a name in them; %1 is the name.
struct Forma {
    QRegularExpression inglese;
    const char* testo;
};

const Forma kForme[] = {
    {QRegularExpression(QStringLiteral("no such table: ([\\w.]+)")),
     "Nell'archivio manca la tabella \"%1\": l'operazione non è stata eseguita. Il file non è un archivio "
     "completo di Brenvolt."},
    {QRegularExpression(QStringLiteral("no such column: ([\\w.]+)")),
     "Nell'archivio manca la colonna \"%1\": l'operazione non è stata eseguita. Il file non è un archivio "
     "completo di Brenvolt."},
    {QRegularExpression(QStringLiteral("UNIQUE constraint failed: ([\\w.]+(?:, [\\w.]+)*)")),
     "Nell'archivio c'è già un record con lo stesso valore (%1): l'operazione non è stata eseguita."},
    {QRegularExpression(QStringLiteral("NOT NULL constraint failed: ([\\w.]+)")),
     "Manca un valore obbligatorio (%1): l'operazione non è stata eseguita."},
    {QRegularExpression(QStringLiteral("CHECK constraint failed: ([\\w.]+)")),
     "Un valore non è ammesso (%1): l'operazione non è stata eseguita."},
    {QRegularExpression(QStringLiteral("FOREIGN KEY constraint failed()")),
     "Il record è legato ad altri dati dell'archivio%1: l'operazione non è stata eseguita."},
    {QRegularExpression(QStringLiteral("malformed database schema \\(([^)]*)\\)")),
     "L'archivio è danneggiato (%1): l'operazione non è stata eseguita. Ripristinare una copia di sicurezza "
     "dell'archivio."},
};

}  // namespace

QString guastoArchivio(int codice)
{
    for (const Guasto& g : kGuasti)
        if (g.codice == (codice & 0xff)) return QString::fromUtf8(g.testo);
    return {};
}

QString erroreArchivioInItaliano(const QString& testo)
{
    for (const Guasto& g : kGuasti) {
        const qsizetype i = testo.indexOf(QLatin1StringView(sqlite3_errstr(g.codice)), 0, Qt::CaseInsensitive);
        if (i >= 0) return testo.left(i) + QString::fromUtf8(g.testo);
    }
    for (const Forma& f : kForme) {
        const QRegularExpressionMatch m = f.inglese.match(testo);
        if (m.hasMatch()) return testo.left(m.capturedStart()) + QString::fromUtf8(f.testo).arg(m.captured(1));
    }
    return testo;
}

namespace {

QString conIstruzione(const QString& testo, const QString& sql)
{
    const QString italiano = erroreArchivioInItaliano(testo);
    return italiano != testo || sql.isEmpty() ? italiano : testo + QStringLiteral("\n") + sql;
}

}  // namespace

QString erroreArchivio(const QSqlError& errore, const QString& sql)
{
    bool ok = false;
    const int codice = errore.nativeErrorCode().toInt(&ok);
    if (const QString guasto = ok ? guastoArchivio(codice) : QString(); !guasto.isEmpty()) return guasto;
    const QString testo = errore.databaseText().isEmpty() ? errore.text() : errore.databaseText();
    return conIstruzione(testo, sql);
}

QString erroreArchivio(sqlite3* archivio, const QString& sql)
{
    if (!archivio) return QStringLiteral("L'archivio non è aperto.");
    if (const QString guasto = guastoArchivio(sqlite3_extended_errcode(archivio)); !guasto.isEmpty()) return guasto;
    return conIstruzione(QString::fromUtf8(sqlite3_errmsg(archivio)), sql);
}

}  // namespace bv
