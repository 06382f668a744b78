#include "shopsync/shell/ConnessioneMySql.h"

#include "shopsync/shell/Aiuti.h"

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

}  // namespace

ConnessioneMySql::ConnessioneMySql()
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
        const RigheMySql set = seleziona(
            QStringLiteral("SELECT @@character_set_client, @@character_set_connection, @@character_set_results"), {}, {});
        for (const QVariant& v : set.righe.at(0)) {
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
    m_piuIstruzioni = false;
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
    return lanciaTesto(componi(sql, valori).toUtf8());
}

bool ConnessioneMySql::lanciaTesto(const QByteArray& q, int istruzioni)
{
    m_istruzioni += quint64(istruzioni);
    if (mysql_real_query(m_mysql, q.constData(), q.size()) != 0) {
        m_errore = QString::fromUtf8(mysql_error(m_mysql));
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
    QByteArray testo;
    for (const IstruzioneMySql& i : istruzioni) {
        if (!testo.isEmpty()) testo += ";\n";
        testo += componi(i.sql, i.valori).toUtf8();
    }
    // Values are written by componi's escaping, so a batch is as safe as its statements one by one.
    if (!m_piuIstruzioni) {
        ++m_istruzioni;
        if (mysql_set_server_option(m_mysql, MYSQL_OPTION_MULTI_STATEMENTS_ON) != 0) {
            m_errore = QString::fromUtf8(mysql_error(m_mysql));
            throw ErroreMySql(istruzioni.front().fallimento + m_errore);
        }
        m_piuIstruzioni = true;
    }
    if (!lanciaTesto(testo, int(istruzioni.size()))) throw ErroreMySql(istruzioni.front().fallimento + m_errore, 0);
    for (size_t n = 0;;) {
        Risultato r(mysql_store_result(m_mysql));
        if (r) out = leggiRighe(r.get());
        const int stato = mysql_next_result(m_mysql);
        if (stato < 0) break;
        ++n;
        if (stato > 0) {
            m_errore = QString::fromUtf8(mysql_error(m_mysql));
            n = std::min(n, istruzioni.size() - 1);
            throw ErroreMySql(istruzioni.at(n).fallimento + m_errore, int(n));
        }
    }
    return out;
}

void ConnessioneMySql::esegui(const QString& sql, const QVariantList& valori, const QString& testoFallimento)
{
    if (!lancia(sql, valori)) throw ErroreMySql(testoFallimento + m_errore);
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
    if (!lancia(sql, valori)) throw ErroreMySql(testoFallimento + m_errore);
    Risultato r(mysql_store_result(m_mysql));
    RigheMySql out;
    if (!r) {
        if (mysql_field_count(m_mysql) != 0) {
            m_errore = QString::fromUtf8(mysql_error(m_mysql));
            throw ErroreMySql(testoFallimento + m_errore);
        }
        return out;
    }
    return leggiRighe(r.get());
}

void ConnessioneMySql::scorri(const QString& sql, const QVariantList& valori, const QString& testoFallimento,
                              const std::function<void(const RigaGrezza&)>& riga)
{
    if (!lancia(sql, valori)) throw ErroreMySql(testoFallimento + m_errore);
    Risultato r(mysql_store_result(m_mysql));
    if (!r) {
        if (mysql_field_count(m_mysql) == 0) return;
        m_errore = QString::fromUtf8(mysql_error(m_mysql));
        throw ErroreMySql(testoFallimento + m_errore);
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
