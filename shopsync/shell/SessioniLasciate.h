#pragma once
#include <QString>

#include <vector>

// The sessions this workstation gave up on shops' servers (a line gone silent), for a later opening
// to end once it has made sure each is still the one left: it may hold a transaction and the
// transfer's turn until the server's own timeouts (hours). Kept in a file, so a program closed
// meanwhile leaves them to the next one; in memory only while no file is named.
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
    bool operator==(const Lasciata&) const = default;
};

// From now on, the record is this file (read at once); empty: memory only.
void conservaIn(const QString& file);
// A record that cannot be written is told to the user (the sessions stay known to this run).
void aggiungi(const Lasciata& s);
void togli(const Lasciata& s);
// Those left on this server, as this user, in this database.
std::vector<Lasciata> di(const QString& host, int porta, const QString& database, const QString& utente);

}  // namespace shopsync::sessioni
