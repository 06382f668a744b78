#pragma once
#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <QDate>
#include <QString>

namespace shopsync::woocommerce {

// The names WordPress knows a picture by, taken from its path on this computer.
struct NomiImmagine {
    QString file;        // after the last "\" or ":" (or "/")
    QString estensione;  // from the last dot, dot included; "" without one
    QString base;        // the file name less its extension
    QString relativo;    // "2024/03/borsa.JPG" below the uploads folder, or "borsa.JPG"
    // "borsa-324x324.JPG"
    QString fileMisura(int larghezza, int altezza) const;
};

// `data` is the day the transfer started: its year and month name the folders of every picture it sends.
NomiImmagine nomiImmagine(const QString& immagine, bool cartelleAnnoMese, const QDate& data);

// The picture's web address: the site, the uploads folder ("/wp-content/uploads/" unless the shop
// names its own), then the relative path.
QString guidImmagine(const StatoWoocommerce& s, const NomiImmagine& nomi);

// The attachment metadata as PHP serializes it (lengths in UTF-8 bytes), as stored: a product
// picture with its nine sizes, a category picture with its three.
QString metadatiProdotto(const NomiImmagine& nomi, const StatoWoocommerce& s);
QString metadatiCategoria(const NomiImmagine& nomi, const StatoWoocommerce& s);

}  // namespace shopsync::woocommerce
