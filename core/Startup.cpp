/*
 * Holds what the program needs around its start and end: finding the archive, running SQL text
 * against it, keeping the administrator password as a salted hash, and asking the program to quit.
 * The archive's path comes from a small text file beside the program, which is created with a
 * default when it gives none. An update script is cut into single statements, run in one
 * transaction and deleted once committed. A password stored as plain text must first go through
 * the conversion to a hash, because the check accepts only the hashed form. Failures of the
 * archive or its files are thrown as exceptions, whose text can be extracted for display.
 */
#include "Startup.h"

#include "TextFiles.h"
#include "platform/Connection.h"
#include "platform/GuastoArchivio.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include <sqlite3.h>

// Raised before the quit is queued, so code still running can already tell that the end was
// requested.
bool TerminazioneRichiesta = false;

namespace {

// Leading and trailing blanks and control characters off, as a hand-edited file may carry them.
QString togliSpaziEControlli(const QString& t)
{
    // Blanks inside the text stay. When everything is blank the two ends meet and the result is
    // empty.
    qsizetype a = 0, b = t.size();
    while (a < b && t.at(a).unicode() <= 0x20) ++a;
    while (b > a && t.at(b - 1).unicode() <= 0x20) --b;
    return t.mid(a, b - a);
}

// SQLite numbers parameters from 1, so i starts there. The value goes through toDb first, and the
// type it has afterwards picks the storage class.
void bindValue(sqlite3_stmt* st, int i, const QVariant& raw)
{
    const QVariant v = bv::toDb(raw);
    if (v.isNull()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(st, i, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, i, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the byte array dies at
        // the end of this block, before the statement is stepped.
        sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        // Every type not listed above is stored as text. The length is counted in UTF-8 bytes, not
        // in characters.
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

}  // namespace

// ---------------------------------------------------------------- database path and connection

QString percorsoDaFile(const QString& cartellaProgramma)
{
    const QString file = QDir(cartellaProgramma).filePath(QStringLiteral("percorso.txt"));
    const QString testo = togliSpaziEControlli(CaricaFileTesto(file, 0));
    // The first trim removed leading blank lines, so section 0 is the first line with text; the
    // second trim drops its carriage return. "\r\n dati/a.mdb \r\nnota" gives "dati/a.mdb".
    return testo.isEmpty() ? QString() : togliSpaziEControlli(testo.section(QLatin1Char('\n'), 0, 0));
}

QString leggiPercorsoDatabase(const QString& cartellaProgramma)
{
    const QString letto = percorsoDaFile(cartellaProgramma);
    if (!letto.isEmpty()) return letto;
    const QString predefinito = QDir(cartellaProgramma).filePath(QStringLiteral("archivio.mdb"));
    // Writing the default back means the next start reads the same path from the file, and a user
    // finds a file to edit.
    scriviPercorsoDatabase(cartellaProgramma, predefinito);
    return predefinito;
}

void scriviPercorsoDatabase(const QString& cartellaProgramma, const QString& percorso)
{
    SalvaFileTesto(QDir(cartellaProgramma).filePath(QStringLiteral("percorso.txt")), percorso + QStringLiteral("\r\n"),
                   0);
}

QString cartellaDatabase(const QString& percorsoDatabase)
{
    // Either kind of slash counts, and the last one is kept: "dati/archivio.mdb" gives "dati/".
    // The connection string depends on that, as it appends a file name directly. A bare file name
    // gives an empty folder.
    const qsizetype i = qMax(percorsoDatabase.lastIndexOf(QLatin1Char('/')), percorsoDatabase.lastIndexOf(QLatin1Char('\\')));
    return i < 0 ? QString() : percorsoDatabase.left(i + 1);
}

QString loginDatabase()
{
    return qEnvironmentVariable("BRENVOLT_DB_LOGIN");
}

QString costruisciStringaConnessione(const QString& percorsoDatabase)
{
    const QString login = loginDatabase();
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=") + login + QStringLiteral(";Data Source=") +
           percorsoDatabase + QStringLiteral(";Password=") + login +
           QStringLiteral(";Mode=Share Deny None;Extended Properties='';Jet OLEDB:System database=") +
           cartellaDatabase(percorsoDatabase) +
           QStringLiteral(
               "qzv.mdw;Jet OLEDB:Registry Path='';Jet OLEDB:Database Password='';Jet OLEDB:Engine Type=5;"
               "Jet OLEDB:Database Locking Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;"
               "Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password='';"
               "Jet OLEDB:Create System Database=False;Jet OLEDB:Encrypt Database=False;"
               "Jet OLEDB:Don't Copy Locale on Compact=False;Jet OLEDB:Compact Without Replica Repair=False;"
               "Jet OLEDB:SFP=False");
}

// ---------------------------------------------------------------- statements and update script

void EseguiComandoSql(const QString& testo, bv::Connection& comando, const QVariantList& parametri)
{
    sqlite3* h = comando.handle();
    if (!h) throw bv::DbError(QStringLiteral("L'archivio non è aperto."));
    const QByteArray sql = testo.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* resto = nullptr;
    // Only the first statement is compiled; resto then points just past it, inside the bytes of
    // sql, which must therefore outlive the next prepare.
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, &resto) != SQLITE_OK)
        throw bv::DbError(bv::erroreArchivio(h, testo));
    if (!st) return;  // only blanks or comments
    // One statement a call, as the engine it stands for runs: what follows it would go unrun.
    sqlite3_stmt* altro = nullptr;
    // The length is what the first statement left: in "delete from a; delete from b", 28 bytes,
    // the first takes 14 and 14 remain. Blanks or a comment there compile to no statement and are
    // accepted.
    const int rcAltro = sqlite3_prepare_v2(h, resto, int(sql.constData() + sql.size() - resto), &altro, nullptr);
    sqlite3_finalize(altro);
    // A remainder that fails to compile counts as a second statement too: it may name a table the
    // first one would have created.
    if (rcAltro != SQLITE_OK || altro) {
        sqlite3_finalize(st);
        throw bv::DbError(QStringLiteral("Il comando contiene più di un'istruzione SQL: nessuna è stata eseguita.\n") + testo);
    }
    for (int i = 0; i < parametri.size(); ++i) bindValue(st, i + 1, parametri.at(i));
    int rc;
    // Rows are stepped over and dropped; a statement that returns some still has to run to its
    // end.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    // Finalized before the result is examined, so the error path does not leak the statement.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw bv::DbError(bv::erroreArchivio(h, testo));
}

QStringList dividiScriptSql(const QString& testo)
{
    QStringList pezzi;
    // Works on bytes because sqlite3_complete takes UTF-8. A semicolon byte never occurs inside a
    // multi-byte character, so no cut can split one.
    const QByteArray utf8 = testo.toUtf8();
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8.at(i) != ';') continue;
        const QByteArray candidato = utf8.mid(inizio, i - inizio + 1);
        // A semicolon inside a literal, a comment or a trigger body does not end the statement. In
        // "insert into t values ('a;b'); delete from u" the first is passed over and the second
        // closes the piece.
        if (!sqlite3_complete(candidato.constData())) continue;
        const QString pezzo = QString::fromUtf8(candidato).trimmed();
        if (pezzo != QLatin1String(";")) pezzi << pezzo;
        inizio = i + 1;
    }
    // The last statement may lack its semicolon. A closing comment is also kept as a piece, which
    // EseguiComandoSql compiles to nothing.
    const QString resto = QString::fromUtf8(utf8.mid(inizio)).trimmed();
    if (!resto.isEmpty()) pezzi << resto;
    return pezzi;
}

bool eseguiScriptAggiornamento(bv::Connection& c, const QString& file)
{
    if (!QFile::exists(file)) return false;
    const QStringList pezzi = dividiScriptSql(CaricaFileTesto(file, 0));
    {
        bv::Connection::Transaction tx(c);
        // A statement that fails throws out of the block before the commit, and the script file
        // stays in place.
        for (const QString& pezzo : pezzi) EseguiComandoSql(pezzo, c);
        tx.commit();
    }
    // Deleted only after the commit: removed any earlier, a script that failed would be lost.
    QFile f(file);
    if (!f.remove())
        throw bv::FileError(QStringLiteral("Impossibile eliminare il file %1. %2").arg(file, f.errorString()));
    return true;
}

// ---------------------------------------------------------------- administrator password

namespace {
constexpr QLatin1StringView kPrefissoHash("sha256$");
}

// The result is the prefix, the salt in hex, "$" and the digest in hex: with a 16-byte salt, 7 +
// 32 + 1 + 64 = 104 characters. An empty salt asks for a random one; a given salt makes the result
// repeatable, which passwordCorretta relies on.
QString hashPasswordAmministratore(const QString& password, const QByteArray& sale)
{
    QByteArray s = sale;
    if (s.isEmpty()) {
        // The generator fills whole 32-bit words, so the size must be a multiple of 4; 16 bytes
        // are four words.
        s.resize(16);
        QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(s.data()),
                                             reinterpret_cast<quint32*>(s.data() + s.size()));
    }
    const QByteArray h = QCryptographicHash::hash(s + password.toUtf8(), QCryptographicHash::Sha256);
    return kPrefissoHash + QString::fromLatin1(s.toHex()) + QLatin1Char('$') + QString::fromLatin1(h.toHex());
}

bool eHashPassword(const QString& valore)
{
    if (!valore.startsWith(kPrefissoHash)) return false;
    const QStringList parti = valore.mid(kPrefissoHash.size()).split(QLatin1Char('$'));
    // A SHA-256 digest is 32 bytes, hence 64 hex digits. Letters must be lower case, as toHex
    // writes them, because the later comparison is byte by byte.
    if (parti.size() != 2 || parti[0].isEmpty() || parti[1].size() != 64) return false;
    for (const QString& p : parti)
        for (QChar ch : p)
            if (!ch.isDigit() && !(ch >= QLatin1Char('a') && ch <= QLatin1Char('f'))) return false;
    // Two hex digits make one salt byte, so an odd count cannot come from a whole salt.
    return parti[0].size() % 2 == 0;
}

bool passwordCorretta(const QString& memorizzata, const QString& digitata)
{
    if (!eHashPassword(memorizzata)) return false;
    // Splitting at "$" gives the prefix as section 0, the salt as 1 and the digest as 2. The
    // format check above guarantees a non-empty salt, so the hash below does not draw a new one.
    const QByteArray sale = QByteArray::fromHex(memorizzata.section(QLatin1Char('$'), 1, 1).toLatin1());
    const QByteArray atteso = memorizzata.toLatin1();
    const QByteArray calcolato = hashPasswordAmministratore(digitata, sale).toLatin1();
    // The loop indexes both arrays by the length of the first, so the lengths must agree.
    if (atteso.size() != calcolato.size()) return false;
    // The whole text is compared, so the time taken says nothing about where a mismatch is.
    unsigned diff = 0;
    for (qsizetype i = 0; i < atteso.size(); ++i) diff |= unsigned(atteso[i] ^ calcolato[i]);
    return diff == 0;
}

// Returns the stored value after converting it if needed. Repeating the call is harmless: a value
// already hashed is recognised and returned with no write. With no options row there is nothing to
// convert and the result is empty.
QString preparaPasswordAmministratore(bv::Connection& c)
{
    const QVariant id = c.scalar(QStringLiteral("select Id from opzioni order by Id limit 1"));
    if (id.isNull()) return {};
    const QString valore =
        c.scalar(QStringLiteral("select PasswordAmministratore from opzioni where Id = ?"), {id}).toString();
    if (valore.isEmpty() || eHashPassword(valore)) return valore;
    const QString hash = hashPasswordAmministratore(valore);
    c.exec(QStringLiteral("update opzioni set PasswordAmministratore = ? where Id = ?"), {hash, id});
    return hash;
}

// ---------------------------------------------------------------- ending the program

QString testoEccezione(const std::exception& e)
{
    // The archive's own errors carry their message as a QString; any other exception offers only
    // what(), read as UTF-8.
    if (auto* d = dynamic_cast<const bv::Error*>(&e)) return d->message();
    return QString::fromUtf8(e.what());
}

void richiediTermine()
{
    TerminazioneRichiesta = true;
    // The quit goes through the event loop, so the caller finishes first, and a request made
    // before the loop starts still takes effect once it runs. With no application object only the
    // flag is set.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}
