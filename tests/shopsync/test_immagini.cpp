/*
 * Draws small pictures with known colours, passes them through RidimensionaImmagine and reads the
 * resulting file back to check its format, size, colours and JPEG coding. The fixture gives each
 * test a temporary folder of its own, holding both the sources and the copy, so one test's copy is
 * not found by the next. Two tests do without the fixture: one checks how NomeCopiaImmagine builds
 * names, the other the default destination that applies when no path is passed.
 */
#include "shopsync/shell/Immagini.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace shopsync;

namespace {

class ImmaginiTest : public ::testing::Test {
protected:
    // A picture whose left half is red and right half blue, with a transparent top-right corner.
    QString disegna(const QString& nome, int larghezza, int altezza, const char* formato, bool progressivo = false)
    {
        QImage img(larghezza, altezza, QImage::Format_ARGB32);
        for (int y = 0; y < altezza; ++y)
            for (int x = 0; x < larghezza; ++x)
                img.setPixelColor(x, y, x < larghezza / 2 ? QColor(Qt::red) : QColor(Qt::blue));
        // The corner takes the last eighth of the width and the top quarter of the height: at
        // 200x200, x from 175 and y below 50.
        for (int y = 0; y < altezza / 4; ++y)
            for (int x = larghezza * 7 / 8; x < larghezza; ++x) img.setPixelColor(x, y, Qt::transparent);
        QImageWriter w(dir.filePath(nome), formato);
        w.setProgressiveScanWrite(progressivo);
        // Outside PNG the alpha is dropped before writing, so the corner, stored as black with
        // zero alpha, turns opaque black.
        EXPECT_TRUE(w.write(qstrcmp(formato, "PNG") == 0 ? img : img.convertToFormat(QImage::Format_RGB32)))
            << qPrintable(w.errorString());
        return dir.filePath(nome);
    }
    // Looks for the JPEG frame markers: FF C2 opens a progressive frame, FF C0 a baseline one.
    // Compressed data cannot imitate them, since an FF byte there is followed by a stuffed 00. An
    // unreadable file also gives false, so callers first assert that the resize succeeded.
    static bool progressivo(const QString& percorso)
    {
        QFile f(percorso);
        f.open(QIODevice::ReadOnly);
        const QByteArray d = f.readAll();
        return d.contains(QByteArray("\xFF\xC2", 2)) && !d.contains(QByteArray("\xFF\xC0", 2));
    }
    // Must stay declared before copia, whose initialiser asks it for a path.
    QTemporaryDir dir;
    QString copia = dir.filePath(QStringLiteral("upload.jpg"));
};

TEST(NomiCopie, BaseNameSuffixAndTheLocalExtensionAsWritten)
{
    const struct {
        const char *percorso, *suffisso, *atteso;
    } casi[] = {
        {"/foto/Maglia Rossa.JPG", "-100x100", "Maglia Rossa-100x100.JPG"},
        {"/foto/Foto.jpeg", "-768x768", "Foto-768x768.jpeg"},
        {"/foto/a.b.png", "-300x300", "a.b-300x300.png"},
        {"C:/foto/logo.PNG", "-416x416", "logo-416x416.PNG"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(NomeCopiaImmagine(QString::fromUtf8(c.percorso), c.suffisso), QString::fromUtf8(c.atteso)) << c.percorso;
    // Stops the test here if the count differs, before index 4 is read.
    ASSERT_EQ(std::size(kCopieImmagine), 5u);
    EXPECT_EQ(kCopieImmagine[4].lato, 768);
}

TEST_F(ImmaginiTest, EveryReadFormatGivesAStretchedJpegOfTheExactSize)
{
    const struct {
        const char *nome, *formato;
        int larghezza, altezza, lato;
    } casi[] = {
        {"largo.png", "PNG", 1200, 300, 100},    // squeezed across its width
        {"logo.PNG", "PNG", 200, 200, 324},      // extension read without regard to case
        {"piccola.jpeg", "JPG", 50, 50, 768},    // enlarged
        {"foto.JPG", "JPG", 640, 480, 416},
        {"vecchia.bmp", "BMP", 300, 100, 300},
    };
    for (const auto& c : casi) {
        const QString sorgente = disegna(QString::fromLatin1(c.nome), c.larghezza, c.altezza, c.formato);
        ASSERT_TRUE(RidimensionaImmagine(sorgente, c.lato, c.lato, copia)) << c.nome;
        QImageReader r(copia);
        EXPECT_EQ(r.format(), QByteArray("jpeg")) << c.nome;
        const QImage img = r.read();
        // Fatal on a mismatch, because the pixel positions below are computed from lato.
        ASSERT_EQ(img.size(), QSize(c.lato, c.lato)) << c.nome;
        // Stretched, not cropped or padded: red along the left edge, blue along the right.
        const QColor sinistra = img.pixelColor(2, c.lato - 3), destra = img.pixelColor(c.lato - 3, c.lato - 3);
        // Thresholds rather than exact colours, as JPEG is lossy. Both samples lie three rows from
        // the bottom, away from the corner that is not red or blue.
        EXPECT_GT(sinistra.red(), 200) << c.nome;
        EXPECT_LT(sinistra.blue(), 60) << c.nome;
        EXPECT_GT(destra.blue(), 200) << c.nome;
        EXPECT_LT(destra.red(), 60) << c.nome;
    }
    // The transparent corner of the last PNG drawn over white.
    RidimensionaImmagine(dir.filePath(QStringLiteral("logo.PNG")), 324, 324, copia);
    // Scaled from 200 to 324, the corner spans x from about 284 and y up to 81, so (320, 4) falls
    // well inside it.
    EXPECT_GT(QImage(copia).pixelColor(320, 4).lightness(), 240);
}

TEST_F(ImmaginiTest, ProgressiveJpegsStayProgressiveOthersAreBaseline)
{
    ASSERT_TRUE(RidimensionaImmagine(disegna(QStringLiteral("p.jpg"), 120, 80, "JPG", true), 100, 100, copia));
    EXPECT_TRUE(progressivo(copia));
    // Written over the progressive copy of the step before, so this also shows that the mode does
    // not carry over.
    ASSERT_TRUE(RidimensionaImmagine(disegna(QStringLiteral("b.jpg"), 120, 80, "JPG"), 100, 100, copia));
    EXPECT_FALSE(progressivo(copia));
    ASSERT_TRUE(RidimensionaImmagine(disegna(QStringLiteral("p.png"), 120, 80, "PNG"), 100, 100, copia));
    EXPECT_FALSE(progressivo(copia));
}

TEST_F(ImmaginiTest, OtherFormatsWriteNothingUnreadablePicturesThrow)
{
    for (const char* nome : {"anim.gif", "scansione.tiff", "senza_estensione"}) {
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("GIF89a");
        // Closing flushes the buffered bytes to disk before the picture is opened by name.
        f.close();
        EXPECT_FALSE(RidimensionaImmagine(f.fileName(), 100, 100, copia)) << nome;
        EXPECT_FALSE(QFile::exists(copia)) << nome;
    }
    QFile rotta(dir.filePath(QStringLiteral("rotta.jpg")));
    ASSERT_TRUE(rotta.open(QIODevice::WriteOnly));
    rotta.write("non è una foto");
    rotta.close();
    EXPECT_THROW(RidimensionaImmagine(rotta.fileName(), 100, 100, copia), ErroreImmagine);
    // With a supported extension, a missing file throws instead of returning false.
    EXPECT_THROW(RidimensionaImmagine(dir.filePath(QStringLiteral("manca.png")), 100, 100, copia), ErroreImmagine);
    // A PNG under a .jpg name is read as JPEG, as the extension says, and refused.
    const QString png = disegna(QStringLiteral("vera.png"), 40, 40, "PNG");
    ASSERT_TRUE(QFile::copy(png, dir.filePath(QStringLiteral("finta.jpg"))));
    EXPECT_THROW(RidimensionaImmagine(dir.filePath(QStringLiteral("finta.jpg")), 100, 100, copia), ErroreImmagine);
    // A folder that cannot take the copy.
    EXPECT_THROW(RidimensionaImmagine(png, 100, 100, dir.filePath(QStringLiteral("manca/upload.jpg"))), ErroreImmagine);
}

TEST(CopiaImmagine, TheDefaultCopyLivesInAFolderOfThisRunNamedUploadJpg)
{
    const QString f = FileCopiaImmagine();
    EXPECT_TRUE(f.endsWith(QLatin1String("/upload.jpg")));
    EXPECT_EQ(f, FileCopiaImmagine());
    QTemporaryDir d;
    QImage(10, 10, QImage::Format_RGB32).save(d.filePath(QStringLiteral("x.png")));
    // Without a fourth argument the copy goes to the path FileCopiaImmagine returns, which the
    // next line reads.
    ASSERT_TRUE(RidimensionaImmagine(d.filePath(QStringLiteral("x.png")), 100, 100));
    EXPECT_EQ(QImage(f).size(), QSize(100, 100));
}

}  // namespace
