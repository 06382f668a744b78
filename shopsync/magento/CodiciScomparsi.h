#pragma once
#include "shopsync/magento/Archivio.h"

#include <QSet>
#include <QStringList>

namespace shopsync {
class ColonneNegozio;
class ConnessioneMySql;
}

namespace shopsync::magento {

struct CatalogoNegozio;
class IndiciNegozio;
struct IdMagento;

// What became of the products this program made whose code no web row of the archive has any more
// (a code corrected in all its rows, a row merged into another code's): their skus, sorted.
struct CodiciScomparsi {
    QStringList tolti;    // taken off sale
    QStringList rimasti;  // still on sale: a filtered run leaves them
};

// After the articles: each product shown on its own (a configurable product, a product sold alone)
// that this program made, that the run did not write (`scritti`) and whose sku is no web code of the
// archive goes off sale, disabled and out of stock, with its variants the run did not write. A
// filtered run takes off only the configurable products its rows left (`lasciati`); it names the
// others. The shop owner's products, and those already off sale, stay as they are: a run with nothing
// to change writes nothing. One transaction with the marking of the shop's indexers. Throws ErroreMySql.
CodiciScomparsi togliCodiciScomparsi(ConnessioneMySql& c, const IdMagento& id, const DatiArchivio& d, CatalogoNegozio& n,
                                     const ColonneNegozio& colonne, const IndiciNegozio& indici, const QSet<qint64>& scritti,
                                     const QSet<qint64>& lasciati);

}  // namespace shopsync::magento
