#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct st_mysql;
struct st_mysql_res;

namespace shopsync {

namespace sessioni {
struct Lasciata;
}

// A statement the shop refused: the statement's own failure text followed by the server's message.
// Or the connection lost (the server closed it, or it dropped): then no statement refused anything,
// nothing more can be sent, and the message says so.
class ErroreMySql : public std::runtime_error {
public:
    explicit ErroreMySql(const QString& messaggio, int istruzione = -1, bool connessionePersa = false)
        : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio), m_istruzione(istruzione), m_persa(connessionePersa)
    {
    }
    QString messaggio() const { return m_messaggio; }
    // Of statements sent together, the position of the one refused; -1 when none was.
    int istruzione() const { return m_istruzione; }
    bool connessionePersa() const { return m_persa; }

private:
    QString m_messaggio;
    int m_istruzione;
    bool m_persa;
};

class RigheMultiple;

// One statement of a batch: its SQL, its values, its own failure text; or the rows of a multi-row
// statement, which the shell sends in as many statements as the server's packet limit asks.
struct IstruzioneMySql {
    QString sql;
    QVariantList valori;
    QString fallimento;
    std::shared_ptr<const RigheMultiple> righe = {};
};

// How long the shop's line may stay silent. A statement whose answer does not come for `silenzio`
// has the server asked, over a second connection, whether its session is still at work on it (a
// long statement, a lock waited for): then it waits on, else the line is given up as lost. An
// opening, and that question, wait `apertura` at most. Minutes in all, never the system's hours.
// A transfer waits `turno` at most for another to end.
struct AtteseMySql {
    std::chrono::milliseconds silenzio = std::chrono::seconds(60);
    std::chrono::milliseconds apertura = std::chrono::seconds(30);
    std::chrono::milliseconds turno = std::chrono::minutes(10);
};

struct ImpostazioniMySql {
    QString host;
    QString database;
    QString utente;
    QString password;
    int porta = 0;
};

// The rows of a SELECT: each value a text (UTF-8 decoded), a null column a null QVariant.
struct RigheMySql {
    QStringList colonne;
    std::vector<QVariantList> righe;
    bool vuoto() const { return righe.empty(); }
};

// One row of a SELECT as the server sent it, valid only while it is being read.
class RigaGrezza {
public:
    RigaGrezza(char** valori, const unsigned long* lunghezze) : m_valori(valori), m_lunghezze(lunghezze) {}
    bool nullo(int i) const { return m_valori[i] == nullptr; }
    QByteArrayView byte(int i) const { return {m_valori[i], qsizetype(m_lunghezze[i])}; }
    QString testo(int i) const { return nullo(i) ? QString() : QString::fromUtf8(byte(i)); }
    qint64 intero(int i) const { return nullo(i) ? 0 : byte(i).toLongLong(); }

private:
    char** m_valori;
    const unsigned long* m_lunghezze;
};

// The one connection of a synchroniser to the shop's database. Values never become SQL syntax:
// each "?" of a statement (outside quotes, back-quotes and comments) takes the next value, written
// by the client library's escaping for the connection's character set (utf8mb4, set and read back
// at opening), so an apostrophe, a backslash or a control character stays the value it was.
class ConnessioneMySql {
public:
    ConnessioneMySql();
    ~ConnessioneMySql();
    ConnessioneMySql(const ConnessioneMySql&) = delete;
    ConnessioneMySql& operator=(const ConnessioneMySql&) = delete;

    // The session's sql_mode, set at every opening, so statements behave alike whatever the
    // server's configuration.
    static const char* const kSqlMode;

    // Closes an open connection, then connects with the compressed protocol; false with the
    // server's message in ultimoErrore() when it cannot. Reads the server's packet limit and
    // start, and ends the sessions left on it (below).
    bool apri(const ImpostazioniMySql& impostazioni);
    void chiudi();
    bool aperta() const { return m_aperta; }
    // The connection was lost (or given up): every statement fails at once, as lost, until the
    // next opening. A session given up is recorded (SessioniLasciate), and ended by the next
    // opening on that shop, this program's or a later one's, once it is surely still that session:
    // its id, user and database, idle, on a server not restarted since; with it go the
    // transaction and the transfer's turn it may still hold.
    bool persa() const { return m_persa; }
    // Ends `sessione` when it is one given up on this shop and surely still that one (as above);
    // true when ended.
    bool terminaSeLasciata(quint64 sessione);
    // The session takes (true) or lets go of a transfer's turn: recorded with this run of the
    // program while it holds it, so a program gone meanwhile (closed on a silent line, killed, the
    // computer restarted) leaves it to the next opening or turn to end, as a session given up.
    void annotaTurno(bool preso);

    // While a statement waits on the line: lets the windows' events through, at least every ~100 ms,
    // and answers whether the user asked to stop ("Annulla"). A long run sets it for as long as it
    // works; none: the statement waits without them. A stop asked and not met by the answer soon
    // after gives the connection up, and the statement throws bv::RunCancelled (so does every one
    // after it); whatever the hook throws goes on, the connection given up as lost. A statement,
    // an opening or a closing begun meanwhile (from an event) is a fault of the program: it throws
    // std::logic_error and sends nothing (bv::AttesaFinestre).
    void setMentreAttende(std::function<bool()> f) { m_mentreAttende = std::move(f); }

    // Tests: the bounds of every connection of the process from now on.
    static void impostaAttese(const AtteseMySql& attese);
    static AtteseMySql attese();

    // The most bytes one message may carry to the server (its max_allowed_packet, read at opening),
    // and the most a message of statements is given, room left for the protocol.
    qint64 limitePacchetto() const { return m_limite; }
    qint64 limiteMessaggio() const;

    // The text before every shop table name (may be empty).
    void setPrefissoTabelle(const QString& prefisso) { m_prefisso = prefisso; }
    QString prefissoTabelle() const { return m_prefisso; }
    // A shop whose texts are utf8mb3 refuses a character outside the basic plane (an emoji): on
    // such a shop every text value has them replaced (SenzaCaratteriEstesi). Kept across openings.
    void setTestiUtf8mb3(bool si) { m_utf8mb3 = si; }
    bool testiUtf8mb3() const { return m_utf8mb3; }
    // The prefixed table name between back-quotes.
    QString tabella(const QString& nome) const;

    // The statement with its values, as the server receives it. Throws ErroreMySql when the values
    // do not match the placeholders (a fault of the caller).
    QString componi(const QString& sql, const QVariantList& valori) const;

    // Runs a statement; on failure throws ErroreMySql(testoFallimento + server message).
    void esegui(const QString& sql, const QVariantList& valori, const QString& testoFallimento);
    // Runs a statement whose outcome nobody looks at; false when it failed.
    bool eseguiSenzaEsito(const QString& sql, const QVariantList& valori = {});
    // Every row of a SELECT; throws like esegui.
    RigheMySql seleziona(const QString& sql, const QVariantList& valori, const QString& testoFallimento);
    // As seleziona, each row handed to `riga` as it is read: for large reads, which need no row kept.
    void scorri(const QString& sql, const QVariantList& valori, const QString& testoFallimento,
                const std::function<void(const RigaGrezza&)>& riga);
    // The first column of the first row; nullopt when there is no row (a null column reads as "").
    std::optional<QString> valore(const QString& sql, const QVariantList& valori, const QString& testoFallimento);
    // As valore, read as an id; a text that is no integer throws ErroreMySql.
    std::optional<qint64> id(const QString& sql, const QVariantList& valori, const QString& testoFallimento);

    // Sends the statements to the server in as few round trips as its packet limit allows; it runs
    // them in order and stops at the first it refuses, which throws ErroreMySql(its failure text +
    // server message, its position). A statement that alone exceeds the limit is refused so,
    // naming the limit, once the ones before it have run. The rows of the last statement that
    // returns rows: of a multi-row statement sent in parts, those of all its parts (their reads).
    RigheMySql eseguiInsieme(const std::vector<IstruzioneMySql>& istruzioni);
    // Of the statements of the last eseguiInsieme, the position of the last one handed to the
    // server (-1: none). With the connection lost, those from the error's position up to it may
    // have run there; those after it did not.
    int ultimaInviata() const { return m_ultimaInviata; }

    // Of the last statement: the id its insert generated, the rows it matched or changed, the
    // server's information text ("Rows matched: 1  Changed: 0  Warnings: 0").
    quint64 ultimoId() const;
    quint64 righeInteressate() const;
    QString informazioni() const;
    QString ultimoErrore() const { return m_errore; }
    // The statements sent to the server since this object was made (a batch counts each of its
    // own), openings' included: a distant shop waits a round trip for each.
    quint64 istruzioniInviate() const { return m_istruzioni; }

    // Adds the column after `dopo` when the table lacks it; true when it was added (here, or by
    // another session meanwhile). An addition the shop refuses (a user without the ALTER right)
    // leaves it missing, the server's reason in `rifiuto`; a failed look-up, or the line lost,
    // throws ErroreMySql(testoFallimento + message).
    bool aggiungiColonna(const QString& tabella, const QString& colonna, const QString& definizione,
                         const QString& dopo, const QString& testoFallimento, QString* rifiuto = nullptr);
    // Whether the database has the table (named without prefix): a module's table, or one of a later
    // version of the shop, may be missing.
    bool haTabella(const QString& tabella);

    // Tests: each statement, as the server receives it, is handed to `osservatore` before it is
    // sent (every connection of the process); none when empty.
    static void osservaIstruzioni(std::function<void(const QByteArray&)> osservatore);

private:
    // The library's calls that wait on the line, carried by AttesaMySql; a call given up leaves the
    // connection lost (false, null, or an error status).
    bool attendi(int stato, const std::function<int(int)>& continua);
    // The connection is given up as lost, for `motivo`, its session recorded as left.
    void lascia(const QString& motivo);
    void nonInAttesa() const;
    // Closes without asking whether a wait is in flight.
    void rilascia();
    // The opening failed: closed, its message kept.
    bool rifiuta();
    // The statements in one message: the rows of each (none for one that returns none) up to the
    // first the server refuses, whose message is left in m_errore.
    std::vector<RigheMySql> risposte(const QList<QByteArray>& istruzioni);
    // What the server says of the sessions left (their id, user, database, command), and those of
    // them ended by what it says; the record keeps only those still to be ended.
    QByteArray processi(const std::vector<sessioni::Lasciata>& lasciate) const;
    int terminaLasciate(const std::vector<sessioni::Lasciata>& lasciate, const RigheMySql& processi);
    bool interroga(const QByteArray& q);
    st_mysql_res* memorizza();
    int prossimo();
    bool lancia(const QString& sql, const QVariantList& valori);
    bool lanciaTesto(const QByteArray& q, int istruzioni = 1);
    // The failure of the last statement: its text, or the connection lost.
    ErroreMySql errore(const QString& fallimento, int istruzione = -1);
    void annotaErrore();
    QString troppoGrande(qsizetype byte) const;
    RigheMySql leggiRighe(st_mysql_res* r) const;
    st_mysql* m_mysql = nullptr;
    ImpostazioniMySql m_impostazioni;
    unsigned long m_sessione = 0;     // the server's id of this connection's session
    qint64 m_avvioServer = 0;         // when the server started (seconds since 1970), 0: not told
    std::function<bool()> m_mentreAttende;
    bool m_attende = false;           // a call waits on the line
    bool m_aperta = false;
    bool m_persa = false;
    bool m_tagliata = false;   // given up here: the library's own error says less
    bool m_annullata = false;  // given up because the user asked to stop
    QString m_prefisso;
    bool m_utf8mb3 = false;
    QString m_errore;
    quint64 m_istruzioni = 0;
    int m_ultimaInviata = -1;
    qint64 m_limite;
};

}  // namespace shopsync
