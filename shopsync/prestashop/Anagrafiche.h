#pragma once
#include "shopsync/oscommerce/Anagrafiche.h"

#include <vector>

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::prestashop {

struct Voce;

// Shop id by the archive id in the row's marker, as the osCommerce synchroniser reads it.
using oscommerce::MappaMarcatori;
using oscommerce::perMarcatore;

// Brands or suppliers ("manufacturer", "supplier"), in one transaction: a record the shop has by
// its marker is renamed, a new one added with its language and shop rows.
void trasferisciMarche(ConnessioneMySql& c, const std::vector<Voce>& marche, int lingua);
void trasferisciFornitori(ConnessioneMySql& c, const std::vector<Voce>& fornitori, int lingua);

// A tax for every rate the shop lacks, with its name and a rule for Italy in every active tax
// rules group. A rate counts as present when a tax of that rate is named with "Iva" or with the
// rate's own name, or carries its marker.
void trasferisciIva(ConnessioneMySql& c, const std::vector<Voce>& aliquote, int lingua, qint64 paese);

// Sizes or colours the shop does not know by name in a group of their kind become values of the
// group; without such a group nothing is written, since nothing written could be found again.
void trasferisciTaglie(ConnessioneMySql& c, const std::vector<Voce>& taglie, qint64 gruppo, int lingua);
void trasferisciColori(ConnessioneMySql& c, const std::vector<Voce>& colori, qint64 gruppo, int lingua);

}  // namespace shopsync::prestashop
