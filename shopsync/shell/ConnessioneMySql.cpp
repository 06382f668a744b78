#include "shopsync/shell/ConnessioneMySql.h"

#include "platform/AttesaFinestre.h"
#include "platform/RunCancelled.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/AttesaMySql.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/SessioniLasciate.h"

#include <QDate>
#include <QDateTime>

#include <mysql.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

namespace shopsync {

// Strict, as a fresh server is: a value that does not fit is an error, never a silent cut.
const char* const ConnessioneMySql::kSqlMode = "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION";

namespace {

struct LiberaRisultato {
    void operator()(MYSQL_RES* r) const { mysql_free_result(r); }
};
using Risultato = std::unique_ptr<MYSQL_RES, LiberaRisultato>;

// Until a server says its own: the smallest a shop's server is likely to keep (MySQL 5.5's default).
constexpr qint64 kLimitePredefinito = 1 << 20;
// What this client takes in one message: a shop's row, whatever its texts; the server's own limit is
// the smaller.
constexpr unsigned long kLimiteClient = 1UL << 30;

// The errors after which the connection is gone: the server closed it (gone away, killed, shut
// down, a packet over its limit), or it dropped on the way.
bool connessioneChiusa(unsigned int codice)
{
    switch (codice) {
    case 1053:  // server shutdown in progress
    case 1152:  // aborted connection
    case 1153:  // packet bigger than max_allowed_packet
    case 1154:
    case 1155:
    case 1156:
    case 1157:
    case 1158:  // read / write errors and timeouts on the connection
    case 1159:
    case 1160:
    case 1161:
    case 1927:  // connection killed
    case 2006:  // server has gone away
    case 2013:  // lost connection during query
    case 2020:  // packet bigger than the client takes
    case 2055:  // lost connection (with the system's reason)
    case 4031:  // disconnected for inactivity
        return true;
    default:
        return false;
    }
}

std::function<void(const QByteArray&)>& osservatore()
{
    static std::function<void(const QByteArray&)> f;
    return f;
}

AtteseMySql& atteseCorrenti()
{
    static AtteseMySql a;
    return a;
}

QString secondi(std::chrono::steady_clock::duration d)
{
    const auto n = std::max<qint64>(1, std::chrono::duration_cast<std::chrono::seconds>(d).count());
    return n == 1 ? QStringLiteral("1 secondo") : QStringLiteral("%1 secondi").arg(n);
}

// Marks a connection as waiting on its line for as long as it lives.
struct InAttesa {
    explicit InAttesa(bool& b) : m_b(b) { m_b = true; }
    ~InAttesa() { m_b = false; }
    InAttesa(const InAttesa&) = delete;
    InAttesa& operator=(const InAttesa&) = delete;
    bool& m_b;
};

// Two readings of one server's start may differ by this much: each is a count of whole seconds.
constexpr qint64 kScartoAvvio = 2;

// Connects `m` (made non-blocking) within the opening's bound; null when it cannot.
MYSQL* collega(MYSQL* m, const ImpostazioniMySql& imp, const std::function<bool()>* mentreAttende, attesa::Esito* esito,
               unsigned long opzioni = 0)
{
    const QByteArray host = imp.host.toUtf8(), utente = imp.utente.toUtf8(), password = imp.password.toUtf8(),
                     database = imp.database.toUtf8();
    MYSQL* fatto = nullptr;
    const int stato = mysql_real_connect_start(&fatto, m, host.constData(), utente.constData(), password.constData(),
                                               database.constData(), unsigned(std::max(0, imp.porta)), nullptr, opzioni);
    *esito = attesa::porta(m, stato, [&](int eventi) { return mysql_real_connect_cont(&fatto, m, eventi); },
                           {ConnessioneMySql::attese().apertura, {}, mentreAttende});
    return *esito == attesa::Esito::Fatto ? fatto : nullptr;
}

// Asked when a statement's answer is long in coming: whether the server is still at work on
// `sessione` (Fatto), over a connection of its own. A server that refuses the question is there,
// and says nothing of the session: the answer is waited for on (the kernel still watches the
// line); no answer, or the session idle or gone, is the line given up (Silenzio).
attesa::Esito sessioneAlLavoro(const ImpostazioniMySql& imp, unsigned long sessione, const std::function<bool()>* mentreAttende)
{
    using attesa::Esito;
    const std::unique_ptr<MYSQL, void (*)(MYSQL*)> s(mysql_init(nullptr), [](MYSQL* m) { mysql_close(m); });
    if (!s) return Esito::Fatto;
    mysql_options(s.get(), MYSQL_OPT_NONBLOCK, nullptr);
    const attesa::Regole regole{ConnessioneMySql::attese().apertura, {}, mentreAttende};
    auto rifiutata = [&] { return mysql_errno(s.get()) < 2000 ? Esito::Fatto : Esito::Silenzio; };
    Esito e;
    if (!collega(s.get(), imp, mentreAttende, &e)) return e == Esito::Fatto ? rifiutata() : e;
    const QByteArray domanda = "SHOW PROCESSLIST";
    int errore = 0;
    e = attesa::porta(s.get(), mysql_real_query_start(&errore, s.get(), domanda.constData(), domanda.size()),
                      [&](int eventi) { return mysql_real_query_cont(&errore, s.get(), eventi); }, regole);
    if (e != Esito::Fatto) return e;
    if (errore != 0) return rifiutata();
    MYSQL_RES* r = nullptr;
    e = attesa::porta(s.get(), mysql_store_result_start(&r, s.get()),
                      [&](int eventi) { return mysql_store_result_cont(&r, s.get(), eventi); }, regole);
    const Risultato risultato(r);
    if (e != Esito::Fatto) return e;
    if (!risultato) return rifiutata();
    int id = -1, comando = -1;
    const MYSQL_FIELD* campi = mysql_fetch_fields(r);
    for (unsigned i = 0; i < mysql_num_fields(r); ++i) {
        const QByteArray nome = QByteArray(campi[i].name).toLower();
        if (nome == "id") id = int(i);
        if (nome == "command") comando = int(i);
    }
    if (id < 0 || comando < 0) return Esito::Fatto;
    while (MYSQL_ROW riga = mysql_fetch_row(r))
        if (riga[id] && QByteArray(riga[id]).toULongLong() == sessione)
            return riga[comando] && QByteArray(riga[comando]) != "Sleep" ? Esito::Fatto : Esito::Silenzio;
    return Esito::Silenzio;
}

}  // namespace

void ConnessioneMySql::impostaAttese(const AtteseMySql& attese)
{
    atteseCorrenti() = attese;
}

AtteseMySql ConnessioneMySql::attese()
{
    return atteseCorrenti();
}

void ConnessioneMySql::osservaIstruzioni(std::function<void(const QByteArray&)> f)
{
    osservatore() = std::move(f);
}

ConnessioneMySql::ConnessioneMySql() : m_limite(kLimitePredefinito)
{
    // Once per process, before any other call of the library (its escaping needs the character sets).
    static const int pronta = mysql_library_init(0, nullptr, nullptr);
    Q_UNUSED(pronta);
}

ConnessioneMySql::~ConnessioneMySql()
{
    // Never while a statement waits on it: that is a fault of the caller, refused by chiudi().
    if (!m_attende) rilascia();
}

void ConnessioneMySql::nonInAttesa() const
{
    // The answers would go to the wrong statement, every one after it shifted by one.
    if (m_attende)
        throw std::logic_error("istruzione avviata sulla connessione al negozio mentre un'altra ne attende la risposta");
    bv::AttesaFinestre::richiediLibera();
}

bool ConnessioneMySql::apri(const ImpostazioniMySql& imp)
{
    chiudi();
    // An empty host would reach whatever server listens on this computer's local socket.
    if (imp.host.trimmed().isEmpty()) {
        m_errore = QStringLiteral("host del database non impostato");
        return false;
    }
    m_mysql = mysql_init(nullptr);
    if (!m_mysql) {
        m_errore = QStringLiteral("memoria insufficiente");
        return false;
    }
    mysql_options(m_mysql, MYSQL_OPT_NONBLOCK, nullptr);
    mysql_options(m_mysql, MYSQL_OPT_COMPRESS, nullptr);
    mysql_options(m_mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_options(m_mysql, MYSQL_OPT_MAX_ALLOWED_PACKET, &kLimiteClient);
    const unsigned int secondiConnessione = 15;
    mysql_options(m_mysql, MYSQL_OPT_CONNECT_TIMEOUT, &secondiConnessione);
    attesa::Esito esito;
    MYSQL* collegato = nullptr;
    try {
        const InAttesa attende(m_attende);
        // Batches, and the opening's own reads, go in one round trip each.
        collegato = collega(m_mysql, imp, &m_mentreAttende, &esito, CLIENT_MULTI_STATEMENTS);
    } catch (...) {
        chiudi();
        throw;
    }
    if (!collegato) {
        m_errore = esito == attesa::Esito::Fatto     ? QString::fromUtf8(mysql_error(m_mysql))
                   : esito == attesa::Esito::Silenzio ? QStringLiteral("nessuna risposta dal server entro %1")
                                                           .arg(secondi(attese().apertura))
                                                     : QStringLiteral("apertura annullata");
        return rifiuta();
    }
    m_impostazioni = imp;
    m_sessione = mysql_thread_id(m_mysql);
    attesa::sorvegliaLinea(m_mysql, attese().silenzio);
    m_aperta = true;
    // The session's rules, the character sets and the packet limit, the server's start and the
    // sessions left on it: a distant shop waits a round trip for each message.
    const std::vector<sessioni::Lasciata> lasciate = sessioni::di(imp.host, imp.porta, imp.database, imp.utente);
    QList<QByteArray> domande{componi(QStringLiteral("SET SESSION sql_mode = ?"), {QString::fromLatin1(kSqlMode)}).toUtf8(),
                              "SELECT @@character_set_client, @@character_set_connection, @@character_set_results, "
                              "@@max_allowed_packet, UNIX_TIMESTAMP()",
                              "SHOW GLOBAL STATUS LIKE 'Uptime'"};
    if (!lasciate.empty()) domande << processi(lasciate);
    const std::vector<RigheMySql> r = risposte(domande);
    // Texts travel as UTF-8 both ways: a server that would not take utf8mb4 is no usable shop.
    if (r.size() < 2 || r[1].vuoto() || r[1].righe.front().size() < 5) {
        if (m_errore.isEmpty()) m_errore = QStringLiteral("il server non ha descritto la connessione");
        return rifiuta();
    }
    const QVariantList valori = r[1].righe.front();
    bool ok = false;
    const qint64 limite = valori.at(3).toLongLong(&ok);
    m_limite = ok && limite > 0 ? std::min<qint64>(limite, qint64(kLimiteClient)) : kLimitePredefinito;
    for (const QVariant& v : valori.mid(0, 3)) {
        if (v.toString() != QLatin1String("utf8mb4")) {
            m_errore = QStringLiteral("il server non accetta il set di caratteri utf8mb4 (%1)").arg(v.toString());
            return rifiuta();
        }
    }
    // A server that does not tell its uptime leaves the sessions left on it to its own timeouts.
    if (r.size() >= 3 && !r[2].vuoto() && r[2].righe.front().size() >= 2) {
        bool tempoOk = false, attivoOk = false;
        const qint64 adesso = valori.at(4).toLongLong(&tempoOk), attivo = r[2].righe.front().at(1).toLongLong(&attivoOk);
        if (tempoOk && attivoOk) m_avvioServer = adesso - attivo;
    }
    m_errore.clear();
    if (r.size() >= 4) terminaLasciate(lasciate, r[3]);
    if (m_persa) return rifiuta();
    return true;
}

bool ConnessioneMySql::rifiuta()
{
    const QString e = m_errore;
    chiudi();
    m_errore = e;
    return false;
}

QByteArray ConnessioneMySql::processi(const std::vector<sessioni::Lasciata>& lasciate) const
{
    QVariantList id;
    for (const sessioni::Lasciata& s : lasciate) id << qulonglong(s.id);
    return componi(QStringLiteral("SELECT ID, USER, DB, COMMAND FROM information_schema.PROCESSLIST WHERE ID IN (%1)")
                       .arg(QStringList(id.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                   id)
        .toUtf8();
}

int ConnessioneMySql::terminaLasciate(const std::vector<sessioni::Lasciata>& lasciate, const RigheMySql& processi)
{
    // Without the server's start, a session of the same id may be another's since a restart.
    if (m_avvioServer == 0) return 0;
    int terminate = 0;
    for (const sessioni::Lasciata& s : lasciate) {
        const QVariantList* riga = nullptr;
        for (const QVariantList& p : processi.righe)
            if (p.size() >= 4 && p.at(0).toString().toULongLong() == s.id) riga = &p;
        const bool stessoServer = std::abs(s.avvioServer - m_avvioServer) <= kScartoAvvio;
        // Ended already (by the server, or with the server), or the id is another session's now.
        // A server that folds names to lower case shows the database so.
        if (!riga || !stessoServer || riga->at(1).toString() != s.utente
            || riga->at(2).toString().compare(s.database, Qt::CaseInsensitive) != 0) {
            sessioni::togli(s);
            continue;
        }
        // Still at work on what it was sent, or its program still runs (it holds the turn now, or
        // waits on its line): looked at again by a later opening or turn.
        if (riga->at(3).toString() != QLatin1String("Sleep") || sessioni::delProgrammaInCorso(s)) continue;
        // Its transaction is rolled back and the transfer's turn it may hold is free.
        if (!eseguiSenzaEsito(QStringLiteral("KILL ?"), {qulonglong(s.id)}) && m_persa) return terminate;
        sessioni::togli(s);
        ++terminate;
    }
    return terminate;
}

bool ConnessioneMySql::terminaSeLasciata(quint64 sessione)
{
    std::vector<sessioni::Lasciata> lasciate;
    for (const sessioni::Lasciata& s : sessioni::di(m_impostazioni.host, m_impostazioni.porta, m_impostazioni.database, m_impostazioni.utente))
        if (s.id == sessione) lasciate.push_back(s);
    if (lasciate.empty() || !m_aperta || m_persa) return false;
    const std::vector<RigheMySql> r = risposte({processi(lasciate)});
    return !r.empty() && terminaLasciate(lasciate, r.front()) > 0;
}

void ConnessioneMySql::annotaTurno(bool preso)
{
    if (!m_aperta || m_persa || !m_sessione || !m_avvioServer || sessioni::questoProgramma().isEmpty()) return;
    const sessioni::Lasciata s{m_impostazioni.host, m_impostazioni.porta, m_impostazioni.database, m_impostazioni.utente,
                               m_sessione, m_avvioServer, sessioni::questoProgramma()};
    if (preso)
        sessioni::aggiungi(s);
    else
        sessioni::togli(s);
}

std::vector<RigheMySql> ConnessioneMySql::risposte(const QList<QByteArray>& istruzioni)
{
    nonInAttesa();
    std::vector<RigheMySql> out;
    if (!m_aperta || m_persa) return out;
    if (osservatore())
        for (const QByteArray& q : istruzioni) osservatore()(q);
    if (!lanciaTesto(istruzioni.join(";\n"), int(istruzioni.size()))) return out;
    for (;;) {
        Risultato r(memorizza());
        if (m_persa) return out;
        if (!r && mysql_field_count(m_mysql) != 0) {
            annotaErrore();
            return out;
        }
        out.push_back(r ? leggiRighe(r.get()) : RigheMySql{});
        const int stato = prossimo();
        if (stato < 0) return out;
        if (stato > 0) {
            annotaErrore();
            return out;
        }
    }
}

void ConnessioneMySql::chiudi()
{
    nonInAttesa();
    rilascia();
}

void ConnessioneMySql::rilascia()
{
    // A connection given up is cut already: its farewell fails at once instead of waiting.
    if (m_mysql) mysql_close(m_mysql);
    m_mysql = nullptr;
    m_aperta = false;
    m_persa = false;
    m_tagliata = false;
    m_annullata = false;
    m_sessione = 0;
    m_avvioServer = 0;
}

qint64 ConnessioneMySql::limiteMessaggio() const
{
    // The command's byte and the protocol's headers travel in the same packet.
    return std::max<qint64>(m_limite / 2, m_limite - 1024);
}

QString ConnessioneMySql::troppoGrande(qsizetype byte) const
{
    return QStringLiteral("l'istruzione è di %1 byte, oltre il limite di %2 byte che il server del negozio accetta in un "
                          "messaggio (max_allowed_packet)")
        .arg(byte)
        .arg(m_limite);
}

void ConnessioneMySql::annotaErrore()
{
    if (m_tagliata) return;
    m_errore = QString::fromUtf8(mysql_error(m_mysql));
    if (connessioneChiusa(mysql_errno(m_mysql))) m_persa = true;
}

ErroreMySql ConnessioneMySql::errore(const QString& fallimento, int istruzione)
{
    // The user's stop, not a failure: the run ends as cancelled, with what it wrote.
    if (m_annullata) throw bv::RunCancelled{};
    if (!m_persa) return ErroreMySql(fallimento + m_errore, istruzione);
    // No statement refused anything: the connection is gone, and nothing more can be sent on it.
    return ErroreMySql(QStringLiteral("La connessione al database del negozio si è interrotta (%1).").arg(m_errore), istruzione, true);
}

QString ConnessioneMySql::tabella(const QString& nome) const
{
    QString t = m_prefisso + nome;
    t.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + t + QLatin1Char('`');
}

QString ConnessioneMySql::componi(const QString& sql, const QVariantList& valori) const
{
    auto letterale = [this](const QVariant& v) -> QString {
        if (v.isNull()) return QStringLiteral("NULL");
        switch (v.typeId()) {
        case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar: return QString::number(v.toLongLong());
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::UChar: return QString::number(v.toULongLong());
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            if (!std::isfinite(d)) throw ErroreMySql(QStringLiteral("Valore numerico non valido"));
            return QString::number(d, 'g', 15);
        }
        case QMetaType::QDate: return QLatin1Char('\'') + v.toDate().toString(u"yyyy-MM-dd") + QLatin1Char('\'');
        case QMetaType::QDateTime:
            return QLatin1Char('\'') + v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss") + QLatin1Char('\'');
        case QMetaType::QByteArray: return QStringLiteral("X'") + QString::fromLatin1(v.toByteArray().toHex()) + QLatin1Char('\'');
        default: break;
        }
        const QByteArray testo = (m_utf8mb3 ? SenzaCaratteriEstesi(v.toString()) : v.toString()).toUtf8();
        QByteArray fuori(testo.size() * 2 + 1, Qt::Uninitialized);
        const unsigned long n = m_aperta ? mysql_real_escape_string(m_mysql, fuori.data(), testo.constData(), testo.size())
                                         : mysql_escape_string(fuori.data(), testo.constData(), testo.size());
        fuori.truncate(qsizetype(n));
        return QLatin1Char('\'') + QString::fromUtf8(fuori) + QLatin1Char('\'');
    };

    QString out;
    out.reserve(sql.size() + 32 * valori.size());
    qsizetype prossimo = 0;
    QChar citazione;  // the quote we are inside of, or null
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!citazione.isNull()) {
            out += c;
            if (c == QLatin1Char('\\') && citazione != QLatin1Char('`') && i + 1 < sql.size())
                out += sql.at(++i);
            else if (c == citazione)
                citazione = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            citazione = c;
            out += c;
        } else if (c == QLatin1Char('?')) {
            if (prossimo >= valori.size()) throw ErroreMySql(QStringLiteral("Mancano valori per l'istruzione: ") + sql);
            out += letterale(valori.at(prossimo++));
        } else if ((c == QLatin1Char('-') && sql.mid(i, 3) == QLatin1String("-- ")) || c == QLatin1Char('#')) {
            const qsizetype fine = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype fino = fine < 0 ? sql.size() : fine;
            out += sql.mid(i, fino - i);
            i = fino - 1;
        } else if (c == QLatin1Char('/') && sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fine = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype fino = fine < 0 ? sql.size() : fine + 2;
            out += sql.mid(i, fino - i);
            i = fino - 1;
        } else {
            out += c;
        }
    }
    if (prossimo != valori.size()) throw ErroreMySql(QStringLiteral("Troppi valori per l'istruzione: ") + sql);
    return out;
}

bool ConnessioneMySql::lancia(const QString& sql, const QVariantList& valori)
{
    nonInAttesa();
    if (!m_aperta) {
        m_errore = QStringLiteral("connessione al database non aperta");
        return false;
    }
    if (m_persa) return false;
    const QByteArray q = componi(sql, valori).toUtf8();
    if (q.size() > limiteMessaggio()) {
        m_errore = troppoGrande(q.size());
        return false;
    }
    if (osservatore()) osservatore()(q);
    return lanciaTesto(q);
}

bool ConnessioneMySql::lanciaTesto(const QByteArray& q, int istruzioni)
{
    m_istruzioni += quint64(istruzioni);
    if (!interroga(q)) {
        annotaErrore();
        return false;
    }
    m_errore.clear();
    return true;
}

bool ConnessioneMySql::attendi(int stato, const std::function<int(int)>& continua)
{
    const auto inizio = std::chrono::steady_clock::now();
    attesa::Esito e;
    try {
        const InAttesa attende(m_attende);
        e = attesa::porta(m_mysql, stato, continua,
                          {attese().silenzio, [this] { return sessioneAlLavoro(m_impostazioni, m_sessione, &m_mentreAttende); },
                           &m_mentreAttende});
    } catch (...) {
        // Left by what the windows' events threw: the answer awaited must never be the next one's.
        lascia(QStringLiteral("attesa interrotta"));
        throw;
    }
    if (e == attesa::Esito::Fatto) return true;
    m_annullata = e == attesa::Esito::Annullato;
    lascia(m_annullata ? QStringLiteral("operazione annullata")
                       : QStringLiteral("nessuna risposta dal server da %1").arg(secondi(std::chrono::steady_clock::now() - inizio)));
    return false;
}

void ConnessioneMySql::lascia(const QString& motivo)
{
    // Nothing more goes on this connection; its session on the server is ended at the next opening.
    m_tagliata = true;
    m_persa = true;
    m_errore = motivo;
    if (m_sessione && m_avvioServer)
        sessioni::aggiungi({m_impostazioni.host, m_impostazioni.porta, m_impostazioni.database, m_impostazioni.utente, m_sessione,
                            m_avvioServer});
}

bool ConnessioneMySql::interroga(const QByteArray& q)
{
    int esito = 0;
    const int stato = mysql_real_query_start(&esito, m_mysql, q.constData(), q.size());
    return attendi(stato, [&](int eventi) { return mysql_real_query_cont(&esito, m_mysql, eventi); }) && esito == 0;
}

MYSQL_RES* ConnessioneMySql::memorizza()
{
    MYSQL_RES* r = nullptr;
    const int stato = mysql_store_result_start(&r, m_mysql);
    const bool fatto = attendi(stato, [&](int eventi) { return mysql_store_result_cont(&r, m_mysql, eventi); });
    if (!fatto && r) {
        mysql_free_result(r);
        return nullptr;
    }
    return r;
}

int ConnessioneMySql::prossimo()
{
    int esito = 0;
    const int stato = mysql_next_result_start(&esito, m_mysql);
    return attendi(stato, [&](int eventi) { return mysql_next_result_cont(&esito, m_mysql, eventi); }) ? esito : 1;
}

RigheMySql ConnessioneMySql::eseguiInsieme(const std::vector<IstruzioneMySql>& istruzioni)
{
    nonInAttesa();
    RigheMySql out;
    m_ultimaInviata = -1;
    if (istruzioni.empty()) return out;
    if (!m_aperta) throw ErroreMySql(istruzioni.front().fallimento + QStringLiteral("connessione al database non aperta"));
    if (m_persa) throw errore(istruzioni.front().fallimento, 0);
    // Each statement as the server receives it, with the statement of the batch it comes from: the
    // rows of a multi-row statement go in as many as the limit asks, each with its read-back.
    struct Composta {
        QByteArray testo;
        int origine;
    };
    const qint64 limite = limiteMessaggio();
    std::vector<Composta> composte;
    for (size_t i = 0; i < istruzioni.size(); ++i) {
        const IstruzioneMySql& x = istruzioni[i];
        if (x.righe)
            for (QByteArray& p : x.righe->componi(*this, limite)) composte.push_back({std::move(p), int(i)});
        else
            composte.push_back({componi(x.sql, x.valori).toUtf8(), int(i)});
    }
    if (composte.empty()) return out;
    // Values are written by componi's escaping, so a batch is as safe as its statements one by one.
    int righeDi = -1;  // the statement of the batch the rows kept so far come from
    const QByteArray separatore = ";\n";
    for (size_t da = 0; da < composte.size();) {
        if (composte[da].testo.size() > limite) {
            // Never sent: the server would close the connection.
            const int o = composte[da].origine;
            throw ErroreMySql(istruzioni[size_t(o)].fallimento + troppoGrande(composte[da].testo.size()), o);
        }
        // As many statements as one message holds.
        size_t a = da + 1;
        qint64 byte = composte[da].testo.size();
        while (a < composte.size() && byte + separatore.size() + composte[a].testo.size() <= limite) byte += separatore.size() + composte[a++].testo.size();
        QByteArray messaggio;
        messaggio.reserve(byte);
        for (size_t k = da; k < a; ++k) {
            if (k > da) messaggio += separatore;
            messaggio += composte[k].testo;
            if (osservatore()) osservatore()(composte[k].testo);
        }
        m_ultimaInviata = composte[a - 1].origine;
        if (!lanciaTesto(messaggio, int(a - da))) {
            const int o = composte[da].origine;
            throw errore(istruzioni[size_t(o)].fallimento, o);
        }
        for (size_t k = da;;) {
            Risultato r(memorizza());
            if (m_persa) throw errore(istruzioni[size_t(composte[k].origine)].fallimento, composte[k].origine);
            if (r) {
                // The parts of one statement give their rows together.
                RigheMySql righe = leggiRighe(r.get());
                if (righeDi == composte[k].origine) {
                    for (QVariantList& x : righe.righe) out.righe.push_back(std::move(x));
                } else {
                    out = std::move(righe);
                    righeDi = composte[k].origine;
                }
            }
            const int stato = prossimo();
            if (stato < 0) break;
            ++k;
            if (stato > 0) {
                annotaErrore();
                const int o = composte[std::min(k, a - 1)].origine;
                throw errore(istruzioni[size_t(o)].fallimento, o);
            }
        }
        da = a;
    }
    return out;
}

void ConnessioneMySql::esegui(const QString& sql, const QVariantList& valori, const QString& testoFallimento)
{
    if (!lancia(sql, valori)) throw errore(testoFallimento);
    const Risultato scartato(memorizza());  // a statement that returns rows leaves none pending
    if (m_persa) throw errore(testoFallimento);
}

bool ConnessioneMySql::eseguiSenzaEsito(const QString& sql, const QVariantList& valori)
{
    if (!lancia(sql, valori)) return false;
    const Risultato scartato(memorizza());
    return !m_persa;
}

RigheMySql ConnessioneMySql::seleziona(const QString& sql, const QVariantList& valori, const QString& testoFallimento)
{
    if (!lancia(sql, valori)) throw errore(testoFallimento);
    Risultato r(memorizza());
    RigheMySql out;
    if (!r) {
        if (mysql_field_count(m_mysql) != 0) {
            annotaErrore();
            throw errore(testoFallimento);
        }
        return out;
    }
    return leggiRighe(r.get());
}

void ConnessioneMySql::scorri(const QString& sql, const QVariantList& valori, const QString& testoFallimento,
                              const std::function<void(const RigaGrezza&)>& riga)
{
    if (!lancia(sql, valori)) throw errore(testoFallimento);
    Risultato r(memorizza());
    if (!r) {
        if (mysql_field_count(m_mysql) == 0 && !m_persa) return;
        annotaErrore();
        throw errore(testoFallimento);
    }
    while (MYSQL_ROW valoriRiga = mysql_fetch_row(r.get())) riga(RigaGrezza(valoriRiga, mysql_fetch_lengths(r.get())));
}

RigheMySql ConnessioneMySql::leggiRighe(MYSQL_RES* r) const
{
    RigheMySql out;
    const unsigned n = mysql_num_fields(r);
    const MYSQL_FIELD* campi = mysql_fetch_fields(r);
    for (unsigned i = 0; i < n; ++i) out.colonne << QString::fromUtf8(campi[i].name);
    out.righe.reserve(size_t(mysql_num_rows(r)));
    while (MYSQL_ROW riga = mysql_fetch_row(r)) {
        const unsigned long* lunghezze = mysql_fetch_lengths(r);
        QVariantList valoriRiga;
        valoriRiga.reserve(n);
        for (unsigned i = 0; i < n; ++i)
            valoriRiga << (riga[i] ? QVariant(QString::fromUtf8(riga[i], qsizetype(lunghezze[i]))) : QVariant());
        out.righe.push_back(std::move(valoriRiga));
    }
    return out;
}

std::optional<QString> ConnessioneMySql::valore(const QString& sql, const QVariantList& valori,
                                                const QString& testoFallimento)
{
    const RigheMySql r = seleziona(sql, valori, testoFallimento);
    if (r.vuoto() || r.righe.front().isEmpty()) return std::nullopt;
    return r.righe.front().front().toString();
}

std::optional<qint64> ConnessioneMySql::id(const QString& sql, const QVariantList& valori, const QString& testoFallimento)
{
    const std::optional<QString> v = valore(sql, valori, testoFallimento);
    if (!v) return std::nullopt;
    bool ok = false;
    const qint64 n = v->trimmed().toLongLong(&ok);
    if (!ok) throw ErroreMySql(testoFallimento + QStringLiteral("valore non numerico «%1»").arg(*v));
    return n;
}

quint64 ConnessioneMySql::ultimoId() const
{
    return m_aperta ? quint64(mysql_insert_id(m_mysql)) : 0;
}

quint64 ConnessioneMySql::righeInteressate() const
{
    return m_aperta ? quint64(mysql_affected_rows(m_mysql)) : 0;
}

QString ConnessioneMySql::informazioni() const
{
    const char* i = m_aperta ? mysql_info(m_mysql) : nullptr;
    return i ? QString::fromUtf8(i) : QString();
}

bool ConnessioneMySql::aggiungiColonna(const QString& tabella, const QString& colonna, const QString& definizione,
                                       const QString& dopo, const QString& testoFallimento, QString* rifiuto)
{
    const RigheMySql c = seleziona(QStringLiteral("SHOW COLUMNS FROM %1 WHERE Field = ?").arg(this->tabella(tabella)),
                                   {colonna}, testoFallimento);
    if (!c.vuoto()) return false;
    auto nome = [](QString n) { return QLatin1Char('`') + n.replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`'); };
    if (eseguiSenzaEsito(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 AFTER %4")
                             .arg(this->tabella(tabella), nome(colonna), definizione, nome(dopo))))
        return true;
    if (m_persa || m_annullata) throw errore(testoFallimento);
    const QString motivo = m_errore;
    // Another workstation's check may have added it meanwhile.
    if (!seleziona(QStringLiteral("SHOW COLUMNS FROM %1 WHERE Field = ?").arg(this->tabella(tabella)), {colonna}, testoFallimento).vuoto())
        return true;
    if (rifiuto) *rifiuto = motivo;
    return false;
}

bool ConnessioneMySql::haTabella(const QString& tabella)
{
    return valore(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema=database() AND table_name=?"),
                  {m_prefisso + tabella}, QStringLiteral("Query di verifica della tabella %1 fallita; Errore:").arg(tabella))
        .has_value();
}

}  // namespace shopsync
