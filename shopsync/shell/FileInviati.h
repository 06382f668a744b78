#pragma once
#include "core/Ftp.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The files the program began to send to shops' FTP servers and how each ended, by their address
// (ClienteFtp::indirizzo): a file begun and never finished is the program's own, and not the
// picture, whatever rights the shop's database user has; one sent whole is told from the picture
// it was made from. Kept in a file beside the program (one for every workstation that shares the
// folder, the shop's turn keeping their uploads apart), added to line by line; in memory only
// while no file is named.
namespace shopsync::invii {

struct Invio {
    bool intero = false;
    // The local file it was sent from, as it was then.
    qint64 dimensione = 0;
    qint64 modificato = 0;  // ms since 1970
    QByteArray impronta;    // MD5 of its content
};

// From now on, the record is this file (read at once); empty: memory only.
void conservaIn(const QString& file);
// What the record says of the file at this address; nullopt: never sent by the program (or removed).
std::optional<Invio> di(const QString& indirizzo);
// A session's event (ClienteFtp::setRegistro). A record that cannot be written is told to the
// user, once; what this run did stays known to it.
void annota(const QString& indirizzo, const QString& fileLocale, ClienteFtp::Evento evento);
// Whether the local file is still the one sent.
bool stessoContenuto(const Invio& invio, const QString& fileLocale);

}  // namespace shopsync::invii
