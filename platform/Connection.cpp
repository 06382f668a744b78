#include "Connection.h"

#include "ArchivioOccupato.h"
#include "GuastoArchivio.h"
#include "ImpostazioniConnessione.h"
#include "DialogService.h"
#include "TurnoArchivio.h"

#include <QGuiApplication>
#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

// The library is built with it (Debian); the declarations need the switch.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include <cstdio>
#include <utility>

namespace bv {

namespace {

QAtomicInt connectionCounter;

QString errorText(const QSqlError& e)
{
    return erroreArchivio(e);
}

// A statement the archive could not even read: its text only when the fault is not the file's.
QString erroreDiPreparazione(const QSqlError& e, const QString& sql)
{
    return erroreArchivio(e, sql);
}

// SQLITE_BUSY or SQLITE_LOCKED, extended codes included: the busy timeout ran out.
bool bloccato(const QSqlError& e)
{
    bool ok = false;
    const int codice = e.nativeErrorCode().toInt(&ok);
    return ok && ((codice & 0xff) == SQLITE_BUSY || (codice & 0xff) == SQLITE_LOCKED);
}

thread_local const QString* domandaInCorso = nullptr;

// Without words of its own, an operation promises nothing of what it holds: only a form's save
// keeps what was typed, and says so (domandaSchedaOccupata).
bool riprovare()
{
    return chiediDiRiprovare(domandaInCorso ? *domandaInCorso
                                            : QStringLiteral("Un'altra postazione sta lavorando sull'archivio e non lo ha "
                                                             "ancora liberato.\nRiprovare ora?"));
}

// A statement the schema's read kept waiting is asked about as one that ran.
void preparaAttendendo(QSqlQuery& q, const QString& sql)
{
    while (!q.prepare(sql)) {
        if (!bloccato(q.lastError())) throw DbError(erroreDiPreparazione(q.lastError(), sql));
        if (!riprovare()) throw ArchivioOccupato();
    }
}

void avvisaTurnoInutilizzabile(const TurnoArchivio& turno)
{
    const QString testo =
        QStringLiteral("Il file \"%1\" non si può usare (%2): mentre un'altra postazione scrive, questa attende "
                       "l'archivio senza il suo turno e le operazioni possono rallentare.\nIl file deve poter essere "
                       "letto e scritto da tutti gli utenti delle postazioni, come l'archivio.")
            .arg(QDir::toNativeSeparators(turno.file()), turno.nonUtilizzabile());
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", qPrintable(testo));
        return;
    }
    dialogs().message(testo, QStringLiteral("Archivio condiviso"), MsgIcon::Warning, mbOK);
}

void bindAll(QSqlQuery& q, const QVariantList& params)
{
    for (const QVariant& p : params) q.addBindValue(toDb(p));
}

// Jet functions the program's queries use that SQLite lacks.
void fnYear(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!t || strlen(t) < 4) { sqlite3_result_null(ctx); return; }
    sqlite3_result_int(ctx, atoi(std::string(t, 4).c_str()));
}
void fnMonth(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!t || strlen(t) < 7) { sqlite3_result_null(ctx); return; }
    sqlite3_result_int(ctx, atoi(std::string(t + 5, 2).c_str()));
}
void fnDay(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!t || strlen(t) < 10) { sqlite3_result_null(ctx); return; }
    sqlite3_result_int(ctx, atoi(std::string(t + 8, 2).c_str()));
}
void fnCStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    sqlite3_result_text(ctx, reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), -1, SQLITE_TRANSIENT);
}
// DateValue: the date part of a date-time, at midnight.
void fnDateValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!t || strlen(t) < 10) { sqlite3_result_null(ctx); return; }
    std::string s(t, 10);
    s += " 00:00:00";
    sqlite3_result_text(ctx, s.c_str(), -1, SQLITE_TRANSIENT);
}

}  // namespace

ArchivioOccupato::ArchivioOccupato()
    : DbError(guastoArchivio(SQLITE_BUSY))
{
}

// Without windows (tools, test helpers) there is nobody to ask: the operation fails.
bool chiediDiRiprovare(const QString& testo)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return dialogs().message(testo, QStringLiteral("Archivio occupato"), MsgIcon::Warning, mbRetry | mbCancel) == mbRetry;
}

DomandaArchivioOccupato::DomandaArchivioOccupato(QString domanda)
    : m_domanda(std::move(domanda)), m_prima(domandaInCorso)
{
    domandaInCorso = &m_domanda;
}

DomandaArchivioOccupato::~DomandaArchivioOccupato()
{
    domandaInCorso = m_prima;
}

QString domandaAperturaOccupata(const QString& percorso)
{
    return QStringLiteral("L'archivio \"%1\" è occupato: un'altra postazione vi sta scrivendo e non lo ha ancora "
                          "liberato.\nRiprovare ora ad aprirlo?")
        .arg(percorso);
}

QString domandaAvvioOccupato(const QString& percorso)
{
    return QStringLiteral("L'archivio \"%1\" è occupato: un'altra postazione vi sta scrivendo e non lo ha ancora "
                          "liberato, e l'avvio del programma attende che finisca.\nRiprovare ora?")
        .arg(percorso);
}

QString domandaSchedaOccupata()
{
    return QStringLiteral("Un'altra postazione sta lavorando sull'archivio e non lo ha ancora liberato.\nQuanto "
                          "scritto resta nella scheda: riprovare ora?");
}

QString aperturaOccupata(const QString& percorso)
{
    return QStringLiteral("L'archivio \"%1\" è occupato da un'altra postazione, che vi sta scrivendo: non è stato "
                          "aperto. Riprovare quando l'altra postazione avrà finito.")
        .arg(percorso);
}

Connection::Connection()
    : m_name(QStringLiteral("brenvolt_%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    close();
}

void Connection::open(const QString& path, OpenMode mode)
{
    close();
    QFileInfo fi(path);
    if (mode == OpenMode::MustExist && !fi.exists())
        throw DbError(QStringLiteral("L'archivio \"%1\" non esiste.").arg(path));
    if (fi.exists() && !fi.isReadable())
        throw DbError(QStringLiteral("L'archivio \"%1\" non è leggibile.").arg(path));

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kAttesaBloccoMs));
    if (!m_db.open()) {
        const QString err = errorText(m_db.lastError());
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw DbError(QStringLiteral("Impossibile aprire l'archivio \"%1\": %2").arg(path, err));
    }
    m_path = path;
    // Before the first statement: the opening's own reads wait their turn too.
    TurnoArchivio::apri(handle(), path, kAttesaBloccoMs);
    const DomandaArchivioOccupato domanda(domandaAperturaOccupata(path));
    try {
        // Not a database file at all shows up on the first read.
        scalar(QStringLiteral("select count(*) from sqlite_master"));
        // A rollback journal: WAL does not work on a shared network folder.
        exec(QStringLiteral("pragma journal_mode=DELETE"));
        exec(QStringLiteral("pragma synchronous=FULL"));
        exec(QStringLiteral("pragma foreign_keys=ON"));
        exec(QStringLiteral("pragma cache_size=-16000"));
    } catch (const ArchivioOccupato&) {
        // Busy is not broken: the file is an archive another workstation holds.
        close();
        throw ArchivioOccupato(aperturaOccupata(path));
    } catch (const DbError& e) {
        close();
        throw DbError(QStringLiteral("L'archivio \"%1\" non è valido. %2").arg(path, e.message()));
    }
    registerFunctions();
    sqlite3_preupdate_hook(handle(), &Connection::preUpdate, this);
    sqlite3_trace_v2(handle(), SQLITE_TRACE_STMT, &Connection::statementStarts, this);
    sqlite3_rollback_hook(handle(), &Connection::rolledBack, this);
    try {
        applicaImpostazioniConnessione(*this);
    } catch (const DbError&) {
        close();
        throw;
    }
}

namespace {

// Built on first use: a layer registers from its own start-up, whatever the order of the program's.
std::vector<ImpostazioneConnessione>& impostazioni()
{
    static std::vector<ImpostazioneConnessione> i;
    return i;
}

}  // namespace

void registraImpostazioneConnessione(ImpostazioneConnessione impostazione)
{
    impostazioni().push_back(std::move(impostazione));
}

void applicaImpostazioniConnessione(Connection& c)
{
    if (!c.isOpen()) return;
    for (const ImpostazioneConnessione& i : impostazioni()) i(c);
}

void Connection::close()
{
    if (m_db.isValid()) {
        TurnoArchivio::chiudi(handle());
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    m_path.clear();
    m_txDepth = 0;
    m_watches.clear();
    m_undo.clear();
}

bool Connection::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

sqlite3* Connection::handle() const
{
    if (!isOpen()) return nullptr;
    QVariant v = m_db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}

void Connection::registerFunctions()
{
    sqlite3* h = handle();
    if (!h) return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(h, "Year", 1, flags, nullptr, fnYear, nullptr, nullptr);
    sqlite3_create_function(h, "Month", 1, flags, nullptr, fnMonth, nullptr, nullptr);
    sqlite3_create_function(h, "Day", 1, flags, nullptr, fnDay, nullptr, nullptr);
    sqlite3_create_function(h, "CStr", 1, flags, nullptr, fnCStr, nullptr, nullptr);
    sqlite3_create_function(h, "DateValue", 1, flags, nullptr, fnDateValue, nullptr, nullptr);
}

int Connection::exec(const QString& sql, const QVariantList& params)
{
    if (!isOpen()) throw DbError(QStringLiteral("L'archivio non è aperto."));
    QSqlQuery q(m_db);
    preparaAttendendo(q, sql);
    bindAll(q, params);
    eseguiAttendendo(q);
    return q.numRowsAffected();
}

void Connection::execScript(const QString& sql)
{
    sqlite3* h = handle();
    if (!h) throw DbError(QStringLiteral("L'archivio non è aperto."));
    char* err = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (const int rc = sqlite3_exec(h, utf8.constData(), nullptr, nullptr, &err); rc != SQLITE_OK) {
        sqlite3_free(err);
        throw DbError(erroreArchivio(h));
    }
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    if (!isOpen()) throw DbError(QStringLiteral("L'archivio non è aperto."));
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    preparaAttendendo(q, sql);
    bindAll(q, params);
    eseguiAttendendo(q);
    if (!q.next()) return {};
    return q.value(0);
}

QSqlQuery Connection::select(const QString& sql, const QVariantList& params)
{
    if (!isOpen()) throw DbError(QStringLiteral("L'archivio non è aperto."));
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    preparaAttendendo(q, sql);
    bindAll(q, params);
    eseguiAttendendo(q);
    return q;
}

QSqlRecord Connection::firstRow(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = select(sql, params);
    return q.next() ? q.record() : QSqlRecord();
}

void eseguiAttendendo(QSqlQuery& q)
{
    sqlite3* h = nullptr;
    if (const QVariant v = q.driver() ? q.driver()->handle() : QVariant(); v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        h = *static_cast<sqlite3* const*>(v.data());
    TurnoArchivio* turno = h ? TurnoArchivio::di(h) : nullptr;
    for (;;) {
        const bool inTransazione = h && !sqlite3_get_autocommit(h);
        const sqlite3_int64 modifiche = h ? sqlite3_total_changes64(h) : 0;
        const bool eseguita = q.exec();
        if (turno) {
            turno->fineAttesa();
            // Not while a transaction holds the archive: the others would wait on the message.
            if (sqlite3_get_autocommit(h) && turno->primoAvviso()) avvisaTurnoInutilizzabile(*turno);
            // A write just ended (a commit, a rollback, a single statement): a waiting workstation
            // takes its turn before this one writes again.
            if (eseguita && sqlite3_get_autocommit(h) && (inTransazione || sqlite3_total_changes64(h) != modifiche))
                turno->cedi();
        }
        if (eseguita) return;
        if (!bloccato(q.lastError())) throw DbError(errorText(q.lastError()));
        if (!riprovare()) throw ArchivioOccupato();
    }
}

namespace {

StoredValue storedOf(sqlite3_value* v)
{
    StoredValue s;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        s.type = QStringLiteral("integer");
        s.value = qlonglong(sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        s.type = QStringLiteral("real");
        s.value = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT: {
        s.type = QStringLiteral("text");
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        s.bytes = QByteArray(t ? t : "", sqlite3_value_bytes(v));
        s.value = QString::fromUtf8(s.bytes);
        break;
    }
    case SQLITE_BLOB: {
        s.type = QStringLiteral("blob");
        const auto* b = static_cast<const char*>(sqlite3_value_blob(v));
        s.bytes = QByteArray(b ? b : "", sqlite3_value_bytes(v));
        s.value = s.bytes;
        break;
    }
    default:
        s.type = QStringLiteral("null");
    }
    return s;
}

}  // namespace

bool sameStored(const StoredValue& a, const StoredValue& b)
{
    if (a.type.isEmpty() || b.type.isEmpty()) return a.value == b.value && a.value.isNull() == b.value.isNull();
    if (a.type != b.type) return false;
    if (a.type == QLatin1String("text") || a.type == QLatin1String("blob")) return a.bytes == b.bytes;
    if (a.type == QLatin1String("integer")) return a.value.toLongLong() == b.value.toLongLong();
    if (a.type == QLatin1String("real")) return a.value.toDouble() == b.value.toDouble();
    return true;  // both null
}

std::shared_ptr<RowWatch> Connection::watchRow(const QString& table, qint64 rowid)
{
    std::erase_if(m_watches, [](const std::weak_ptr<RowWatch>& w) { return w.expired(); });
    auto watch = std::make_shared<RowWatch>();
    watch->table = table.toUtf8();
    watch->rowid = rowid;
    m_watches.push_back(watch);
    return watch;
}

// Called by SQLite for every row this connection's statements change, before the change: a watched
// row's columns are kept as they were and as they become. Nothing else runs here (the statement is
// still under way), and with no watch it costs one test.
void Connection::preUpdate(void* self, sqlite3* db, int op, const char* schema, const char* table, long long oldRowid,
                           long long)
{
    auto* c = static_cast<Connection*>(self);
    if (c->m_watches.empty() || op != SQLITE_UPDATE || qstrcmp(schema, "main") != 0) return;
    for (const std::weak_ptr<RowWatch>& w : c->m_watches) {
        const std::shared_ptr<RowWatch> watch = w.lock();
        if (!watch || watch->rowid != oldRowid || qstricmp(watch->table.constData(), table) != 0) continue;
        const int n = sqlite3_preupdate_count(db);
        for (int i = 0; i < n; ++i) {
            sqlite3_value* before = nullptr;
            sqlite3_value* after = nullptr;
            if (sqlite3_preupdate_old(db, i, &before) != SQLITE_OK || sqlite3_preupdate_new(db, i, &after) != SQLITE_OK)
                continue;
            OwnChange change{i, storedOf(before), storedOf(after), true};
            if (sameStored(change.before, change.after)) continue;
            watch->changes.push_back(std::move(change));
            c->m_pendingChanges = true;
        }
    }
}

qint64 Connection::lastInsertId() const
{
    sqlite3* h = handle();
    return h ? sqlite3_last_insert_rowid(h) : 0;
}

// Every kind takes the write lock when it starts (BEGIN IMMEDIATE), so no caller can forget: a
// transaction that reads and then writes would otherwise fail halfway, at once and without waiting,
// when another workstation commits meanwhile.
// A change stays pending until no transaction holds it: a statement that starts outside any
// transaction finds every earlier one committed, a rollback (asked for, or SQLite's own on an error)
// takes back the pending ones.
int Connection::statementStarts(unsigned, void* self, void* statement, void* sql)
{
    auto* c = static_cast<Connection*>(self);
    // A trigger's own start ("-- trigger") is within its statement, not after it.
    if (!c->m_pendingChanges || qstrncmp(static_cast<const char*>(sql), "--", 2) == 0) return 0;
    if (sqlite3_get_autocommit(sqlite3_db_handle(static_cast<sqlite3_stmt*>(statement)))) c->settleOwnChanges(true);
    return 0;
}

void Connection::rolledBack(void* self)
{
    auto* c = static_cast<Connection*>(self);
    if (c->m_pendingChanges) c->settleOwnChanges(false);
}

void Connection::settleOwnChanges(bool keep)
{
    for (const std::weak_ptr<RowWatch>& w : m_watches) {
        const std::shared_ptr<RowWatch> watch = w.lock();
        if (!watch) continue;
        if (keep) {
            for (OwnChange& change : watch->changes) change.pending = false;
        } else {
            std::erase_if(watch->changes, [](const OwnChange& change) { return change.pending; });
        }
    }
    m_pendingChanges = false;
}

void Connection::onRollback(std::function<void()> undo)
{
    if (m_txDepth > 0) m_undo.push_back(std::move(undo));
}

// Rolled back, a transaction's posts never were: whatever a dataset showed of them is put back as it
// was before.
void Connection::endTransaction(bool committed)
{
    std::vector<std::function<void()>> undo;
    undo.swap(m_undo);
    if (committed) return;
    for (auto u = undo.rbegin(); u != undo.rend(); ++u) {
        try {
            (*u)();
        } catch (...) {
            // Run while an error is on its way to the user: that error is the one to tell.
        }
    }
}

Connection::Transaction::Transaction(Connection& c) : m_c(c)
{
    if (m_c.m_txDepth == 0) {
        m_c.exec(QStringLiteral("BEGIN IMMEDIATE"));
        m_outer = true;
        ++m_c.m_txSerial;
        m_c.m_undo.clear();
    }
    ++m_c.m_txDepth;
}

Connection::Transaction::~Transaction()
{
    if (m_done) return;
    --m_c.m_txDepth;
    if (m_outer && m_c.isOpen()) {
        try {
            m_c.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
            // Nothing to roll back: SQLite already ended the transaction on the error.
        }
        m_c.endTransaction(false);
    }
}

void Connection::Transaction::commit()
{
    if (m_done) return;
    m_done = true;
    --m_c.m_txDepth;
    if (m_outer) {
        try {
            m_c.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            try { m_c.exec(QStringLiteral("ROLLBACK")); } catch (const DbError&) {}
            m_c.endTransaction(false);
            throw;
        }
        m_c.endTransaction(true);
    }
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00") : QString();
}

QString dateTimeText(const QDateTime& dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QVariant toDb(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().isValid() ? QVariant(dateText(v.toDate())) : QVariant();
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? QVariant(dateTimeText(v.toDateTime())) : QVariant();
    case QMetaType::QTime:
        // A time alone is a date-time on Jet's day zero.
        return v.toTime().isValid() ? QVariant(QStringLiteral("1899-12-30 ") + v.toTime().toString(QStringLiteral("HH:mm:ss"))) : QVariant();
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

QDateTime parseDbDateTime(const QVariant& v)
{
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    default: break;
    }
    const QString s = v.toString().trimmed();
    if (s.size() >= 19) {
        QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid()) return dt;
        dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (dt.isValid()) return dt;
    }
    if (s.size() >= 10) {
        QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) return QDateTime(d, QTime(0, 0));
    }
    return {};
}

}  // namespace bv
