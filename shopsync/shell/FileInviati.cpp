#include "shopsync/shell/FileInviati.h"

#include "platform/DialogService.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QSysInfo>
#include <QUrl>

#include <memory>
#include <utility>

namespace shopsync::invii {

namespace {

// How much of the file's last read bytes is kept to tell, at the next read, that the file is
// still the one read (not rewritten meanwhile by another program's compaction).
constexpr qsizetype kCoda = 64;

struct Registro {
    QString file;
    QHash<QString, Invio> invii;
    // The addresses of the earlier form, by the address less the server as typed.
    QHash<QString, QSet<QString>> precedenti;
    qint64 letti = 0;  // bytes of the file applied so far
    QByteArray coda;   // the last of them
    qint64 visti = 0;  // bytes the last read found, a line still being written included
    bool avvisato = false;
    QElapsedTimer letto;  // since the file was last read
};

Registro& registro()
{
    static Registro r;
    return r;
}

// Appends and compactions of every program sharing the file, one at a time. A lock older than
// kScaduto is one a program left when it ended without letting it go (on this computer a dead
// holder is seen at once); a compaction never holds it that long, so an append that waits a
// little longer always gets it.
constexpr int kScaduto = 10000;
constexpr int kCompattaEntro = kScaduto / 2;

std::unique_ptr<QLockFile> blocca(const QString& file, int attesaMs)
{
    auto l = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
    l->setStaleLockTime(kScaduto);
    if (!l->tryLock(attesaMs)) return nullptr;
    return l;
}

// Whether the lock is still this program's, not taken over by another as left behind.
bool ancoraNostro(const QLockFile& lock)
{
    qint64 pid = 0;
    QString computer, programma;
    return lock.getLockInfo(&pid, &computer, &programma) && pid == QCoreApplication::applicationPid()
           && computer == QSysInfo::machineHostName();
}

// An address of the earlier form, "user@server as typed:port/folders/name": the server, and the
// address without it.
struct Precedente {
    QString server, senzaServer;
};
std::optional<Precedente> precedente(const QString& indirizzo)
{
    // The user is percent-encoded: the first "@" ends it, before any ":" or "/".
    const qsizetype chiocciola = indirizzo.indexOf(QLatin1Char('@'));
    if (chiocciola <= 0) return std::nullopt;
    const QStringView prima = QStringView(indirizzo).left(chiocciola);
    if (prima.contains(QLatin1Char(':')) || prima.contains(QLatin1Char('/'))) return std::nullopt;
    qsizetype fine = chiocciola + 1;
    if (indirizzo.mid(fine, 1) == QLatin1String("[")) fine = indirizzo.indexOf(QLatin1Char(']'), fine);
    if (fine < 0) return std::nullopt;
    fine = indirizzo.indexOf(QLatin1Char(':'), fine);
    if (fine < 0 || indirizzo.indexOf(QLatin1Char('/'), chiocciola) < fine) return std::nullopt;
    return Precedente{indirizzo.mid(chiocciola + 1, fine - chiocciola - 1), indirizzo.left(chiocciola + 1) + indirizzo.mid(fine)};
}

void inserisci(const QString& indirizzo, const Invio& i)
{
    registro().invii.insert(indirizzo, i);
    if (const auto p = precedente(indirizzo)) registro().precedenti[p->senzaServer].insert(indirizzo);
}

void togli(const QString& indirizzo)
{
    if (!registro().invii.remove(indirizzo)) return;
    if (const auto p = precedente(indirizzo)) {
        const auto i = registro().precedenti.find(p->senzaServer);
        if (i == registro().precedenti.end()) return;
        i->remove(indirizzo);
        if (i->isEmpty()) registro().precedenti.erase(i);
    }
}

// "I addr" begun, "F addr size ms md5 [device node changed]" whole (an earlier version's line
// without the identity), "T addr" removed; the address percent-encoded. A line of another form
// (cut short, damaged) says nothing.
void applica(const QByteArray& riga)
{
    const QList<QByteArray> c = riga.trimmed().split(' ');
    if (c.size() < 2 || c[1].isEmpty()) return;
    const QString indirizzo = QUrl::fromPercentEncoding(c[1]);
    if (c[0] == "I" && c.size() == 2) {
        inserisci(indirizzo, Invio{});
    } else if (c[0] == "F" && (c.size() == 5 || c.size() == 8)) {
        bool dimensione = false, tempo = false, identita = true;
        Invio i{true, c[2].toLongLong(&dimensione), c[3].toLongLong(&tempo), QByteArray::fromHex(c[4]), {}};
        if (c.size() == 8) {
            bool d = false, n = false, t = false;
            i.identita = {c[5].toLongLong(&d), c[6].toLongLong(&n), c[7].toLongLong(&t)};
            identita = d && n && t;
        }
        if (dimensione && tempo && identita && i.impronta.size() == 16) inserisci(indirizzo, i);
    } else if (c[0] == "T" && c.size() == 2) {
        togli(indirizzo);
    }
}

// What other runs of the program (of this or another workstation) have added since; `subito`:
// even when read a moment ago (a run asks for every file it may send, on a folder maybe far away).
void aggiorna(bool subito = true)
{
    constexpr qint64 kRilettura = 2000;
    Registro& r = registro();
    if (r.file.isEmpty() || (!subito && r.letto.isValid() && r.letto.elapsed() < kRilettura)) return;
    r.letto.start();
    QFile f(r.file);
    if (!f.open(QIODevice::ReadOnly)) return;
    // Rewritten meanwhile (made compact by another program): read whole.
    bool stesso = f.size() >= r.letti;
    if (stesso && !r.coda.isEmpty()) stesso = f.seek(r.letti - r.coda.size()) && f.read(r.coda.size()) == r.coda;
    if (!stesso) {
        r.invii.clear();
        r.precedenti.clear();
        r.letti = 0;
        r.coda.clear();
    }
    f.seek(r.letti);
    const QByteArray nuovo = f.readAll();
    r.visti = r.letti + nuovo.size();
    // A line still being written is read next time.
    const qsizetype fine = nuovo.lastIndexOf('\n') + 1;
    if (fine == 0) return;
    for (const QByteArray& riga : nuovo.left(fine).split('\n')) applica(riga);
    r.letti += fine;
    r.coda = (r.coda + nuovo.left(fine)).right(kCoda);
}

QByteArray riga(const QString& indirizzo, const ClienteFtp::Inviato& inviato, ClienteFtp::Evento evento)
{
    const QByteArray a = QUrl::toPercentEncoding(indirizzo);
    switch (evento) {
    case ClienteFtp::Evento::Iniziato:
        return "I " + a + '\n';
    case ClienteFtp::Evento::Intero: {
        QByteArray r = "F " + a + ' ' + QByteArray::number(inviato.dimensione) + ' ' + QByteArray::number(inviato.modificato) + ' '
                       + inviato.impronta.toHex();
        if (inviato.identita.nota())
            r += ' ' + QByteArray::number(inviato.identita.dispositivo) + ' ' + QByteArray::number(inviato.identita.nodo) + ' '
                 + QByteArray::number(inviato.identita.cambiato);
        return r + '\n';
    }
    case ClienteFtp::Evento::Tolto:
        return "T " + a + '\n';
    }
    return {};
}

// Only the last word on each file, once the file has grown well beyond it: under the lock, after
// reading what the others appended, and committed only while the file is still what was read (a
// program of an earlier version appends without the lock) and the lock still this program's.
void compatta()
{
    constexpr qint64 kMassimo = 4 * 1024 * 1024;
    Registro& r = registro();
    if (QFileInfo(r.file).size() < kMassimo) return;
    const std::unique_ptr<QLockFile> lock = blocca(r.file, 0);
    if (!lock) return;
    QElapsedTimer tempo;
    tempo.start();
    for (int giro = 0; giro < 3; ++giro) {
        aggiorna();
        const qint64 visti = r.visti;
        const QByteArray coda = r.coda;
        const qint64 letti = r.letti;
        QSaveFile f(r.file);
        if (!f.open(QIODevice::WriteOnly)) return;
        QByteArray testo;
        for (auto i = r.invii.cbegin(); i != r.invii.cend(); ++i)
            testo += riga(i.key(), {i->dimensione, i->modificato, i->impronta, i->identita},
                          i->intero ? ClienteFtp::Evento::Intero : ClienteFtp::Evento::Iniziato);
        if (f.write(testo) != testo.size()) return;
        if (tempo.elapsed() > kCompattaEntro || !ancoraNostro(*lock)) return;
        QFile ora(r.file);
        const bool stesso = ora.open(QIODevice::ReadOnly) && ora.size() == visti
                            && (coda.isEmpty() || (ora.seek(letti - coda.size()) && ora.read(coda.size()) == coda));
        ora.close();
        // Appended to meanwhile: read again.
        if (!stesso) continue;
        if (f.commit()) {
            r.letti = r.visti = testo.size();
            r.coda = testo.right(kCoda);
        }
        return;
    }
}

}  // namespace

void conservaIn(const QString& file)
{
    registro() = {file, {}, {}, 0, {}, 0, false, {}};
    aggiorna();
    if (!file.isEmpty()) compatta();
}

std::optional<Invio> di(const QString& indirizzo)
{
    aggiorna(false);
    const auto i = registro().invii.constFind(indirizzo);
    if (i == registro().invii.cend()) return std::nullopt;
    return *i;
}

std::optional<Invio> di(const QString& indirizzo, const QString& precedente, const std::function<bool(const QString& host)>& stessoServer)
{
    if (std::optional<Invio> i = di(indirizzo)) return i;
    if (precedente.isEmpty()) return std::nullopt;
    QString trovato;
    if (registro().invii.contains(precedente)) {
        trovato = precedente;
    } else if (const auto p = stessoServer ? invii::precedente(precedente) : std::nullopt) {
        // The same file, with the server typed otherwise then ("localhost" for "127.0.0.1").
        for (const QString& altro : registro().precedenti.value(p->senzaServer))
            if (stessoServer(invii::precedente(altro)->server)) {
                trovato = altro;
                break;
            }
    }
    if (trovato.isEmpty()) return std::nullopt;
    const Invio i = registro().invii.value(trovato);
    // Under the new address from now on, so that what is recorded next (a removal above all) is
    // the last word, today and at every start.
    annota(indirizzo, {i.dimensione, i.modificato, i.impronta, i.identita},
           i.intero ? ClienteFtp::Evento::Intero : ClienteFtp::Evento::Iniziato);
    annota(trovato, {}, ClienteFtp::Evento::Tolto);
    return i;
}

void annota(const QString& indirizzo, const ClienteFtp::Inviato& inviato, ClienteFtp::Evento evento)
{
    Registro& r = registro();
    QByteArray testo = riga(indirizzo, inviato, evento);
    if (r.file.isEmpty()) {
        applica(testo);
        return;
    }
    // Without the lock only where it cannot be had at all (a lock file that cannot be made).
    const std::unique_ptr<QLockFile> lock = blocca(r.file, kScaduto + 2000);
    QFile f(r.file);
    if (f.open(QIODevice::ReadWrite | QIODevice::Append)) {
        // A last line cut short (a full disk, a copy that stopped) must not swallow this one.
        const qint64 prima = f.size();
        char ultimo = '\n';
        if (prima > 0 && (!f.seek(prima - 1) || !f.getChar(&ultimo))) ultimo = 0;
        if (ultimo != '\n') testo.prepend('\n');
        if (f.write(testo) == testo.size() && f.flush()) {
            // Alone on the file since it was read: only this line is new; else what the others
            // added is read too.
            if (prima == r.letti && f.size() == prima + testo.size()) {
                applica(testo);
                r.letti = r.visti = prima + testo.size();
                r.coda = (r.coda + testo).right(kCoda);
            } else {
                aggiorna();
            }
            return;
        }
    }
    applica(testo);
    if (!std::exchange(r.avvisato, true))
        bv::messaggioAvviso(QStringLiteral("Attenzione: impossibile annotare nel file «%1» le immagini inviate al negozio (%2). "
                                           "Un'immagine interrotta potrebbe non essere riconosciuta e inviata di nuovo dai prossimi "
                                           "upload: rendere scrivibile la cartella del programma.")
                                .arg(QDir::toNativeSeparators(r.file), f.errorString()));
}

bool stessoContenuto(const Invio& invio, const QString& fileLocale, Invio* confermato)
{
    QFile f(fileLocale);
    if (!invio.intero || !f.open(QIODevice::ReadOnly) || f.size() != invio.dimensione) return false;
    const qint64 modificato = f.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    // Taken before the bytes are read: a write meanwhile is seen at the next check.
    const ClienteFtp::IdentitaFile identita = ClienteFtp::identita(f.handle());
    // Two files written within one millisecond share a time: the file's identity tells them apart.
    if (modificato == invio.modificato && identita.nota() && identita == invio.identita) return true;
    QCryptographicHash h(QCryptographicHash::Md5);
    if (!h.addData(&f) || h.result() != invio.impronta) return false;
    if (confermato) {
        *confermato = invio;
        confermato->modificato = modificato;
        confermato->identita = identita;
    }
    return true;
}

void conferma(const QString& indirizzo, const Invio& invio)
{
    annota(indirizzo, {invio.dimensione, invio.modificato, invio.impronta, invio.identita}, ClienteFtp::Evento::Intero);
}

}  // namespace shopsync::invii
