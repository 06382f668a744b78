/*
 * Inserts a batch of new products and the rows that hang on them under one transaction. The first
 * trip opens it, inserts the product rows and fetches their ids, which the server assigns and the
 * other tables need; the second inserts texts, pictures, specials, category links and options,
 * then commits. The marker ties each id to its product, so no two products of a batch may share
 * one.
 */
#include "shopsync/oscommerce/NuoviProdotti.h"

#include "shopsync/oscommerce/Verifica.h"

#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/RigheMultiple.h"

#include <QHash>

namespace shopsync::oscommerce {

std::vector<qint64> scriviNuoviProdotti(ConnessioneMySql& c, const std::vector<NuovoProdotto>& prodotti, const QList<qint64>& lingue,
                                        const QVariant& adesso, size_t inViaggio, const RegistriOscommerce& registri)
{
    const QString inserimento = QStringLiteral("Query di Inserimento articolo fallita; Errore:");
    // Eleven values a row: seven from `riga`, two dates, the status and the marker; the code,
    // where kept, makes twelve. This count has to follow the column list.
    RigheMultiple righe(QStringLiteral("INSERT INTO %1 (products_quantity, products_model, products_image, products_price, products_weight, "
                                       "products_tax_class_id, manufacturers_id, products_date_added, products_last_modified, "
                                       "products_status, Brenvolt_id%2)")
                            .arg(c.tabella(QStringLiteral("products")), registri.codici ? QStringLiteral(", Brenvolt_codice") : QString()),
                        registri.codici ? 12 : 11);
    for (const NuovoProdotto& p : prodotti) {
        // Counting from 0, the marker lands at 10, the position given to leggiId below; a value
        // inserted before it would shift it.
        QVariantList riga = QVariantList(p.riga) << adesso << adesso << 1 << p.marcatore;
        if (registri.codici) riga << p.codice;
        righe.aggiungi(riga);
    }
    // The rows just made, by their marker: an older product of the same marker has a lower id.
    righe.leggiId(QStringLiteral("SELECT Brenvolt_id, products_id FROM %1 WHERE products_id >= LAST_INSERT_ID() AND Brenvolt_id IN (%2)")
                      .arg(c.tabella(QStringLiteral("products")), QStringLiteral("%1")),
                  10);
    std::vector<IstruzioneMySql> prima{{QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:")}};
    righe.accoda(prima, inserimento);
    QHash<qint64, qint64> perMarcatore;
    for (const QVariantList& r : c.eseguiInsieme(prima).righe) perMarcatore.insert(r.at(0).toLongLong(), r.at(1).toLongLong());

    RigheMultiple testi(QStringLiteral("INSERT INTO %1 (products_id, language_id, products_name, products_description, products_url, "
                                       "products_viewed)").arg(c.tabella(QStringLiteral("products_description"))),
                        6);
    RigheMultiple immagini(QStringLiteral("INSERT INTO %1 (products_id, image, sort_order)").arg(c.tabella(QStringLiteral("products_images"))), 3);
    // How many values a special takes from the product's flat list; the statement has one more,
    // the product id put in front.
    const int colonneSpeciali = registri.promozioni ? 6 : 5;
    RigheMultiple speciali(QStringLiteral("INSERT INTO %1 (products_id, specials_new_products_price, specials_date_added, "
                                          "specials_last_modified, expires_date, status%2)")
                               .arg(c.tabella(QStringLiteral("specials")), registri.promozioni ? QStringLiteral(", Brenvolt_promozione") : QString()),
                           colonneSpeciali + 1);
    RigheMultiple categorie(QStringLiteral("INSERT IGNORE INTO %1 (products_id, categories_id)").arg(c.tabella(QStringLiteral("products_to_categories"))), 2);
    RigheMultiple attributi(QStringLiteral("INSERT INTO %1 (products_id, options_id, options_values_id, options_values_price, price_prefix)")
                                .arg(c.tabella(QStringLiteral("products_attributes"))),
                            5);
    std::vector<qint64> ids;
    for (const NuovoProdotto& p : prodotti) {
        // 0 stands for a marker that was not read back. The throw leaves the transaction open, so
        // the caller's rollback also takes away the product rows already inserted.
        const qint64 id = perMarcatore.value(p.marcatore, 0);
        if (id == 0) throw ErroreMySql(inserimento + QStringLiteral("prodotto non trovato dopo l'inserimento"));
        ids.push_back(id);
        for (const qint64 lingua : lingue) testi.aggiungi({id, lingua, p.nome, p.descrizione, QString(QLatin1String("")), 0});
        for (const QString& i : p.immagini) immagini.aggiungi({id, i, 1});
        // Steps by whole groups and drops an incomplete one at the end: with 6 values a row, 12
        // values give rows at 0 and 6, while 11 give only the one at 0.
        for (qsizetype i = 0; i + colonneSpeciali - 1 < p.speciali.size(); i += colonneSpeciali)
            speciali.aggiungi(QVariantList{id} + p.speciali.mid(i, colonneSpeciali));
        categorie.aggiungi({id, p.categoria});
        // Groups of three in the same way; the "+" prefix makes the shop add the option's price to
        // the product's.
        for (qsizetype i = 0; i + 2 < p.attributi.size(); i += 3)
            attributi.aggiungi({id, p.attributi.at(i), p.attributi.at(i + 1), p.attributi.at(i + 2), QStringLiteral("+")});
    }
    std::vector<IstruzioneMySql> dopo;
    testi.accoda(dopo, QStringLiteral("Query di Inserimento Descrizione articolo fallita; Errore:"));
    immagini.accoda(dopo, QStringLiteral("Query di Inserimento image fallita; Errore:"));
    speciali.accoda(dopo, QStringLiteral("Query di Inserimento Promozioni fallita; Errore:"));
    categorie.accoda(dopo, QStringLiteral("Query di Aggiornamento Categoria articolo fallita; Errore:"));
    attributi.accoda(dopo, QStringLiteral("Query di Inserimento product_attribute x Taglia fallita; Errore:"));
    dopo.push_back({QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:")});
    // `inViaggio` can exceed the number of products here: scriviLotto also counts the unchanged
    // ones waiting in the same batch.
    eseguiConConferma(c, dopo, inViaggio);
    // In the order of `prodotti`, because scriviLotto pairs ids and products by index.
    return ids;
}

}  // namespace shopsync::oscommerce
