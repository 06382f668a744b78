#pragma once
#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <QVector>

namespace bv {
class Dataset;
}

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

// A VAT rate of the listed articles and the archive id of the first article that has it.
struct AliquotaUsata {
    double aliquota;
    qint64 ivaId;
};

// The rates of the articles of the list, each once, lowest first.
QVector<AliquotaUsata> aliquoteUsate(bv::Dataset& articoli);

// Adds the marker column Brenvolt_id where posts, terms, term_taxonomy or wc_tax_rate_classes lack
// it; true when one was added. Throws ErroreMySql with the table's message.
bool aggiungiMarcatori(ConnessioneMySql& c);

// Reads WordPress's settings and fixed terms into `s`; makes sure a tax class with its Italian rate
// exists for every rate in `aliquote` and, when sizes and colours are managed, the size and colour
// attributes. Throws ErroreMySql with the step's message.
void preparaNegozio(ConnessioneMySql& c, bool taglieColori, const QVector<AliquotaUsata>& aliquote, StatoWoocommerce& s);

// The shop check every operation that writes the shop runs first: opens the connection, prepares
// the shop, and sets ErroreVerifica (1 on any failure, whose message has been shown); false then.
bool verifica();

}  // namespace shopsync::woocommerce
