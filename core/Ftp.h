#pragma once
#include "platform/RunCancelled.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// An FTP failure, with the text the user is shown.
class FtpError : public std::runtime_error {
public:
    explicit FtpError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The user stopped a command that the server had not finished soon after: what reached the server
// stays there. Apart from FtpError, so that a caller that takes a refusal for an answer ("no such
// folder") never takes a stop for one; a run's stop like any other.
struct FtpAnnullato : bv::RunCancelled {};

// The server will not tell a file's size (SIZE not implemented, or refused other than with 550):
// no answer on whether the file is there.
class FtpDimensioneIgnota : public FtpError {
public:
    using FtpError::FtpError;
};

// One entry of a Unix long listing ("drwxr-xr-x 2 user group 4096 Jan 1 12:00 name").
struct VoceElencoFtp {
    QString permessi;
    qint64 collegamenti = 0;
    QString utente;
    QString gruppo;
    qint64 dimensione = 0;
    QString mese;
    QString giorno;
    QString oraAnno;
    QString nome;  // whole, blanks included; a link by its own name, without its target

    bool cartella() const { return permessi.startsWith(QLatin1Char('d')); }
    QString data() const { return mese + QLatin1Char(' ') + giorno + QLatin1Char(' ') + oraAnno; }
};

// nullopt for a line that is no entry: the "total" line, ".", a line of another form.
std::optional<VoceElencoFtp> AnalizzaRigaElencoFtp(const QString& riga);

// The name a server gives a file, reduced to a plain file name for a local folder: the text after
// its last "/" or "\"; "" when nothing usable is left ("", ".", "..").
QString NomeFileLocale(const QString& nomeServer);

// An FTP session: binary transfers, passive data connections. The server's working folder is
// kept here and walked again by each command, so a connection dropped by the server is opened
// again unseen. Throws FtpError.
class ClienteFtp {
public:
    ClienteFtp();
    ~ClienteFtp();
    ClienteFtp(const ClienteFtp&) = delete;
    ClienteFtp& operator=(const ClienteFtp&) = delete;

    // Called about every ~100 ms while a command waits on the server, from connecting to the
    // server's last reply (bv::AttesaFinestre): lets the caller's windows answer, and says whether
    // the user asked to stop. A stop not met by the command's end within half a second ends it: it
    // throws FtpAnnullato. Whatever it throws goes on, the session closed (connesso() false). A
    // command begun meanwhile (from an event) is a fault of the program: it throws
    // std::logic_error and sends nothing.
    void setMentreAttende(std::function<bool()> f) { m_mentreAttende = std::move(f); }

    // Connects and logs in, in the login folder.
    void connetti(const QString& host, int porta, const QString& utente, const QString& password);
    void disconnetti();
    bool connesso() const { return m_connesso; }

    // Relative to the current folder ("/" at the start: from the root); ".." goes up. The current
    // folder stays as it was when the server refuses.
    void cambiaCartella(const QString& cartella);
    // The LIST answer for the current folder, or for the one a relative path leads to from it
    // (".." its parent) without entering it, as text.
    QString elenco(const QString& cartella = {});
    // Current folder's file into a local file, replaced only once the whole file has arrived.
    void scarica(const QString& nomeRemoto, const QString& fileLocale);
    // Local file into the current folder under the given name: replacing it, or appended to what
    // the server holds under that name. A file begun afresh and not finished (an error, a stop) is
    // taken off the server again when the line still lets it, within a few seconds.
    void carica(const QString& fileLocale, const QString& nomeRemoto, bool accoda = false);
    // The names in the current folder (files and folders), or in the one a relative path leads to
    // from it, as the server lists them.
    QStringList elencoNomi(const QString& cartella = {});
    // Whether a listing of this session, since it connected, has named anything: a server that
    // hides its folders' content names nothing anywhere.
    bool haElencato() const { return m_elencato; }
    // The size of a file of the current folder; nullopt when the server says there is no such file
    // (550: a missing name, a folder). Any other refusal throws FtpDimensioneIgnota.
    std::optional<qint64> dimensione(const QString& nome);
    // In the current folder.
    void elimina(const QString& nome);
    void creaCartella(const QString& nome);
    void rimuoviCartella(const QString& nome);
    // The server's name of the current folder.
    QString cartellaCorrente();
    // A file of the current folder as one name for every session on this server, however its
    // address, user or folder was typed: the address connected to, the port, the folder from the
    // server's root.
    QString indirizzo(const QString& nome) const;
    // The same file as the program's earlier records named it: the user, the server as typed, the
    // port and the folders as walked from the login folder.
    QString indirizzoPrecedente(const QString& nome) const;
    // Whether a server name as typed reaches the server this session is connected to: its
    // address, or one it resolves to. A lookup waits as a command does; each name is looked up
    // once a session.
    bool stessoServer(const QString& host);

    // Local work (reading, resizing or hashing a picture) on a thread of its own, under the same
    // wait as a command: the windows answer, and a stop not met within half a second throws
    // FtpAnnullato, the work left to end by itself (it must own what it touches). What the work
    // throws comes here. No command may run meanwhile.
    void inAttesa(const std::function<void()>& lavoro);

    // What tells a local file from another put in its place or written over it within the same
    // millisecond: its device and node, and when its state last changed. All 0: not known.
    struct IdentitaFile {
        qint64 dispositivo = 0;
        qint64 nodo = 0;
        qint64 cambiato = 0;  // ns since 1970
        bool nota() const { return nodo != 0 || dispositivo != 0; }
        bool operator==(const IdentitaFile&) const = default;
    };
    // Of the file open on the descriptor, or at the path (a link: the file it leads to).
    static IdentitaFile identita(int descrittore);
    static IdentitaFile identita(const QString& percorso);
    // What a store sent whole: the bytes read from the local file (how many, their MD5), the
    // file's time and identity when it was opened, whatever became of the file since.
    struct Inviato {
        qint64 dimensione = 0;
        qint64 modificato = 0;  // ms since 1970
        QByteArray impronta;
        IdentitaFile identita;
    };
    // What happens to a file this client stores afresh or deletes, told by its address: before
    // the store's first byte, once the server has it whole (with what went), once deleted.
    // Whatever it throws ends the command, before the store when it is told its start.
    enum class Evento { Iniziato, Intero, Tolto };
    void setRegistro(std::function<void(const QString& indirizzo, const Inviato& inviato, Evento)> f) { m_registro = std::move(f); }

    // The name lookup of each connection, on the command's own thread, for a server known by a
    // name the system's resolver does not hold (a test's): the address, or "" to use the system's.
    static void setRisoluzione(std::function<QString(const QString& host)> f);
    // Files this client has sent and deleted: what a run stopped halfway really did.
    int inviati() const { return m_inviati; }
    int eliminati() const { return m_eliminati; }

private:
    struct Impl;
    QByteArray urlCartella(const QStringList& percorso) const;
    void esegui(const QByteArray& url, const char* cosa);
    // The listing, long or names only, of the folder a relative path leads to, as the server sent it.
    QByteArray testo(bool soloNomi, const QString& cartella);
    // The folders from the login folder to the one a path leads to from the current one.
    QStringList percorsoVerso(const QString& cartella) const;
    // The transfer set on the handle, carried to its end; nullopt: stopped by the user.
    std::optional<int> porta();
    void richiedeLibero() const;
    void richiedeConnessione() const;
    // Deletes the part of a store that did not end; an error is left unsaid.
    void togliIncompleto(const QString& nome);
    // Runs commands in the current folder; the server's reply lines.
    QStringList comando(const QList<QByteArray>& comandi, const char* cosa);

    // Shared with the command's thread: one given up mid-lookup ends by itself, later.
    std::shared_ptr<Impl> d;
    std::function<bool()> m_mentreAttende;
    std::function<void(const QString&, const Inviato&, Evento)> m_registro;
    bool m_occupato = false;  // a command waits on the server
    bool m_connesso = false;
    QString m_host;
    int m_porta = 21;
    QString m_utente;
    QString m_password;
    QStringList m_percorso;  // folders from the login folder; a first one starting with "/" is absolute
    QString m_server;        // the address connected to, as one spelling
    QString m_ingresso;      // the login folder, as the server names it
    int m_inviati = 0;
    int m_eliminati = 0;
    bool m_elencato = false;
    QHash<QString, bool> m_stessoServer;  // by the name as typed, this session
};
