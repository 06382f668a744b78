#pragma once
#include "shopsync/shell/Archivio.h"
#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <QDate>
#include <QString>

#include <vector>

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

// Writes the categories (the data module's, parents before children where the archive numbers
// them so) as "product_cat" terms: a new one with its taxonomy row, its tree rows and
// its picture's attachment post; an existing one only renamed. Each category in one transaction;
// a refused statement rolls that category back and throws ErroreMySql with the step's text.
// `data` is the day the transfer started (picture folders).
void trasferisciCategorie(ConnessioneMySql& c, const std::vector<Voce>& categorie, const StatoWoocommerce& s,
                          const QDate& data);


// Sets every category's count to its published products, as the shop keeps it for its lists and
// widgets.
void contaProdottiCategorie(ConnessioneMySql& c);

}  // namespace shopsync::woocommerce
