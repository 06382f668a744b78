#pragma once
#include <QStringList>

class ClienteFtp;

namespace shopsync {
class Avanzamento;
class ConnessioneMySql;
}

namespace shopsync::oscommerce {

// Sends each local picture into the session's current folder under its file name, unless a file
// of that name (letter case aside) is there already, whole or the shop owner's; a picture named
// twice goes once. The folder is listed once. Then the files this program sent earlier that neither a row of the shop nor the
// list names any more (pictures replaced) go. Throws FtpError and ErroreMySql. The number of files sent.
int caricaImmagini(ClienteFtp& ftp, ConnessioneMySql& c, const QStringList& percorsi, Avanzamento* avanzamento);

// Climbs from the session's current folder to the nearest one named "images" (any letter case),
// at most 20 levels; stays where it got to when there is none.
void dirIniziale(ClienteFtp& ftp);

// What a reset removes: the rows the synchroniser made (marked), or the whole catalogue.
enum class Azzeramento { Archivio, Tutto };

// The picture files the shop's rows name, each once.
QStringList immaginiDaCancellare(ConnessioneMySql& c, Azzeramento tipo);
// Deletes those of the names that the session's current folder holds (letter case aside). A folder
// that lists nothing is asked for each name as written; where one is found there, the listing hid
// it, and the folder goes to `nascoste` (see avvisoCartelleNascoste). Throws FtpError. The number of
// files deleted.
int cancellaImmagini(ClienteFtp& ftp, const QStringList& nomi, Avanzamento* avanzamento, QStringList* nascoste = nullptr);
// Deletes the marked rows with the rows that hang on them (in one transaction), or empties the
// catalogue tables; the option names, the tax tables and the configuration stay. Throws ErroreMySql
// at the first statement refused.
void cancellaRighe(ConnessioneMySql& c, Azzeramento tipo);

}  // namespace shopsync::oscommerce
