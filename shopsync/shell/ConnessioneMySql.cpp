#include "shopsync/shell/ConnessioneMySql.h"

#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/RigheMultiple.h"

#include <QDate>
#include <QDateTime>

#include <mysql.h>

#include <cmath>
#include <memory>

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

}  // namespace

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
    chiudi();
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
    mysql_options(m_mysql, MYSQL_OPT_COMPRESS, nullptr);
    mysql_options(m_mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_options(m_mysql, MYSQL_OPT_MAX_ALLOWED_PACKET, &kLimiteClient);
    const unsigned int attesa = 15;
    mysql_options(m_mysql, MYSQL_OPT_CONNECT_TIMEOUT, &attesa);
    const QByteArray host = imp.host.toUtf8(), utente = imp.utente.toUtf8(), password = imp.password.toUtf8(),
                     database = imp.database.toUtf8();
    if (!mysql_real_connect(m_mysql, host.constData(), utente.constData(), password.constData(), database.constData(),
                            unsigned(std::max(0, imp.porta)), nullptr, 0)) {
        m_errore = QString::fromUtf8(mysql_error(m_mysql));
        chiudi();
        return false;
    }
    m_aperta = true;
    // Texts travel as UTF-8 both ways: a server that would not take utf8mb4 is no usable shop.
    if (!eseguiSenzaEsito(QStringLiteral("SET SESSION sql_mode = ?"), {QString::fromLatin1(kSqlMode)})) {
        const QString e = m_errore;
        chiudi();
        m_errore = e;
        return false;
    }
    try {
        // The packet limit comes with the character sets: a distant shop waits a round trip for each read.
        const RigheMySql set = seleziona(QStringLiteral("SELECT @@character_set_client, @@character_set_connection, "
                                                        "@@character_set_results, @@max_allowed_packet"),
                                         {}, {});
        const QVariantList valori = set.righe.at(0);
        bool ok = false;
        const qint64 limite = valori.at(3).toLongLong(&ok);
        m_limite = ok && limite > 0 ? std::min<qint64>(limite, qint64(kLimiteClient)) : kLimitePredefinito;
        for (const QVariant& v : valori.mid(0, 3)) {
            if (v.toString() != QLatin1String("utf8mb4")) {
                chiudi();
                m_errore = QStringLiteral("il server non accetta il set di caratteri utf8mb4 (%1)").arg(v.toString());
                return false;
            }
        }
    } catch (const ErroreMySql&) {
        const QString e = m_errore;
        chiudi();
        m_errore = e;
        return false;
    }
    return true;
}

void ConnessioneMySql::chiudi()
{
    if (m_mysql) mysql_close(m_mysql);
    m_mysql = nullptr;
    m_aperta = false;
    m_persa = false;
    m_piuIstruzioni = false;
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
    m_errore = QString::fromUtf8(mysql_error(m_mysql));
    if (connessioneChiusa(mysql_errno(m_mysql))) m_persa = true;
}

ErroreMySql ConnessioneMySql::errore(const QString& fallimento, int istruzione)
{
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
    if (mysql_real_query(m_mysql, q.constData(), q.size()) != 0) {
        annotaErrore();
        return false;
    }
    m_errore.clear();
    return true;
}

RigheMySql ConnessioneMySql::eseguiInsieme(const std::vector<IstruzioneMySql>& istruzioni)
{
    RigheMySql out;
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
    if (!m_piuIstruzioni) {
        ++m_istruzioni;
        if (mysql_set_server_option(m_mysql, MYSQL_OPTION_MULTI_STATEMENTS_ON) != 0) {
            annotaErrore();
            throw errore(istruzioni.front().fallimento);
        }
        m_piuIstruzioni = true;
    }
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
        if (!lanciaTesto(messaggio, int(a - da))) {
            const int o = composte[da].origine;
            throw errore(istruzioni[size_t(o)].fallimento, o);
        }
        for (size_t k = da;;) {
            Risultato r(mysql_store_result(m_mysql));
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
            const int stato = mysql_next_result(m_mysql);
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
    Risultato(mysql_store_result(m_mysql));  // a statement that returns rows leaves none pending
}

bool ConnessioneMySql::eseguiSenzaEsito(const QString& sql, const QVariantList& valori)
{
    if (!lancia(sql, valori)) return false;
    Risultato(mysql_store_result(m_mysql));
    return true;
}

RigheMySql ConnessioneMySql::seleziona(const QString& sql, const QVariantList& valori, const QString& testoFallimento)
{
    if (!lancia(sql, valori)) throw errore(testoFallimento);
    Risultato r(mysql_store_result(m_mysql));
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
    Risultato r(mysql_store_result(m_mysql));
    if (!r) {
        if (mysql_field_count(m_mysql) == 0) return;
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
                                       const QString& dopo, const QString& testoFallimento)
{
    const RigheMySql c = seleziona(QStringLiteral("SHOW COLUMNS FROM %1 WHERE Field = ?").arg(this->tabella(tabella)),
                                   {colonna}, testoFallimento);
    if (!c.vuoto()) return false;
    auto nome = [](QString n) { return QLatin1Char('`') + n.replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`'); };
    eseguiSenzaEsito(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 AFTER %4")
                         .arg(this->tabella(tabella), nome(colonna), definizione, nome(dopo)));
    return true;
}

bool ConnessioneMySql::haTabella(const QString& tabella)
{
    return valore(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema=database() AND table_name=?"),
                  {m_prefisso + tabella}, QStringLiteral("Query di verifica della tabella %1 fallita; Errore:").arg(tabella))
        .has_value();
}

}  // namespace shopsync
