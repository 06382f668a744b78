/*
 * Removes catalogue data from the shop in two ways and lists the pictures that go with it.
 * cancellaArchivio deletes just the rows carrying the synchroniser's markers, inside one
 * transaction, while azzeraNegozio empties whole tables, orders and quotes included, and writes
 * back the few rows a new catalogue starts from. Both read which tables the shop has before they
 * build their statements, and both mark the indexers. immaginiCaricate finds its pictures through
 * the same markers and gallery rows that the two deletions remove, so its answer has to be taken
 * before either of them runs.
 */
#include "shopsync/magento/Azzeramento.h"

#include "shopsync/magento/Anagrafiche.h"
#include "shopsync/magento/Indici.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/Colonne.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/magento/Verifica.h"


#include <QSet>

namespace shopsync::magento {

namespace {

// Shared by the queries that look up markers and pictures and by the statements of
// cancellaArchivio. The statements of the full reset carry their own text instead, naming the
// table they stopped at.
const QString kFallimento = QStringLiteral("Query di cancellazione dei dati fallita; Errore:");

// Reads the first column of each row as an id, with the values bound to the question marks in
// order. A query that finds nothing gives an empty list, which must not be passed on into an IN
// clause.
QList<qint64> ids(ConnessioneMySql& c, const QString& sql, const QVariantList& valori = {})
{
    QList<qint64> out;
    for (const QVariantList& r : c.seleziona(sql, valori, kFallimento).righe) out << r.at(0).toLongLong();
    return out;
}

// "?,?,…" and the ids as values.
std::pair<QString, QVariantList> elenco(const QList<qint64>& ids)
{
    // Ids 5 and 8 give "?,?" and the values 5 and 8, in the same order. An empty list gives an
    // empty string, and MySQL refuses "IN ()", so callers test for emptiness first.
    QStringList s;
    QVariantList v;
    for (qint64 i : ids) {
        s << QStringLiteral("?");
        v << i;
    }
    return {s.join(QLatin1Char(',')), v};
}

// The categories and products that carry the synchroniser's marker (a configurable product's too,
// left without children or not), and the configurable products an earlier version made for them
// unmarked: those whose every child is marked.
struct Marcati {
    QList<qint64> categorie, prodotti;
};

// The marker of a product counts from 0 up, but a child has to be above 0 to make its unmarked
// parent count. A configurable product with children 11 and 12 is taken when both are marked and
// left alone when 12 is not. The first EXISTS is needed because a product without children would
// also pass the NOT EXISTS. A product can appear twice in prodotti, which changes nothing inside
// an IN list.
Marcati marcati(ConnessioneMySql& c, const IdMagento& id)
{
    Marcati m;
    m.categorie = ids(c, QStringLiteral("SELECT DISTINCT entity_id FROM %1 WHERE attribute_id = ? AND value > 0")
                             .arg(c.tabella(QStringLiteral("catalog_category_entity_int"))),
                      {id.brenvoltCategoria});
    const QString interi = c.tabella(QStringLiteral("catalog_product_entity_int"));
    m.prodotti = ids(c, QStringLiteral("SELECT DISTINCT entity_id FROM %1 WHERE attribute_id = ? AND value >= 0").arg(interi),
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

// Whoever reads a failure must know the shop is left half emptied.
const QString kInterrotto = QStringLiteral("Azzeramento interrotto, il negozio è svuotato solo in parte: ");

// The shop emptied in the order that leaves no row pointing at a missing one once the checks are
// back on; the fixed rows of a new catalogue follow the tables they go into.
// A table of a module the shop does not have (price rules, reviews, bundles…) is left out.
std::vector<IstruzioneMySql> istruzioniAzzeramento(const ConnessioneMySql& c, const QString& database, const IdMagento& id,
                                                   const ColonneNegozio& presenti)
{
    // Nothing is executed here: the statements are returned in the order they must run, so the
    // caller knows their number before the first one touches the shop.
    std::vector<IstruzioneMySql> out;
    auto t = [&](const char* nome) { return c.tabella(QString::fromLatin1(nome)); };
    auto svuota = [&](std::initializer_list<const char*> tabelle) {
        for (const char* nome : tabelle)
            if (presenti.haTabella(QString::fromLatin1(nome)))
                out.push_back({QStringLiteral("TRUNCATE TABLE %1").arg(t(nome)), {},
                           kInterrotto + QStringLiteral("svuotamento della tabella %1 fallito; Errore:").arg(QLatin1String(nome))});
    };
    // The rows of "Generale" each have their own value_id: sharing one, the second row was refused
    // and the category stayed inactive, without its display mode.
    auto scrivi = [&](const char* tabella, const QString& righe, const QVariantList& valori, const char* cosa) {
        // The table name goes into the message without passing through c.tabella, while the SQL
        // uses the name c.tabella returns.
        out.push_back({QStringLiteral("INSERT INTO %1 %2").arg(t(tabella), righe), valori,
                       kInterrotto + QStringLiteral("scrittura di %1 nella tabella %2 fallita; Errore:")
                                         .arg(QString::fromUtf8(cosa), QLatin1String(tabella))});
    };
    const QString kCategoria = QStringLiteral("(attribute_set_id, parent_id, created_at, updated_at, path, position, level, children_count) ");
    const QString kValore = QStringLiteral("(value_id, attribute_id, store_id, entity_id, value) ");
    // MySQL refuses to truncate a table that a foreign key of another table refers to, even when
    // both are empty, so the checks have to be off before the first TRUNCATE. The setting belongs
    // to the session and stays off until it is set back.
    out.push_back({QStringLiteral("SET FOREIGN_KEY_CHECKS=0"), {}, kInterrotto + QStringLiteral("disattivazione dei controlli delle chiavi esterne fallita; Errore:")});
    // TRUNCATE also restarts the automatic numbering, which a DELETE would not. The category rows
    // written further down rely on that, since their ids are not given in the INSERT.
    svuota({"quote", "quote_address", "quote_item", "quote_item_option", "quote_payment", "quote_shipping_rate",
            "sales_creditmemo", "sales_creditmemo_grid", "sales_creditmemo_item", "sales_invoice", "sales_invoice_grid",
            "sales_invoice_item", "sales_order", "sales_order_address", "sales_order_grid", "sales_order_item",
            "sales_order_payment", "sales_shipment", "sales_shipment_grid", "sales_shipment_item", "salesrule",
            "salesrule_coupon", "salesrule_customer_group", "salesrule_website", "catalogrule_product",
            "catalogrule_product_price", "review", "review_detail", "review_entity_summary", "review_store",
            "eav_attribute_option_value", "catalog_category_entity_datetime", "catalog_category_entity_decimal",
            "catalog_category_entity_int", "catalog_category_entity_text", "catalog_category_entity_varchar",
            "catalog_category_product", "catalog_category_product_index", "catalog_category_entity"});
    // The counts of descendants are those of the emptied tree: the transfer counts each category it
    // adds.
    scrivi("catalog_category_entity", kCategoria + QStringLiteral("VALUES (0, 0, NOW(), NOW(), '1', 0, 0, 1)"), {},
           "la categoria radice");
    // The entity_id 1 here, and the 2 used for "Generale", are written out rather than read back
    // from the insert. They are right because the category table has just been truncated and these
    // are its first two rows; an insert put between them would shift the numbers. They are also
    // the ids that Radici takes as its defaults.
    scrivi("catalog_category_entity_int", kValore + QStringLiteral("VALUES (1, 69, 0, 1, 1)"), {}, "la categoria radice");
    scrivi("catalog_category_entity_varchar", kValore + QStringLiteral("VALUES (1, 45, 0, 1, 'Root Catalog')"), {},
           "la categoria radice");
    // The path '1/2' holds the root's id and this row's own, and level 1 is one below the root.
    // The root was written with a children_count of 1, which already counts this category, so it
    // needs no update here.
    scrivi("catalog_category_entity", kCategoria + QStringLiteral("VALUES (3, 1, NOW(), NOW(), '1/2', 1, 1, 0)"), {},
           "la categoria Generale");
    scrivi("catalog_category_entity_int", kValore + QStringLiteral("VALUES (2, 69, 0, 2, 1)"), {}, "la categoria Generale");
    scrivi("catalog_category_entity_int", kValore + QStringLiteral("VALUES (3, 46, 0, 2, 1)"), {}, "la categoria Generale");
    scrivi("catalog_category_entity_varchar", kValore + QStringLiteral("VALUES (2, 45, 0, 2, 'Generale')"), {},
           "la categoria Generale");
    scrivi("catalog_category_entity_varchar", kValore + QStringLiteral("VALUES (3, 52, 0, 2, 'PRODUCTS')"), {},
           "la categoria Generale");
    // The main product table is not in this list: it is truncated further down by a statement of
    // its own.
    svuota({"catalog_product_entity_datetime", "catalog_product_entity_decimal", "catalog_product_entity_gallery",
            "catalog_product_entity_int", "catalog_product_entity_media_gallery", "catalog_product_entity_media_gallery_value",
            "catalog_product_entity_media_gallery_value_to_entity", "catalog_product_entity_text", "catalog_product_entity_varchar",
            "catalog_product_index_eav", "catalog_product_index_eav_idx", "catalog_product_index_price", "catalog_product_website",
            "catalog_product_relation", "catalog_product_super_attribute_label", "catalog_product_super_link",
            "catalog_product_super_attribute", "catalog_url_rewrite_product_category", "cataloginventory_stock_item",
            "cataloginventory_stock_status", "cataloginventory_stock_status_idx", "inventory_source_item"});
    // The store labels and options of colour, size and manufacturer.
    for (const int attributo : {id.colore, id.taglia, id.produttore}) {
        // The two placeholders take the attribute id and the table name, so a failure tells which
        // of the three attributes was being cleared.
        const QString fallimento = kInterrotto + QStringLiteral("cancellazione delle opzioni dell'attributo %1 dalla tabella %2 fallita; Errore:");
        out.push_back({QStringLiteral("DELETE FROM %1 WHERE attribute_id = ?").arg(t("eav_attribute_label")), {attributo},
                       fallimento.arg(attributo).arg(QLatin1String("eav_attribute_label"))});
        for (const char* dipendente : {"eav_attribute_option_swatch", "eav_attribute_option_value"})
            if (presenti.haTabella(QString::fromLatin1(dipendente)))
                out.push_back({QStringLiteral("DELETE d FROM %1 d INNER JOIN %2 o ON d.option_id = o.option_id WHERE o.attribute_id = ?")
                               .arg(t(dipendente), t("eav_attribute_option")),
                           {attributo}, fallimento.arg(attributo).arg(QLatin1String(dipendente))});
        // The options go after their swatches and values, because those rows carry no attribute id
        // in these statements and are found by joining to the option. With the options gone first,
        // the join would match nothing and the rows would be left behind.
        out.push_back({QStringLiteral("DELETE FROM %1 WHERE attribute_id = ?").arg(t("eav_attribute_option")), {attributo},
                       fallimento.arg(attributo).arg(QLatin1String("eav_attribute_option"))});
    }
    // Deleted by type rather than truncated, because url_rewrite also holds addresses of other
    // things, such as CMS pages, and those stay.
    out.push_back({QStringLiteral("DELETE FROM %1 WHERE entity_type IN ('category', 'product')").arg(t("url_rewrite")), {},
                   kInterrotto + QStringLiteral("cancellazione degli indirizzi di categorie e prodotti dalla tabella url_rewrite fallita; Errore:")});
    svuota({"catalog_compare_item", "catalog_product_bundle_selection", "catalog_product_bundle_selection_price",
            "catalog_product_bundle_option", "catalog_product_bundle_option_value", "catalog_product_index_price_bundle_idx",
            "catalog_product_index_price_bundle_opt_idx", "catalog_product_index_price_bundle_sel_idx",
            "catalog_product_index_price_idx", "catalog_product_link", "catalog_product_link_attribute_decimal",
            "catalog_product_link_attribute_int"});
    // Named with its database, quoted like any identifier: a database name that is no plain word
    // must not make this one statement fail.
    QString db = database;
    // A backtick inside a quoted identifier is written twice: a database named a`b becomes `a``b`.
    // The name and the table are then put in by a single arg call, so a "%2" inside the database
    // name would not be taken for a placeholder.
    db.replace(QLatin1Char('`'), QLatin1String("``"));
    out.push_back({QStringLiteral("TRUNCATE TABLE `%1`.%2").arg(db, t("catalog_product_entity")), {},
                   kInterrotto + QStringLiteral("svuotamento della tabella catalog_product_entity fallito; Errore:")});
    // Truncating tax_class removes the customer class together with the product ones, so the
    // customer class has to be written again right after it. It gets the explicit id 3, and
    // classes added later are numbered from 4.
    svuota({"tax_calculation_rate_title", "tax_calculation_rule", "tax_calculation", "tax_calculation_rate", "tax_class"});
    scrivi("tax_class", QStringLiteral("(class_id, class_name, class_type) VALUES (3, 'Clienti', 'CUSTOMER')"), {}, "la classe d'imposta Clienti");
    // MySQL does not go back over existing rows when the checks are switched on again, so a row
    // left pointing at a missing one would not be reported here.
    out.push_back({QStringLiteral("SET FOREIGN_KEY_CHECKS=1"), {}, kInterrotto + QStringLiteral("riattivazione dei controlli delle chiavi esterne fallita; Errore:")});
    return out;
}

}  // namespace

// Category pictures are taken from the marked categories alone, while product pictures are
// recognised by their own Brenvolt_Nome and need no list of products. Both are returned exactly as
// stored.
ImmaginiNegozio immaginiCaricate(ConnessioneMySql& c, const IdMagento& id)
{
    ImmaginiNegozio im;
    const Marcati m = marcati(c, id);
    if (!m.categorie.isEmpty()) {
        // The attribute id is bound before the category ids because its question mark comes first
        // in the statement.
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

// Unlike immaginiCaricate, this ignores the markers: it lists the pictures of all categories and
// of the whole product gallery, the ones the shop's owner added included.
ImmaginiNegozio immaginiNominate(ConnessioneMySql& c, const IdMagento& id)
{
    ImmaginiNegozio im;
    // Only the part after the last slash is kept: "/media/catalog/category/a.jpg" gives "a.jpg",
    // and a value without a slash stays whole.
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT DISTINCT value FROM %1 WHERE attribute_id = ? AND value <> ''")
                                                 .arg(c.tabella(QStringLiteral("catalog_category_entity_varchar"))),
                                             {id.immagineCategoria}, kFallimento).righe)
        im.categorie << r.at(0).toString().section(QLatin1Char('/'), -1);
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT DISTINCT value FROM %1 WHERE value <> ''")
                                                 .arg(c.tabella(QStringLiteral("catalog_product_entity_media_gallery"))),
                                             {}, kFallimento).righe) {
        // Products keep their folders and lose just the leading slashes: "/a/b/ab.jpg" becomes
        // "a/b/ab.jpg".
        QString percorso = r.at(0).toString();
        while (percorso.startsWith(QLatin1Char('/'))) percorso.remove(0, 1);
        im.prodotti << percorso;
    }
    return im;
}

// Rows without a marker are left alone unless they hang on a marked product or category. The
// manufacturer's options, which the full reset clears, are not touched here.
void cancellaArchivio(ConnessioneMySql& c, const IdMagento& id)
{
    // Both lists are read before any deletion, because the markers sit in the entity_int tables
    // that are themselves emptied of these rows below.
    const Marcati m = marcati(c, id);
    ColonneNegozio presenti;
    presenti.leggi(c);
    auto t = [&](const char* nome) { return c.tabella(QString::fromLatin1(nome)); };
    TransazioneMySql transazione(c);
    // Rows hanging on the marked ones go first; a table's key names them. A table of a module the
    // shop does not have is left out.
    auto cancella = [&](const QList<qint64>& chiavi, const QString& sql) {
        // Without this test an empty list would produce "IN ()", which MySQL rejects, and the
        // whole deletion would stop although there was nothing to delete.
        if (chiavi.isEmpty()) return;
        const auto [segni, valori] = elenco(chiavi);
        c.esegui(sql.arg(segni), valori, kFallimento);
    };
    // The statement is filled in two steps. The callers put in the table and the key and pass a
    // literal "%1" for the third place, giving "DELETE FROM t WHERE entity_id IN (%1)"; cancella
    // then replaces that with "?,?" for two ids. The first step has to be one arg call with all
    // its values, since a chained call would take the "%1" just inserted for its own placeholder.
    const QString perProdotto = QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)");
    if (!m.prodotti.isEmpty()) {
        // Labels know only the id of their super attribute, not the product, so they are reached
        // by a join while catalog_product_super_attribute still has its rows. The gallery entries
        // below depend on catalog_product_entity_media_gallery_value in the same way. Both must
        // stay ahead of the table list.
        cancella(m.prodotti, QStringLiteral("DELETE l FROM %1 l JOIN %2 s USING (product_super_attribute_id) WHERE s.product_id IN (%3)")
                                 .arg(t("catalog_product_super_attribute_label"), t("catalog_product_super_attribute"), QStringLiteral("%1")));
        // The type has to be tested along with the id, because products and categories are
        // numbered separately: product 5 and category 5 can both have an address here.
        cancella(m.prodotti, QStringLiteral("DELETE FROM %1 WHERE entity_type = 'product' AND entity_id IN (%2)").arg(t("url_rewrite"), QStringLiteral("%1")));
        // The gallery entries the synchroniser made for its products.
        cancella(m.prodotti, QStringLiteral("DELETE g FROM %1 g JOIN %2 v USING (value_id) WHERE g.Brenvolt_Nome <> '' AND v.entity_id IN (%3)")
                                 .arg(t("catalog_product_entity_media_gallery"), t("catalog_product_entity_media_gallery_value"), QStringLiteral("%1")));
        // The array's order is the order of deletion, with the products themselves last. The
        // relation and super link tables appear twice, once for each side, so a link goes whether
        // the marked product is its parent or its child.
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
        // The inventory sources' quantities of their skus, where the shop has them.
        if (presenti.haTabella(QStringLiteral("inventory_source_item")))
            cancella(m.prodotti, QStringLiteral("DELETE i FROM %1 i JOIN %2 e ON e.sku = i.sku WHERE e.entity_id IN (%3)")
                                     .arg(t("inventory_source_item"), t("catalog_product_entity"), QStringLiteral("%1")));
        // The inventory quantities had to go before this loop: they are tied to a product by sku,
        // and the sku can be looked up only while the row in catalog_product_entity exists.
        for (const auto& [tabella, chiave] : tabelle)
            if (presenti.haTabella(QString::fromLatin1(tabella)))
                cancella(m.prodotti, perProdotto.arg(t(tabella), QLatin1String(chiave), QStringLiteral("%1")));
    }
    if (!m.categorie.isEmpty()) {
        cancella(m.categorie, QStringLiteral("DELETE FROM %1 WHERE entity_type = 'category' AND entity_id IN (%2)").arg(t("url_rewrite"), QStringLiteral("%1")));
        // Removing a category takes away its assignments in catalog_category_product but not the
        // products: one that the shop's owner placed in a marked category stays in the shop
        // without it.
        const std::pair<const char*, const char*> tabelle[] = {
            {"catalog_category_entity_datetime", "entity_id"}, {"catalog_category_entity_decimal", "entity_id"},
            {"catalog_category_entity_text", "entity_id"}, {"catalog_category_entity_varchar", "entity_id"},
            {"catalog_category_entity_int", "entity_id"}, {"catalog_category_product", "category_id"},
            {"catalog_category_product_index", "category_id"}, {"catalog_url_rewrite_product_category", "category_id"},
            {"catalog_category_entity", "entity_id"}};
        for (const auto& [tabella, chiave] : tabelle)
            if (presenti.haTabella(QString::fromLatin1(tabella)))
                cancella(m.categorie, perProdotto.arg(t(tabella), QLatin1String(chiave), QStringLiteral("%1")));
    }
    // The size and colour options it made, by their marker.
    const QList<qint64> opzioni = ids(c, QStringLiteral("SELECT DISTINCT v.option_id FROM %1 v JOIN %2 o USING (option_id) "
                                                        "WHERE v.Brenvolt_id > 0 AND o.attribute_id IN (?, ?)")
                                             .arg(t("eav_attribute_option_value"), t("eav_attribute_option")),
                                      {id.taglia, id.colore});
    // The option row comes last, after what refers to it. The ids were collected beforehand
    // because the marker is in eav_attribute_option_value, which this loop deletes from.
    for (const char* tabella : {"eav_attribute_option_swatch", "eav_attribute_option_value", "eav_attribute_option"})
        if (presenti.haTabella(QString::fromLatin1(tabella)))
            cancella(opzioni, perProdotto.arg(t(tabella), QStringLiteral("option_id"), QStringLiteral("%1")));
    // The titles are recognised through the marker of their rate, so they must be deleted while
    // the rate is still there.
    c.esegui(QStringLiteral("DELETE l FROM %1 l JOIN %2 r USING (tax_calculation_rate_id) WHERE r.Brenvolt_id > 0")
                 .arg(t("tax_calculation_rate_title"), t("tax_calculation_rate")), {}, kFallimento);
    // tax_calculation goes first because its rows refer to a rule, a rate and classes. Rows with a
    // Brenvolt_id of 0 or null do not match the condition and stay.
    for (const char* tabella : {"tax_calculation", "tax_calculation_rule", "tax_calculation_rate", "tax_class"})
        c.esegui(QStringLiteral("DELETE FROM %1 WHERE Brenvolt_id > 0").arg(t(tabella)), {}, kFallimento);
    segnaIndici(c, presenti, {}, {});
    // Reached only when no statement above has thrown. The indexers are marked before it, so that
    // the marks are confirmed together with the deletions.
    transazione.conferma();
}

// There is no way back once this has started, because MySQL commits by itself at each TRUNCATE.
// The progress object is optional, hence the null test before each use.
void azzeraNegozio(ConnessioneMySql& c, const QString& database, const IdMagento& id, Avanzamento* avanzamento)
{
    ColonneNegozio presenti;
    presenti.leggi(c);
    // Built completely before the first change. Tables the shop lacks have already been left out,
    // so the count given to the progress display matches the steps really made.
    const std::vector<IstruzioneMySql> istruzioni = istruzioniAzzeramento(c, database, id, presenti);
    // Halfway through, the shop would be left neither whole nor empty: no "Annulla". Its tables are
    // emptied outside any transaction: the indexers are marked first, so a line lost midway leaves
    // them marked too.
    segnaIndici(c, presenti, {}, {});
    if (avanzamento) avanzamento->inizia(int(istruzioni.size()), false);
    try {
        for (const IstruzioneMySql& i : istruzioni) {
            c.esegui(i.sql, i.valori, i.fallimento);
            if (avanzamento) avanzamento->passo();
        }
    } catch (const ErroreMySql&) {
        // The session outlives the reset: the checks must not stay off for the next operation.
        c.eseguiSenzaEsito(QStringLiteral("SET FOREIGN_KEY_CHECKS=1"));
        // The progress display is closed on this path too, since the throw below skips the closing
        // call at the end of the function.
        if (avanzamento) avanzamento->termina();
        // A shop emptied in part is rebuilt too; the refused statement is what the user must read.
        try {
            // A second failure, likely when the connection itself is lost, is swallowed here so
            // that it cannot take the place of the first.
            segnaIndici(c, presenti, {}, {});
        } catch (const ErroreMySql&) {
        }
        // The inner handler has finished by now, so this passes on the error of the refused
        // statement, with the text that names its table.
        throw;
    }
    // Marked a second time because the tables changed after the first marking: a reindex that ran
    // in between would have worked on a shop only partly emptied.
    segnaIndici(c, presenti, {}, {});
    if (avanzamento) avanzamento->termina();
}

}  // namespace shopsync::magento
