#include "shopsync/shell/SessioniLasciate.h"

#include "platform/DialogService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace shopsync::sessioni {

namespace {

struct Registro {
    QString file;
    std::vector<Lasciata> sessioni;
    bool avvisato = false;  // the user was told the file cannot be written
};

Registro& registro()
{
    static Registro r;
    return r;
}

// One line a session, its fields percent-encoded and separated by blanks; the holder last ("-": none).
QByteArray riga(const Lasciata& s)
{
    return QUrl::toPercentEncoding(s.host) + ' ' + QByteArray::number(s.porta) + ' ' + QUrl::toPercentEncoding(s.database) + ' '
           + QUrl::toPercentEncoding(s.utente) + ' ' + QByteArray::number(s.id) + ' ' + QByteArray::number(s.avvioServer) + ' '
           + (s.programma.isEmpty() ? QByteArray("-") : QUrl::toPercentEncoding(s.programma)) + '\n';
}

// The boot's id, the process id and its start (in ticks since the boot), or "" when not told.
QString identita(qint64 pid)
{
    QFile boot(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!boot.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly)) return {};
    // The start is the 22nd field; the second (the name, in brackets) may hold blanks.
    const QByteArray testo = stat.readAll();
    const QList<QByteArray> campi = testo.mid(testo.lastIndexOf(')') + 2).split(' ');
    if (campi.size() < 20) return {};
    return QString::fromLatin1(boot.readAll().trimmed()) + QLatin1Char(':') + QString::number(pid) + QLatin1Char(':')
           + QString::fromLatin1(campi.at(19));
}

// The file as it is now: another run of the program may have written it since.
void rileggi()
{
    Registro& r = registro();
    if (r.file.isEmpty()) return;
    QFile f(r.file);
    // None, or unreadable: what this run knows stays (each is made sure of before it is ended).
    if (!f.open(QIODevice::ReadOnly)) return;
    r.sessioni.clear();
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QList<QByteArray> c = l.trimmed().split(' ');
        if (c.size() != 6 && c.size() != 7) continue;
        bool portaOk = false, idOk = false, avvioOk = false;
        Lasciata s{QUrl::fromPercentEncoding(c[0]), c[1].toInt(&portaOk),       QUrl::fromPercentEncoding(c[2]),
                   QUrl::fromPercentEncoding(c[3]), c[4].toULongLong(&idOk), c[5].toLongLong(&avvioOk)};
        if (c.size() == 7 && c[6] != "-") s.programma = QUrl::fromPercentEncoding(c[6]);
        if (portaOk && idOk && avvioOk && s.id > 0) r.sessioni.push_back(s);
    }
}

// A record that cannot be written is kept in memory: the sessions are still ended by this run.
// The reason when it cannot; "" when written.
QString scrivi()
{
    const Registro& r = registro();
    if (r.file.isEmpty()) return {};
    if (r.sessioni.empty()) {
        QFile::remove(r.file);
        return {};
    }
    QSaveFile f(r.file);
    if (f.open(QIODevice::WriteOnly)) {
        for (const Lasciata& s : r.sessioni) f.write(riga(s));
        if (f.commit()) return {};
    }
    return f.errorString();
}

}  // namespace

QString questoProgramma()
{
    static const QString io = identita(QCoreApplication::applicationPid());
    return io;
}

bool delProgrammaInCorso(const Lasciata& s)
{
    if (s.programma.isEmpty()) return false;
    if (s.programma == questoProgramma()) return true;
    const QStringList parti = s.programma.split(QLatin1Char(':'));
    bool ok = false;
    const qint64 pid = parti.value(1).toLongLong(&ok);
    return ok && pid > 0 && identita(pid) == s.programma;
}

void conservaIn(const QString& file)
{
    registro() = {file, {}};
    rileggi();
}

void aggiungi(const Lasciata& s)
{
    rileggi();
    std::vector<Lasciata>& v = registro().sessioni;
    if (const auto i = std::find(v.begin(), v.end(), s); i != v.end())
        i->programma = s.programma;
    else
        v.push_back(s);
    const QString errore = scrivi();
    // A later run of the program would not know the session: its transfers may wait on the turn it
    // holds until the server's own timeouts.
    if (!errore.isEmpty() && !std::exchange(registro().avvisato, true))
        bv::messaggioAvviso(QStringLiteral("Attenzione: impossibile annotare nel file «%1» la sessione lasciata aperta sul server "
                                           "del negozio (%2). Se il programma viene chiuso prima del prossimo trasferimento, "
                                           "questo potrà attendere il turno finché il server non chiude la sessione da sé, anche "
                                           "per alcune ore: rendere scrivibile la cartella del programma.")
                                .arg(QDir::toNativeSeparators(registro().file), errore));
}

void togli(const Lasciata& s)
{
    rileggi();
    std::vector<Lasciata>& v = registro().sessioni;
    const auto fine = std::remove(v.begin(), v.end(), s);
    if (fine == v.end()) return;
    v.erase(fine, v.end());
    scrivi();
}

std::vector<Lasciata> di(const QString& host, int porta, const QString& database, const QString& utente)
{
    rileggi();
    std::vector<Lasciata> out;
    for (const Lasciata& s : registro().sessioni)
        if (s.host == host && s.porta == porta && s.database == database && s.utente == utente) out.push_back(s);
    return out;
}

}  // namespace shopsync::sessioni
