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

// "I addr" begun, "F addr size ms md5" whole, "T addr" removed; the address percent-encoded. A
// line of another form (cut short, damaged) says nothing.
void applica(const QByteArray& riga)
{
    const QList<QByteArray> c = riga.trimmed().split(' ');
    if (c.size() < 2 || c[1].isEmpty()) return;
    const QString indirizzo = QUrl::fromPercentEncoding(c[1]);
    QHash<QString, Invio>& v = registro().invii;
    if (c[0] == "I" && c.size() == 2) {
        v.insert(indirizzo, Invio{});
    } else if (c[0] == "F" && c.size() == 5) {
        bool dimensione = false, tempo = false;
        const Invio i{true, c[2].toLongLong(&dimensione), c[3].toLongLong(&tempo), QByteArray::fromHex(c[4])};
        if (dimensione && tempo && i.impronta.size() == 16) v.insert(indirizzo, i);
    } else if (c[0] == "T" && c.size() == 2) {
        v.remove(indirizzo);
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
    case ClienteFtp::Evento::Intero:
        return "F " + a + ' ' + QByteArray::number(inviato.dimensione) + ' ' + QByteArray::number(inviato.modificato) + ' '
               + inviato.impronta.toHex() + '\n';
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
            testo += riga(i.key(), {i->dimensione, i->modificato, i->impronta},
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
    registro() = {file, {}, 0, {}, 0, false, {}};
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

std::optional<Invio> di(const QString& indirizzo, const QString& precedente)
{
    if (std::optional<Invio> i = di(indirizzo)) return i;
    const auto p = registro().invii.constFind(precedente);
    if (precedente.isEmpty() || p == registro().invii.cend()) return std::nullopt;
    const Invio i = *p;
    // Under the new address from now on, so that what is recorded next (a removal above all) is
    // the last word, today and at every start.
    annota(indirizzo, {i.dimensione, i.modificato, i.impronta}, i.intero ? ClienteFtp::Evento::Intero : ClienteFtp::Evento::Iniziato);
    annota(precedente, {}, ClienteFtp::Evento::Tolto);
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

bool stessoContenuto(const Invio& invio, const QString& fileLocale)
{
    QFile f(fileLocale);
    if (!invio.intero || !f.open(QIODevice::ReadOnly) || f.size() != invio.dimensione) return false;
    if (f.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch() == invio.modificato) return true;
    QCryptographicHash h(QCryptographicHash::Md5);
    return h.addData(&f) && h.result() == invio.impronta;
}

}  // namespace shopsync::invii
