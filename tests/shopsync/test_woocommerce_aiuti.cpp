/*
 * Checks the helpers that turn dates, numbers and file paths into the text written to the shop,
 * and the picture metadata built on them. FusoOrario pins the time zone while dates are converted.
 * The names test feeds local paths to nomiImmagine, and the metadata test hands such names to
 * metadatiProdotto and metadatiCategoria. Php then reads the serialized result back into nested
 * lists of pairs, which voce and chiavi look through, so sizes and file names are compared as
 * values.
 */
#include "shopsync/woocommerce/AiutiWoocommerce.h"
#include "shopsync/woocommerce/NomiImmagine.h"

#include <QDateTime>
#include <QTimeZone>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

using namespace shopsync::woocommerce;

namespace {

// The process's time zone for one block, as TZ sets it for the C library and Qt.
class FusoOrario {
public:
    explicit FusoOrario(const char* tz) : m_prima(std::getenv("TZ") ? std::getenv("TZ") : "")
    {
        // An unset TZ and an empty one both leave m_prima empty; m_aveva keeps them apart for the
        // destructor.
        m_aveva = std::getenv("TZ") != nullptr;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; without it, conversions could go on using the earlier
        // zone.
        tzset();
    }
    // Puts back what the constructor found, so one test's zone does not reach the next. Objects
    // must end in the reverse order of their making, since each restores only the value it saw.
    ~FusoOrario()
    {
        if (m_aveva) setenv("TZ", m_prima.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string m_prima;
    bool m_aveva = false;
};

TEST(AiutiWc, DataUnixIsLocalMidnightWithTheDatesOwnDaylightSaving)
{
    {
        FusoOrario utc("UTC0");
        EXPECT_EQ(DataUnix(QDate(2024, 1, 1)), u"1704067200");
    }
    FusoOrario roma("Europe/Rome");
    // Rome is two hours ahead of UTC in July and one in January, so its midnight falls at 22:00 or
    // 23:00 UTC of the day before. The offset must come from the date passed, not from today's.
    EXPECT_EQ(DataUnix(QDate(2024, 7, 15)), QString::number(QDateTime(QDate(2024, 7, 14), QTime(22, 0), Qt::UTC).toSecsSinceEpoch()));
    EXPECT_EQ(DataUnix(QDate(2024, 1, 15)), QString::number(QDateTime(QDate(2024, 1, 14), QTime(23, 0), Qt::UTC).toSecsSinceEpoch()));
    // Beyond 2038 still the real time, not an error value.
    EXPECT_EQ(DataUnix(QDate(2040, 1, 1)), QString::number(QDateTime(QDate(2039, 12, 31), QTime(23, 0), Qt::UTC).toSecsSinceEpoch()));
}

TEST(AiutiWc, NumbersWithAPointAndCutDecimals)
{
    // Decimals are cut, not rounded: 2/3 gives 0.6666 and not 0.6667. With no decimals the point
    // still stays, as in "12.".
    const struct {
        double valore;
        int decimali;
        const char* atteso;
    } casi[] = {{12.5, 4, "12.5000"}, {10, 4, "10.0000"}, {-3.25, 4, "-3.2500"}, {0, 4, "0.0000"},
                {2.0 / 3.0, 4, "0.6666"}, {0.1 + 0.2, 4, "0.3000"}, {12.5, 0, "12."}, {1234567.891, 4, "1234567.8910"}};
    for (const auto& c : casi) EXPECT_EQ(NumeroConPunto(c.valore, c.decimali), QLatin1String(c.atteso)) << c.valore;
}

TEST(AiutiWc, PathPiecesAndTheFolderWalk)
{
    const QChar s = QLatin1Char('/');
    EXPECT_EQ(EstraiCartella(QStringLiteral("2023/05/foto.jpg"), s), u"2023/05/");
    EXPECT_EQ(EstraiCartella(QStringLiteral("foto.jpg"), s), u"");
    EXPECT_EQ(EstraiCartella(QStringLiteral("a/b/"), s), u"a/b/");
    EXPECT_EQ(EstraiNomeFile(QStringLiteral("2023/05/foto.jpg"), s), u"foto.jpg");
    EXPECT_EQ(EstraiNomeFile(QStringLiteral("foto.jpg"), s), u"foto.jpg");
    EXPECT_EQ(EstraiNomeFile(QStringLiteral("a/b/"), s), u"");
    EXPECT_EQ(SostituisciCarattere(QStringLiteral("Maglia  da uomo"), QLatin1Char(' '), QLatin1Char('-')), u"Maglia--da-uomo");

    // Positions count from 1 and point past the slash that ends the segment. In
    // "/www/uploads/2023/05/" the text "05" starts at character 19, so 19 follows "2023"; after
    // "05" comes 22, one past the 21 characters.
    const struct {
        const char *prefisso, *percorso;
        std::vector<std::pair<const char*, int>> passi;  // segment and position after it
    } casi[] = {
        {"/www/uploads", "/www/uploads/2023/05/", {{"2023", 19}, {"05", 22}, {"", 22}}},
        {"/www/uploads/", "http://negozio.it/www/uploads/2023/05/", {{"2023", 36}, {"05", 39}, {"", 39}}},
        {"/altro", "/www/uploads/2023/05/", {{"", 30}, {"", 30}}},
        {"/www/uploads", "/www/uploads/", {{"", 15}}},
    };
    // posizione carries over from call to call within a case, so the steps must run in order. At
    // the end of the path, or when the prefix is not in it, the segment is empty and a further
    // call leaves the position alone.
    for (const auto& c : casi) {
        int posizione = 0;
        for (const auto& [segmento, dopo] : c.passi) {
            EXPECT_EQ(ProssimoSegmento(QLatin1String(c.prefisso), QLatin1String(c.percorso), s, posizione), QLatin1String(segmento))
                << c.percorso;
            EXPECT_EQ(posizione, dopo) << c.percorso << " " << segmento;
        }
    }
}

TEST(NomiImmagineWc, NamesFromTheLocalPath)
{
    const QDate marzo(2024, 3, 9);
    // The flag puts year and two-digit month before the file name in relativo. Letter case is
    // kept, and the measure goes between base and extension.
    const NomiImmagine n = nomiImmagine(QStringLiteral("C:\\Foto\\borsa.JPG"), true, marzo);
    EXPECT_EQ(n.file, u"borsa.JPG");
    EXPECT_EQ(n.base, u"borsa");
    EXPECT_EQ(n.estensione, u".JPG");
    EXPECT_EQ(n.relativo, u"2024/03/borsa.JPG");
    EXPECT_EQ(n.fileMisura(768, 768), u"borsa-768x768.JPG");
    EXPECT_EQ(nomiImmagine(QStringLiteral("C:\\Foto\\borsa.JPG"), false, marzo).relativo, u"borsa.JPG");
    // Only the last dot starts the extension, so "a.b.png" has the base "a.b".
    EXPECT_EQ(nomiImmagine(QStringLiteral("/home/foto/a.b.png"), false, marzo).base, u"a.b");
    // A drive colon ends the folder part just as a slash does, and a name without a dot gets no
    // extension in its sized copies either.
    const NomiImmagine senza = nomiImmagine(QStringLiteral("D:borsa"), true, QDate(2024, 11, 1));
    EXPECT_EQ(senza.fileMisura(100, 100), u"borsa-100x100");
    EXPECT_EQ(senza.relativo, u"2024/11/borsa");
}

// PHP's unserialize, strictly: byte-counted strings, integers, false, arrays of pairs.
class Php {
public:
    explicit Php(const QString& testo) : m_d(testo.toUtf8()) {}
    // Reads the one value that starts at m_i and leaves m_i just past it. Arrays call it again for
    // their keys and values, so nesting needs no other state.
    QVariant valore()
    {
        const char tipo = m_d.at(m_i);
        if (tipo == 's') {
            const int n = numero("s:", ':');
            atteso('"');
            // The size test comes first, so that both at() calls stay inside the data. For
            // s:5:"width"; the text starts at 5, the closing quote is at 10 and the semicolon at
            // 11, just within the 12 bytes.
            if (m_i + n + 2 > m_d.size() || m_d.at(m_i + n) != '"' || m_d.at(m_i + n + 1) != ';')
                throw std::runtime_error("string length does not match");
            const QString s = QString::fromUtf8(m_d.mid(m_i, n));
            m_i += n + 2;
            return s;
        }
        if (tipo == 'i') return numero("i:", ';');
        if (tipo == 'b') {
            const int b = numero("b:", ';');
            return b != 0;
        }
        if (tipo == 'a') {
            const int n = numero("a:", ':');
            atteso('{');
            QVariantList coppie;
            for (int k = 0; k < n; ++k) {
                const QVariant chiave = valore();
                // The pair is wrapped in a QVariant so that it is appended as one element; a bare
                // list would be spliced into coppie. Pairs keep order and duplicate keys, which a
                // map would lose.
                coppie.append(QVariant(QVariantList{chiave, valore()}));
            }
            atteso('}');
            return coppie;
        }
        throw std::runtime_error("unknown type");
    }
    // Meaningful after valore(): true when no text follows the value read.
    bool finito() const { return m_i == m_d.size(); }

private:
    int numero(const char* inizio, char fine)
    {
        if (!m_d.mid(m_i).startsWith(inizio)) throw std::runtime_error("bad tag");
        m_i += 2;
        // A missing terminator gives -1; the throw below comes before m_i is moved.
        const qsizetype f = m_d.indexOf(fine, m_i);
        bool ok = false;
        const int n = m_d.mid(m_i, f - m_i).toInt(&ok);
        if (f < 0 || !ok) throw std::runtime_error("bad number");
        m_i = f + 1;
        return n;
    }
    void atteso(char c)
    {
        if (m_i >= m_d.size() || m_d.at(m_i) != c) throw std::runtime_error("unexpected character");
        ++m_i;
    }
    QByteArray m_d;
    qsizetype m_i = 0;
};

// The value of a key of an unserialized array; its keys in order.
QVariant voce(const QVariant& array, const char* chiave)
{
    for (const QVariant& c : array.toList())
        if (c.toList().at(0).toString() == QLatin1String(chiave)) return c.toList().at(1);
    // Records the failure but lets the test go on; a lookup inside the empty result then reports
    // its own missing key.
    ADD_FAILURE() << "missing key " << chiave;
    return {};
}
QStringList chiavi(const QVariant& array)
{
    QStringList k;
    for (const QVariant& c : array.toList()) k << c.toList().at(0).toString();
    return k;
}

TEST(NomiImmagineWc, MetadataUnserializesWithItsSizesAndUtf8Lengths)
{
    StatoWoocommerce s;
    s.LarghezzaMedia = 300;
    s.AltezzaMedia = 200;
    // The "è" takes two bytes in UTF-8: the file name has 15 characters but a declared length of
    // 16, so a length counted in characters makes Php throw.
    const NomiImmagine n = nomiImmagine(QStringLiteral("C:\\Foto\\perlè d'oro.jpg"), true, QDate(2024, 3, 9));
    const QString testo = metadatiProdotto(n, s);
    EXPECT_TRUE(testo.startsWith(u"a:5:{s:5:"));
    // The text ends with the empty keywords array, then the braces closing image_meta and the
    // outer array.
    EXPECT_TRUE(testo.endsWith(u";a:0:{}}}"));
    Php php(testo);
    const QVariant m = php.valore();
    EXPECT_TRUE(php.finito());
    EXPECT_EQ(chiavi(m), (QStringList{u"width"_qs, u"height"_qs, u"file"_qs, u"sizes"_qs, u"image_meta"_qs}));
    EXPECT_EQ(voce(m, "width").toInt(), 800);
    EXPECT_EQ(voce(m, "file").toString(), u"2024/03/perlè d'oro.jpg");
    const QVariant misure = voce(m, "sizes");
    EXPECT_EQ(chiavi(misure), (QStringList{u"medium"_qs, u"thumbnail"_qs, u"medium_large"_qs, u"woocommerce_thumbnail"_qs,
                                           u"woocommerce_single"_qs, u"woocommerce_gallery_thumbnail"_qs, u"shop_catalog"_qs,
                                           u"shop_single"_qs, u"shop_thumbnail"_qs}));
    EXPECT_EQ(voce(voce(misure, "medium"), "file").toString(), u"perlè d'oro-300x200.jpg");
    EXPECT_EQ(voce(voce(misure, "medium"), "height").toInt(), 200);
    EXPECT_EQ(voce(voce(misure, "thumbnail"), "file").toString(), u"perlè d'oro-150x150.jpg");
    EXPECT_EQ(voce(voce(misure, "woocommerce_thumbnail"), "uncropped"), QVariant(false));
    EXPECT_EQ(voce(voce(misure, "shop_single"), "mime-type").toString(), u"image/jpeg");
    const QVariant meta = voce(m, "image_meta");
    EXPECT_EQ(chiavi(meta).size(), 12);
    EXPECT_EQ(voce(meta, "keywords").toList().size(), 0);

    // A category's picture has no month folder here, is 300 wide instead of 800 and lists three
    // sizes, with no medium one.
    Php categoria(metadatiCategoria(nomiImmagine(QStringLiteral("borsa.JPG"), false, QDate(2024, 3, 9)), s));
    const QVariant c = categoria.valore();
    EXPECT_TRUE(categoria.finito());
    EXPECT_EQ(voce(c, "width").toInt(), 300);
    EXPECT_EQ(voce(c, "file").toString(), u"borsa.JPG");
    EXPECT_EQ(chiavi(voce(c, "sizes")), (QStringList{u"thumbnail"_qs, u"woocommerce_gallery_thumbnail"_qs, u"shop_thumbnail"_qs}));
    EXPECT_EQ(voce(voce(voce(c, "sizes"), "thumbnail"), "file").toString(), u"borsa-150x150.JPG");
}

}  // namespace
