#pragma once
#include <QByteArray>
#include <QString>

#include <chrono>

struct sqlite3;

namespace bv {

class Connection;

// Turns on a shared archive. SQLite's own wait sleeps longer and longer, so a workstation running
// short writes back to back takes the lock again before a waiting one wakes, and the waiting one
// may wait past its limit. Here a connection that waits says so with a shared lock on a small file
// beside the archive ("<archive>-turno") and retries every few milliseconds; a connection that
// has just ended a write gives way while such a lock is there, until the waiters have taken the
// archive (or a short bound has passed, so no wait ever depends on another's). The locks are
// open-file-description locks: they tell two connections of one process apart, work on a shared
// folder wherever SQLite's own locks do, and end with their process, so a crash leaves nobody
// waiting on a dead workstation. The file takes the archive's group and permissions, since every
// workstation that shares the archive must lock it too, and appears only with them; where it
// cannot be used (a folder of that name, a file another user kept to itself) the fine retry
// remains, and the user is told once.
class TurnoArchivio {
public:
    // How long a connection that has just written gives way at most.
    static constexpr int kCedimentoMassimoMs = 250;

    TurnoArchivio(const TurnoArchivio&) = delete;
    TurnoArchivio& operator=(const TurnoArchivio&) = delete;

    // The archive connection `h` on file `archivio` takes its turns (its busy handler is ours)
    // until chiudi(h), before the handle closes.
    static void apri(sqlite3* h, const QString& archivio, int attesaMs);
    static void chiudi(sqlite3* h);
    // The turn of the connection `h` opened on, or null (a connection opened elsewhere).
    static TurnoArchivio* di(sqlite3* h);
    static TurnoArchivio* di(const Connection& c);

    // How long a statement waits for another's lock before it is refused as busy.
    void setAttesa(int ms) { m_attesaMs = ms; }
    int attesa() const { return m_attesaMs; }

    // The statement that waited has ended (it took the lock or gave up): the announcement goes.
    void fineAttesa();
    // A write of this connection has just ended: while another connection waits, give way.
    void cedi();
    // Another connection on the archive is waiting for it.
    bool altriInAttesa();
    // Why the file could not be used when this connection had to wait ("" while it could): said
    // once per file by the first caller that gets it, outside any statement.
    QString nonUtilizzabile() const { return m_problema; }
    bool primoAvviso();
    QString file() const;

private:
    TurnoArchivio(sqlite3* h, const QString& archivio, int attesaMs);
    ~TurnoArchivio();
    static int attendi(void* turno, int tentativo);
    bool apri(bool crea);
    int creaFile();
    int creaSulPosto();
    void seguiArchivio(int fd);
    void annuncia();

    sqlite3* m_h;
    QByteArray m_file;
    QByteArray m_archivio;
    QString m_problema;
    int m_fd = -1;
    bool m_annunciato = false;
    int m_attesaMs;
    std::chrono::steady_clock::time_point m_inizio;
};

}  // namespace bv
