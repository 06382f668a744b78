#include "shopsync/shell/FileInviati.h"

#include "platform/DialogService.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QUrl>

#include <utility>

namespace shopsync::invii {

namespace {

struct Registro {
    QString file;
    QHash<QString, Invio> invii;
    qint64 letti = 0;  // bytes of the file applied so far
    bool avvisato = false;
    QElapsedTimer letto;  // since the file was last read
};

Registro& registro()
{
    static Registro r;
    return r;
}

// "I addr" begun, "F addr size ms md5" whole, "T addr" removed; the address percent-encoded.
void applica(const QByteArray& riga)
{
    const QList<QByteArray> c = riga.trimmed().split(' ');
    if (c.size() < 2) return;
    const QString indirizzo = QUrl::fromPercentEncoding(c[1]);
    QHash<QString, Invio>& v = registro().invii;
    if (c[0] == "I" && c.size() == 2) {
        v.insert(indirizzo, Invio{});
    } else if (c[0] == "F" && c.size() == 5) {
        v.insert(indirizzo, Invio{true, c[2].toLongLong(), c[3].toLongLong(), QByteArray::fromHex(c[4])});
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
    if (f.size() < r.letti) {
        // Rewritten meanwhile: read whole.
        r.invii.clear();
        r.letti = 0;
    }
    f.seek(r.letti);
    const QByteArray nuovo = f.readAll();
    // A line still being written is read next time.
    const qsizetype fine = nuovo.lastIndexOf('\n') + 1;
    for (const QByteArray& riga : nuovo.left(fine).split('\n')) applica(riga);
    r.letti += fine;
}

QByteArray impronta(const QString& file)
{
    QFile f(file);
    QCryptographicHash h(QCryptographicHash::Md5);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) return {};
    return h.result();
}

QByteArray riga(const QString& indirizzo, const QString& fileLocale, ClienteFtp::Evento evento)
{
    const QByteArray a = QUrl::toPercentEncoding(indirizzo);
    switch (evento) {
    case ClienteFtp::Evento::Iniziato:
        return "I " + a + '\n';
    case ClienteFtp::Evento::Intero: {
        const QFileInfo fi(fileLocale);
        return "F " + a + ' ' + QByteArray::number(fi.size()) + ' '
               + QByteArray::number(fi.lastModified().toMSecsSinceEpoch()) + ' ' + impronta(fileLocale).toHex() + '\n';
    }
    case ClienteFtp::Evento::Tolto:
        return "T " + a + '\n';
    }
    return {};
}

// Only the last word on each file, once the file has grown well beyond it.
void compatta()
{
    constexpr qint64 kMassimo = 4 * 1024 * 1024;
    Registro& r = registro();
    if (QFileInfo(r.file).size() < kMassimo) return;
    QSaveFile f(r.file);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray testo;
    for (auto i = r.invii.cbegin(); i != r.invii.cend(); ++i) {
        const QByteArray a = QUrl::toPercentEncoding(i.key());
        testo += i->intero ? "F " + a + ' ' + QByteArray::number(i->dimensione) + ' ' + QByteArray::number(i->modificato) + ' '
                                 + i->impronta.toHex() + '\n'
                           : "I " + a + '\n';
    }
    f.write(testo);
    if (f.commit()) r.letti = testo.size();
}

}  // namespace

void conservaIn(const QString& file)
{
    registro() = {file, {}, 0, false, {}};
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

void annota(const QString& indirizzo, const QString& fileLocale, ClienteFtp::Evento evento)
{
    Registro& r = registro();
    const QByteArray testo = riga(indirizzo, fileLocale, evento);
    if (r.file.isEmpty()) {
        applica(testo);
        return;
    }
    QFile f(r.file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(testo) == testo.size() && f.flush()) {
        // Alone on the file (the shop's turn keeps the workstations' uploads apart): only this
        // line is new; else what the others added is read too.
        if (f.size() == r.letti + testo.size()) {
            applica(testo);
            r.letti += testo.size();
        } else {
            aggiorna();
        }
        return;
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
    const QFileInfo fi(fileLocale);
    if (!invio.intero || fi.size() != invio.dimensione) return false;
    if (fi.lastModified().toMSecsSinceEpoch() == invio.modificato) return true;
    return impronta(fileLocale) == invio.impronta;
}

}  // namespace shopsync::invii
