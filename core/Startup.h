#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <exception>
#include <vector>

namespace bv { class Connection; }

// The database work of the main window's first activation, as plain routines. Dates are bound in
// the archive's text form; user text never becomes SQL.

// ---------------------------------------------------------------- database path and connection

// The path held by percorso.txt in the program folder (its first line); "" when the file is
// missing or blank. Reads only: the report runner and the synchronisers look, they never write.
QString percorsoDaFile(const QString& cartellaProgramma);
// The path held by percorso.txt in the program folder. A missing or blank file gets the default,
// the program folder's archivio.mdb, written into it. Throws bv::FileError.
QString leggiPercorsoDatabase(const QString& cartellaProgramma);
// Rewrites percorso.txt with the one line. Throws bv::FileError.
void scriviPercorsoDatabase(const QString& cartellaProgramma, const QString& percorso);
// The folder of a database path with its separator at the end ("" for a bare file name).
QString cartellaDatabase(const QString& percorsoDatabase);

// The connection text of the old provider, kept for what still reads it; the archive itself is
// opened by path. The login comes from the environment (BRENVOLT_DB_LOGIN), never from the code,
// and SQLite does not use it.
QString loginDatabase();
QString costruisciStringaConnessione(const QString& percorsoDatabase);

// ---------------------------------------------------------------- statements and update script

// Runs one statement with bound values; rows it returns are discarded. A text holding no
// statement (blanks, comments) runs nothing; a text holding more than one is refused before any
// of it runs. Throws bv::DbError.
void EseguiComandoSql(const QString& testo, bv::Connection& comando, const QVariantList& parametri = {});

// The statements of a script, split where SQLite sees a complete statement (a ";" inside a
// literal or a trigger body does not split). Blank pieces are dropped; a last statement without
// its ";" counts.
QStringList dividiScriptSql(const QString& testo);

// Runs the update script when the file exists, all of it in one transaction, then deletes the
// file; false when there was none. A statement the archive refuses rolls the whole script back
// and throws bv::DbError, and the file stays for the next start. Throws bv::FileError when the
// file cannot be read or deleted.
bool eseguiScriptAggiornamento(bv::Connection& c, const QString& file);

// ---------------------------------------------------------------- administrator password

// "sha256$<salt hex>$<hash hex>": SHA-256 of the salt followed by the password's UTF-8.
QString hashPasswordAmministratore(const QString& password, const QByteArray& sale = {});
bool eHashPassword(const QString& valore);
// True when the typed password matches the stored hash (exactly, with case).
bool passwordCorretta(const QString& memorizzata, const QString& digitata);
// The stored PasswordAmministratore of the options row ("" when none). A clear-text value found
// there is replaced by its hash first, so the clear text leaves the archive.
QString preparaPasswordAmministratore(bv::Connection& c);

// ---------------------------------------------------------------- work rows, history, reminders

// One statement with its bound values.
struct ComandoSql {
    QString sql;
    QVariantList parametri;
};

// Deletes this computer's rows from the per-computer work tables, in one transaction.
void pulisciTabelleLavoro(bv::Connection& c, const QString& nomeComputer);
std::vector<ComandoSql> comandiPulizia(const QString& nomeComputer);

// The bounds of the history move, fixed from one day.
struct LimitiStorico {
    QDate oggi;
    QDate inizioAnno;           // 1 January of the current year
    QDate inizioMeseAnnoPrima;  // first day of the current month, one year back
    static LimitiStorico perGiorno(const QDate& oggi);
};

// Recomputes the history flags from the dates, switches promotions on and off by date (only
// with the Promozioni option) and marks instalments paid exactly when they carry a payment
// date; one transaction.
void spostaStorico(bv::Connection& c, const LimitiStorico& limiti, bool promozioni);
std::vector<ComandoSql> comandiStorico(const LimitiStorico& limiti, bool promozioni);

// The clean-up and the history move together, in one transaction.
void puliziaEStorico(bv::Connection& c, const QString& nomeComputer, const LimitiStorico& limiti, bool promozioni);

// Unpaid instalments due up to the day and calendar notices not concluded whose warning date has
// come; one bound parameter each, the day (midnight).
extern const char* const kSqlScadenzePassate;
extern const char* const kSqlAvvisiCalendario;

// The option PromemoriaScadenze of the options row is on and at least one of the two lists has
// rows.
bool promemoriaDaMostrare(bv::Connection& c, const QDate& oggi);

// The two reminder lists as the reminder form's grids show them: one text per column, "" where
// the value is missing (dates dd/mm/yyyy, amounts with the decimal comma, ids when above 0).
struct RighePromemoria {
    QList<QStringList> scadenze;  // Data Scadenza, Operazione, Cliente, Fornitore, Importo,
                                  // Mod.Pagamento, Note, id_scad, Tipo
    QList<QStringList> avvisi;    // Data, Tipologia, Cliente, Personale, Note, Id
};
extern const QStringList kTitoliScadenzePassate;
extern const QStringList kTitoliAvvisiCalendario;
RighePromemoria righePromemoria(bv::Connection& c, const QDate& oggi);

// ---------------------------------------------------------------- ending the program

// The text the user is shown for an error: the Italian message our errors carry, else what().
QString testoEccezione(const std::exception& e);

// Set once the program has been asked to end (no printer, no permissions, wrong password);
// main checks it before entering the event loop.
extern bool TerminazioneRichiesta;
// Sets the flag and ends the event loop as soon as it runs.
void richiediTermine();
