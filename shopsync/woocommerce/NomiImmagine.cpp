/*
 * Turns a picture's local path into the names and records WordPress keeps for it. nomiImmagine
 * splits the path once, and its result feeds both the web address and the serialized metadata. The
 * metadata is built from the inside out: misura writes one size, the callers gather the sizes into
 * an array, and metadati wraps them with the main file. It all works on text: the picture itself
 * is never opened.
 */
#include "shopsync/woocommerce/NomiImmagine.h"

#include "shopsync/woocommerce/AiutiWoocommerce.h"

#include <QStringList>

namespace shopsync::woocommerce {

namespace {

using php::array;
using php::intero;
using php::stringa;

// One entry of the "sizes" array. The number after "a:" counts the key and value pairs and must
// match what follows: file, width, height and mime-type make four, "uncropped" the fifth. PHP
// refuses to unserialize an array whose count is wrong.
QString misura(const NomiImmagine& n, int larghezza, int altezza, bool nonRitagliata = false)
{
    const QString base = stringa(QStringLiteral("file")) + stringa(n.fileMisura(larghezza, altezza)) + stringa(QStringLiteral("width")) +
                         intero(larghezza) + stringa(QStringLiteral("height")) + intero(altezza) +
                         stringa(QStringLiteral("mime-type")) + stringa(QStringLiteral("image/jpeg"));
    if (nonRitagliata) return QStringLiteral("a:5:{") + base + stringa(QStringLiteral("uncropped")) + QStringLiteral("b:0;}");
    return QStringLiteral("a:4:{") + base + QLatin1Char('}');
}

QString metaImmagine()
{
    return array({{"aperture", stringa(QStringLiteral("0"))},
                  {"credit", stringa({})},
                  {"camera", stringa({})},
                  {"caption", stringa({})},
                  {"created_timestamp", stringa(QStringLiteral("0"))},
                  {"copyright", stringa({})},
                  {"focal_length", stringa(QStringLiteral("0"))},
                  {"iso", stringa(QStringLiteral("0"))},
                  {"shutter_speed", stringa(QStringLiteral("0"))},
                  {"title", stringa({})},
                  {"orientation", stringa(QStringLiteral("0"))},
                  {"keywords", QStringLiteral("a:0:{}")}});
}

// `misure` arrives already serialized and goes in as a nested array, so it must not pass through
// stringa. `lato` is declared as both width and height.
QString metadati(const NomiImmagine& n, int lato, const QString& misure)
{
    return array({{"width", intero(lato)},
                  {"height", intero(lato)},
                  {"file", stringa(n.relativo)},
                  {"sizes", misure},
                  {"image_meta", metaImmagine()}});
}

}  // namespace

QString NomiImmagine::fileMisura(int larghezza, int altezza) const
{
    return base + QLatin1Char('-') + QString::number(larghezza) + QLatin1Char('x') + QString::number(altezza) + estensione;
}

NomiImmagine nomiImmagine(const QString& immagine, bool cartelleAnnoMese, const QDate& data)
{
    NomiImmagine n;
    qsizetype taglio = -1;
    // The rightmost separator of any kind wins: in "C:\foto\borsa.JPG" they stand at 1, 2 and 7,
    // so the name starts at 8. Without one, -1 makes it start at 0 and the whole text is the name.
    for (QChar separatore : {QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char('/')})
        taglio = std::max(taglio, immagine.lastIndexOf(separatore));
    n.file = immagine.mid(taglio + 1);
    const qsizetype punto = n.file.lastIndexOf(QLatin1Char('.'));
    // The test is needed because mid(-1) returns the whole name, which would leave `base` empty.
    n.estensione = punto < 0 ? QString() : n.file.mid(punto);
    n.base = n.file.left(n.file.size() - n.estensione.size());
    n.relativo = cartelleAnnoMese ? data.toString(QStringLiteral("yyyy/MM/")) + n.file : n.file;
    return n;
}

// The batch compares this text with the stored guid to tell a changed picture, so another spelling
// of the same address counts as a change.
QString guidImmagine(const StatoWoocommerce& s, const NomiImmagine& nomi)
{
    // "media" becomes "/media/"; the site's address is joined as it stands.
    QString cartella = s.PercorsoUpload.isEmpty() ? QStringLiteral("/wp-content/uploads/") : s.PercorsoUpload;
    // The folder's own slashes, so that site, folder and path never run together.
    if (!cartella.startsWith(QLatin1Char('/'))) cartella.prepend(QLatin1Char('/'));
    if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    return s.IndirizzoSito + cartella + nomi.relativo;
}

QString metadatiProdotto(const NomiImmagine& n, const StatoWoocommerce& s)
{
    // Only medium and thumbnail follow the shop's settings; the other sizes are fixed here.
    return metadati(n, 800,
                    array({{"medium", misura(n, s.LarghezzaMedia, s.AltezzaMedia)},
                           {"thumbnail", misura(n, s.LarghezzaMiniatura, s.AltezzaMiniatura)},
                           {"medium_large", misura(n, 768, 768)},
                           {"woocommerce_thumbnail", misura(n, 324, 324, true)},
                           {"woocommerce_single", misura(n, 416, 416)},
                           {"woocommerce_gallery_thumbnail", misura(n, 100, 100)},
                           {"shop_catalog", misura(n, 324, 324)},
                           {"shop_single", misura(n, 416, 416)},
                           {"shop_thumbnail", misura(n, 100, 100)}}));
}

QString metadatiCategoria(const NomiImmagine& n, const StatoWoocommerce& s)
{
    return metadati(n, 300,
                    array({{"thumbnail", misura(n, s.LarghezzaMiniatura, s.AltezzaMiniatura)},
                           {"woocommerce_gallery_thumbnail", misura(n, 100, 100)},
                           {"shop_thumbnail", misura(n, 100, 100)}}));
}

}  // namespace shopsync::woocommerce
