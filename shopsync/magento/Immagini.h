#pragma once
#include <QStringList>

#include <vector>

class ClienteFtp;

namespace shopsync {
class Avanzamento;
class FileCaricati;
}

namespace shopsync::magento {

// Climbs from the session's current folder to the nearest one named "product" or "category" (any
// letter case), at most 20 levels; stays where it got to when there is none.
void dirIniziale(ClienteFtp& ftp);

// From the folder above the picture folders into the one named, made when `crea` and missing.
// False when it is missing and not made.
bool entraInCartella(ClienteFtp& ftp, const QString& nome, bool crea);

// Sends one article picture into its letter folders under the session's current folder
// ("product"), making them when missing, unless a file of that name is there already, whole or
// the shop owner's (not in `caricati`, where the picture is recorded before it goes); the session
// ends where it started. True when it was sent.
bool caricaImmagineArticolo(ClienteFtp& ftp, const QString& percorso, FileCaricati* caricati);

// Sends the pictures of the current folder ("category") that it lacks (letter case aside) or
// holds empty. The number sent.
int caricaImmaginiCategorie(ClienteFtp& ftp, const QStringList& percorsi);

// Deletes one article picture, by its name, from its letter folders under the current folder;
// a missing folder or file is no error, nor a refusal where whether it is there cannot be known.
// False when the server refused to delete the file it holds. The session ends where it started.
bool cancellaImmagineArticolo(ClienteFtp& ftp, const QString& nome);

// Deletes the files of these names (letter case aside) from the current folder ("category"), the
// bar stepped once a name. Throws FtpError.
void cancellaImmaginiCategorie(ClienteFtp& ftp, const QStringList& nomi, Avanzamento* avanzamento);

// Empties the current folder of its files (`file`) and of its sub-folders with all they hold
// (`cartelle`). A folder that lists nothing (one the user may not read) is emptied of the paths
// of `noti` below it ("l/a/lampada.jpg", those the shop's rows name) that the server tells are
// there, and of the sub-folders they leave empty. False when something may remain that no listing
// shows: such a folder held a file of `noti`, or a sub-folder could not be removed. The session
// ends where it started. Throws FtpError.
bool svuotaCartella(ClienteFtp& ftp, const QStringList& noti, bool file, bool cartelle);

}  // namespace shopsync::magento
