#include "Archive.h"

#include "ReferenceData.h"
#include "Schema.h"
#include "platform/ArchivioOccupato.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/GuastoArchivio.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <sqlite3.h>

namespace archive {

namespace {

int tabelle(bv::Connection& c)
{
    return c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table'")).toInt();
}

// What a user does when the archive named is missing or empty.
const QString kRimedio = QStringLiteral(
    "Scegliere l'archivio con il pulsante \"Lavora in Rete\" della finestra principale di Brenvolt, "
    "oppure ripristinarlo da una copia di sicurezza.");

QString nonValido(const QString& path, const QString& causa)
{
    return QStringLiteral("L'archivio \"%1\" non è valido. %2").arg(path, causa);
}

// ---------------------------------------------------------------- what the file holds

enum class Intestazione { Vuoto, NonDatabase, Database };

// The first bytes, read as plain bytes: SQLite is let near only a file that is an SQLite database.
Intestazione intestazione(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw bv::DbError(QStringLiteral("L'archivio \"%1\" non è leggibile: %2").arg(path, f.errorString()));
    const QByteArray inizio = f.read(16);
    if (inizio.isEmpty()) return Intestazione::Vuoto;
    return inizio == QByteArray("SQLite format 3\0", 16) ? Intestazione::Database : Intestazione::NonDatabase;
}

// The tables of the file and its schema version, read through a connection of its own opened with
// `opzioni`; `codice` is what SQLite said when it could not read them.
struct Esame {
    QSet<QString> tabelle;  // lower case
    int versione = 0;
    int codice = SQLITE_OK;
};

Esame leggi(const QString& nomeDb, const QString& opzioni)
{
    static QAtomicInt contatore;
    const QString nome = QStringLiteral("brenvolt_esame_%1").arg(contatore.fetchAndAddRelaxed(1));
    Esame esame;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(nomeDb);
        db.setConnectOptions(opzioni);
        if (!db.open()) {
            esame.codice = SQLITE_CANTOPEN;
        } else {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            const auto fallito = [&] {
                bool ok = false;
                esame.codice = q.lastError().nativeErrorCode().toInt(&ok);
                if (!ok || esame.codice == SQLITE_OK) esame.codice = SQLITE_ERROR;
            };
            if (!q.exec(QStringLiteral("select name from sqlite_master where type = 'table'"))) {
                fallito();
            } else {
                while (q.next()) esame.tabelle << q.value(0).toString().toLower();
                if (q.lastError().isValid()) fallito();
            }
            if (esame.codice == SQLITE_OK && esame.tabelle.contains(QStringLiteral("schemaversione"))) {
                if (q.exec(QStringLiteral("select max(Versione) from SchemaVersione")) && q.next())
                    esame.versione = q.value(0).toInt();
                else
                    fallito();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return esame;
}

// Another workstation's long write holds the file past the wait: busy, not broken. The user is asked, as
// for any statement; without windows, or on "no", the opening stops with the busy word.
Esame leggiAttendendo(const QString& path, const QString& opzioni)
{
    for (;;) {
        Esame esame = leggi(path, opzioni);
        const int codice = esame.codice & 0xff;
        if (codice != SQLITE_BUSY && codice != SQLITE_LOCKED) return esame;
        if (!bv::chiediDiRiprovare(bv::domandaAperturaOccupata(path))) throw bv::ArchivioOccupato(bv::aperturaOccupata(path));
    }
}

QString soloLettura()
{
    return QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(bv::kAttesaBloccoMs);
}

// The tables every archive of ours has had from its first version: the whole schema's, less those a
// later step adds (an older archive lacks them until it is brought up to date).
const QSet<QString>& tabelleDiBase()
{
    static const QSet<QString> base = [] {
        static const QRegularExpression crea(QStringLiteral(R"(CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+))"),
                                             QRegularExpression::CaseInsensitiveOption);
        const auto nomi = [](const QString& risorsa) {
            QFile f(risorsa);
            QSet<QString> s;
            if (!f.open(QIODevice::ReadOnly)) return s;
            for (const auto& m : crea.globalMatch(QString::fromUtf8(f.readAll()))) s << m.captured(1).toLower();
            return s;
        };
        QSet<QString> t = nomi(QStringLiteral(":/schema/tables.sql"));
        for (int v = 2; v <= schema::currentVersion; ++v)
            t -= nomi(QStringLiteral(":/schema/upgrade-%1.sql").arg(v, 3, 10, QLatin1Char('0')));
        return t;
    }();
    return base;
}

// Why the file is not an archive this build may open ("" when it is one): another program's file,
// one a newer build raised, one that cannot be read.
QString motivoRifiuto(const QString& path, const Esame& esame)
{
    if (esame.codice != SQLITE_OK) {
        const QString guasto = bv::guastoArchivio(esame.codice);
        return nonValido(path, guasto.isEmpty() ? QStringLiteral("Il file non è un archivio di Brenvolt.") : guasto);
    }
    if (esame.versione == 0 && esame.tabelle.isEmpty())
        return QStringLiteral("Il file \"%1\" è vuoto: non è un archivio di Brenvolt.").arg(path);
    if (esame.versione == 0)
        return QStringLiteral("Il file \"%1\" non è un archivio di Brenvolt: è un database di un altro programma, oppure "
                              "un archivio che ha perso la tabella della sua versione.")
            .arg(path);
    if (esame.versione > schema::currentVersion)
        return QStringLiteral("L'archivio \"%1\" è della versione %2, più recente della versione %3 che questo Brenvolt "
                              "conosce: aggiornare Brenvolt su questa postazione.")
            .arg(path)
            .arg(esame.versione)
            .arg(schema::currentVersion);
    QStringList mancanti = (tabelleDiBase() - esame.tabelle).values();
    if (mancanti.isEmpty()) return {};
    mancanti.sort();
    const QString elenco = mancanti.mid(0, 3).join(QStringLiteral(", ")) +
                           (mancanti.size() > 3 ? QStringLiteral(" e altre %1").arg(mancanti.size() - 3) : QString());
    return QStringLiteral("Il file \"%1\" non è un archivio di Brenvolt: ha una tabella della versione, ma non le "
                          "tabelle dell'archivio (mancano %2).")
        .arg(path, elenco);
}

void verificaContenuto(const QString& path, const Esame& esame)
{
    if (const QString motivo = motivoRifiuto(path, esame); !motivo.isEmpty()) throw bv::DbError(motivo);
}

// ---------------------------------------------------------------- a crash's journal

// A program stopped in the middle of a write (a crash, a kill, a power cut) leaves its journal
// beside the archive: the first writable opening rolls it back, while a read-only one cannot read.
bool giornaleDaAnnullare(const QString& path, const Esame& esame)
{
    return (esame.codice & 0xff) == SQLITE_READONLY && QFileInfo(path + QStringLiteral("-journal")).size() > 0;
}

// What the archive will hold once its journal is rolled back, read without touching it. The file as it
// lies (immutable: no lock, no journal) tells it after a crash inside a data write, which leaves the
// tables and the version where they were: an archive of ours there was one before. Any other verdict
// may be the crash's half-written pages (one inside an upgrade, say), so a copy of the file and its
// journal, rolled back where it harms nothing, gives the true one.
Esame contenutoPrimaDelRipristino(const QString& path)
{
    QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    uri.setQuery(QStringLiteral("immutable=1"));
    const Esame esame = leggi(uri.toString(QUrl::FullyEncoded), QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    if (motivoRifiuto(path, esame).isEmpty()) return esame;
    QTemporaryDir copia;
    const QString file = copia.filePath(QStringLiteral("archivio.mdb"));
    if (!copia.isValid() || !QFile::copy(path, file) ||
        !QFile::copy(path + QStringLiteral("-journal"), file + QStringLiteral("-journal")))
        return esame;
    return leggi(file, {});
}

// ---------------------------------------------------------------- what Brenvolt must be let do

// Without write bits for anybody the user marked it read-only, whoever runs the program.
bool scrivibile(const QFileInfo& fi)
{
    return fi.isWritable() && (fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// Every write makes a journal beside the archive and deletes it when done, so the folder must take
// it as the file takes the write.
void verificaScrivibile(const QString& path, bool giornale)
{
    const QString daAnnullare =
        giornale ? QStringLiteral(" Un salvataggio interrotto (un programma chiuso a metà del lavoro) attende di essere "
                                  "annullato: lo sarà alla prossima apertura, e l'archivio tornerà com'era prima di quel salvataggio.")
                 : QString();
    const QFileInfo fi(path);
    if (!scrivibile(fi))
        throw bv::DbError(QStringLiteral("L'archivio \"%1\" è un file di sola lettura: Brenvolt deve poterlo "
                                         "modificare. Togliere la sola lettura dal file e riavviare.%2")
                              .arg(path, daAnnullare));
    const QFileInfo cartella(fi.absolutePath());
    if (!scrivibile(cartella))
        throw bv::DbError(QStringLiteral("La cartella dell'archivio \"%1\" è di sola lettura: Brenvolt vi deve creare e "
                                         "cancellare il giornale delle modifiche. Dare il permesso di scrittura sulla "
                                         "cartella e riavviare.%2")
                              .arg(QDir::toNativeSeparators(cartella.absoluteFilePath()), daAnnullare));
}

// Writes nothing into a file that is not an archive of ours or that a newer build raised; an archive
// of ours that a crash left with its journal is rolled back, and then examined as any other.
void esamina(const QString& path)
{
    switch (intestazione(path)) {
    case Intestazione::Vuoto:
        throw bv::DbError(QStringLiteral("Il file \"%1\" è vuoto: non è un archivio di Brenvolt. ").arg(path) + kRimedio);
    case Intestazione::NonDatabase:
        throw bv::DbError(nonValido(path, bv::guastoArchivio(SQLITE_NOTADB)));
    case Intestazione::Database:
        break;
    }
    Esame esame = leggiAttendendo(path, soloLettura());
    if (giornaleDaAnnullare(path, esame)) {
        verificaContenuto(path, contenutoPrimaDelRipristino(path));
        verificaScrivibile(path, true);
        // The first read of a writable opening rolls the journal back.
        esame = leggiAttendendo(path, QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(bv::kAttesaBloccoMs));
    }
    verificaContenuto(path, esame);
    verificaScrivibile(path, false);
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
    if (!QFileInfo::exists(path))
        throw bv::DbError(QStringLiteral("L'archivio \"%1\" non esiste. ").arg(path) + kRimedio);
    const bv::DomandaArchivioOccupato domanda(bv::domandaAperturaOccupata(path));
    esamina(path);
    c.open(path);
    if (schema::version(c) < schema::currentVersion) schema::upgrade(c);
}

}  // namespace archive
