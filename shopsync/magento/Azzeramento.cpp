#include "shopsync/magento/Azzeramento.h"

#include "shopsync/magento/Anagrafiche.h"
#include "shopsync/magento/Righe.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/magento/Verifica.h"

#include <QSet>

namespace shopsync::magento {

namespace {

const QString kFallimento = QStringLiteral("Query di cancellazione dei dati fallita; Errore:");

QList<qint64> ids(ConnessioneMySql& c, const QString& sql, const QVariantList& valori = {})
{
    QList<qint64> out;
    for (const QVariantList& r : c.seleziona(sql, valori, kFallimento).righe) out << r.at(0).toLongLong();
    return out;
}

// "?,?,…" and the ids as values.
std::pair<QString, QVariantList> elenco(const QList<qint64>& ids)
{
    QStringList s;
    QVariantList v;
    for (qint64 i : ids) {
        s << QStringLiteral("?");
        v << i;
    }
    return {s.join(QLatin1Char(',')), v};
}

// The categories and products that carry the synchroniser's marker, and the configurable products
// it made for them: those whose every child is marked.
struct Marcati {
    QList<qint64> categorie, prodotti;
};

Marcati marcati(ConnessioneMySql& c, const IdMagento& id)
{
    Marcati m;
    m.categorie = ids(c, QStringLiteral("SELECT DISTINCT entity_id FROM %1 WHERE attribute_id = ? AND value > 0")
                             .arg(c.tabella(QStringLiteral("catalog_category_entity_int"))),
                      {id.brenvoltCategoria});
    const QString interi = c.tabella(QStringLiteral("catalog_product_entity_int"));
    m.prodotti = ids(c, QStringLiteral("SELECT DISTINCT entity_id FROM %1 WHERE attribute_id = ? AND value > 0").arg(interi),
                     {id.brenvoltProdotto});
    m.prodotti += ids(c, QStringLiteral("SELECT e.entity_id FROM %1 e WHERE e.type_id = 'configurable' "
                                        "AND EXISTS (SELECT 1 FROM %2 r WHERE r.parent_id = e.entity_id) "
                                        "AND NOT EXISTS (SELECT 1 FROM %2 r WHERE r.parent_id = e.entity_id AND r.child_id NOT IN "
                                        "(SELECT entity_id FROM %3 WHERE attribute_id = ? AND value > 0))")
                               .arg(c.tabella(QStringLiteral("catalog_product_entity")),
                                    c.tabella(QStringLiteral("catalog_product_relation")), interi),
                      {id.brenvoltProdotto});
    return m;
}

}  // namespace

ImmaginiNegozio immaginiCaricate(ConnessioneMySql& c, const IdMagento& id)
{
    ImmaginiNegozio im;
    const Marcati m = marcati(c, id);
    if (!m.categorie.isEmpty()) {
        const auto [segni, valori] = elenco(m.categorie);
        for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT DISTINCT value FROM %1 WHERE attribute_id = ? AND value <> '' "
                                                                "AND entity_id IN (%2)")
                                                     .arg(c.tabella(QStringLiteral("catalog_category_entity_varchar")), segni),
                                                 QVariantList{id.immagineCategoria} + valori, kFallimento).righe)
            im.categorie << r.at(0).toString();
    }
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT DISTINCT Brenvolt_Nome FROM %1 WHERE Brenvolt_Nome <> ''")
                                                 .arg(c.tabella(QStringLiteral("catalog_product_entity_media_gallery"))),
                                             {}, kFallimento).righe)
        im.prodotti << r.at(0).toString();
    return im;
}

void cancellaArchivio(ConnessioneMySql& c, const IdMagento& id)
{
    const Marcati m = marcati(c, id);
    auto t = [&](const char* nome) { return c.tabella(QString::fromLatin1(nome)); };
    TransazioneMySql transazione(c);
    // Rows hanging on the marked ones go first; a table's key names them.
    auto cancella = [&](const QList<qint64>& chiavi, const QString& sql) {
        if (chiavi.isEmpty()) return;
        const auto [segni, valori] = elenco(chiavi);
        c.esegui(sql.arg(segni), valori, kFallimento);
    };
    const QString perProdotto = QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)");
    if (!m.prodotti.isEmpty()) {
        cancella(m.prodotti, QStringLiteral("DELETE l FROM %1 l JOIN %2 s USING (product_super_attribute_id) WHERE s.product_id IN (%3)")
                                 .arg(t("catalog_product_super_attribute_label"), t("catalog_product_super_attribute"), QStringLiteral("%1")));
        cancella(m.prodotti, QStringLiteral("DELETE FROM %1 WHERE entity_type = 'product' AND entity_id IN (%2)").arg(t("url_rewrite"), QStringLiteral("%1")));
        // The gallery entries the synchroniser made for its products.
        cancella(m.prodotti, QStringLiteral("DELETE g FROM %1 g JOIN %2 v USING (value_id) WHERE g.Brenvolt_Nome <> '' AND v.entity_id IN (%3)")
                                 .arg(t("catalog_product_entity_media_gallery"), t("catalog_product_entity_media_gallery_value"), QStringLiteral("%1")));
        const std::pair<const char*, const char*> tabelle[] = {
            {"catalog_product_entity_media_gallery_value", "entity_id"},
            {"catalog_product_entity_media_gallery_value_to_entity", "entity_id"},
            {"catalog_product_entity_datetime", "entity_id"}, {"catalog_product_entity_decimal", "entity_id"},
            {"catalog_product_entity_gallery", "entity_id"}, {"catalog_product_entity_text", "entity_id"},
            {"catalog_product_entity_varchar", "entity_id"}, {"catalog_product_entity_int", "entity_id"},
            {"catalog_product_index_eav", "entity_id"}, {"catalog_product_index_eav_idx", "entity_id"},
            {"catalog_product_index_price", "entity_id"}, {"catalog_product_index_price_idx", "entity_id"},
            {"catalog_product_website", "product_id"}, {"catalog_product_relation", "parent_id"}, {"catalog_product_relation", "child_id"},
            {"catalog_product_super_link", "product_id"}, {"catalog_product_super_link", "parent_id"},
            {"catalog_product_super_attribute", "product_id"}, {"catalog_url_rewrite_product_category", "product_id"},
            {"catalog_category_product", "product_id"}, {"catalog_category_product_index", "product_id"},
            {"cataloginventory_stock_item", "product_id"}, {"cataloginventory_stock_status", "product_id"},
            {"cataloginventory_stock_status_idx", "product_id"}, {"catalogrule_product", "product_id"},
            {"catalogrule_product_price", "product_id"}, {"catalog_product_entity", "entity_id"}};
        for (const auto& [tabella, chiave] : tabelle)
            cancella(m.prodotti, perProdotto.arg(t(tabella), QLatin1String(chiave), QStringLiteral("%1")));
    }
    if (!m.categorie.isEmpty()) {
        cancella(m.categorie, QStringLiteral("DELETE FROM %1 WHERE entity_type = 'category' AND entity_id IN (%2)").arg(t("url_rewrite"), QStringLiteral("%1")));
        const std::pair<const char*, const char*> tabelle[] = {
            {"catalog_category_entity_datetime", "entity_id"}, {"catalog_category_entity_decimal", "entity_id"},
            {"catalog_category_entity_text", "entity_id"}, {"catalog_category_entity_varchar", "entity_id"},
            {"catalog_category_entity_int", "entity_id"}, {"catalog_category_product", "category_id"},
            {"catalog_category_product_index", "category_id"}, {"catalog_url_rewrite_product_category", "category_id"},
            {"catalog_category_entity", "entity_id"}};
        for (const auto& [tabella, chiave] : tabelle)
            cancella(m.categorie, perProdotto.arg(t(tabella), QLatin1String(chiave), QStringLiteral("%1")));
    }
    // The size and colour options it made, by their marker.
    const QList<qint64> opzioni = ids(c, QStringLiteral("SELECT DISTINCT v.option_id FROM %1 v JOIN %2 o USING (option_id) "
                                                        "WHERE v.Brenvolt_id > 0 AND o.attribute_id IN (?, ?)")
                                             .arg(t("eav_attribute_option_value"), t("eav_attribute_option")),
                                      {id.taglia, id.colore});
    for (const char* tabella : {"eav_attribute_option_swatch", "eav_attribute_option_value", "eav_attribute_option"})
        cancella(opzioni, perProdotto.arg(t(tabella), QStringLiteral("option_id"), QStringLiteral("%1")));
    c.esegui(QStringLiteral("DELETE l FROM %1 l JOIN %2 r USING (tax_calculation_rate_id) WHERE r.Brenvolt_id > 0")
                 .arg(t("tax_calculation_rate_title"), t("tax_calculation_rate")), {}, kFallimento);
    for (const char* tabella : {"tax_calculation", "tax_calculation_rule", "tax_calculation_rate", "tax_class"})
        c.esegui(QStringLiteral("DELETE FROM %1 WHERE Brenvolt_id > 0").arg(t(tabella)), {}, kFallimento);
    transazione.conferma();
}

}  // namespace shopsync::magento
