/*
 * Loads the shop's catalogue into hash tables in memory, so that later look-ups and comparisons
 * need no query of their own. leggiNegozio builds the maps in dependency order: categories, tax
 * classes and options, then products by marker, SKU and URL key, then gallery and customer groups.
 * If it finds a product marker it calls leggiRighe for the detailed rows, which calls
 * leggiIndirizzi in turn; otherwise it calls leggiIndirizzi alone. Both helpers fill the same
 * RigheNegozio by reference. The configurable products are settled last, because they need the
 * markers, the product types and the parent links together.
 */
#include "shopsync/magento/CatalogoNegozio.h"

#include "shopsync/magento/Verifica.h"
#include "shopsync/shell/Colonne.h"
#include "shopsync/shell/ConnessioneMySql.h"

#include <algorithm>
#include <functional>

namespace shopsync::magento {

namespace {

// The products' addresses in no category or in one of `nostre`; a new key is chosen beside them.
void leggiIndirizzi(ConnessioneMySql& c, const QSet<qint64>& nostre, RigheNegozio& r)
{
    // The SQL takes every product address and the loop filters, because the category sits inside
    // the target path. For "catalog/product/view/id/7/category/12" categoriaIndirizzo gives 12,
    // and the row is kept only if 12 is in nostre. A row with NULL metadata is kept without
    // looking at its target.
    for (const auto& v : c.seleziona(QStringLiteral("SELECT entity_id, store_id, request_path, target_path, metadata FROM %1 WHERE entity_type = 'product'")
                                         .arg(c.tabella(QStringLiteral("url_rewrite"))),
                                     {}, QStringLiteral("Query di aggiornamento degli Articoli fallita; Errore:"))
                           .righe)
        if (v.at(4).isNull() || nostre.contains(categoriaIndirizzo(v.at(3).toString()))) {
            // Row (7, 1, "lampada.html", "catalog/product/view/id/7", NULL) becomes
            // "1|lampada.html|catalog/product/view/id/7|\N" under product 7. The "\N" keeps NULL
            // metadata distinct from an empty text.
            r.indirizziDi[v.at(0).toLongLong()] << indirizzo(v.at(1), v.at(2), v.at(3), v.at(4));
            // Only the plain page is indexed by path, folded for case and accents, so a clash
            // shows up as the shop's unique key would see it.
            if (v.at(4).isNull()) r.paginaDi.insert(comeChiaveNegozio(v.at(2).toString()), v.at(0).toLongLong());
        }
    // The query sets no order, so sorting makes two equal sets of addresses compare equal as
    // lists.
    for (QStringList& l : r.indirizziDi) l.sort();
}

// The rows of the tables a turn writes, for the attributes it writes; of the addresses, those in
// no category or in one of `nostre`.
void leggiRighe(ConnessioneMySql& c, const IdMagento& id, const QSet<qint64>& nostre, RigheNegozio& r)
{
    // Apart from the addresses, the reads below are not limited to this program's products: the
    // shop owner's rows land in the same tables, and a look-up must go by product id.
    const QString lettura = QStringLiteral("Query di aggiornamento degli Articoli fallita; Errore:");
    auto righe = [&](const QString& sql, const QVariantList& valori = {}) { return c.seleziona(sql, valori, lettura).righe; };
    // Attribute values are split over tables by type, so each attribute id must stand beside the
    // table that stores it. An attribute listed under the wrong table would simply find no rows.
    const std::pair<const char*, std::vector<int>> attributi[] = {
        {"catalog_product_entity_int", {id.status, id.visibilita, id.taxClass, id.quantityAndStockStatus, id.taglia, id.colore}},
        {"catalog_product_entity_decimal", {id.prezzo, id.peso, id.prezzoSpeciale}},
        {"catalog_product_entity_datetime", {id.inizioSpeciale, id.fineSpeciale}},
        {"catalog_product_entity_varchar", {id.nome, id.metaTitolo, id.metaDescrizione, id.optionsContainer, id.urlKeyProdotto, id.giftMessage,
                                            id.immagine, id.immaginePiccola, id.miniatura, id.promozioneInviata,
                                            id.codiceConfigurabile}},
        {"catalog_product_entity_text", {id.descrizione, id.metaParole}}};
    // One query for each table, with one placeholder for each id: three ids give "?,?,?". The
    // placeholder text always yields at least one "?", so a list here must not be empty.
    for (const auto& [tabella, codici] : attributi) {
        QVariantList valori;
        for (int a : codici) valori << a;
        // The key carries the table name too, as in "catalog_product_entity_int|7|97". A row whose
        // value is NULL still gets an entry, which keeps it apart from a row that does not exist.
        for (const auto& v : righe(QStringLiteral("SELECT entity_id, attribute_id, value FROM %1 WHERE store_id = 0 AND attribute_id IN (%2)")
                                       .arg(c.tabella(QString::fromLatin1(tabella)), QStringLiteral("?,").repeated(valori.size() - 1) + QStringLiteral("?")),
                                   valori))
            r.valori.insert(chiaveValore(tabella, v.at(0).toLongLong(), v.at(1).toInt()), v.at(2));
    }
    for (const auto& v : righe(QStringLiteral("SELECT product_id, qty, is_in_stock FROM %1").arg(c.tabella(QStringLiteral("cataloginventory_stock_item")))))
        r.scorte.insert(v.at(0).toLongLong(), {v.at(1).toDouble(), v.at(2).toInt()});
    for (const auto& v : righe(QStringLiteral("SELECT product_id, qty, stock_status FROM %1").arg(c.tabella(QStringLiteral("cataloginventory_stock_status")))))
        r.statiScorte.insert(v.at(0).toLongLong(), {v.at(1).toDouble(), v.at(2).toInt()});
    // Product 7 in customer group 0 is stored under "7|0"; the five numbers keep the order of the
    // selected columns, from tax class to maximum price.
    for (const auto& v : righe(QStringLiteral("SELECT entity_id, customer_group_id, tax_class_id, price, final_price, min_price, max_price FROM %1")
                                   .arg(c.tabella(QStringLiteral("catalog_product_index_price")))))
        r.prezzi.insert(v.at(0).toString() + QLatin1Char('|') + v.at(1).toString(),
                        {v.at(2).toDouble(), v.at(3).toDouble(), v.at(4).toDouble(), v.at(5).toDouble(), v.at(6).toDouble()});
    for (const auto& v : righe(QStringLiteral("SELECT product_id, category_id FROM %1").arg(c.tabella(QStringLiteral("catalog_category_product")))))
        r.categorieDi[v.at(0).toLongLong()].insert(v.at(1).toLongLong());
    // nostre must already be complete here, or addresses in this program's own categories would be
    // dropped as foreign.
    leggiIndirizzi(c, nostre, r);
    // Link rows have no value to compare, only presence, so they share one set. The leading word
    // keeps equal ids of different tables apart: "sito|7|1" is not "relazione|7|1".
    for (const auto& v : righe(QStringLiteral("SELECT category_id, product_id, store_id FROM %1").arg(c.tabella(QStringLiteral("catalog_category_product_index")))))
        r.legami.insert(legame("indice", {v.at(0).toLongLong(), v.at(1).toLongLong(), v.at(2).toLongLong()}));
    for (const auto& v : righe(QStringLiteral("SELECT product_id, website_id FROM %1").arg(c.tabella(QStringLiteral("catalog_product_website")))))
        r.legami.insert(legame("sito", {v.at(0).toLongLong(), v.at(1).toLongLong()}));
    // Here the parent comes first and the child second, while padriDi is keyed by the child.
    for (const auto& v : righe(QStringLiteral("SELECT parent_id, child_id FROM %1").arg(c.tabella(QStringLiteral("catalog_product_relation"))))) {
        r.legami.insert(legame("relazione", {v.at(0).toLongLong(), v.at(1).toLongLong()}));
        r.padriDi[v.at(1).toLongLong()].insert(v.at(0).toLongLong());
    }
    // This table gives the child first, so the two columns swap roles compared with the relation
    // table. Both feed padriDi, and the set absorbs a parent found in both.
    for (const auto& v : righe(QStringLiteral("SELECT product_id, parent_id FROM %1").arg(c.tabella(QStringLiteral("catalog_product_super_link"))))) {
        r.legami.insert(legame("super", {v.at(0).toLongLong(), v.at(1).toLongLong()}));
        r.padriDi[v.at(0).toLongLong()].insert(v.at(1).toLongLong());
    }
    for (const auto& v : righe(QStringLiteral("SELECT entity_id, attribute_id, store_id, value FROM %1").arg(c.tabella(QStringLiteral("catalog_product_index_eav")))))
        r.legami.insert(legame("eav", {v.at(0).toLongLong(), v.at(1).toLongLong(), v.at(2).toLongLong(), v.at(3).toLongLong()}));
    // Kept in both directions, since one gallery entry may be linked to several products: from a
    // product to its entries, and from an entry to the products showing it.
    for (const auto& v : righe(QStringLiteral("SELECT value_id, entity_id FROM %1").arg(c.tabella(QStringLiteral("catalog_product_entity_media_gallery_value_to_entity"))))) {
        r.galleriaDi[v.at(1).toLongLong()].insert(v.at(0).toLongLong());
        r.prodottiDiVoce[v.at(0).toLongLong()].insert(v.at(1).toLongLong());
    }
    for (const auto& v : righe(QStringLiteral("SELECT value_id, entity_id FROM %1 WHERE store_id = 0").arg(c.tabella(QStringLiteral("catalog_product_entity_media_gallery_value")))))
        r.valoriGalleriaDi[v.at(1).toLongLong()].insert(v.at(0).toLongLong());
}

}  // namespace

// The order of the blocks matters: later ones use sets filled by earlier ones, and in chiavi a
// later insert replaces an earlier one.
CatalogoNegozio leggiNegozio(ConnessioneMySql& c, const IdMagento& id, const ColonneNegozio& colonne)
{
    CatalogoNegozio n;
    const QString lettura = QStringLiteral("Query di aggiornamento degli Articoli fallita; Errore:");
    auto righe = [&](const QString& sql, const QVariantList& valori = {}) { return c.seleziona(sql, valori, lettura).righe; };
    // Read newest first, so of several rows the oldest stays, as a look-up would find it.
    for (const auto& r : righe(QStringLiteral("SELECT value, entity_id FROM %1 WHERE attribute_id = ? ORDER BY value_id DESC")
                                   .arg(c.tabella(QStringLiteral("catalog_category_entity_int"))),
                               {id.brenvoltCategoria})) {
        // QHash::insert replaces, so with marker 5 on category 41 (value_id 30) and on category 20
        // (value_id 10), 41 goes in first and 20 takes its place. categorieNostre keeps both, so a
        // duplicate still counts as this program's.
        n.categorie.insert(r.at(0).toLongLong(), r.at(1).toLongLong());
        n.categorieNostre.insert(r.at(1).toLongLong());
    }
    // The LEFT JOIN keeps categories without a URL path; their NULL becomes an empty text, which
    // takes no key.
    for (const auto& r : righe(QStringLiteral("SELECT e.entity_id, e.parent_id, v.value FROM %1 e LEFT JOIN %2 v ON v.entity_id = e.entity_id "
                                              "AND v.attribute_id = ? AND v.store_id = 0")
                                   .arg(c.tabella(QStringLiteral("catalog_category_entity")),
                                        c.tabella(QStringLiteral("catalog_category_entity_varchar"))),
                               {id.urlPathCategoria})) {
        n.albero.insert(r.at(0).toLongLong(), {r.at(1).toLongLong(), r.at(2).toString()});
        if (!r.at(2).toString().isEmpty()) n.chiavi.insert(comeChiaveNegozio(r.at(2).toString()), -1);
    }
    for (const auto& r : righe(QStringLiteral("SELECT Brenvolt_id, class_id FROM %1 WHERE Brenvolt_id IS NOT NULL ORDER BY class_id DESC")
                                   .arg(c.tabella(QStringLiteral("tax_class")))))
        n.classiIva.insert(r.at(0).toLongLong(), r.at(1).toLongLong());
    // The text is held in another table than the attribute it belongs to, so the join is what
    // tells a size from a colour. Two options with the same text resolve to the one with the
    // lowest value_id.
    for (const auto& r : righe(QStringLiteral("SELECT o.attribute_id, v.value, v.option_id FROM %1 v JOIN %2 o ON o.option_id = v.option_id "
                                              "WHERE o.attribute_id IN (?, ?) ORDER BY v.value_id DESC")
                                   .arg(c.tabella(QStringLiteral("eav_attribute_option_value")),
                                        c.tabella(QStringLiteral("eav_attribute_option"))),
                               {id.taglia, id.colore}))
        (r.at(0).toInt() == id.taglia ? n.taglie : n.colori).insert(chiave(r.at(1).toString()), r.at(2).toLongLong());
    for (const auto& r : righe(QStringLiteral("SELECT value, entity_id FROM %1 WHERE attribute_id = ? ORDER BY value_id DESC")
                                   .arg(c.tabella(QStringLiteral("catalog_product_entity_int"))),
                               {id.brenvoltProdotto})) {
        // Marker 0 says "configurable made here" and is shared by many products, so it must stay
        // out of the two maps below, where it would pass for an archive id.
        if (r.at(0).toLongLong() == kMarcaConfigurabile) {
            n.configurabiliMarcati.insert(r.at(1).toLongLong());
            continue;
        }
        // Two products carrying one archive id both appear in articoloDi, but perMarcatore answers
        // with the oldest marker row.
        n.perMarcatore.insert(r.at(0).toLongLong(), r.at(1).toLongLong());
        n.articoloDi.insert(r.at(1).toLongLong(), r.at(0).toLongLong());
    }
    // Descending ids leave the lowest product for a SKU that differs only in case. sku keeps the
    // original spelling for each product.
    for (const auto& r : righe(QStringLiteral("SELECT sku, entity_id, type_id FROM %1 WHERE sku IS NOT NULL ORDER BY entity_id DESC")
                                   .arg(c.tabella(QStringLiteral("catalog_product_entity"))))) {
        const qint64 p = r.at(1).toLongLong();
        n.perSku.insert(chiave(r.at(0).toString()), p);
        n.sku.insert(p, r.at(0).toString());
        if (r.at(2).toString() == QLatin1String("configurable")) n.configurabili.insert(p);
        else if (r.at(2).toString() == QLatin1String("virtual")) n.virtuali.insert(p);
    }
    // Of two products with one key (an older run kept the address of the first), the first keeps it.
    for (const auto& r : righe(QStringLiteral("SELECT entity_id, value FROM %1 WHERE attribute_id = ? AND store_id = 0 AND value IS NOT NULL "
                                              "ORDER BY value_id DESC")
                                   .arg(c.tabella(QStringLiteral("catalog_product_entity_varchar"))),
                               {id.urlKeyProdotto})) {
        // A product's key replaces the -1 left by a category path that folds to the same text.
        // chiaveDi keeps the key as written, also for a product that lost the contest in chiavi.
        n.chiavi.insert(comeChiaveNegozio(r.at(1).toString()), r.at(0).toLongLong());
        n.chiaveDi.insert(r.at(0).toLongLong(), r.at(1).toString());
    }
    // The marker alone is not enough: a marked product whose type is no longer configurable is
    // left out. This needs the types read with the SKUs above.
    for (qint64 p : std::as_const(n.configurabiliMarcati))
        if (n.configurabili.contains(p)) n.configurabiliNostri.insert(p);
    for (const auto& r : righe(QStringLiteral("SELECT product_id, attribute_id FROM %1").arg(c.tabella(QStringLiteral("catalog_product_super_attribute")))))
        n.superAttributi.insert(coppia(r.at(0).toLongLong(), r.at(1).toLongLong()));
    // The comparison with '' also drops NULL names, so only named entries count as this program's.
    // vociNostre keeps every one of them, galleria the oldest for each name.
    for (const auto& r : righe(QStringLiteral("SELECT Brenvolt_Nome, value_id FROM %1 WHERE Brenvolt_Nome <> '' ORDER BY value_id DESC")
                                   .arg(c.tabella(QStringLiteral("catalog_product_entity_media_gallery"))))) {
        n.galleria.insert(chiave(r.at(0).toString()), r.at(1).toLongLong());
        n.vociNostre.insert(r.at(1).toLongLong());
    }
    for (const auto& r : righe(QStringLiteral("SELECT customer_group_id FROM %1 ORDER BY customer_group_id").arg(c.tabella(QStringLiteral("customer_group")))))
        n.gruppi << r.at(0).toLongLong();
    // A shop without the synchroniser's products has nothing to compare.
    if (!n.perMarcatore.isEmpty() || !n.configurabiliMarcati.isEmpty()) {
        // Must come before the steps below, which read padriDi and valori.
        leggiRighe(c, id, n.categorieNostre, n.righe);
        // Checked first because this table may be absent, and selecting from it would then fail
        // the whole read.
        if (colonne.haTabella(QStringLiteral("inventory_source_item")))
            for (const auto& r : righe(QStringLiteral("SELECT sku, quantity, status FROM %1 WHERE source_code = 'default'")
                                           .arg(c.tabella(QStringLiteral("inventory_source_item")))))
                n.righe.sorgenti.insert(chiave(r.at(0).toString()), {r.at(1).toDouble(), r.at(2).toInt()});
        // A configurable parent counts as this program's if at least one child carries an archive
        // id, even when the parent has no marker. A parent of another type is ignored.
        for (auto i = n.righe.padriDi.cbegin(); i != n.righe.padriDi.cend(); ++i)
            if (n.articoloDi.contains(i.key()))
                for (qint64 padre : *i)
                    if (n.configurabili.contains(padre)) n.configurabiliNostri.insert(padre);
        // Of two products recorded for one code, the oldest.
        QList<qint64> configurabili(n.configurabiliNostri.cbegin(), n.configurabiliNostri.cend());
        // Highest id first, so the lowest is inserted last and wins: products 90 and 35 recorded
        // for the same code leave 35 in configurabilePerCodice, while codiceRegistrato keeps both.
        std::sort(configurabili.begin(), configurabili.end(), std::greater<>());
        // Without a usable attribute id or a recorded code, the product stays in
        // configurabiliNostri but cannot be found by code.
        for (qint64 p : std::as_const(configurabili))
            if (const QString codice = n.righe.valori.value(chiaveValore("catalog_product_entity_varchar", p, id.codiceConfigurabile)).toString();
                id.codiceConfigurabile > 0 && !codice.isEmpty()) {
                n.codiceRegistrato.insert(p, codice);
                n.configurabilePerCodice.insert(chiave(codice), p);
            }
    } else {
        // Addresses are needed even for a first transfer, because new keys must avoid the request
        // paths already in use.
        leggiIndirizzi(c, n.categorieNostre, n.righe);
    }
    return n;
}

}  // namespace shopsync::magento
