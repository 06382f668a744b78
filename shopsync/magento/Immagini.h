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
// a missing folder or file is no error. The session ends where it started.
void cancellaImmagineArticolo(ClienteFtp& ftp, const QString& nome);

// Removes the sub-folder of the current folder with everything in it; the session ends where it
// started.
void cancellaCartellaRemota(ClienteFtp& ftp, const QString& nome);

}  // namespace shopsync::magento
