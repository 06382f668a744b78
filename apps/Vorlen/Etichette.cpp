// Labels on a grid; article labels carry their barcode, drawn by zint in the code's own symbology.
#include "Documento.h"

#include <zint.h>

#include <QPainter>

namespace vorlen {

namespace {

// Pixels per millimetre at 96 pixels to the inch.
constexpr double kPxMm = 96 / 25.4;

// Weighs the digits 3, 1, 3... leftwards from the one before the check digit, which must bring the
// sum up to a multiple of ten. For 12345670 the sum is 21+6+15+4+9+2+3 = 60, so the check digit is
// 0; the outer % 10 turns the 10 into that 0. The text must not be empty, which the caller's test
// on the length ensures.
bool cifreConControllo(const QString& s)
{
    for (QChar ch : s)
        if (!ch.isDigit()) return false;
    int somma = 0;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n - 1; ++i) {
        const int cifra = s[n - 2 - i].digitValue();
        somma += (i % 2 == 0) ? 3 * cifra : cifra;
    }
    return (10 - somma % 10) % 10 == s[n - 1].digitValue();
}

// EAN-13 and EAN-8 when the code is one (check digit included), Code 128 for anything else.
int simbologia(const QString& codice)
{
    if ((codice.size() == 13 || codice.size() == 8) && cifreConControllo(codice)) return BARCODE_EANX;
    return BARCODE_CODE128;
}

// The barcode as a picture, the human-readable text below it; null when zint refuses the code.
QImage codiceABarre(const QString& codice)
{
    zint_symbol* s = ZBarcode_Create();
    s->symbology = simbologia(codice);
    s->scale = 2;
    s->height = 40;
    s->whitespace_width = 10;
    const QByteArray dati = codice.toLatin1();
    QImage img;
    // Results below ZINT_ERROR are success or mere warnings, and a picture drawn with a warning is
    // still used.
    if (ZBarcode_Encode_and_Buffer(s, reinterpret_cast<const unsigned char*>(dati.constData()), int(dati.size()), 0) < ZINT_ERROR &&
        s->bitmap) {
        img = QImage(s->bitmap_width, s->bitmap_height, QImage::Format_RGB32);
        for (int y = 0; y < s->bitmap_height; ++y)
            for (int x = 0; x < s->bitmap_width; ++x) {
                // zint's bitmap holds three bytes per pixel, red, green and blue, row after row
                // without padding.
                const unsigned char* px = s->bitmap + 3 * (y * s->bitmap_width + x);
                img.setPixel(x, y, qRgb(px[0], px[1], px[2]));
            }
    }
    // This frees the bitmap as well, so the pixels have to be copied before it.
    ZBarcode_Delete(s);
    return img;
}

// The picture the label row carries (drawn in the symbology the user chose), its modules kept sharp
// however the page scales it; without one, the code drawn here from its text.
QImage immagineBarre(const QVariant& immagine, const QString& barre)
{
    QImage img;
    // Data that can't be read as a picture falls through to the code drawn from the text. The fast
    // transformation repeats each pixel as a 4x4 block, where a smooth one would blur the edges of
    // the bars.
    if (!immagine.isNull() && img.loadFromData(immagine.toByteArray()) && !img.isNull())
        return img.scaled(img.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return barre.isEmpty() ? QImage() : codiceABarre(barre);
}

// Joins the parts that have text, so a missing size or street number leaves no double space.
QString riga(const QStringList& parti)
{
    QStringList piene;
    for (const QString& p : parti)
        if (!p.trimmed().isEmpty()) piene << p.trimmed();
    return piene.join(QLatin1Char(' '));
}

}  // namespace

QString corpoEtichette(const DatiReport& r, Impaginato& p)
{
    const Tabella& t = r.dati;
    const int colonne = r.descrizione.piccole ? 4 : 3;
    // Width of one label from the printable width: 190 / 3 gives about 63.3 mm on a portrait page.
    const double larghezzaMm = (p.orizzontale ? 277.0 : 190.0) / colonne;
    Dizionario d;
    // The whole division rounds down, 33% for three columns, so a row never exceeds the page.
    d.valore("LARGHEZZA", QString::number(100 / colonne) + QLatin1Char('%'));
    Dizionario* fila = nullptr;
    int n = 0;
    for (const auto& record : t.righe) {
        // The first record always opens a row, so `fila` is set before it is used. From here on
        // `n` counts from 1.
        if (n++ % colonne == 0) fila = &d.sezione("FILA");
        Dizionario& e = fila->sezione("ETICHETTA");
        auto testo = [&](const char* nome) { return testoValore(valore(t, record, QString::fromLatin1(nome)), QMetaType::QString); };
        e.valore("TITOLO", testo("Descrizione"));
        // The query's columns decide the kind of label, not the values: an article without a
        // barcode is still laid out as an article.
        const bool articolo = indice(t, QStringLiteral("Barre")) >= 0;
        if (articolo) {
            e.sezione("RIGA").valore("TESTO", riga({testo("Codice").isEmpty() ? QString() : QStringLiteral("Cod. ") + testo("Codice"), testo("Taglia"), testo("Colore")}));
            const QVariant prezzo = valore(t, record, QStringLiteral("Prezzo"));
            // A null price leaves the line out, while a price of zero is printed.
            if (!prezzo.isNull()) e.sezione("PREZZO").valore("TESTO", QStringLiteral("€ ") + testoImporto(prezzo.toDouble()));
            const QString barre = testo("Barre").trimmed();
            const QImage img = immagineBarre(valore(t, record, QStringLiteral("Immagine")), barre);
            if (!img.isNull()) {
                const QString nome = QStringLiteral("img:barre%1").arg(n);
                p.immagini[nome] = img;
                // At most 48 mm, with 8 mm of the label kept free: four portrait columns of 47.5
                // mm leave 39.5 mm, or 149 pixels. The height below follows the picture's
                // proportions.
                const double w = std::min(larghezzaMm - 8, 48.0) * kPxMm;
                Dizionario& b = e.sezione("BARRE");
                b.valore("NUMERO", QString::number(n));
                b.valore("LARGHEZZA", QString::number(qRound(w)));
                b.valore("ALTEZZA", QString::number(qRound(w * img.height() / img.width())));
            }
        } else {
            e.sezione("RIGA").valore("TESTO", riga({testo("Via"), testo("Numero")}));
            e.sezione("RIGA").valore("TESTO", riga({testo("Cap"), testo("Citta"), testo("Comune"),
                                                    testo("Provincia").isEmpty() ? QString() : QStringLiteral("(%1)").arg(testo("Provincia"))}));
        }
    }
    if (t.righe.empty()) d.mostra("NESSUN_DATO");
    return riempi(trovaModello({r.base, nomeRitratto(r.base), QStringLiteral("Etichette")}), d);
}

}  // namespace vorlen
