#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::oscommerce {

struct RegistriOscommerce;

// A product the shop does not have yet, as a batch writes it.
struct NuovoProdotto {
    // quantity, model, picture, price, weight, tax class, manufacturer
    QVariantList riga;
    qint64 marcatore = 0;  // Brenvolt_id: the id of its first article
    QVariant codice;       // Brenvolt_codice: the whole code it is made for, where the shop keeps it
    QString nome, descrizione;
    QStringList immagini;
    QVariantList speciali;  // price, added, modified, expires, status (and the record where kept): 5 (6) values a row
    qint64 categoria = 0;
    QVariantList attributi;  // option, value, price added without VAT: 3 values a row
};

// Writes the products in one transaction of two round trips: their rows in one statement, their ids
// read back by marker in one, then each other table's rows (the texts in every language `lingue`) in
// one statement each, and the commit. `adesso` is the time they are added. The ids, in order. Throws
// ErroreMySql with the transaction still open: the caller rolls it back; ConfermaIncerta for the
// `inViaggio` products of the run the batch stands for when the line was lost with its COMMIT on
// its way. The records go where the shop keeps them (`registri`).
std::vector<qint64> scriviNuoviProdotti(ConnessioneMySql& c, const std::vector<NuovoProdotto>& prodotti, const QList<qint64>& lingue,
                                        const QVariant& adesso, size_t inViaggio, const RegistriOscommerce& registri);

}  // namespace shopsync::oscommerce
