#include "TurnoArchivio.h"

#include "Connection.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace bv {

namespace {

QMutex g_mutex;
QHash<sqlite3*, TurnoArchivio*> g_turni;
QSet<QByteArray> g_avvisati;

QString motivo(int err)
{
    switch (err) {
    case EISDIR: return QStringLiteral("è una cartella");
    case EACCES:
    case EPERM: return QStringLiteral("non si può scrivere");
    case EROFS: return QStringLiteral("la cartella è in sola lettura");
    default: return QString::fromLocal8Bit(strerror(err));
    }
}

// The one byte whose shared locks are the waiting connections.
bool blocco(int fd, int cmd, short tipo, flock* risposta = nullptr)
{
    flock l{};
    l.l_type = tipo;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 1;
    const bool ok = fcntl(fd, cmd, &l) == 0;
    if (risposta) *risposta = l;
    return ok;
}

}  // namespace

TurnoArchivio::TurnoArchivio(sqlite3* h, const QString& archivio, int attesaMs)
    : m_h(h), m_file(QFile::encodeName(archivio + QStringLiteral("-turno"))), m_archivio(QFile::encodeName(archivio)),
      m_attesaMs(attesaMs)
{
    sqlite3_busy_handler(m_h, &TurnoArchivio::attendi, this);
}

TurnoArchivio::~TurnoArchivio()
{
    sqlite3_busy_handler(m_h, nullptr, nullptr);
    if (m_fd >= 0) ::close(m_fd);
}

void TurnoArchivio::apri(sqlite3* h, const QString& archivio, int attesaMs)
{
    if (!h) return;
    chiudi(h);
    auto* t = new TurnoArchivio(h, archivio, attesaMs);
    QMutexLocker l(&g_mutex);
    g_turni.insert(h, t);
}

void TurnoArchivio::chiudi(sqlite3* h)
{
    if (!h) return;
    TurnoArchivio* t = nullptr;
    {
        QMutexLocker l(&g_mutex);
        t = g_turni.take(h);
    }
    delete t;
}

TurnoArchivio* TurnoArchivio::di(sqlite3* h)
{
    QMutexLocker l(&g_mutex);
    return g_turni.value(h);
}

TurnoArchivio* TurnoArchivio::di(const Connection& c)
{
    return di(c.handle());
}

// The file is made by the first connection that ever waits; until then nobody has waited.
bool TurnoArchivio::apri(bool crea)
{
    if (m_fd >= 0) return true;
    m_fd = ::open(m_file.constData(), O_RDWR | O_CLOEXEC);
    if (m_fd >= 0) {
        // One made before the file followed the archive's group is mended by its owner.
        seguiArchivio(m_fd);
    } else if (crea && errno == ENOENT) {
        m_fd = creaFile();
    }
    if (m_fd < 0 && crea && m_problema.isEmpty()) m_problema = motivo(errno);
    return m_fd >= 0;
}

// Whoever shares the archive shares its turns: the file takes the archive's group and permission
// bits, not the umask and group of the first one to wait. A user may give a file of his to a group
// he is in; where he may not, the file keeps his and the others are told.
void TurnoArchivio::seguiArchivio(int fd)
{
    struct stat a{}, f{};
    if (::stat(m_archivio.constData(), &a) != 0 || ::fstat(fd, &f) != 0 || f.st_uid != ::geteuid()) return;
    if (f.st_gid != a.st_gid && ::fchown(fd, static_cast<uid_t>(-1), a.st_gid) == 0) f.st_gid = a.st_gid;
    if ((f.st_mode & 07777) != (a.st_mode & 0666)) ::fchmod(fd, a.st_mode & 0666);
}

// Made under a name of its own, given its group and bits there, then put in place in one step that
// never replaces a file another workstation put there meanwhile: nobody ever opens it with the
// creator's umask. Whoever loses the race opens the one in place.
int TurnoArchivio::creaFile()
{
    QByteArray provvisorio = m_file + ".XXXXXX";
    const int fd = ::mkostemp(provvisorio.data(), O_CLOEXEC);
    if (fd < 0) return creaSulPosto();
    seguiArchivio(fd);
    bool posto = ::link(provvisorio.constData(), m_file.constData()) == 0;
    int err = errno;
    bool spostato = false;
    if (!posto && err != EEXIST) {
        // A folder without hard links.
        posto = spostato = ::renameat2(AT_FDCWD, provvisorio.constData(), AT_FDCWD, m_file.constData(), RENAME_NOREPLACE) == 0;
        err = errno;
    }
    if (!spostato) ::unlink(provvisorio.constData());
    if (posto) return fd;
    ::close(fd);
    if (err == EEXIST) return ::open(m_file.constData(), O_RDWR | O_CLOEXEC);
    return creaSulPosto();
}

// Where neither a link nor an exclusive rename works: made in place, then given its group and bits.
int TurnoArchivio::creaSulPosto()
{
    int fd = ::open(m_file.constData(), O_RDWR | O_CLOEXEC | O_CREAT | O_EXCL, 0666);
    if (fd >= 0)
        seguiArchivio(fd);
    else if (errno == EEXIST)
        fd = ::open(m_file.constData(), O_RDWR | O_CLOEXEC);
    return fd;
}

QString TurnoArchivio::file() const
{
    return QFile::decodeName(m_file);
}

bool TurnoArchivio::primoAvviso()
{
    if (m_problema.isEmpty()) return false;
    QMutexLocker l(&g_mutex);
    if (g_avvisati.contains(m_file)) return false;
    g_avvisati.insert(m_file);
    return true;
}

void TurnoArchivio::annuncia()
{
    if (m_annunciato || !apri(true)) return;
    m_annunciato = blocco(m_fd, F_OFD_SETLK, F_RDLCK);
}

void TurnoArchivio::fineAttesa()
{
    if (!m_annunciato) return;
    blocco(m_fd, F_OFD_SETLK, F_UNLCK);
    m_annunciato = false;
}

bool TurnoArchivio::altriInAttesa()
{
    if (!apri(false)) return false;
    // Our own lock never conflicts with us: only another connection's shows.
    flock l{};
    return blocco(m_fd, F_OFD_GETLK, F_WRLCK, &l) && l.l_type != F_UNLCK;
}

void TurnoArchivio::cedi()
{
    fineAttesa();
    if (!altriInAttesa()) return;
    const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCedimentoMassimoMs);
    do std::this_thread::sleep_for(std::chrono::microseconds(300));
    while (altriInAttesa() && std::chrono::steady_clock::now() < fine);
}

// SQLite's busy handler: a fine retry while the wait is young (turns are short), coarser later.
int TurnoArchivio::attendi(void* turno, int tentativo)
{
    auto* t = static_cast<TurnoArchivio*>(turno);
    const auto ora = std::chrono::steady_clock::now();
    if (tentativo == 0) {
        t->m_inizio = ora;
        t->annuncia();
    }
    const auto trascorsi = std::chrono::duration_cast<std::chrono::milliseconds>(ora - t->m_inizio).count();
    if (trascorsi >= t->m_attesaMs) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(trascorsi < 1000 ? 1000 : trascorsi < 5000 ? 5000 : 20000));
    return 1;
}

}  // namespace bv
