/*
 * Makes resized JPEG copies of local pictures and answers questions about files and folders on the
 * FTP server. CopiaInAttesa runs RidimensionaImmagine under the session's wait and gives back the
 * path of a numbered file in the run's temporary folder. The extension alone decides whether a
 * picture is handled and which reader decodes it. The remote helpers work through the session's
 * current folder, which eFileRemoto restores after entering a folder and risaliACartella
 * deliberately changes.
 */
#include "shopsync/shell/Immagini.h"

#include "core/Ftp.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <utility>

namespace shopsync {

namespace {

// The reader a picture's extension names; empty for a format the shops are not sent.
const char* formato(const QString& percorso)
{
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    if (estensione == QLatin1String("bmp")) return "BMP";
    if (estensione == QLatin1String("jpg") || estensione == QLatin1String("jpeg")) return "JPG";
    if (estensione == QLatin1String("png")) return "PNG";
    return nullptr;
}

// Whether a JPEG's frame header is the progressive one (SOF2), walking the marker segments up to
// the first frame header.
bool jpegProgressivo(const QByteArray& dati)
{
    qsizetype i = 2;  // after SOI
    // Each step needs four bytes: the marker's two and the two of its length. Data that ends
    // sooner counts as not progressive.
    while (i + 4 <= dati.size()) {
        if (static_cast<uchar>(dati[i]) != 0xFF) return false;
        const uchar marcatore = static_cast<uchar>(dati[i + 1]);
        if (marcatore == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // C0 to CF are frame headers except C4, C8 and CC, which must be skipped like other
        // segments. Besides C2, the progressive kinds are C6, CA and CE.
        if (marcatore >= 0xC0 && marcatore <= 0xCF && marcatore != 0xC4 && marcatore != 0xC8 && marcatore != 0xCC)
            return marcatore == 0xC2 || marcatore == 0xC6 || marcatore == 0xCA || marcatore == 0xCE;
        const int lunghezza = (static_cast<uchar>(dati[i + 2]) << 8) | static_cast<uchar>(dati[i + 3]);
        // The length counts its own two bytes but not the marker's: bytes 00 10 mean 16, so the
        // next marker is 18 bytes on.
        i += 2 + lunghezza;
    }
    return false;
}

}  // namespace

QString FileCopiaImmagine()
{
    // Static, so that every call names the same folder; it is deleted when the object is destroyed
    // at the end of the program.
    static QTemporaryDir cartella;
    return cartella.filePath(QStringLiteral("upload.jpg"));
}

QString NomeCopiaImmagine(const QString& percorso, const char* suffisso)
{
    const QString nome = QFileInfo(percorso).fileName();
    // Only the last dot counts: "a.b.png" gives "a.b-100x100.png". A name without a dot gets the
    // suffix at its end.
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    if (punto < 0) return nome + QLatin1String(suffisso);
    return nome.left(punto) + QLatin1String(suffisso) + nome.mid(punto);
}

bool RidimensionaImmagine(const QString& immagine, int larghezza, int altezza, const QString& destinazione)
{
    const char* letto = formato(immagine);
    if (!letto) return false;

    QFile file(immagine);
    if (!file.open(QIODevice::ReadOnly))
        throw ErroreImmagine(QStringLiteral("Impossibile aprire l'immagine %1: %2").arg(immagine, file.errorString()));
    const QByteArray dati = file.readAll();
    QImage sorgente;
    if (!sorgente.loadFromData(dati, letto))
        throw ErroreImmagine(QStringLiteral("L'immagine %1 non è un file %2 leggibile").arg(immagine, QLatin1String(letto)));

    // White under the transparent parts of a PNG; the picture fills the whole square, its
    // proportions not kept.
    QImage copia(larghezza, altezza, QImage::Format_RGB32);
    copia.fill(Qt::white);
    {
        QPainter pittore(&copia);
        pittore.setRenderHint(QPainter::SmoothPixmapTransform);
        pittore.drawImage(QRect(0, 0, larghezza, altezza), sorgente);
    }

    QImageWriter scrittore(destinazione, "JPG");
    scrittore.setQuality(90);
    // The format is tested first because jpegProgressivo expects JPEG bytes.
    scrittore.setProgressiveScanWrite(qstrcmp(letto, "JPG") == 0 && jpegProgressivo(dati));
    if (!scrittore.write(copia))
        throw ErroreImmagine(QStringLiteral("Impossibile scrivere %1: %2").arg(destinazione, scrittore.errorString()));
    return true;
}

QString CopiaInAttesa(ClienteFtp& ftp, const QString& immagine, int larghezza, int altezza)
{
    static int numero = 0;
    static QString ultima;
    // The name is cleared as the file is removed, so a failure further down leaves no stale path
    // behind.
    if (!ultima.isEmpty()) QFile::remove(std::exchange(ultima, {}));
    const QString copia = QFileInfo(FileCopiaImmagine()).dir().filePath(QStringLiteral("upload-%1.jpg").arg(++numero));
    // Shared with the task, which may outlive this call after a cancel; a plain local would be
    // gone when the task writes to it.
    const auto fatta = std::make_shared<bool>(false);
    ftp.inAttesa([=] { *fatta = RidimensionaImmagine(immagine, larghezza, altezza, copia); });
    if (!*fatta) return {};
    // Noted only once the copy is finished, so the next call does not remove a file that an
    // abandoned task may still be writing.
    ultima = copia;
    return copia;
}

bool RidimensionabileImmagine(const QString& immagine)
{
    return formato(immagine) != nullptr;
}

bool esisteImmagine(const QString& percorso)
{
    return !percorso.isEmpty() && QFileInfo(percorso).isFile();
}

bool eFileRemoto(ClienteFtp& ftp, const QString& nome)
{
    try {
        return ftp.dimensione(nome).has_value();
    } catch (const FtpDimensioneIgnota&) {
        try {
            // Entering is the test: a refusal means a file, while success moves the session, which
            // must then go back up before returning.
            ftp.cambiaCartella(nome);
        } catch (const FtpError&) {
            return true;
        }
        ftp.cambiaCartella(QStringLiteral(".."));
        return false;
    }
}

void risaliACartella(ClienteFtp& ftp, const QStringList& nomi)
{
    for (int i = 0; i < 20; ++i) {
        const QString cartella = ftp.cartellaCorrente();
        // "/shop/Img" is compared as "IMG". Without a slash lastIndexOf gives -1, so the whole
        // name is taken.
        if (nomi.contains(cartella.mid(cartella.lastIndexOf(QLatin1Char('/')) + 1).toUpper())) return;
        ftp.cambiaCartella(QStringLiteral(".."));
    }
}

}  // namespace shopsync
