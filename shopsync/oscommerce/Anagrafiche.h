#pragma once
#include "shopsync/shell/Marcatori.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace shopsync {
class ConnessioneMySql;
struct Voce;
}

namespace shopsync::oscommerce {

// The registries, each in one transaction: a record the shop has by its marker is renamed (a
// category's name in the shop's language `lingua`, and in another where it still holds this
// program's), a new one added with its texts in every language of the shop. A VAT rate's class
// keeps the rate it was made with; every rate of the classes with a marker applies in the geo zone
// of the store's country, made when the shop has none.
void trasferisciMarche(ConnessioneMySql& c, const std::vector<Voce>& marche);
void trasferisciCategorie(ConnessioneMySql& c, const std::vector<Voce>& categorie, int lingua);
void trasferisciIva(ConnessioneMySql& c, const std::vector<Voce>& aliquote);

// The failure texts of the option-value phase of sizes or of colours.
struct TestiValori {
    const char* ricerca;
    const char* inserimento;
};
void trasferisciValori(ConnessioneMySql& c, const QStringList& nomi, int opzione, int lingua, const TestiValori& testi);

// The option that holds a size and a colour together, "Taglia/Colore" in the shop's language
// `lingua`: for a code whose prices are no sum of a size's and a colour's. With `crea`, made
// when the shop has none, in every language; else 0 when it has none.
int opzioneTagliaColore(ConnessioneMySql& c, int lingua, bool crea);

}  // namespace shopsync::oscommerce
