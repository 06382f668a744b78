#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

// A post the transfer wrote, as the shop holds it now: what a second transfer compares with what
// it would write, so that an unchanged product costs no statement.
struct PostNelNegozio {
    QString contenuto, titolo, estratto, nome, guid, tipo;
    qint64 padre = 0, marcatore = 0;
    QHash<QString, QStringList> meta;  // values by key, in the order the shop keeps them
    QList<qint64> relazioni;           // of the taxonomies the transfer writes, ascending
    // sku, min_price, max_price, onsale, stock_quantity, stock_status, tax_class ("NULL" for
    // none); empty without a lookup row
    QStringList lookup;
};

// The products, variations and pictures carrying a marker, read once, with their meta rows of the
// keys `chiavi` (those a transfer compares: reading every key costs a retransfer most of its time).
// `esaurito` is the "outofstock" visibility term; `lookup` whether the shop has the lookup table.
QHash<qint64, PostNelNegozio> leggiPostNelNegozio(ConnessioneMySql& c, qint64 esaurito, bool lookup, const QStringList& chiavi);

}  // namespace shopsync::woocommerce
