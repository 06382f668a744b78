#pragma once
#include <QString>

class ClienteFtp;

namespace shopsync {
class Avanzamento;
class FileCaricati;
}

namespace shopsync::prestashop {

// A picture variant the shop's theme shows: suffix after the id, square side in pixels.
struct Variante {
    const char* suffisso;
    int lato;
};
// The image types of the 1.6 theme, and their high-resolution copies as the shop names them
// (the type's name followed by "2x"), sent only to a shop that keeps them.
inline constexpr Variante kVarianti[] = {
    {"-cart_default.jpg", 80},   {"-home_default.jpg", 250}, {"-large_default.jpg", 458},
    {"-medium_default.jpg", 125}, {"-small_default.jpg", 98}, {"-thickbox_default.jpg", 800},
};
inline constexpr Variante kVariantiAlta[] = {
    {"-cart_default2x.jpg", 160},   {"-home_default2x.jpg", 500}, {"-large_default2x.jpg", 916},
    {"-medium_default2x.jpg", 250}, {"-small_default2x.jpg", 196}, {"-thickbox_default2x.jpg", 1600},
};

// The category page of the 1.6 theme shows its category's picture in this size.
struct VarianteCategoria {
    const char* suffisso;
    int larghezza, altezza;
};
inline constexpr VarianteCategoria kCategoria{"-category_default.jpg", 870, 217};
inline constexpr VarianteCategoria kCategoriaAlta{"-category_default2x.jpg", 1740, 434};

// The text after a name's last "." (empty without one).
QString estensione(const QString& nome);

// Sends the picture into the named flat folder ("c", "m", "su") of the current folder as "id.ext"
// with its variants (in "c" the category page's too), unless it is whole there with every variant
// or a file of that name (letter case aside) of another size is the shop owner's; the variants go
// first, the picture last. The current folder stays the named one. Throws FtpError,
// ErroreImmagine.
void uploadImmagineCartella(ClienteFtp& ftp, const QString& cartella, qint64 id, const QString& file, bool altaRisoluzione,
                            Avanzamento* avanzamento);
// What became of a product picture.
enum class EsitoImmagine { Intera, Inviata, SenzaCartella };
// The same for a product picture of an image row the program made (so its files are the
// program's), into base/d/i/g/i/t/s of its id, making the folders it lacks (SenzaCartella: one the
// server neither has nor lets make, nothing sent); `caricati` records the folder ("p/id") before
// the first file goes.
EsitoImmagine uploadImmagineProdotto(ClienteFtp& ftp, const QString& base, qint64 id, const QString& file, bool altaRisoluzione,
                                     FileCaricati* caricati, Avanzamento* avanzamento);

// Climbs from the current folder to the nearest one named "img" (any letter case), at most 20 levels.
void dirIniziale(ClienteFtp& ftp);

// In the named subfolder of the current folder (found whatever its letter case): every file when
// the id is 0 or less, else the id's picture and its variants ("12.jpg", "12-home_default.jpg", not
// "120.jpg"). Nothing when the folder is missing. Comes back to the current folder.
// A folder that lists nothing (a server lists one it will not let the user read as empty) is asked
// for each name the id's picture files may have; where one is found, the listing hid it, and the
// folder's path goes to `nonLette`: a file of another name cannot be known there.
int cancellaImmaginiCartella(ClienteFtp& ftp, const QString& cartella, qint64 id, QStringList* nonLette = nullptr);
// Every file of the id's deepest digit folder below base; nothing when a folder is missing. One that
// lists nothing as cancellaImmaginiCartella says.
int svuotaCartellaImmagine(ClienteFtp& ftp, const QString& base, qint64 id, QStringList* nonLette = nullptr);

}  // namespace shopsync::prestashop
