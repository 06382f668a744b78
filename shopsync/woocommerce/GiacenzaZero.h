#pragma once
#include <QList>

namespace bv {
class Connection;
}

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

// The archive ids of the web articles whose stock is zero or below, withdrawn ones included. With
// `raggruppa` (a code's rows the variations of one product) a size and colour in several rows is
// one variation, its first row's: it goes only when its rows together have no stock.
QList<qint64> articoliSenzaGiacenza(bv::Connection& archivio, bool raggruppa);

// Marks out of stock the products and variations the transfer made of those articles: their
// '_stock_status' and '_stock' meta rows (only where they exist), their lookup row where the shop
// has the table, and a product's "outofstock" visibility term; a parent follows once none of its
// variations is in stock. One transaction: a refused statement leaves the shop as it was and
// throws ErroreMySql.
void disattivaGiacenzaZero(ConnessioneMySql& c, const QList<qint64>& articoli);

}  // namespace shopsync::woocommerce
