#pragma once
#include "shopsync/magento/Archivio.h"

namespace shopsync {
class ColonneNegozio;
class ConnessioneMySql;
}

namespace shopsync::magento {

struct IdMagento;
class IndiciNegozio;

// The root and the default category under which the top-level categories go.
struct Radici {
    qint64 radice = 1, predefinita = 2;
};
// The first category without parent and its first child; 1 and 2 when there are none.
Radici trovaRadici(ConnessioneMySql& c);

// Picture name of a category or article: the file part of the local path, lower-cased.
QString nomeRemoto(const QString& percorso);

// The categories not yet in the shop, each under its parent (written first when it comes later in
// the list), its path ending with the id the shop gave it, counted among the children of each of
// its ancestors. Each category in one transaction, with the marking of the category indexer. Texts
// are fitted to the shop's columns. Throws ErroreMySql.
void trasferisciCategorie(ConnessioneMySql& c, const IdMagento& id, const Radici& radici, const std::vector<Voce>& categorie,
                          const ColonneNegozio& colonne, const IndiciNegozio& indici);

// Class, rate, rule and calculation of each VAT rate, each made when missing. Throws ErroreMySql.
void trasferisciIva(ConnessioneMySql& c, const std::vector<Voce>& iva, const ColonneNegozio& colonne);

// The options of the size (or colour) attribute for the values not yet in the shop; colours with
// their swatch. Throws ErroreMySql.
void trasferisciTaglie(ConnessioneMySql& c, const IdMagento& id, const std::vector<Voce>& taglie, const ColonneNegozio& colonne);
void trasferisciColori(ConnessioneMySql& c, const IdMagento& id, const std::vector<Voce>& colori, const ColonneNegozio& colonne);

}  // namespace shopsync::magento
