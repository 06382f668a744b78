#pragma once
#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <QDate>
#include <QList>
#include <QString>

namespace bv {
class Connection;
}

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

// An article category flagged for the web, as the archive has it.
struct CategoriaWeb {
    qint64 id = 0;
    QString descrizione;
    qint64 parentId = 0;  // 0: top level
    QString immagine;     // full path on this computer; may be empty
};

// Parents before children where the archive numbers them so: by parent, then by id.
QList<CategoriaWeb> categorieWeb(bv::Connection& archivio);

// Writes the categories as "product_cat" terms: a new one with its taxonomy row, its tree rows and
// its picture's attachment post; an existing one only renamed. Each category in one transaction;
// a refused statement rolls that category back and throws ErroreMySql with the step's text.
// `data` is the day the transfer started (picture folders).
void trasferisciCategorie(ConnessioneMySql& c, const QList<CategoriaWeb>& categorie, const StatoWoocommerce& s,
                          const QDate& data);


// Sets every category's count to its published products, as the shop keeps it for its lists and
// widgets.
void contaProdottiCategorie(ConnessioneMySql& c);

}  // namespace shopsync::woocommerce
