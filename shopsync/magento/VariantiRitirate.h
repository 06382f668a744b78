#pragma once
#include "shopsync/magento/Archivio.h"

namespace shopsync {
class ColonneNegozio;
class ConnessioneMySql;
}

namespace shopsync::magento {

struct CatalogoNegozio;
class IndiciNegozio;
struct IdMagento;

// The variants this program made of the run's configurable products that stand for no choice of
// their code any more (a size withdrawn or no longer for the web, a row that another of its size
// now stands for, a row left out) are no longer sold: disabled and out of stock, in one
// transaction with the marking of the shop's indexers. The shop owner's products, and a product
// whose article the run sends, stay as they are; a run with nothing to switch off writes nothing.
// Returns how many it switched off. Throws ErroreMySql.
int spegniVariantiRitirate(ConnessioneMySql& c, const IdMagento& id, const DatiArchivio& d, CatalogoNegozio& n,
                           const ColonneNegozio& colonne, const IndiciNegozio& indici);

}  // namespace shopsync::magento
