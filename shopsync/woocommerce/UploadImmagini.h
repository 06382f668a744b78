#pragma once
#include <QHash>
#include <QString>

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

// Where the transfer put each picture, as its attachment's web address (guid), read once: category
// pictures by category id, article pictures by the product's SKU and by article id.
struct IndirizziImmagini {
    QHash<qint64, QString> categorie;
    QHash<QString, QString> perCodice;  // case-blind
    QHash<qint64, QString> perArticolo;
};
IndirizziImmagini leggiIndirizziImmagini(ConnessioneMySql& c);

}  // namespace shopsync::woocommerce
