#pragma once
#include <QString>
#include <QStringList>

#include <stdexcept>

class ClienteFtp;

namespace shopsync {

// A picture that cannot be read, or a copy that cannot be written: the upload run ends with it.
class ErroreImmagine : public std::runtime_error {
public:
    explicit ErroreImmagine(const QString& messaggio) : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio) {}
    QString messaggio() const { return m_messaggio; }

private:
    QString m_messaggio;
};

// The square copies that follow every uploaded picture, in the order they are made and sent.
struct CopiaImmagine {
    int lato;
    const char* suffisso;
};
inline constexpr CopiaImmagine kCopieImmagine[] = {
    {100, "-100x100"}, {300, "-300x300"}, {324, "-324x324"}, {416, "-416x416"}, {768, "-768x768"},
};

// "upload.jpg" in a folder of this run only: the program folder may be read-only, and two
// synchronisers running side by side would overwrite each other's copy.
QString FileCopiaImmagine();

// The remote name of a copy: the local base name, the suffix, then the local extension exactly as
// written ("Maglia Rossa.JPG" gives "Maglia Rossa-100x100.JPG").
QString NomeCopiaImmagine(const QString& percorso, const char* suffisso);

// Writes the picture stretched to exactly larghezza x altezza as a JPEG (quality 90; progressive
// when the source is a progressive JPEG) into `destinazione`, replacing it. The format follows the
// extension, without regard to case: bmp, jpg, jpeg, png. Any other extension writes nothing and
// gives false. A picture that cannot be read or a copy that cannot be written throws ErroreImmagine.
bool RidimensionaImmagine(const QString& immagine, int larghezza, int altezza,
                          const QString& destinazione = FileCopiaImmagine());

// RidimensionaImmagine off the windows' thread, under the FTP session's wait (a share that stops
// answering holds that thread only, and "Annulla" reaches the run), into a file of its own that
// the next call removes: a copy left to end after "Annulla" never writes into one being sent.
// The copy's file; "" for a format that has no copies. Throws ErroreImmagine, FtpAnnullato.
QString CopiaInAttesa(ClienteFtp& ftp, const QString& immagine, int larghezza, int altezza);

// Whether RidimensionaImmagine makes copies of a picture of this format (by its extension).
bool RidimensionabileImmagine(const QString& immagine);

// Whether the picture is named and a file on this computer: one that is not is not sent.
bool esisteImmagine(const QString& percorso);

// Whether a name of the FTP session's current folder is a file rather than a folder: by its size,
// or, on a server that will not tell sizes, by whether it can be entered.
bool eFileRemoto(ClienteFtp& ftp, const QString& nome);

// Climbs from the FTP session's current folder to the nearest one with one of `nomi` (upper case;
// the folder's in any letter case), at most 20 levels; stays where it got to when there is none.
void risaliACartella(ClienteFtp& ftp, const QStringList& nomi);

}  // namespace shopsync
