#include "core/Ftp.h"

#include "core/TextFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include "platform/AttesaFinestre.h"

#include <curl/curl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

std::optional<VoceElencoFtp> AnalizzaRigaElencoFtp(const QString& riga)
{
    // Permissions are letters, "-" and the ASCII characters between "Z" and "a" (ACL marks and
    // the like); the name is the rest of the line.
    static const QRegularExpression re(QStringLiteral(
        "^([A-Za-z\\x5B-\\x60-]+)\\s*(\\d+)\\s+(\\S+)\\s+(\\S+)\\s+(\\d+)\\s*([A-Za-z\\x5B-\\x60]+)\\s*(\\d+)\\s+"
        "([\\d:]+)\\s+(.+)$"));
    QString testo = riga;
    while (testo.endsWith(QLatin1Char('\r')) || testo.endsWith(QLatin1Char('\n'))) testo.chop(1);
    const QRegularExpressionMatch m = re.match(testo);
    if (!m.hasMatch() || m.captured(1).compare(QLatin1String("total"), Qt::CaseInsensitive) == 0) return std::nullopt;
    VoceElencoFtp v;
    v.permessi = m.captured(1);
    v.collegamenti = m.captured(2).toLongLong();
    v.utente = m.captured(3);
    v.gruppo = m.captured(4);
    v.dimensione = m.captured(5).toLongLong();
    v.mese = m.captured(6);
    v.giorno = m.captured(7);
    v.oraAnno = m.captured(8);
    v.nome = m.captured(9);
    if (v.permessi.startsWith(QLatin1Char('l'))) {
        if (const qsizetype freccia = v.nome.indexOf(QLatin1String(" -> ")); freccia >= 0) v.nome.truncate(freccia);
    }
    if (v.nome == QLatin1String(".")) return std::nullopt;
    return v;
}

QString NomeFileLocale(const QString& nomeServer)
{
    const qsizetype i = std::max(nomeServer.lastIndexOf(QLatin1Char('/')), nomeServer.lastIndexOf(QLatin1Char('\\')));
    const QString nome = nomeServer.mid(i + 1);
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) return {};
    return nome;
}

namespace {

// One spelling for every way the same server is reached.
QString indirizzoServer(QString a)
{
    if (a.startsWith(QLatin1String("::ffff:")) && a.contains(QLatin1Char('.'))) a = a.mid(7);
    if (a == QLatin1String("::1")) a = QStringLiteral("127.0.0.1");
    return a;
}

size_t aggiungiATesto(char* p, size_t size, size_t n, void* ud)
{
    static_cast<QByteArray*>(ud)->append(p, qsizetype(size * n));
    return size * n;
}

size_t scriviSuFile(char* p, size_t size, size_t n, void* ud)
{
    auto* f = static_cast<QSaveFile*>(ud);
    return f->write(p, qint64(size * n)) == qint64(size * n) ? size * n : 0;
}

// A local file on its way to the server, opened and read on a command's thread: a share that
// stops answering holds that thread, never the windows'. Read only once the server took the
// store: from then on the remote file is the one being written. What was read is what went.
struct FileInUscita {
    QFile file;
    QString errore;  // why it could not be opened
    qint64 dimensione = 0;
    qint64 modificato = 0;
    ClienteFtp::IdentitaFile identita;
    std::atomic<bool> iniziato{false};
    qint64 letti = 0;
    QCryptographicHash impronta{QCryptographicHash::Md5};

    void apri(const QString& percorso)
    {
        file.setFileName(percorso);
        if (!file.open(QIODevice::ReadOnly)) {
            errore = QStringLiteral("Impossibile leggere il file «%1»: %2").arg(percorso, file.errorString());
            return;
        }
        // Of the file opened, not of whatever takes its name meanwhile.
        dimensione = file.size();
        modificato = file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
        identita = ClienteFtp::identita(file.handle());
    }
};

size_t leggiDaFile(char* p, size_t size, size_t n, void* ud)
{
    auto* u = static_cast<FileInUscita*>(ud);
    u->iniziato = true;
    const qint64 letti = u->file.read(p, qint64(size * n));
    if (letti < 0) return CURL_READFUNC_ABORT;
    u->impronta.addData(QByteArrayView(p, letti));
    u->letti += letti;
    return size_t(letti);
}

}  // namespace

// The sockets of the session's connections, so a wait given up can cut them from the windows'
// thread: whatever the library waits for on them then fails at once, and no connection opens after.
struct Prese {
    std::mutex mutex;
    std::set<curl_socket_t> aperte;
    bool tagliate = false;

    void taglia()
    {
        const std::lock_guard<std::mutex> l(mutex);
        tagliate = true;
        for (const curl_socket_t s : aperte) ::shutdown(s, SHUT_RDWR);
    }
    static curl_socket_t apri(void* ud, curlsocktype, curl_sockaddr* a)
    {
        auto* p = static_cast<Prese*>(ud);
        const std::lock_guard<std::mutex> l(p->mutex);
        if (p->tagliate) return CURL_SOCKET_BAD;
        const curl_socket_t s = ::socket(a->family, a->socktype | SOCK_CLOEXEC, a->protocol);
        if (s != CURL_SOCKET_BAD) p->aperte.insert(s);
        return s;
    }
    static int chiudi(void* ud, curl_socket_t s)
    {
        auto* p = static_cast<Prese*>(ud);
        const std::lock_guard<std::mutex> l(p->mutex);
        p->aperte.erase(s);
        return ::close(s);
    }
};

// The library waits for some replies without returning (the server's last word on a file sent,
// the farewell of a connection closed), however long the line takes: each command runs on a
// thread of its own, the windows' thread waiting for it beside their events.
struct ClienteFtp::Impl {
    Prese prese;  // before the handles: their connections close into it
    CURL* curl = curl_easy_init();
    char errore[CURL_ERROR_SIZE] = {};
    std::atomic<bool> fermo{false};  // the command is given up: the library is told to stop at its next call
    curl_slist* comandi = nullptr;  // the command's own, read by the library until it ends
    curl_slist* indirizzi = nullptr;  // the server's address, where a lookup of our own gave it
    // What the command reads from or writes to, its own: a command given up keeps them until it
    // ends by itself.
    std::shared_ptr<FileInUscita> uscita;
    std::unique_ptr<QSaveFile> entrata;
    QByteArray testo;
    // Of the last command that reached the server.
    QString server, ingresso;

    ~Impl()
    {
        // Never waiting on a farewell a silent line would not answer.
        prese.taglia();
        if (curl) curl_easy_cleanup(curl);
        curl_slist_free_all(comandi);
        curl_slist_free_all(indirizzi);
    }
};

namespace {

std::function<QString(const QString&)>& risoluzione()
{
    static std::function<QString(const QString&)> r;
    return r;
}

}  // namespace

void ClienteFtp::setRisoluzione(std::function<QString(const QString& host)> f)
{
    risoluzione() = std::move(f);
}

namespace {

int avanzamento(void* ud, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(ud)->load() ? 1 : 0;
}

}  // namespace

ClienteFtp::ClienteFtp() : d(std::make_shared<Impl>()) {}

ClienteFtp::~ClienteFtp() = default;

QByteArray ClienteFtp::urlCartella(const QStringList& percorso) const
{
    const QString host = m_host.contains(QLatin1Char(':')) ? QLatin1Char('[') + m_host + QLatin1Char(']') : m_host;
    QByteArray url = "ftp://" + host.toUtf8() + ':' + QByteArray::number(m_porta) + '/';
    // Each folder is one CWD; "%2F" in front makes the first one absolute.
    for (const QString& cartella : percorso) url += QUrl::toPercentEncoding(cartella) + '/';
    return url;
}

void ClienteFtp::esegui(const QByteArray& url, const char* cosa)
{
    CURL* c = d->curl;
    const QByteArray utente = m_utente.toUtf8();
    const QByteArray password = m_password.toUtf8();
    d->errore[0] = 0;
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, utente.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, d->errore);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
    // Passive data connections to the control connection's host: an address in the server's reply
    // may be one this side cannot reach.
    curl_easy_setopt(c, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    const std::optional<int> esito = porta();
    if (esito && *esito == CURLE_OK) {
        const char* ip = nullptr;
        const char* ingresso = nullptr;
        if (curl_easy_getinfo(c, CURLINFO_PRIMARY_IP, &ip) == CURLE_OK && ip) d->server = QString::fromLatin1(ip);
        if (curl_easy_getinfo(c, CURLINFO_FTP_ENTRY_PATH, &ingresso) == CURLE_OK && ingresso) d->ingresso = QString::fromUtf8(ingresso);
    }
    curl_easy_reset(d->curl);  // keeps the connection
    if (!esito) throw FtpAnnullato{};
    const auto rc = CURLcode(*esito);
    if (rc != CURLE_OK) {
        const QString dettaglio = d->errore[0] ? QString::fromUtf8(d->errore) : QString::fromUtf8(curl_easy_strerror(rc));
        throw FtpError(QStringLiteral("Errore FTP (%1): %2").arg(QLatin1String(cosa), dettaglio));
    }
}

namespace {

// Runs `lavoro` on a thread of its own while the windows' thread waits beside their events; the
// wait given up (a stop not met in `grazia`, or `limite` passed) or left by what the events threw,
// `rinuncia` cuts what the work waits on, so it mostly ends at once; work that does not (a name
// lookup, a read from a share that stopped answering) is left to end by itself: `lavoro` owns,
// by what it captures, everything it touches. Its result; nullopt: given up.
std::optional<int> suUnFilo(const std::function<int()>& lavoro, const std::function<bool()>* mentreAttende,
                            std::chrono::milliseconds grazia, std::optional<std::chrono::milliseconds> limite,
                            const std::function<void()>& rinuncia)
{
    struct Esito {
        std::mutex mutex;
        std::condition_variable finito;
        std::optional<int> valore;
    };
    constexpr std::chrono::milliseconds kFineTaglio{300};
    bv::AttesaFinestre attesa(mentreAttende, grazia);
    const auto inizio = std::chrono::steady_clock::now();
    const auto esito = std::make_shared<Esito>();
    std::thread filo([esito, lavoro] {
        const int r = lavoro();
        const std::lock_guard<std::mutex> l(esito->mutex);
        esito->valore = r;
        esito->finito.notify_one();
    });
    auto taglia = [&] {
        rinuncia();
        std::unique_lock<std::mutex> l(esito->mutex);
        const bool finito = esito->finito.wait_for(l, kFineTaglio, [&] { return esito->valore.has_value(); });
        l.unlock();
        if (finito)
            filo.join();
        else
            filo.detach();
    };
    try {
        for (;;) {
            {
                std::unique_lock<std::mutex> l(esito->mutex);
                if (esito->finito.wait_for(l, attesa.finoAlTurno(), [&] { return esito->valore.has_value(); })) break;
            }
            attesa.turno();
            if (attesa.scaduta() || (limite && std::chrono::steady_clock::now() - inizio >= *limite)) {
                taglia();
                return std::nullopt;
            }
        }
    } catch (...) {
        taglia();
        throw;
    }
    filo.join();
    return esito->valore;
}

}  // namespace

std::optional<int> ClienteFtp::porta()
{
    // How long a stopped command still has to end: one whose last reply is on its way ends cleanly.
    constexpr std::chrono::milliseconds kGrazia{500};
    const std::shared_ptr<Impl> impl = d;
    CURL* c = impl->curl;
    impl->fermo = false;
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, &Prese::apri);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &impl->prese);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETFUNCTION, &Prese::chiudi);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETDATA, &impl->prese);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &avanzamento);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &impl->fermo);
    m_occupato = true;
    struct Fine {
        bool& b;
        ~Fine() { b = false; }
    } fine{m_occupato};
    // Each command of the session runs on a handle nothing else touches while it works: one given
    // up keeps its own, and the session goes on with a fresh one (it connects again).
    auto nuovoImpl = [this] { d = std::make_shared<Impl>(); };
    const std::function<QString(const QString&)> risolvi = risoluzione();
    const QString host = m_host;
    const int numero = m_porta;
    try {
        const std::optional<int> esito = suUnFilo(
            [impl, risolvi, host, numero] {
                if (risolvi && !impl->indirizzi) {
                    const QString indirizzo = risolvi(host);
                    if (!indirizzo.isEmpty())
                        impl->indirizzi = curl_slist_append(nullptr, QStringLiteral("%1:%2:%3").arg(host).arg(numero).arg(indirizzo).toUtf8().constData());
                }
                if (impl->indirizzi) curl_easy_setopt(impl->curl, CURLOPT_RESOLVE, impl->indirizzi);
                if (impl->fermo) return int(CURLE_ABORTED_BY_CALLBACK);
                return int(curl_easy_perform(impl->curl));
            },
            &m_mentreAttende, kGrazia, std::nullopt, [impl] {
                impl->fermo = true;
                impl->prese.taglia();
            });
        if (!esito) nuovoImpl();
        return esito;
    } catch (...) {
        // Out of the windows' events: the session goes with the command, so nothing of this one
        // reaches the next.
        nuovoImpl();
        m_connesso = false;
        m_percorso.clear();
        throw;
    }
}

void ClienteFtp::inAttesa(const std::function<void()>& lavoro)
{
    richiedeLibero();
    constexpr std::chrono::milliseconds kGrazia{500};
    const auto errore = std::make_shared<std::exception_ptr>();
    m_occupato = true;
    struct Fine {
        bool& b;
        ~Fine() { b = false; }
    } fine{m_occupato};
    const std::optional<int> esito = suUnFilo(
        [lavoro, errore] {
            try {
                lavoro();
            } catch (...) {
                *errore = std::current_exception();
            }
            return 0;
        },
        &m_mentreAttende, kGrazia, std::nullopt, [] {});
    if (!esito) throw FtpAnnullato{};
    if (*errore) std::rethrow_exception(*errore);
}

void ClienteFtp::richiedeLibero() const
{
    // Its options would be set on the handle the waiting command runs on.
    if (m_occupato) throw std::logic_error("comando FTP avviato mentre un altro attende il server");
    bv::AttesaFinestre::richiediLibera();
}

void ClienteFtp::richiedeConnessione() const
{
    richiedeLibero();
    if (!m_connesso) throw FtpError(QStringLiteral("Errore FTP: non si è connessi al server."));
}

void ClienteFtp::connetti(const QString& host, int porta, const QString& utente, const QString& password)
{
    if (m_connesso) disconnetti();
    richiedeLibero();
    m_host = host;
    m_porta = porta;
    m_utente = utente;
    m_password = password;
    curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L);
    esegui(urlCartella({}), "connessione");
    m_server = indirizzoServer(d->server);
    if (m_server.isEmpty()) m_server = m_host.toLower();
    m_ingresso = d->ingresso;
    m_elencato = false;
    m_stessoServer.clear();
    m_connesso = true;
}

void ClienteFtp::disconnetti()
{
    richiedeLibero();
    const std::shared_ptr<Impl> vecchio = std::exchange(d, std::make_shared<Impl>());
    m_connesso = false;
    m_percorso.clear();
    // The farewell (QUIT) is waited for beside the windows' events, briefly: a line that does not
    // answer it is cut.
    constexpr std::chrono::milliseconds kCongedo{2000};
    suUnFilo(
        [vecchio] {
            curl_easy_cleanup(vecchio->curl);
            vecchio->curl = nullptr;
            return 0;
        },
        &m_mentreAttende, std::chrono::milliseconds(0), kCongedo, [vecchio] { vecchio->prese.taglia(); });
}

QStringList ClienteFtp::percorsoVerso(const QString& cartella) const
{
    QStringList nuovo = m_percorso;
    QStringList parti = cartella.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (cartella.startsWith(QLatin1Char('/'))) {
        nuovo = {QStringLiteral("/") + (parti.isEmpty() ? QString() : parti.takeFirst())};
    }
    for (const QString& p : parti) {
        if (p == QLatin1String(".")) continue;
        const bool risale = p == QLatin1String("..") && !nuovo.isEmpty() && nuovo.last() != QLatin1String("..");
        if (risale && !nuovo.last().startsWith(QLatin1Char('/')))
            nuovo.removeLast();
        else if (risale)
            nuovo.last() = QStringLiteral("/");
        else
            nuovo << p;
    }
    return nuovo;
}

void ClienteFtp::cambiaCartella(const QString& cartella)
{
    richiedeConnessione();
    const QStringList nuovo = percorsoVerso(cartella);
    curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L);
    esegui(urlCartella(nuovo), "cambio cartella");
    m_percorso = nuovo;
}

QString ClienteFtp::elenco(const QString& cartella)
{
    const QString t = bv::decodeTextFile(testo(false, cartella));
    // The count of a Unix listing names nothing.
    for (const QString& riga : t.split(QLatin1Char('\n')))
        if (!riga.trimmed().isEmpty() && !riga.startsWith(QLatin1String("total "), Qt::CaseInsensitive)) m_elencato = true;
    return t;
}

QByteArray ClienteFtp::testo(bool soloNomi, const QString& cartella)
{
    richiedeConnessione();
    const QStringList percorso = percorsoVerso(cartella);
    const std::shared_ptr<Impl> impl = d;
    impl->testo.clear();
    if (soloNomi) curl_easy_setopt(impl->curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(impl->curl, CURLOPT_WRITEFUNCTION, &aggiungiATesto);
    curl_easy_setopt(impl->curl, CURLOPT_WRITEDATA, &impl->testo);
    esegui(urlCartella(percorso), "elenco");
    return std::exchange(impl->testo, {});
}

void ClienteFtp::scarica(const QString& nomeRemoto, const QString& fileLocale)
{
    richiedeConnessione();
    const std::shared_ptr<Impl> impl = d;
    impl->entrata = std::make_unique<QSaveFile>(fileLocale);
    QSaveFile& f = *impl->entrata;
    if (!f.open(QIODevice::WriteOnly))
        throw FtpError(QStringLiteral("Impossibile creare il file «%1»: %2").arg(fileLocale, f.errorString()));
    curl_easy_setopt(impl->curl, CURLOPT_WRITEFUNCTION, &scriviSuFile);
    curl_easy_setopt(impl->curl, CURLOPT_WRITEDATA, &f);
    try {
        esegui(urlCartella(m_percorso) + QUrl::toPercentEncoding(nomeRemoto), "download");
    } catch (...) {
        // Not replaced: the part received goes. A command given up keeps its file.
        if (d == impl) impl->entrata.reset();
        throw;
    }
    const std::unique_ptr<QSaveFile> fatto = std::move(impl->entrata);
    if (!fatto->commit())
        throw FtpError(QStringLiteral("Impossibile scrivere il file «%1»: %2").arg(fileLocale, fatto->errorString()));
}

void ClienteFtp::carica(const QString& fileLocale, const QString& nomeRemoto, bool accoda)
{
    richiedeConnessione();
    const auto u = std::make_shared<FileInUscita>();
    inAttesa([u, fileLocale] { u->apri(fileLocale); });
    if (!u->errore.isEmpty()) throw FtpError(u->errore);
    const bool registrato = !accoda && m_registro;
    if (registrato) m_registro(indirizzo(nomeRemoto), {}, Evento::Iniziato);
    const std::shared_ptr<Impl> impl = d;
    impl->uscita = u;
    curl_easy_setopt(impl->curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(impl->curl, CURLOPT_READFUNCTION, &leggiDaFile);
    curl_easy_setopt(impl->curl, CURLOPT_READDATA, u.get());
    curl_easy_setopt(impl->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(u->dimensione));
    curl_easy_setopt(impl->curl, CURLOPT_APPEND, accoda ? 1L : 0L);
    try {
        esegui(urlCartella(m_percorso) + QUrl::toPercentEncoding(nomeRemoto), "upload");
    } catch (...) {
        // A command given up keeps its file: its handle is no longer the session's.
        if (d == impl) impl->uscita.reset();
        // What went before an append is whole, and so is a file the store never reached; a file
        // begun afresh is not the file.
        if (!accoda && u->iniziato) togliIncompleto(nomeRemoto);
        throw;
    }
    impl->uscita.reset();
    ++m_inviati;
    if (registrato) m_registro(indirizzo(nomeRemoto), {u->letti, u->modificato, u->impronta.result(), u->identita}, Evento::Intero);
}

void ClienteFtp::togliIncompleto(const QString& nome)
{
    // Briefly, and whatever the user asked: the line may be why the store failed, and a stop
    // asked is the reason this runs. The windows keep answering meanwhile.
    constexpr long kLimiteMs = 5000;
    const std::function<bool()> attende = m_mentreAttende;
    struct Ripristina {
        ClienteFtp& f;
        std::function<bool()> attende;
        ~Ripristina() { f.m_mentreAttende = std::move(attende); }
    } ripristina{*this, attende};
    if (attende) m_mentreAttende = [attende] { attende(); return false; };
    curl_easy_setopt(d->curl, CURLOPT_TIMEOUT_MS, kLimiteMs);
    try {
        comando({"DELE " + nome.toUtf8()}, "eliminazione");
    } catch (...) {
        // Left for the next upload, which knows it as begun and not finished.
        curl_easy_setopt(d->curl, CURLOPT_TIMEOUT_MS, 0L);
        return;
    }
    if (m_registro) m_registro(indirizzo(nome), {}, Evento::Tolto);
}

QStringList ClienteFtp::elencoNomi(const QString& cartella)
{
    QStringList nomi;
    for (QString riga : QString::fromUtf8(testo(true, cartella)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        while (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);
        const QString nome = riga.mid(riga.lastIndexOf(QLatin1Char('/')) + 1);
        if (!nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..")) nomi << nome;
    }
    if (!nomi.isEmpty()) m_elencato = true;
    return nomi;
}

QStringList ClienteFtp::comando(const QList<QByteArray>& comandi, const char* cosa)
{
    richiedeConnessione();
    curl_slist* lista = nullptr;
    for (const QByteArray& testo : comandi) {
        if (testo.contains('\r') || testo.contains('\n') || testo.contains('\0')) {
            curl_slist_free_all(lista);
            throw FtpError(QStringLiteral("Errore FTP: nome non valido."));
        }
        lista = curl_slist_append(lista, testo.constData());
    }
    // The handle's own: a command given up may still read it.
    const std::shared_ptr<Impl> impl = d;
    curl_slist_free_all(std::exchange(impl->comandi, lista));
    impl->testo.clear();
    // After the walk to the current folder, so a name is taken there.
    curl_easy_setopt(impl->curl, CURLOPT_POSTQUOTE, impl->comandi);
    curl_easy_setopt(impl->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(impl->curl, CURLOPT_HEADERFUNCTION, &aggiungiATesto);
    curl_easy_setopt(impl->curl, CURLOPT_HEADERDATA, &impl->testo);
    esegui(urlCartella(m_percorso), cosa);
    return QString::fromUtf8(std::exchange(impl->testo, {})).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

std::optional<qint64> ClienteFtp::dimensione(const QString& nome)
{
    // Servers answer SIZE in binary mode only. "*": its refusal is an answer, read below.
    const QStringList risposte = comando({"TYPE I", "*SIZE " + nome.toUtf8()}, "dimensione");
    const QString risposta = risposte.isEmpty() ? QString() : risposte.last().trimmed();
    if (risposta.startsWith(QLatin1String("213 "))) {
        bool ok = false;
        const qint64 d = risposta.mid(4).trimmed().toLongLong(&ok);
        if (ok) return d;
    }
    // 550 is the one that says the name is no file here; "not implemented", "not allowed" and
    // the like say nothing of it.
    if (risposta.startsWith(QLatin1String("550"))) return std::nullopt;
    throw FtpDimensioneIgnota(QStringLiteral("Errore FTP (dimensione): il server non dice la dimensione di «%1» (%2).")
                                  .arg(nome, risposta.isEmpty() ? QStringLiteral("nessuna risposta") : risposta));
}

void ClienteFtp::elimina(const QString& nome)
{
    comando({"DELE " + nome.toUtf8()}, "eliminazione");
    ++m_eliminati;
    if (m_registro) m_registro(indirizzo(nome), {}, Evento::Tolto);
}

QString ClienteFtp::indirizzo(const QString& nome) const
{
    // The folder from the server's root: the login folder, then the walk from it. A server that
    // does not name its login folder leaves the user's name to tell it.
    QStringList cartelle;
    QString radice;
    if (m_ingresso.startsWith(QLatin1Char('/')))
        cartelle = m_ingresso.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    else
        radice = QLatin1Char('~') + m_utente + QLatin1Char('/') + m_ingresso;
    for (const QString& parte : m_percorso) {
        if (parte.startsWith(QLatin1Char('/'))) {
            radice.clear();
            cartelle = parte.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        } else if (parte == QLatin1String("..")) {
            if (!cartelle.isEmpty()) cartelle.removeLast();
        } else {
            cartelle << parte;
        }
    }
    QString a = m_server + QLatin1Char(':') + QString::number(m_porta) + QLatin1Char('/');
    if (!radice.isEmpty()) a += QString::fromUtf8(QUrl::toPercentEncoding(radice)) + QLatin1Char('/');
    for (const QString& c : cartelle) a += QString::fromUtf8(QUrl::toPercentEncoding(c)) + QLatin1Char('/');
    return a + QString::fromUtf8(QUrl::toPercentEncoding(nome));
}

QString ClienteFtp::indirizzoPrecedente(const QString& nome) const
{
    return QString::fromUtf8(QUrl::toPercentEncoding(m_utente)) + QLatin1Char('@') + QString::fromUtf8(urlCartella(m_percorso)).mid(6)
           + QString::fromUtf8(QUrl::toPercentEncoding(nome));
}

bool ClienteFtp::stessoServer(const QString& host)
{
    const QString nome = host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')) ? host.mid(1, host.size() - 2) : host;
    if (nome.isEmpty()) return false;
    if (nome.compare(m_host, Qt::CaseInsensitive) == 0 || indirizzoServer(nome) == m_server) return true;
    if (const auto noto = m_stessoServer.constFind(nome.toLower()); noto != m_stessoServer.cend()) return *noto;
    const auto indirizzi = std::make_shared<QStringList>();
    const std::function<QString(const QString&)> risolvi = risoluzione();
    inAttesa([indirizzi, risolvi, nome] {
        if (risolvi) {
            if (const QString a = risolvi(nome); !a.isEmpty()) {
                *indirizzi << a;
                return;
            }
        }
        addrinfo richiesta{};
        richiesta.ai_family = AF_UNSPEC;
        richiesta.ai_socktype = SOCK_STREAM;
        addrinfo* risposta = nullptr;
        if (getaddrinfo(nome.toUtf8().constData(), nullptr, &richiesta, &risposta) != 0) return;
        for (const addrinfo* a = risposta; a; a = a->ai_next) {
            char testo[NI_MAXHOST] = {};
            if (getnameinfo(a->ai_addr, a->ai_addrlen, testo, sizeof testo, nullptr, 0, NI_NUMERICHOST) == 0)
                *indirizzi << QString::fromLatin1(testo);
        }
        freeaddrinfo(risposta);
    });
    bool stesso = false;
    for (const QString& a : std::as_const(*indirizzi)) stesso = stesso || indirizzoServer(a) == m_server;
    m_stessoServer.insert(nome.toLower(), stesso);
    return stesso;
}

ClienteFtp::IdentitaFile ClienteFtp::identita(int descrittore)
{
    struct stat s {};
    if (descrittore < 0 || ::fstat(descrittore, &s) != 0) return {};
    return {qint64(s.st_dev), qint64(s.st_ino), qint64(s.st_ctim.tv_sec) * 1000000000 + s.st_ctim.tv_nsec};
}

ClienteFtp::IdentitaFile ClienteFtp::identita(const QString& percorso)
{
    struct stat s {};
    if (::stat(QFile::encodeName(percorso).constData(), &s) != 0) return {};
    return {qint64(s.st_dev), qint64(s.st_ino), qint64(s.st_ctim.tv_sec) * 1000000000 + s.st_ctim.tv_nsec};
}

void ClienteFtp::creaCartella(const QString& nome)
{
    comando({"MKD " + nome.toUtf8()}, "creazione cartella");
}

void ClienteFtp::rimuoviCartella(const QString& nome)
{
    comando({"RMD " + nome.toUtf8()}, "rimozione cartella");
}

QString ClienteFtp::cartellaCorrente()
{
    const QStringList risposte = comando({"PWD"}, "cartella corrente");
    for (auto it = risposte.crbegin(); it != risposte.crend(); ++it) {
        if (!it->startsWith(QLatin1String("257 "))) continue;
        const qsizetype inizio = it->indexOf(QLatin1Char('"'));
        const qsizetype fine = it->lastIndexOf(QLatin1Char('"'));
        // A quote inside the name comes doubled.
        if (inizio >= 0 && fine > inizio) return it->mid(inizio + 1, fine - inizio - 1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    throw FtpError(QStringLiteral("Errore FTP (cartella corrente): risposta non valida."));
}
