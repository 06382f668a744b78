#pragma once
// The four shops as a customer meets them, for tests that drive them in one table: what each
// storefront sells, read as its front office reads it.
#include "MagentoFixture.h"
#include "NomeNegozio.h"
#include "OscommerceFixture.h"
#include "PrestashopFixture.h"
#include "WoocommerceFixture.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

namespace vetrine {

inline std::string testo(const QStringList& righe) { return righe.join(u'\n').toStdString(); }

// "m rosso": the words of a size and colour, whatever order and case a shop keeps them in.
inline QString scelta(const QString& testo)
{
    QStringList parole = testo.toLower().split(u' ', Qt::SkipEmptyParts);
    std::sort(parole.begin(), parole.end());
    return parole.isEmpty() ? u"-"_qs : parole.join(u' ');
}

// A stock as a number, or what the shop shows instead ("senza limite").
inline QString scorta(const QString& s)
{
    bool numero = false;
    const double q = s.toDouble(&numero);
    return numero ? QString::number(q) : s;
}

// Each shop: its fixture, the words of its registries question, and what its storefront offers as
// "code|size colour|stock" rows: a product sold in sizes and colours one row per choice on sale, a
// product alone "code||stock". `scortaDelProdotto`: the shop keeps one stock for a product, whatever
// the choice. `righeTracciate`: the shop knows the product each row was sent to, so a row sent under
// its new code leaves the old one's product, sent or not. `diventaProprio`: the statement that makes
// the product of a code (%1) look as the shop owner's own, without this program's marker.
// `prodotti`: the code of each product the shop's search by code finds (a variant apart), on sale
// or not; `codiciUnici`: every code the shop keeps unique, the variants' own too. `prezzi(giorni)`:
// "code|choice|price" of each thing on sale as the cart charges it `giorni` days from today, in the
// shop's terms: with VAT where `lordo`, else without.
struct Magento {
    using Fixture = MagentoFixture;
    static constexpr const char* domanda = "Marche, Fornitori";
    static constexpr bool scortaDelProdotto = false;
    // Enabled, in the website and in stock: a configurable product visible in the catalogue with
    // each variant it links; a product visible on its own.
    static constexpr const char* vetrina =
        "SELECT p.sku, CONCAT_WS(' ', (SELECT o.value FROM catalog_product_entity_int i JOIN eav_attribute_option_value o "
        "  ON o.option_id = i.value AND o.store_id = 0 WHERE i.entity_id = f.entity_id AND i.store_id = 0 AND i.attribute_id = @taglia), "
        " (SELECT o.value FROM catalog_product_entity_int i JOIN eav_attribute_option_value o ON o.option_id = i.value AND o.store_id = 0 "
        "  WHERE i.entity_id = f.entity_id AND i.store_id = 0 AND i.attribute_id = @colore)), s.qty "
        "FROM catalog_product_entity p JOIN catalog_product_super_link l ON l.parent_id = p.entity_id "
        "JOIN catalog_product_entity f ON f.entity_id = l.product_id JOIN cataloginventory_stock_item s ON s.product_id = f.entity_id "
        "WHERE p.type_id = 'configurable' AND @vendibile(p.entity_id) AND @vendibile(f.entity_id) AND @visibile(p.entity_id) "
        "UNION ALL SELECT p.sku, '', s.qty FROM catalog_product_entity p JOIN cataloginventory_stock_item s ON s.product_id = p.entity_id "
        "WHERE p.type_id <> 'configurable' AND @vendibile(p.entity_id) AND @visibile(p.entity_id)";
    static QString leggibile(QString sql)
    {
        const auto attributo = [](const char* codice) {
            return u"(SELECT attribute_id FROM eav_attribute WHERE entity_type_id = 4 AND attribute_code = '%1')"_qs.arg(QLatin1String(codice));
        };
        const auto valore = [&](const char* codice, const QString& prodotto) {
            return u"(SELECT value FROM catalog_product_entity_int WHERE entity_id = %1 AND store_id = 0 AND attribute_id = %2)"_qs
                .arg(prodotto, attributo(codice));
        };
        for (const char* funzione : {"@vendibile(", "@visibile("})
            for (qsizetype i = sql.indexOf(QLatin1String(funzione)); i >= 0; i = sql.indexOf(QLatin1String(funzione))) {
                const qsizetype fine = sql.indexOf(u')', i);
                const QString prodotto = sql.mid(i + qstrlen(funzione), fine - i - qstrlen(funzione));
                const QString condizione =
                    QLatin1String(funzione) == QLatin1String("@visibile(")
                        ? valore("visibility", prodotto) + u" = 4"_qs
                        : u"(%1 = 1 AND EXISTS (SELECT 1 FROM cataloginventory_stock_status WHERE product_id = %2 AND stock_status = 1) "
                          "AND EXISTS (SELECT 1 FROM catalog_product_website WHERE product_id = %2))"_qs.arg(valore("status", prodotto), prodotto);
                sql.replace(i, fine - i + 1, condizione);
            }
        return sql.replace(u"@taglia"_qs, attributo("size")).replace(u"@colore"_qs, attributo("color"));
    }
    // The two link tables agree on every variant; a configurable product is in stock while a variant
    // is on sale, its price index the range of those on sale.
    static constexpr const char* legami =
        "SELECT product_id, parent_id FROM catalog_product_super_link l WHERE NOT EXISTS (SELECT 1 FROM catalog_product_relation r "
        " WHERE r.parent_id = l.parent_id AND r.child_id = l.product_id) "
        "UNION ALL SELECT child_id, parent_id FROM catalog_product_relation r WHERE NOT EXISTS (SELECT 1 FROM catalog_product_super_link l "
        " WHERE r.parent_id = l.parent_id AND r.child_id = l.product_id) "
        "UNION ALL SELECT sku, CONCAT_WS(' ', stato, min_price, max_price, minimo, massimo) FROM (SELECT p.sku, s.stock_status AS stato, "
        " i.min_price, i.max_price, (SELECT MIN(f.final_price) FROM catalog_product_super_link l JOIN catalog_product_index_price f "
        "  ON f.entity_id = l.product_id AND f.customer_group_id = i.customer_group_id WHERE l.parent_id = p.entity_id "
        "  AND @vendibile(l.product_id)) AS minimo, (SELECT MAX(f.final_price) FROM catalog_product_super_link l "
        "  JOIN catalog_product_index_price f ON f.entity_id = l.product_id AND f.customer_group_id = i.customer_group_id "
        "  WHERE l.parent_id = p.entity_id AND @vendibile(l.product_id)) AS massimo "
        " FROM catalog_product_entity p JOIN cataloginventory_stock_status s ON s.product_id = p.entity_id "
        " JOIN catalog_product_index_price i ON i.entity_id = p.entity_id WHERE p.type_id = 'configurable') x "
        "WHERE NOT (stato = (minimo IS NOT NULL) AND (minimo IS NULL OR (min_price = minimo AND max_price = massimo)))";
    static constexpr bool righeTracciate = true;
    static QStringList scrittureAmmesse() { return {}; }
    // What the storefront's search finds: visible in search and enabled (a product off sale is not found).
    static constexpr const char* prodotti =
        "SELECT p.sku FROM catalog_product_entity p JOIN catalog_product_entity_int v ON v.entity_id = p.entity_id AND v.store_id = 0 "
        "AND v.attribute_id = (SELECT attribute_id FROM eav_attribute WHERE entity_type_id = 4 AND attribute_code = 'visibility') "
        "JOIN catalog_product_entity_int st ON st.entity_id = p.entity_id AND st.store_id = 0 "
        "AND st.attribute_id = (SELECT attribute_id FROM eav_attribute WHERE entity_type_id = 4 AND attribute_code = 'status') "
        "WHERE v.value IN (3, 4) AND st.value = 1";
    static constexpr const char* codiciUnici = "SELECT sku FROM catalog_product_entity";
    static constexpr bool lordo = false;
    // The special price while its days run, the list price else: a configurable product's by its
    // enabled variants, a product visible on its own its own.
    static QString prezzi(int giorni)
    {
        const auto attributo = [](const char* codice) {
            return u"(SELECT attribute_id FROM eav_attribute WHERE entity_type_id = 4 AND attribute_code = '%1')"_qs.arg(QLatin1String(codice));
        };
        const auto intero = [&](const char* codice, const char* prodotto) {
            return u"(SELECT value FROM catalog_product_entity_int WHERE entity_id = %1 AND store_id = 0 AND attribute_id = %2)"_qs.arg(
                QLatin1String(prodotto), attributo(codice));
        };
        const auto opzione = [&](const char* codice) {
            return u"(SELECT o.value FROM catalog_product_entity_int i JOIN eav_attribute_option_value o ON o.option_id = i.value "
                   "AND o.store_id = 0 WHERE i.entity_id = f.entity_id AND i.store_id = 0 AND i.attribute_id = %1)"_qs.arg(attributo(codice));
        };
        const QString giorno = u"(CURDATE() + INTERVAL %1 DAY)"_qs.arg(giorni);
        const auto prezzo = [&](const char* prodotto) {
            return u"(SELECT IF(sp.value IS NOT NULL AND (da.value IS NULL OR DATE(da.value) <= %6) AND (a.value IS NULL "
                   "OR DATE(a.value) >= %6), LEAST(pr.value, sp.value), pr.value) FROM catalog_product_entity_decimal pr "
                   "LEFT JOIN catalog_product_entity_decimal sp ON sp.entity_id = pr.entity_id AND sp.store_id = 0 AND sp.attribute_id = %2 "
                   "LEFT JOIN catalog_product_entity_datetime da ON da.entity_id = pr.entity_id AND da.store_id = 0 AND da.attribute_id = %3 "
                   "LEFT JOIN catalog_product_entity_datetime a ON a.entity_id = pr.entity_id AND a.store_id = 0 AND a.attribute_id = %4 "
                   "WHERE pr.entity_id = %1 AND pr.store_id = 0 AND pr.attribute_id = %5)"_qs
                .arg(QLatin1String(prodotto), attributo("special_price"), attributo("special_from_date"), attributo("special_to_date"),
                     attributo("price"), giorno);
        };
        return u"SELECT p.sku, CONCAT_WS(' ', %1, %2), %3 FROM catalog_product_entity p "
               "JOIN catalog_product_super_link l ON l.parent_id = p.entity_id JOIN catalog_product_entity f ON f.entity_id = l.product_id "
               "WHERE p.type_id = 'configurable' AND %4 = 1 AND %5 = 1 "
               "UNION ALL SELECT p.sku, '', %6 FROM catalog_product_entity p WHERE p.type_id <> 'configurable' AND %4 = 1 AND %7 = 4"_qs
            .arg(opzione("size"), opzione("color"), prezzo("f.entity_id"), intero("status", "p.entity_id"), intero("status", "f.entity_id"),
                 prezzo("p.entity_id"), intero("visibility", "p.entity_id"));
    }
    static constexpr const char* diventaProprio =
        "DELETE i FROM catalog_product_entity_int i JOIN eav_attribute a ON a.attribute_id = i.attribute_id "
        "AND a.entity_type_id = 4 AND a.attribute_code = 'brenvolt_id' JOIN catalog_product_entity e ON e.entity_id = i.entity_id "
        "WHERE e.sku = '%1'";
};

struct Woocommerce {
    using Fixture = WoocommerceFixture;
    static constexpr const char* domanda = "si vogliono aggiornare le categorie";
    static constexpr bool scortaDelProdotto = false;
    // Published and in stock: each published variation of a published product, a product without any.
    static constexpr const char* vetrina =
        "SELECT (SELECT meta_value FROM wp_postmeta WHERE post_id = p.ID AND meta_key = '_sku'), "
        " CONCAT_WS(' ', (SELECT meta_value FROM wp_postmeta WHERE post_id = v.ID AND meta_key = 'attribute_pa_taglia'), "
        "  (SELECT meta_value FROM wp_postmeta WHERE post_id = v.ID AND meta_key = 'attribute_pa_colore')), "
        " (SELECT meta_value FROM wp_postmeta WHERE post_id = v.ID AND meta_key = '_stock') "
        "FROM wp_posts v JOIN wp_posts p ON p.ID = v.post_parent AND p.post_type = 'product' AND p.post_status = 'publish' "
        "WHERE v.post_type = 'product_variation' AND v.post_status = 'publish' "
        " AND EXISTS (SELECT 1 FROM wp_postmeta WHERE post_id = v.ID AND meta_key = '_stock_status' AND meta_value = 'instock') "
        "UNION ALL SELECT (SELECT meta_value FROM wp_postmeta WHERE post_id = p.ID AND meta_key = '_sku'), '', "
        " IF(EXISTS (SELECT 1 FROM wp_postmeta WHERE post_id = p.ID AND meta_key = '_manage_stock' AND meta_value = 'yes'), "
        "  (SELECT meta_value FROM wp_postmeta WHERE post_id = p.ID AND meta_key = '_stock'), 'senza limite') FROM wp_posts p "
        "WHERE p.post_type = 'product' AND p.post_status = 'publish' "
        " AND EXISTS (SELECT 1 FROM wp_postmeta WHERE post_id = p.ID AND meta_key = '_stock_status' AND meta_value = 'instock') "
        " AND NOT EXISTS (SELECT 1 FROM wp_posts v WHERE v.post_parent = p.ID AND v.post_type = 'product_variation' "
        "  AND v.post_status = 'publish')";
    static QString leggibile(const QString& sql) { return sql; }
    static constexpr const char* legami = nullptr;
    static constexpr bool righeTracciate = true;
    // As its own tests take it: an unchanged run may update a row in place.
    static QStringList scrittureAmmesse() { return {u"COM_UPDATE"_qs}; }
    static constexpr const char* prodotti =
        "SELECT (SELECT meta_value FROM wp_postmeta WHERE post_id = p.ID AND meta_key = '_sku' ORDER BY meta_id LIMIT 1) FROM wp_posts p "
        "WHERE p.post_type = 'product' AND p.post_status = 'publish'";
    static constexpr const char* codiciUnici =
        "SELECT m.meta_value FROM wp_postmeta m JOIN wp_posts p ON p.ID = m.post_id AND p.post_type IN ('product', 'product_variation') "
        "WHERE m.meta_key = '_sku' AND m.meta_value <> ''";
    static constexpr bool lordo = true;
    // Each published variation's price, a product without any its own: today the one the cart
    // takes, on a later day the one the shop's daily job gives it then by its sale's days.
    static QString prezzi(int giorni)
    {
        const auto meta = [](const char* post, const char* chiave) {
            return u"(SELECT meta_value FROM wp_postmeta WHERE post_id = %1 AND meta_key = '%2' ORDER BY meta_id LIMIT 1)"_qs.arg(
                QLatin1String(post), QLatin1String(chiave));
        };
        const auto prezzo = [&](const char* post) {
            if (giorni == 0) return meta(post, "_price");
            return u"IF(IFNULL(%1, '') <> '' AND %1 + 0 < %2 + 0 AND (IFNULL(%3, '') = '' OR %3 + 0 <= %5) AND (IFNULL(%4, '') = '' "
                   "OR %4 + 0 >= %5), %1, %2)"_qs
                .arg(meta(post, "_sale_price"), meta(post, "_regular_price"), meta(post, "_sale_price_dates_from"),
                     meta(post, "_sale_price_dates_to"), u"(UNIX_TIMESTAMP(CURDATE() + INTERVAL %1 DAY) + 43200)"_qs.arg(giorni));
        };
        return u"SELECT %1, CONCAT_WS(' ', %2, %3), %4 FROM wp_posts v JOIN wp_posts p ON p.ID = v.post_parent AND p.post_type = 'product' "
               "AND p.post_status = 'publish' WHERE v.post_type = 'product_variation' AND v.post_status = 'publish' "
               "UNION ALL SELECT %1, '', %5 FROM wp_posts p WHERE p.post_type = 'product' AND p.post_status = 'publish' AND NOT EXISTS "
               "(SELECT 1 FROM wp_posts v WHERE v.post_parent = p.ID AND v.post_type = 'product_variation' AND v.post_status = 'publish')"_qs
            .arg(meta("p.ID", "_sku"), meta("v.ID", "attribute_pa_taglia"), meta("v.ID", "attribute_pa_colore"), prezzo("v.ID"),
                 prezzo("p.ID"));
    }
    static constexpr const char* diventaProprio =
        "UPDATE wp_posts p JOIN wp_postmeta m ON m.post_id = p.ID AND m.meta_key = '_sku' SET p.Brenvolt_id = 0 WHERE m.meta_value = '%1'";
};

struct Prestashop {
    using Fixture = PrestashopFixture;
    static constexpr const char* domanda = "Marche, Fornitori";
    static constexpr bool scortaDelProdotto = false;
    // An active product's combinations with the stock of each; a product without any, its own.
    static constexpr const char* vetrina =
        "SELECT p.reference, GROUP_CONCAT(al.name ORDER BY a.id_attribute_group SEPARATOR ' '), sa.quantity, p.id_product "
        "FROM ps_product_attribute pa JOIN ps_product p ON p.id_product = pa.id_product "
        "JOIN ps_product_shop ps ON ps.id_product = p.id_product AND ps.id_shop = 1 AND ps.active = 1 "
        "JOIN ps_product_attribute_shop pas ON pas.id_product_attribute = pa.id_product_attribute AND pas.id_shop = 1 "
        "JOIN ps_stock_available sa ON sa.id_product_attribute = pa.id_product_attribute AND sa.quantity > 0 "
        "JOIN ps_product_attribute_combination c ON c.id_product_attribute = pa.id_product_attribute "
        "JOIN ps_attribute a ON a.id_attribute = c.id_attribute "
        "JOIN ps_attribute_lang al ON al.id_attribute = a.id_attribute AND al.id_lang = 2 "
        "GROUP BY pa.id_product_attribute, p.reference, sa.quantity, p.id_product "
        "UNION ALL SELECT p.reference, '', sa.quantity, p.id_product FROM ps_product p "
        "JOIN ps_product_shop ps ON ps.id_product = p.id_product AND ps.id_shop = 1 AND ps.active = 1 "
        "JOIN ps_stock_available sa ON sa.id_product = p.id_product AND sa.id_product_attribute = 0 AND sa.quantity > 0 "
        "WHERE NOT EXISTS (SELECT 1 FROM ps_product_attribute pa WHERE pa.id_product = p.id_product)";
    static QString leggibile(const QString& sql) { return sql; }
    static constexpr const char* legami = nullptr;
    static constexpr bool righeTracciate = false;
    // As its own tests take it: an unchanged run may update a row in place.
    static QStringList scrittureAmmesse() { return {u"COM_UPDATE"_qs}; }
    static constexpr const char* prodotti = "SELECT reference FROM ps_product";
    static constexpr const char* codiciUnici = "SELECT reference FROM ps_product WHERE reference <> ''";
    static constexpr bool lordo = false;
    // The special price that applies that day to a visitor buying one piece, chosen as the shop
    // chooses it (the combination's own before the product's, then by what it names of shop,
    // currency, country and group, then the one that ends last): a fixed price, else the price with
    // the impact, less a percentage or an amount; else the price with the impact.
    static QString prezzi(int giorni)
    {
        const QString giorno = u"(NOW() + INTERVAL %1 DAY)"_qs.arg(giorni);
        const QString speciale =
            u"FROM ps_specific_price s WHERE s.id_product = p.id_product AND s.id_cart = 0 AND s.from_quantity <= 1 "
            "AND s.id_shop IN (0, 1) AND s.id_currency IN (0, 1) AND s.id_country IN (0, 10) AND s.id_group IN (0, 1) AND s.id_customer = 0 "
            "AND (s.`from` = '0000-00-00 00:00:00' OR s.`from` <= %1) AND (s.`to` = '0000-00-00 00:00:00' OR s.`to` >= %1)"_qs.arg(giorno);
        const QString ordine = u"s.from_quantity DESC, s.id_specific_price_rule, IF(s.id_shop = 1, 16, 0) + IF(s.id_currency = 1, 8, 0) "
                               "+ IF(s.id_country = 10, 4, 0) + IF(s.id_group = 1, 2, 0) DESC, s.`to` DESC, s.`from` DESC"_qs;
        const QString sconto = u"(1 - IF(s.reduction_type = 'percentage', s.reduction, 0)) "
                               "- IF(s.reduction_type = 'amount', s.reduction / IF(s.reduction_tax, 1.22, 1), 0)"_qs;
        return u"SELECT p.reference, GROUP_CONCAT(al.name ORDER BY a.id_attribute_group SEPARATOR ' '), ROUND(IFNULL((SELECT "
               " IF(s.price >= 0, s.price + IF(s.id_product_attribute = 0, pas.price, 0), ps.price + pas.price) * %2 %1 "
               " AND s.id_product_attribute IN (0, pa.id_product_attribute) ORDER BY s.id_product_attribute DESC, %3 LIMIT 1), ps.price + pas.price), 6), "
               " p.id_product "
               "FROM ps_product_attribute pa JOIN ps_product p ON p.id_product = pa.id_product "
               "JOIN ps_product_shop ps ON ps.id_product = p.id_product AND ps.id_shop = 1 AND ps.active = 1 "
               "JOIN ps_product_attribute_shop pas ON pas.id_product_attribute = pa.id_product_attribute AND pas.id_shop = 1 "
               "JOIN ps_product_attribute_combination c ON c.id_product_attribute = pa.id_product_attribute "
               "JOIN ps_attribute a ON a.id_attribute = c.id_attribute "
               "JOIN ps_attribute_lang al ON al.id_attribute = a.id_attribute AND al.id_lang = 2 "
               "GROUP BY pa.id_product_attribute, p.reference, p.id_product "
               "UNION ALL SELECT p.reference, '', ROUND(IFNULL((SELECT IF(s.price >= 0, s.price, ps.price) * %2 %1 ORDER BY %3 LIMIT 1), "
               " ps.price), 6), p.id_product "
               "FROM ps_product p JOIN ps_product_shop ps ON ps.id_product = p.id_product AND ps.id_shop = 1 AND ps.active = 1 "
               "WHERE NOT EXISTS (SELECT 1 FROM ps_product_attribute pa WHERE pa.id_product = p.id_product)"_qs.arg(speciale, sconto, ordine);
    }
    static constexpr const char* diventaProprio = "UPDATE ps_product SET Brenvolt_id = 0 WHERE reference = '%1'";
};

struct Oscommerce {
    using Fixture = OscommerceFixture;
    static constexpr const char* domanda = "Marche, Categorie";
    static constexpr bool scortaDelProdotto = true;
    // Each value of each option of an active product in stock, "model|option|value|stock|product"; a
    // product without options, "model|||stock|product".
    static constexpr const char* vetrina =
        "SELECT p.products_model, IFNULL(pa.options_id, ''), IFNULL(pov.products_options_values_name, ''), p.products_quantity, "
        " p.products_id FROM products p LEFT JOIN products_attributes pa ON pa.products_id = p.products_id "
        "LEFT JOIN products_options_values pov ON pov.products_options_values_id = pa.options_values_id AND pov.language_id = 4 "
        "WHERE p.products_status = 1 AND p.products_quantity > 0";
    static QString leggibile(const QString& sql) { return sql; }
    static constexpr const char* legami = nullptr;
    static constexpr bool righeTracciate = false;
    static QStringList scrittureAmmesse() { return {}; }
    static constexpr const char* prodotti = "SELECT products_model FROM products";
    static constexpr const char* codiciUnici = "SELECT products_model FROM products WHERE products_model <> ''";
    static constexpr bool lordo = false;
    // The special running that day, else the product's price, with what each option value adds:
    // "model|value|price|option|what the value adds|product".
    static QString prezzi(int giorni)
    {
        return u"SELECT p.products_model, IFNULL(pov.products_options_values_name, ''), ROUND(IFNULL((SELECT s.specials_new_products_price "
               " FROM specials s WHERE s.products_id = p.products_id AND s.status = 1 AND (s.expires_date IS NULL "
               " OR s.expires_date > NOW() + INTERVAL %1 DAY) ORDER BY s.specials_id LIMIT 1), p.products_price) "
               " + IFNULL(IF(pa.price_prefix = '-', -1, 1) * pa.options_values_price, 0), 4), IFNULL(pa.options_id, ''), "
               " ROUND(IFNULL(IF(pa.price_prefix = '-', -1, 1) * pa.options_values_price, 0), 4), p.products_id "
               "FROM products p LEFT JOIN products_attributes pa ON pa.products_id = p.products_id "
               "LEFT JOIN products_options_values pov ON pov.products_options_values_id = pa.options_values_id AND pov.language_id = 4 "
               "WHERE p.products_status = 1"_qs.arg(giorni);
    }
    static constexpr const char* diventaProprio = "UPDATE products SET Brenvolt_id = 0 WHERE products_model = '%1'";
};


// "code|choice|value" rows sorted, a code of one choice as a product alone ("code|-|value").
inline QStringList unaScelta(QStringList righe)
{
    QMap<QString, int> perCodice;
    for (const QString& r : std::as_const(righe)) ++perCodice[r.section(u'|', 0, 0)];
    for (QString& r : righe)
        if (perCodice.value(r.section(u'|', 0, 0)) == 1) r = r.section(u'|', 0, 0) + u"|-|"_qs + r.section(u'|', 2, 2);
    righe.sort();
    return righe;
}

// What the storefront offers, "code|choice|stock", of the rows its query `Negozio::vetrina` (as
// `leggibile`) read, each choice as the shop names it.
template <class Negozio>
QStringList vetrinaPiena(const QStringList& righe)
{
    QStringList out;
    if constexpr (std::is_same_v<Negozio, Oscommerce>) {
        // The choices are every value of one option with every value of the others, product by
        // product (two may share a model).
        QMap<QString, QMap<QString, QStringList>> opzioni;
        QMap<QString, QStringList> prodotti;  // product → model, stock
        for (const QString& r : righe) {
            const QStringList c = r.split(u'|');
            const QString prodotto = c.value(4, c[0]);
            prodotti[prodotto] = {c[0], c[3]};
            if (!c[1].isEmpty()) opzioni[prodotto][c[1]] << c[2];
        }
        for (auto p = prodotti.cbegin(); p != prodotti.cend(); ++p) {
            QStringList scelte{QString()};
            for (const QStringList& valori : opzioni.value(p.key())) {
                QStringList prodotto;
                for (const QString& s : std::as_const(scelte))
                    for (const QString& v : valori) prodotto << s + u' ' + v;
                scelte = prodotto;
            }
            for (const QString& s : std::as_const(scelte)) out << p->at(0) + u'|' + scelta(s) + u'|' + scorta(p->at(1));
        }
    } else {
        for (const QString& r : righe) {
            const QStringList c = r.split(u'|');
            out << c[0] + u'|' + scelta(c[1]) + u'|' + scorta(c[2]);
        }
    }
    return out;
}

// As `vetrinaPiena`, sorted, a product of one choice as a product alone, "code|-|stock", however
// the shop keeps it.
template <class Negozio>
QStringList vetrina(const QStringList& righe)
{
    return unaScelta(vetrinaPiena<Negozio>(righe));
}

// "code|choice|price" of `righe` read by `Negozio::prezzi`, the price with VAT to the cent, each
// choice as the shop names it.
template <class Negozio>
QStringList prezziPieni(const QStringList& righe)
{
    QStringList out;
    if constexpr (std::is_same_v<Negozio, Oscommerce>) {
        // A choice of several options costs the product's price with what each of its values adds.
        QMap<QString, QMap<QString, QList<std::pair<QString, double>>>> opzioni;
        QMap<QString, std::pair<QString, double>> prodotti;  // product → model, price
        for (const QString& r : righe) {
            const QStringList c = r.split(u'|');
            prodotti[c.value(5)] = {c[0], c.value(2).toDouble() - c.value(4).toDouble()};
            if (!c.value(3).isEmpty()) opzioni[c.value(5)][c.value(3)] << std::pair{c[1], c.value(4).toDouble()};
        }
        for (auto p = prodotti.cbegin(); p != prodotti.cend(); ++p) {
            QList<std::pair<QString, double>> scelte{{QString(), p->second}};
            for (const auto& valori : opzioni.value(p.key())) {
                QList<std::pair<QString, double>> prodotto;
                for (const auto& [s, prezzo] : std::as_const(scelte))
                    for (const auto& [v, aggiunta] : valori) prodotto.append({s + u' ' + v, prezzo + aggiunta});
                scelte = prodotto;
            }
            for (const auto& [s, prezzo] : std::as_const(scelte))
                out << p->first + u'|' + scelta(s) + u'|' + QString::number(prezzo * 1.22, 'f', 2);
        }
        return out;
    }
    for (const QString& r : righe) {
        const QStringList c = r.split(u'|');
        const double prezzo = c.value(2).toDouble() * (Negozio::lordo ? 1 : 1.22);
        out << c.value(0) + u'|' + scelta(c.value(1)) + u'|' + QString::number(prezzo, 'f', 2);
    }
    return out;
}

// As `prezziPieni`, sorted, a product of one choice as a product alone.
template <class Negozio>
QStringList prezzi(const QStringList& righe)
{
    return unaScelta(prezziPieni<Negozio>(righe));
}

// As `prezzi`, of the choices the storefront offers (`vetrina`, read by `Negozio::vetrina`): one the
// shop keeps off sale is none.
template <class Negozio>
QStringList prezziInVendita(const QStringList& righe, const QStringList& vetrina)
{
    if constexpr (std::is_same_v<Negozio, Prestashop>) {
        // Product by product: two may share a reference, one of them off sale.
        const auto chiave = [](const QString& r) {
            const QStringList c = r.split(u'|');
            return c.value(0) + u'|' + scelta(c.value(1)) + u'|' + c.value(3);
        };
        QSet<QString> offerte;
        for (const QString& r : vetrina) offerte.insert(chiave(r));
        QStringList offerti = righe;
        offerti.removeIf([&](const QString& r) { return !offerte.contains(chiave(r)); });
        return unaScelta(prezziPieni<Negozio>(offerti));
    }
    QSet<QString> offerte;
    for (const QString& r : vetrinaPiena<Negozio>(vetrina)) offerte.insert(r.section(u'|', 0, 1));
    QStringList out = prezziPieni<Negozio>(righe);
    out.removeIf([&](const QString& r) { return !offerte.contains(r.section(u'|', 0, 1)); });
    return unaScelta(out);
}

// What the storefront should offer of the archive `db`: each row for the web under its code, a
// size and colour of several rows once with their stock (the code's whole stock where the shop
// keeps one a product), a code of one choice as a product alone; with `prezzi`, "code|choice|price"
// at the first row's price with VAT instead.
template <class Negozio>
QStringList attesa(bv::Connection& db, bool prezzi = false)
{
    struct Scelta {
        int scorta = 0;
        double prezzo = 0;
    };
    QMap<QString, QMap<QString, Scelta>> codici;
    QSqlQuery q = db.select(
        u"select Codice, Taglia, Colore, Giacenza, PrezzoCompleto from prezziar where DaAggiornareWeb = true and annullato = false order by Id"_qs);
    while (q.next()) {
        const QString s = scelta(q.value(1).toString() + u' ' + q.value(2).toString());
        const bool prima = !codici[q.value(0).toString()].contains(s);
        Scelta& x = codici[q.value(0).toString()][s];
        x.scorta += q.value(3).toInt();
        if (prima) x.prezzo = q.value(4).toDouble();
    }
    QStringList out;
    for (auto c = codici.cbegin(); c != codici.cend(); ++c) {
        int totale = 0;
        for (const Scelta& s : *c) totale += s.scorta;
        for (auto s = c->cbegin(); s != c->cend(); ++s)
            out << c.key() + u'|' + (c->size() > 1 ? s.key() : u"-"_qs) + u'|'
                       + (prezzi ? QString::number(s->prezzo, 'f', 2) : QString::number(Negozio::scortaDelProdotto ? totale : s->scorta));
    }
    out.sort();
    return out;
}

// A four-shop table's case: the shop's fixture, run after run of the whole list.
template <class Negozio>
class TavolaNegozi : public Negozio::Fixture {
protected:
    // "Avanti" and "Aggiorna Articoli", whose closing message contains `chiusura`.
    void aggiorna(bool anagrafiche, const char* chiusura = "Aggiornamento effettuato")
    {
        this->avvia();
        ASSERT_TRUE(this->avantiEAggiorna([] {}, {{"Sei sicuro", bv::mbYes},
                                                  {Negozio::domanda, anagrafiche ? bv::mbYes : bv::mbNo},
                                                  {chiusura, bv::mbOK}}))
            << chiusura;
    }
    // The next case: a shop afresh, and the archive without articles, registries or promotions, its
    // options as shipped.
    void daCapo()
    {
        this->TearDown();
        this->SetUp();
        this->conn().execScript(u"delete from Promozioni; delete from prezziar; delete from Taglie; delete from Colori; "
                                "delete from PrezziarCategorie; delete from Iva where Id = 1; "
                                "update Opzioni set GestioneTaglieColori = 0, Promozioni = 0; update Ditta set PrezziarCampoUnico = 'Codice'"_qs);
    }
    // Nothing changed: a run writes nothing.
    void nienteDaScrivere()
    {
        const QStringList scritture = this->scrittureNelServer(Negozio::scrittureAmmesse());
        aggiorna(false);
        EXPECT_EQ(testo(this->scrittureNelServer(Negozio::scrittureAmmesse())), testo(scritture));
    }
};

// The sale the WooCommerce admin saves on product @p, from `da` to `a` days on: its keys, the price
// the product sells at while it runs, and the product's lookup row.
inline QString saldoWoocommerce(double prezzo, int da, int a)
{
    return u"SET @da = UNIX_TIMESTAMP(CURDATE() + INTERVAL %1 DAY), @a = UNIX_TIMESTAMP(CURDATE() + INTERVAL %2 DAY) + 86399, "
           "@ora = UNIX_TIMESTAMP(), @s = '%3';"
           "SET @r = (SELECT meta_value FROM wp_postmeta WHERE post_id = @p AND meta_key = '_regular_price' LIMIT 1), "
           "@in = @da <= @ora AND @ora <= @a;"
           "DELETE FROM wp_postmeta WHERE post_id = @p AND meta_key IN ('_sale_price', '_sale_price_dates_from', '_sale_price_dates_to');"
           "INSERT INTO wp_postmeta (post_id, meta_key, meta_value) VALUES (@p, '_sale_price', @s), "
           " (@p, '_sale_price_dates_from', @da), (@p, '_sale_price_dates_to', @a);"
           "UPDATE wp_postmeta SET meta_value = IF(@in, @s, @r) WHERE post_id = @p AND meta_key = '_price';"
           "UPDATE wp_wc_product_meta_lookup SET onsale = @in, min_price = IF(@in, @s, min_price), "
           " max_price = IF(@in, @s, max_price) WHERE product_id = @p"_qs.arg(da).arg(a).arg(QString::number(prezzo));
}

}  // namespace vetrine
