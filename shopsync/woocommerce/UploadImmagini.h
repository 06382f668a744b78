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

// "Upload Immagini": the check, then every category (when asked for) and article picture that is
// not on the server yet, into the folder its address names (made when missing), with its five
// copies. A picture is stored whole, replacing a file of its name.
void UploadImmaginiClick();

// The hidden "DirIniziale".
void DirInizialeClick();

}  // namespace shopsync::woocommerce
