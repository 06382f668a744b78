#pragma once
#include "core/Ftp.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The files the program began to send to shops' FTP servers and how each ended, by their address
// (ClienteFtp::indirizzo): a file begun and never finished is the program's own, and not the
// picture, whatever rights the shop's database user has; one sent whole is told from the picture
// it was made from. Kept in a file beside the program (one for every workstation that shares the
// folder), added to line by line under a lock beside it, so no line another program appends is
// lost; in memory only while no file is named.
namespace shopsync::invii {

struct Invio {
    bool intero = false;
    // What went, read from the local file: how many bytes, the file's time when it was opened,
    // the MD5 of the bytes; the file's identity (not known to an earlier version's line).
    qint64 dimensione = 0;
    qint64 modificato = 0;  // ms since 1970
    QByteArray impronta;
    ClienteFtp::IdentitaFile identita;
};

// From now on, the record is this file (read at once, and made compact when it has grown large);
// empty: memory only.
void conservaIn(const QString& file);
// What the record says of the file at this address; nullopt: never sent by the program (or removed).
std::optional<Invio> di(const QString& indirizzo);
// The same, where the record may still name the file by the address the program's earlier
// records gave it (ClienteFtp::indirizzoPrecedente), or by that address with the server typed
// otherwise, a name `stessoServer` says reaches the same server: such a line is carried over to
// the address.
std::optional<Invio> di(const QString& indirizzo, const QString& precedente,
                        const std::function<bool(const QString& host)>& stessoServer = {});
// A session's event (ClienteFtp::setRegistro). A record that cannot be written is told to the
// user, once; what this run did stays known to it.
void annota(const QString& indirizzo, const ClienteFtp::Inviato& inviato, ClienteFtp::Evento evento);
// Whether the local file is still what was sent: of the size and time that went, and the very
// file that went (its identity: not another put in its place, nor written since), or else of the
// bytes that went (it reads the file's MD5: off the windows' thread, ClienteFtp::inAttesa). Where
// the bytes vouched for it, `confermato` gets what went with the file's time and identity now.
bool stessoContenuto(const Invio& invio, const QString& fileLocale, Invio* confermato = nullptr);
// What went to the address is, as `invio` (from stessoContenuto) says, still the local file: the
// next check reads none of its bytes.
void conferma(const QString& indirizzo, const Invio& invio);

}  // namespace shopsync::invii
