#pragma once
#include "shopsync/shell/CodiciScomparsi.h"
#include "shopsync/oscommerce/Verifica.h"
#include "shopsync/shell/Marcatori.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace shopsync {
class ConnessioneMySql;
struct StatoSincronizzatore;
}

namespace shopsync::oscommerce {

// A special of a product as the shop holds it, "price/added/modified/expires/status", and the program's
// record of what it sent, in the same form (empty: none, the shop owner's), followed, where it took
// the place of the shop owner's special, by "|" and that one in the same form.
struct Speciale {
    qint64 id = 0;
    QString stato, registro;
};

// An option value of a product: the product, and the option with the value by which the shop's
// language names it (the value a name finds, whatever value the row holds of that name).
using ChiaveAttributo = std::pair<qint64, qint64>;
inline ChiaveAttributo chiaveAttributo(qint64 prodotto, int opzione, qint64 valore) { return {prodotto, (qint64(opzione) << 40) | valore}; }

// What the shop holds of the products, read once for the whole article phase.
struct CatalogoNegozio {
    MappaMarcatori marche, categorie, classiIva;
    QHash<QString, qint64> valori;      // option value id by name (case-blind), in the shop's language
    ProdottiPerCodice perCodice;        // the program's products by whole code, with sizes and colours
    MappaMarcatori perMarcatore;        // by marker, without
    QHash<qint64, qint64> marcatori;    // and the marker each of the program's holds, by product,
    QHash<qint64, QString> modelli;     // its model,
    QHash<qint64, QString> codici;      // and the whole code the program recorded making it for
    ProdottiRipresi ripresi;            // without, what a new row takes back
    QSet<QString> immagini;             // "product|picture" (case-blind)
    QSet<ChiaveAttributo> attributi;    // the products' option values, by the value the shop's language names so
    QHash<ChiaveAttributo, QString> prezzi;  // of each of those, "price/prefix" as the row keeps them
    QHash<qint64, QList<std::pair<int, qint64>>> righeAttributi;  // option and value of each row, by product
    int opzioneInsieme = 0;             // the option holding size and colour together, 0 if the shop has none
    // What a rewrite of each product would set, as the shop holds it (see `statoProdotto`).
    QHash<qint64, QStringList> stato;
    QHash<qint64, std::vector<Speciale>> speciali;  // by product, in the shop's order
};

// A product's row, its texts in the shop's language, how many languages have texts and the
// categories this program gave it, in one comparable form.
QStringList statoProdotto(const QVariantList& prodotto, const QString& nome, const QString& descrizione, int lingue,
                          const QString& categorie);
// Where that form holds the categories ("5,12"), after the product's 8 values and the three texts.
inline constexpr qsizetype kCategorie = 11;

// "product|name" (case-blind): a picture of a product.
QString chiave(qint64 prodotto, const QString& resto);

// "FROM" and "WHERE" of the category links this program gives (products_to_categories as k): to a
// category it made, or to the top level, where an article without a category goes. The others are
// the shop owner's, which a transfer leaves as they are.
QString daiCollegamentiNostri(const ConnessioneMySql& c);

// `web`: the rows for the web, of which the program's products whose row left are taken back;
// `registri`: the records the shop keeps.
CatalogoNegozio leggiNegozio(ConnessioneMySql& c, const StatoSincronizzatore& s, const RegistriOscommerce& registri, const RigheDelWeb& web);

}  // namespace shopsync::oscommerce
