#pragma once
// What the shop's owner does in each shop's admin, as the admin writes it: a sale in each form it
// offers on a product on sale (or one of its sizes), a product of the owner's own, a change of a
// product's price or of a sale the program sent; and how a test reads back what the owner set.
#include "VetrineNegozi.h"

#include <vector>

namespace vetrine {

// The forms of a sale: a price typed (with VAT), a percentage or an amount (with VAT) off the list
// price, a percentage off from a quantity, a percentage off for a group of customers only.
enum class Forma { Prezzo, Percentuale, Riduzione, Quantita, Gruppo };

// Each shop's admin. `scegli(codice, taglia, colore)` points the admin at the product on sale of
// that code (the size and colour's own where the shop keeps one apart); the statements that follow
// act on it. `forme`: the sale forms the admin writes; `saldoDiUnaScelta`: a sale set on a product
// of one choice only (the shop has none of a size); `conInizio`: a sale may begin on a later day. `fotoSaldo(id)`: the owner's sale as stored, of
// the id the query `idSaldo(codice, taglia, colore)` reads after `saldo`; `delProdotto(foto)`: it is the
// whole product's, whatever its sizes and colours. `proprio(codice, prezzo, giacenza)`: a product of the owner's
// own, alone, with its stock; `fotoProprio(codice)` reads it back.
template <class Negozio>
struct Pannello;

template <>
struct Pannello<Woocommerce> {
    static std::vector<Forma> forme() { return {Forma::Prezzo}; }
    static constexpr bool saldoDiUnaScelta = false;
    static constexpr bool conInizio = true;
    // The post of the product on sale, or of its variation of that size and colour.
    static QString prodotto(const QString& codice, const QString& taglia, const QString& colore)
    {
        const QString padre = u"(SELECT p.ID FROM wp_posts p JOIN wp_postmeta m ON m.post_id = p.ID AND m.meta_key = '_sku' "
                              "WHERE p.post_type = 'product' AND p.post_status = 'publish' AND m.meta_value = '%1' ORDER BY p.ID DESC LIMIT 1)"_qs
                                  .arg(codice);
        return u"SELECT IFNULL((SELECT v.ID FROM wp_posts v LEFT JOIN wp_postmeta t ON t.post_id = v.ID AND t.meta_key = 'attribute_pa_taglia' "
               "LEFT JOIN wp_postmeta c ON c.post_id = v.ID AND c.meta_key = 'attribute_pa_colore' WHERE v.post_parent = %1 "
               "AND v.post_type = 'product_variation' AND LOWER(IFNULL(t.meta_value, '')) = LOWER('%2') "
               "AND LOWER(IFNULL(c.meta_value, '')) = LOWER('%3') LIMIT 1), %1)"_qs.arg(padre, taglia, colore);
    }
    static QString scegli(const QString& codice, const QString& taglia, const QString& colore)
    {
        return u"SET @p = (%1);"_qs.arg(prodotto(codice, taglia, colore));
    }
    // The sale keys, the price the admin saves while the sale runs, the product's lookup row.
    static QString saldo(Forma, double prezzo, int da, int a)
    {
        return saldoWoocommerce(prezzo, da, a);
    }
    static QString idSaldo(const QString& codice, const QString& taglia, const QString& colore) { return prodotto(codice, taglia, colore); }
    static bool delProdotto(const QStringList&) { return false; }
    static QString fotoSaldo(const QString& id)
    {
        return u"SELECT meta_key, meta_value FROM wp_postmeta WHERE post_id = %1 AND meta_key IN ('_sale_price', "
               "'_sale_price_dates_from', '_sale_price_dates_to') ORDER BY meta_key"_qs.arg(id);
    }
    // The list price typed over the program's, the price the cart takes with it.
    static QString listino(double prezzo)
    {
        return u"UPDATE wp_postmeta SET meta_value = '%1' WHERE post_id = @p AND meta_key IN ('_regular_price', '_price');"
               "UPDATE wp_wc_product_meta_lookup SET min_price = %1, max_price = %1 WHERE product_id = @p"_qs.arg(QString::number(prezzo));
    }
    // The program's running sale given another price.
    static QString cambiaSaldo(double prezzo, const QStringList&) { return listino(prezzo).replace(u"'_regular_price'"_qs, u"'_sale_price'"_qs); }
    static QString proprio(const QString& codice, double prezzo, int giacenza)
    {
        return u"INSERT INTO wp_posts (post_author, post_content, post_title, post_excerpt, post_status, post_name, post_type, to_ping, "
               " pinged, post_content_filtered, guid, Brenvolt_id) VALUES (1, 'Del negozio', 'Prodotto %1', '', 'publish', "
               " LOWER('prodotto-%1'), 'product', '', '', '', '', 0);"
               "SET @p = LAST_INSERT_ID();"
               "INSERT INTO wp_postmeta (post_id, meta_key, meta_value) VALUES (@p, '_sku', '%1'), (@p, '_price', '%2'), "
               " (@p, '_regular_price', '%2'), (@p, '_stock_status', 'instock'), (@p, '_manage_stock', 'yes'), (@p, '_stock', '%3')"_qs
            .arg(codice, QString::number(prezzo))
            .arg(giacenza);
    }
    static QString fotoProprio(const QString& codice)
    {
        return u"SELECT p.ID, p.post_status, p.post_title, p.Brenvolt_id, m.meta_key, m.meta_value FROM wp_posts p JOIN wp_postmeta k "
               "ON k.post_id = p.ID AND k.meta_key = '_sku' AND k.meta_value = '%1' JOIN wp_postmeta m ON m.post_id = p.ID "
               "WHERE p.post_type = 'product' ORDER BY p.ID, m.meta_key, m.meta_id"_qs.arg(codice);
    }
};

template <>
struct Pannello<Magento> {
    static std::vector<Forma> forme() { return {Forma::Prezzo}; }
    static constexpr bool saldoDiUnaScelta = false;
    static constexpr bool conInizio = true;
    static QString attributo(const char* codice)
    {
        return u"(SELECT attribute_id FROM eav_attribute WHERE entity_type_id = 4 AND attribute_code = '%1')"_qs.arg(QLatin1String(codice));
    }
    // The product on sale, or its child of that size and colour.
    static QString prodotto(const QString& codice, const QString& taglia, const QString& colore)
    {
        const QString padre = u"(SELECT e.entity_id FROM catalog_product_entity e JOIN catalog_product_entity_int s ON s.entity_id = e.entity_id "
                              "AND s.store_id = 0 AND s.attribute_id = %1 AND s.value = 1 WHERE e.sku = '%2' ORDER BY e.entity_id DESC LIMIT 1)"_qs
                                  .arg(attributo("status"), codice);
        return u"SELECT IFNULL((SELECT l.product_id FROM catalog_product_super_link l "
               "LEFT JOIN catalog_product_entity_int ti ON ti.entity_id = l.product_id AND ti.store_id = 0 AND ti.attribute_id = %2 "
               "LEFT JOIN eav_attribute_option_value tv ON tv.option_id = ti.value AND tv.store_id = 0 "
               "LEFT JOIN catalog_product_entity_int ci ON ci.entity_id = l.product_id AND ci.store_id = 0 AND ci.attribute_id = %3 "
               "LEFT JOIN eav_attribute_option_value cv ON cv.option_id = ci.value AND cv.store_id = 0 "
               "WHERE l.parent_id = %1 AND IFNULL(tv.value, '') = '%4' AND IFNULL(cv.value, '') = '%5' LIMIT 1), %1)"_qs
            .arg(padre, attributo("size"), attributo("color"), taglia, colore);
    }
    static QString scegli(const QString& codice, const QString& taglia, const QString& colore)
    {
        return u"SET @e = (%1);"_qs.arg(prodotto(codice, taglia, colore));
    }
    // Advanced Pricing: the special price without VAT and its days.
    static QString saldo(Forma, double prezzo, int da, int a)
    {
        return u"SET @sp = %1, @da = %2, @a = %3;"
               "DELETE FROM catalog_product_entity_decimal WHERE entity_id = @e AND attribute_id = @sp;"
               "DELETE FROM catalog_product_entity_datetime WHERE entity_id = @e AND attribute_id IN (@da, @a);"
               "INSERT INTO catalog_product_entity_decimal (attribute_id, store_id, entity_id, value) VALUES (@sp, 0, @e, %4);"
               "INSERT INTO catalog_product_entity_datetime (attribute_id, store_id, entity_id, value) VALUES "
               " (@da, 0, @e, CURDATE() + INTERVAL %5 DAY), (@a, 0, @e, CURDATE() + INTERVAL %6 DAY)"_qs
            .arg(attributo("special_price"), attributo("special_from_date"), attributo("special_to_date"), QString::number(prezzo / 1.22, 'f', 4))
            .arg(da)
            .arg(a);
    }
    static QString idSaldo(const QString& codice, const QString& taglia, const QString& colore) { return prodotto(codice, taglia, colore); }
    static bool delProdotto(const QStringList&) { return false; }
    static QString fotoSaldo(const QString& id)
    {
        return u"SELECT attribute_id, value FROM catalog_product_entity_decimal WHERE entity_id = %1 AND attribute_id = %2 "
               "UNION ALL SELECT attribute_id, value FROM catalog_product_entity_datetime WHERE entity_id = %1 AND attribute_id IN (%3, %4) "
               "ORDER BY 1"_qs.arg(id, attributo("special_price"), attributo("special_from_date"), attributo("special_to_date"));
    }
    static QString listino(double prezzo)
    {
        return u"UPDATE catalog_product_entity_decimal SET value = %1 WHERE entity_id = @e AND store_id = 0 AND attribute_id = %2"_qs.arg(
            QString::number(prezzo / 1.22, 'f', 4), attributo("price"));
    }
    static QString cambiaSaldo(double prezzo, const QStringList&)
    {
        return u"UPDATE catalog_product_entity_decimal SET value = %1 WHERE entity_id = @e AND store_id = 0 AND attribute_id = %2"_qs.arg(
            QString::number(prezzo / 1.22, 'f', 4), attributo("special_price"));
    }
    static QString proprio(const QString& codice, double prezzo, int giacenza)
    {
        return u"INSERT INTO catalog_product_entity (attribute_set_id, type_id, sku) VALUES (4, 'simple', '%1');"
               "SET @e = LAST_INSERT_ID();"
               "INSERT INTO catalog_product_entity_varchar (attribute_id, store_id, entity_id, value) VALUES (%4, 0, @e, 'Prodotto %1');"
               "INSERT INTO catalog_product_entity_decimal (attribute_id, store_id, entity_id, value) VALUES (%5, 0, @e, %2);"
               "INSERT INTO catalog_product_entity_int (attribute_id, store_id, entity_id, value) VALUES (%6, 0, @e, 1), (%7, 0, @e, 4);"
               "INSERT INTO catalog_product_website (product_id, website_id) VALUES (@e, 1);"
               "INSERT INTO cataloginventory_stock_item (product_id, stock_id, qty, is_in_stock, website_id) VALUES (@e, 1, %3, 1, 0);"
               "INSERT INTO cataloginventory_stock_status (product_id, website_id, stock_id, qty, stock_status) VALUES (@e, 0, 1, %3, 1)"_qs
            .arg(codice, QString::number(prezzo / 1.22, 'f', 4))
            .arg(giacenza)
            .arg(attributo("name"), attributo("price"), attributo("status"), attributo("visibility"));
    }
    static QString fotoProprio(const QString& codice)
    {
        return u"SELECT e.entity_id, e.type_id, x.attribute_id, x.value FROM catalog_product_entity e JOIN (SELECT entity_id, attribute_id, "
               "value FROM catalog_product_entity_int WHERE store_id = 0 UNION ALL SELECT entity_id, attribute_id, value FROM "
               "catalog_product_entity_decimal WHERE store_id = 0 UNION ALL SELECT entity_id, attribute_id, value FROM "
               "catalog_product_entity_varchar WHERE store_id = 0 UNION ALL SELECT product_id, 'qty', CONCAT(qty, ' ', is_in_stock) "
               "FROM cataloginventory_stock_item) x ON x.entity_id = e.entity_id WHERE e.sku = '%1' ORDER BY 1, 3"_qs.arg(codice);
    }
};

template <>
struct Pannello<Prestashop> {
    static std::vector<Forma> forme() { return {Forma::Prezzo, Forma::Percentuale, Forma::Riduzione, Forma::Quantita, Forma::Gruppo}; }
    static constexpr bool saldoDiUnaScelta = false;
    static constexpr bool conInizio = true;
    static QString scegli(const QString& codice, const QString& taglia, const QString& colore)
    {
        const auto attributo = [](int gruppo) {
            return u"IFNULL((SELECT al.name FROM ps_product_attribute_combination c JOIN ps_attribute a ON a.id_attribute = c.id_attribute "
                   "AND a.id_attribute_group = %1 JOIN ps_attribute_lang al ON al.id_attribute = a.id_attribute AND al.id_lang = 2 "
                   "WHERE c.id_product_attribute = pa.id_product_attribute), '')"_qs.arg(gruppo);
        };
        return u"SET @p = (SELECT p.id_product FROM ps_product p JOIN ps_product_shop s ON s.id_product = p.id_product AND s.id_shop = 1 "
               "AND s.active = 1 WHERE p.reference = '%1' ORDER BY p.id_product DESC LIMIT 1);"
               "SET @k = IFNULL((SELECT id_product_attribute FROM (SELECT pa.id_product_attribute, %2 AS taglia, %3 AS colore "
               "FROM ps_product_attribute pa WHERE pa.id_product = @p) x WHERE CONCAT('|', taglia, '|', colore) = '|%4|%5' LIMIT 1), 0);"_qs
            .arg(codice.left(32), attributo(1), attributo(3), taglia, colore);
    }
    // "Prezzi specifici" for every shop, currency and country, from yesterday or a later day: a typed
    // price (without VAT), 20 % off, 2,00 off with VAT, 10 % off from three pieces, 15 % off for the
    // group of registered customers; on the product, or on its combination.
    static QString saldo(Forma forma, double prezzo, int da, int a)
    {
        const QString valori = forma == Forma::Prezzo        ? u"%1, 1, 0, 1, 'amount'"_qs.arg(QString::number(prezzo / 1.22, 'f', 6))
                               : forma == Forma::Percentuale ? u"-1, 1, 0.2, 1, 'percentage'"_qs
                               : forma == Forma::Riduzione   ? u"-1, 1, 2, 1, 'amount'"_qs
                               : forma == Forma::Quantita    ? u"-1, 3, 0.1, 1, 'percentage'"_qs
                                                             : u"-1, 1, 0.15, 1, 'percentage'"_qs;
        return u"INSERT INTO ps_specific_price (id_specific_price_rule, id_cart, id_product, id_shop, id_shop_group, id_currency, "
               "id_country, id_group, id_customer, id_product_attribute, price, from_quantity, reduction, reduction_tax, "
               "reduction_type, `from`, `to`) VALUES (0, 0, @p, 0, 0, 0, 0, %1, 0, @k, %2, CURDATE() + INTERVAL %3 DAY, "
               "TIMESTAMP(CURDATE() + INTERVAL %4 DAY, '23:59:59'));"
               "SET @s = LAST_INSERT_ID()"_qs.arg(forma == Forma::Gruppo ? 3 : 0)
            .arg(valori)
            .arg(da)
            .arg(a);
    }
    static QString idSaldo(const QString&, const QString&, const QString&) { return u"SELECT MAX(id_specific_price) FROM ps_specific_price"_qs; }
    // A specific price of no combination is the whole product's.
    static bool delProdotto(const QStringList& foto) { return foto.value(0).section(u'|', 1, 1) == u"0"_qs; }
    static QString fotoSaldo(const QString& id)
    {
        return u"SELECT id_product, id_product_attribute, id_shop, id_group, price, from_quantity, reduction, reduction_type, `from`, `to` "
               "FROM ps_specific_price WHERE id_specific_price = %1"_qs.arg(id);
    }
    // The price typed on the product's page: the product's own, whatever its combinations add.
    static QString listino(double prezzo)
    {
        return u"UPDATE ps_product SET price = %1 WHERE id_product = @p; UPDATE ps_product_shop SET price = %1 WHERE id_product = @p"_qs.arg(
            QString::number(prezzo / 1.22, 'f', 6));
    }
    // The specific prices of the product that are not among the owner's `propri`.
    static QString cambiaSaldo(double prezzo, const QStringList& propri)
    {
        return u"UPDATE ps_specific_price SET price = %1, reduction = 0, reduction_type = 'amount' WHERE id_product = @p "
               "AND id_product_attribute IN (0, @k) AND id_specific_price NOT IN (0%2)"_qs.arg(QString::number(prezzo / 1.22, 'f', 6),
                                                                                              propri.isEmpty() ? QString() : u","_qs + propri.join(u','));
    }
    static QString proprio(const QString& codice, double prezzo, int giacenza)
    {
        return u"INSERT INTO ps_product (id_tax_rules_group, reference, price, active, date_add, date_upd) VALUES (1, '%1', %2, 1, NOW(), NOW());"
               "SET @p = LAST_INSERT_ID();"
               "INSERT INTO ps_product_shop (id_product, id_shop, id_category_default, id_tax_rules_group, price, active, date_add, date_upd) "
               " VALUES (@p, 1, 2, 1, %2, 1, NOW(), NOW());"
               "INSERT INTO ps_product_lang (id_product, id_shop, id_lang, link_rewrite, name) VALUES (@p, 1, 1, 'prodotto', 'Prodotto %1'), "
               " (@p, 1, 2, 'prodotto', 'Prodotto %1');"
               "INSERT INTO ps_stock_available (id_product, id_product_attribute, id_shop, id_shop_group, quantity) VALUES (@p, 0, 1, 0, %3)"_qs
            .arg(codice, QString::number(prezzo / 1.22, 'f', 6))
            .arg(giacenza);
    }
    static QString fotoProprio(const QString& codice)
    {
        return u"SELECT p.id_product, p.price, p.active, s.price, s.active, a.quantity, (SELECT GROUP_CONCAT(name ORDER BY id_lang) FROM "
               "ps_product_lang WHERE id_product = p.id_product) FROM ps_product p JOIN ps_product_shop s ON s.id_product = p.id_product "
               "JOIN ps_stock_available a ON a.id_product = p.id_product WHERE p.reference = '%1'"_qs.arg(codice);
    }
};

template <>
struct Pannello<Oscommerce> {
    static std::vector<Forma> forme() { return {Forma::Prezzo}; }
    // A special is the product's: its options add to it. It runs from when it is set.
    static constexpr bool saldoDiUnaScelta = true;
    static constexpr bool conInizio = false;
    static QString scegli(const QString& codice, const QString&, const QString&)
    {
        return u"SET @p = (SELECT products_id FROM products WHERE products_model = '%1' AND products_status = 1 "
               "ORDER BY products_id DESC LIMIT 1);"_qs.arg(codice.left(12));
    }
    // A special without VAT until its expiry day; the shop has no first day.
    static QString saldo(Forma, double prezzo, int, int a)
    {
        return u"INSERT INTO specials (products_id, specials_new_products_price, specials_date_added, expires_date, status) "
               "VALUES (@p, %1, NOW(), CURDATE() + INTERVAL %2 DAY, 1)"_qs.arg(QString::number(prezzo / 1.22, 'f', 4))
            .arg(a);
    }
    static QString idSaldo(const QString&, const QString&, const QString&) { return u"SELECT MAX(specials_id) FROM specials"_qs; }
    static bool delProdotto(const QStringList&) { return true; }
    static QString fotoSaldo(const QString& id)
    {
        return u"SELECT products_id, specials_new_products_price, expires_date, status FROM specials WHERE specials_id = %1"_qs.arg(id);
    }
    static QString listino(double prezzo)
    {
        return u"UPDATE products SET products_price = %1, products_last_modified = NOW() WHERE products_id = @p"_qs.arg(
            QString::number(prezzo / 1.22, 'f', 4));
    }
    static QString cambiaSaldo(double prezzo, const QStringList& propri)
    {
        return u"UPDATE specials SET specials_new_products_price = %1, specials_last_modified = NOW() WHERE products_id = @p "
               "AND specials_id NOT IN (0%2)"_qs.arg(QString::number(prezzo / 1.22, 'f', 4),
                                                    propri.isEmpty() ? QString() : u","_qs + propri.join(u','));
    }
    static QString proprio(const QString& codice, double prezzo, int giacenza)
    {
        return u"INSERT INTO products (products_quantity, products_model, products_price, products_date_added, products_weight, "
               "products_status, products_tax_class_id) VALUES (%3, '%1', %2, NOW(), 0, 1, 1);"
               "INSERT INTO products_description (products_id, language_id, products_name, products_description, products_url, "
               "products_viewed) VALUES (LAST_INSERT_ID(), 4, 'Prodotto %1', '', '', 0)"_qs.arg(codice, QString::number(prezzo / 1.22, 'f', 4))
            .arg(giacenza);
    }
    static QString fotoProprio(const QString& codice)
    {
        return u"SELECT p.products_id, p.products_quantity, p.products_price, p.products_status, p.products_last_modified, d.products_name "
               "FROM products p JOIN products_description d ON d.products_id = p.products_id WHERE p.products_model = '%1'"_qs.arg(codice);
    }
};

}  // namespace vetrine
