#pragma once
#include <QStringList>

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::magento {

struct IdMagento;

// The pictures the synchroniser put on the shop: those its categories and gallery entries name.
struct ImmaginiNegozio {
    QStringList categorie;  // names in "category"
    QStringList prodotti;   // names in the letter folders of "product"
};
ImmaginiNegozio immaginiCaricate(ConnessioneMySql& c, const IdMagento& id);

// Deletes, in one transaction, what the synchroniser made: the categories, products (with the
// configurable products it made for them), size and colour options and tax rows it marked, with
// every row that hangs on them. The shop's own rows stay. Throws ErroreMySql.
void cancellaArchivio(ConnessioneMySql& c, const IdMagento& id);

}  // namespace shopsync::magento
