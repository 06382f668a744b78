#pragma once
#include <QString>

#include <vector>

// The sessions this workstation gave up on shops' servers (a line gone silent), for a later opening
// to end once it has made sure each is still the one left: it may hold a transaction and the
// transfer's turn until the server's own timeouts (hours). With them, the sessions that hold a
// transfer's turn, each with the program that holds it: one whose program is gone (closed while
// its line was silent, killed, the computer restarted) is left as surely. Kept in a file, so a
// program closed meanwhile leaves them to the next one; in memory only while no file is named.
namespace shopsync::sessioni {

struct Lasciata {
    QString host;
    int porta = 0;
    QString database;
    QString utente;
    quint64 id = 0;
    // When the server had started (seconds since 1970, its own clock): a session of the same id
    // after a restart is another.
    qint64 avvioServer = 0;
    // The program that holds it (questoProgramma()); empty: given up.
    QString programma = {};
    // The same session, whoever holds it.
    bool operator==(const Lasciata& o) const
    {
        return host == o.host && porta == o.porta && database == o.database && utente == o.utente && id == o.id
               && avvioServer == o.avvioServer;
    }
};

// This run of the program, told from any other of this computer, before or after a restart.
QString questoProgramma();
// Whether the program that holds the session still runs.
bool delProgrammaInCorso(const Lasciata& s);

// From now on, the record is this file (read at once); empty: memory only.
void conservaIn(const QString& file);
// The session recorded as `s` says (a session recorded already takes its holder). A record that
// cannot be written is told to the user, once (the sessions stay known to this run).
void aggiungi(const Lasciata& s);
void togli(const Lasciata& s);
// Those left on this server, as this user, in this database.
std::vector<Lasciata> di(const QString& host, int porta, const QString& database, const QString& utente);

}  // namespace shopsync::sessioni
