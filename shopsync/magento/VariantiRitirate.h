#pragma once
#include "shopsync/magento/Archivio.h"
#include "shopsync/shell/RigheMultiple.h"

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
// now stands for, a row left out or moved to another code) are no longer sold: disabled and out of
// stock. A configurable product that lost a variant to another code (`lasciati`) no longer offers
// its sizes and colours in the shop's filters; unless the run sent its code (`scritti`), its price
// range is its remaining variants' on sale, and with none it is out of stock. All in one
// transaction with the marking of the shop's indexers. The shop owner's products, and a product
// whose article the run sends, stay as they are; a run with nothing to change writes nothing.
// Returns how many variants it switched off. Throws ErroreMySql.
// A product no longer sold: disabled and out of stock, its status rows into `stati` (sent by the
// caller), its stock rows' updates into `v`; what the run knows of the shop follows.
void accodaSpegnimento(ConnessioneMySql& c, const IdMagento& id, const ColonneNegozio& colonne, CatalogoNegozio& n,
                       const QList<qint64>& prodotti, RigheMultiple& stati, std::vector<IstruzioneMySql>& v);
// The product is disabled and holds no stock anywhere.
bool spento(const IdMagento& id, const CatalogoNegozio& n, qint64 p);

int spegniVariantiRitirate(ConnessioneMySql& c, const IdMagento& id, const DatiArchivio& d, CatalogoNegozio& n,
                           const ColonneNegozio& colonne, const IndiciNegozio& indici, const QSet<qint64>& lasciati,
                           const QSet<qint64>& scritti);

}  // namespace shopsync::magento
