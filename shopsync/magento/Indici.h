#pragma once
#include <QList>

namespace shopsync {
class ColonneNegozio;
class ConnessioneMySql;
}

namespace shopsync::magento {

// The synchroniser writes the catalogue's own tables; the category listings, prices, stock and
// search a storefront shows come from the shop's indexers. Marks those indexers invalid, so the
// shop's cron rebuilds them whole, and, for those running on schedule, adds the products (the
// categories for the category indexer) to their change-log. A shop without the tables is left as
// it is. Throws ErroreMySql.
void segnaIndici(ConnessioneMySql& c, const ColonneNegozio& tabelle, const QList<qint64>& prodotti, const QList<qint64>& categorie);

}  // namespace shopsync::magento
