/*
 * Prepares a Magento database for the transfer and fills an IdMagento with the ids found there.
 * verifica() hands the shared VerificaNegozio a callback, which runs verificaNegozio on the open
 * connection with the single record that Id() returns. That function first adds the marker
 * columns, then works through a Controllo: the entity types come first, because each attribute is
 * searched by its code and its type's id. The program's own attributes are made where they are
 * absent, and the other look-ups copy what they find into the record. A look-up without a result
 * leaves the field as it was, so the order of the steps decides which values the later queries
 * work with.
 */
#include "shopsync/magento/Verifica.h"

#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/Verifica.h"

using namespace Qt::StringLiterals;

namespace shopsync::magento {

// The record is built on the first call and lives until the program ends. Callers get a reference
// to it, so whatever a check writes is what later readers see. Reading and writing its fields is
// not synchronised.
IdMagento& Id()
{
    static IdMagento id;
    return id;
}

namespace {

// The first entry also gives a column name and its SQL definition; the other entries leave those
// two members to the defaults of Marcatore. The texts are the messages for a failed check of each
// table.
const Marcatore kMarcatori[] = {
    {"catalog_product_entity_media_gallery", "disabled",
     "Query di verifica tabella catalog_product_entity_media_gallery fallita. Errore:", "Brenvolt_Nome", "VARCHAR(254) DEFAULT ''"},
    {"eav_attribute_option_value", "value", "Query di verifica tabella eav_attribute_option_value fallita. Errore:"},
    {"tax_class", "class_type", "Quarta Query di verifica tabella tax_class fallita. Errore:"},
    {"tax_calculation_rate", "zip_to", "Quarta Query di verifica tabella tax_calculation_rate fallita. Errore:"},
    {"tax_calculation", "product_tax_class_id", "Quarta Query di verifica tabella tax_calculation fallita. Errore:"},
    {"tax_calculation_rule", "calculate_subtotal", "Quarta Query di verifica tabella tax_calculation_rate fallita. Errore:"},
};

// Stands for the entity type in the constant tables below. The real id is known only at run time,
// so it is picked from the record at the moment of the look-up.
enum class Tipo { Categoria, Prodotto };

// One row of a look-up table: the code to search, the entity type it belongs to and the place for
// the result.
struct Attributo {
    const char* codice;
    Tipo tipo;
    // A pointer to member, so one loop can fill any int field of whichever record Controllo holds.
    // A new attribute needs a field in IdMagento and a row here, and no further code.
    int IdMagento::*campo;
};

// Looked up in this order; `weight` twice, once for each of its uses.
const Attributo kPrimi[] = {
    {"status", Tipo::Prodotto, &IdMagento::status},
    {"options_container", Tipo::Prodotto, &IdMagento::optionsContainer},
    {"display_mode", Tipo::Categoria, &IdMagento::displayMode},
    {"custom_use_parent_settings", Tipo::Categoria, &IdMagento::customUseParentSettings},
    {"custom_apply_to_products", Tipo::Categoria, &IdMagento::customApplyToProducts},
    {"name", Tipo::Categoria, &IdMagento::nomeCategoria},
    {"image", Tipo::Categoria, &IdMagento::immagineCategoria},
    {"is_active", Tipo::Categoria, &IdMagento::isActive},
    {"url_key", Tipo::Categoria, &IdMagento::urlKeyCategoria},
    {"url_path", Tipo::Categoria, &IdMagento::urlPathCategoria},
    {"is_anchor", Tipo::Categoria, &IdMagento::isAnchor},
    {"include_in_menu", Tipo::Categoria, &IdMagento::includeInMenu},
};
// Codes such as name, image and url_key also stand in the table above, but for categories: the
// type tells them apart and each result has its own field. The two weight rows find the same
// attribute, so volume and peso end up with the same id.
const Attributo kProdotto[] = {
    {"quantity_and_stock_status", Tipo::Prodotto, &IdMagento::quantityAndStockStatus},
    {"weight", Tipo::Prodotto, &IdMagento::volume},
    {"color", Tipo::Prodotto, &IdMagento::colore},
    {"gift_message_available", Tipo::Prodotto, &IdMagento::giftMessage},
    {"tax_class_id", Tipo::Prodotto, &IdMagento::taxClass},
    {"url_key", Tipo::Prodotto, &IdMagento::urlKeyProdotto},
    {"price", Tipo::Prodotto, &IdMagento::prezzo},
    {"name", Tipo::Prodotto, &IdMagento::nome},
    {"description", Tipo::Prodotto, &IdMagento::descrizione},
    {"special_price", Tipo::Prodotto, &IdMagento::prezzoSpeciale},
    {"special_from_date", Tipo::Prodotto, &IdMagento::inizioSpeciale},
    {"special_to_date", Tipo::Prodotto, &IdMagento::fineSpeciale},
    {"weight", Tipo::Prodotto, &IdMagento::peso},
    {"manufacturer", Tipo::Prodotto, &IdMagento::produttore},
    {"image", Tipo::Prodotto, &IdMagento::immagine},
    {"small_image", Tipo::Prodotto, &IdMagento::immaginePiccola},
    {"thumbnail", Tipo::Prodotto, &IdMagento::miniatura},
    {"media_gallery", Tipo::Prodotto, &IdMagento::galleria},
    {"visibility", Tipo::Prodotto, &IdMagento::visibilita},
    {"meta_title", Tipo::Prodotto, &IdMagento::metaTitolo},
    {"meta_keyword", Tipo::Prodotto, &IdMagento::metaParole},
    {"meta_description", Tipo::Prodotto, &IdMagento::metaDescrizione},
};

const QString kConfigurazione = QStringLiteral("Query della configurazione fallita; Errore:");

// Runs the look-ups and writes their results into the record. It keeps references to the
// connection and the record, so both must outlive it. The type ids in the record have to be looked
// up before the methods that search attributes or sets are called.
class Controllo {
public:
    Controllo(ConnessioneMySql& c, IdMagento& id) : c(c), id(id) {}

    // A look-up without a row keeps the value.
    void trova(int& valore, const QString& sql, const QVariantList& valori, const QString& fallimento)
    {
        // An empty result skips the assignment, which is what keeps the default or the id of an
        // earlier check. The id comes as 64 bits and is narrowed to the int of the record.
        if (const auto v = c.id(sql, valori, fallimento)) valore = int(*v);
    }
    std::optional<qint64> attributo(const char* codice, int tipo, const QString& fallimento)
    {
        // A code is unique only within its entity type: name exists for categories and for
        // products. Without the second condition the query could return the other one's id. The
        // table name is put in with arg() because a placeholder can stand for a value, not for an
        // identifier.
        return c.id(QStringLiteral("SELECT attribute_id FROM %1 WHERE attribute_code = ? AND entity_type_id = ?")
                        .arg(c.tabella(QStringLiteral("eav_attribute"))),
                    {QString::fromLatin1(codice), tipo}, fallimento);
    }
    void trova(const Attributo& a)
    {
        // For {"name", Categoria} with tipoCategoria at 3, this searches name under type 3 and
        // writes the id to nomeCategoria. Without such a row nomeCategoria keeps its value, 42
        // before the first check.
        if (const auto v = attributo(a.codice, a.tipo == Tipo::Categoria ? id.tipoCategoria : id.tipoProdotto, kConfigurazione))
            id.*(a.campo) = int(*v);
    }
    int tipoEntita(const char* codice, const QString& fallimento)
    {
        // Both codes begin with the eight characters "catalog_", so index 8 is the first letter
        // that differs: c in catalog_category, p in catalog_product. It selects the value to keep
        // if the shop has no such row. Another code would need its own case here.
        int t = codice[8] == 'c' ? id.tipoCategoria : id.tipoProdotto;
        trova(t, QStringLiteral("SELECT entity_type_id FROM %1 WHERE entity_type_code = ?").arg(c.tabella(QStringLiteral("eav_entity_type"))),
              {QString::fromLatin1(codice)}, fallimento);
        return t;
    }
    int setDefault(int tipo, const QString& fallimento)
    {
        // The set now in the record is the value to keep. The comparison relies on tipoCategoria
        // being final already, or the category call would start from the product set.
        int set = tipo == id.tipoCategoria ? id.setCategoria : id.setProdotto;
        trova(set, QStringLiteral("SELECT attribute_set_id FROM %1 WHERE attribute_set_name = 'Default' AND entity_type_id = ?")
                       .arg(c.tabella(QStringLiteral("eav_attribute_set"))),
              {tipo}, fallimento);
        return set;
    }

    // The tool's own attribute, made once: its eav row and its catalog row. An int is a choice of
    // the admin's, a varchar a text.
    int proprio(const char* codice, const char* etichetta, int tipo, bool visibile, const QString& fallimentoRicerca,
                const QString& fallimentoInserimento, const char* valore = "int")
    {
        // An attribute that exists is taken as it is: its label, input type and flags are not
        // compared with the arguments. From the second check on, this is the usual way out.
        if (const auto v = attributo(codice, tipo, fallimentoRicerca)) return int(*v);
        // Another workstation checking the same fresh shop may make it first: then it is theirs.
        // A visible attribute is one the shop's admin may offer for configurable products: only
        // user-defined attributes are.
        const bool scelta = qstrcmp(valore, "int") == 0;
        // IGNORE turns a clash with a row that exists already into no insert instead of an error.
        // An int attribute becomes a select with default 0, a varchar one a text with a NULL
        // default.
        c.esegui(QStringLiteral("INSERT IGNORE INTO %1 (entity_type_id, attribute_code, backend_type, frontend_input, frontend_label, "
                                "is_required, is_user_defined, is_unique, default_value) VALUES (?, ?, ?, ?, ?, 0, ?, 0, ?)")
                     .arg(c.tabella(QStringLiteral("eav_attribute"))),
                 {tipo, QString::fromLatin1(codice), QString::fromLatin1(valore), scelta ? u"select"_s : u"text"_s,
                  QString::fromLatin1(etichetta), visibile ? 1 : 0, scelta ? QVariant(0) : QVariant()},
                 fallimentoInserimento);
        // Read at once, since the insert into the catalog table below is a statement of its own
        // and this id is its key.
        const qint64 nuovo = qint64(c.ultimoId());
        // Zero means the insert was skipped and generated no id, so the attribute is searched
        // again. The catalog row is then left to whoever made the attribute. If the search still
        // finds nothing, the result is 0, the same value the record starts with.
        if (nuovo == 0) return int(attributo(codice, tipo, fallimentoRicerca).value_or(0));
        const int v = visibile ? 1 : 0;
        // The six v values follow the placeholders: is_visible, is_searchable, is_filterable,
        // is_comparable, is_visible_in_advanced_search and is_filterable_in_grid. For brenvolt_id
        // they are all 0, for size all 1. Adding a column means keeping the column list, VALUES
        // and this list in step.
        c.esegui(QStringLiteral("INSERT INTO %1 (attribute_id, is_global, is_visible, is_searchable, is_filterable, is_comparable, "
                                "is_visible_on_front, is_html_allowed_on_front, is_used_for_price_rules, is_filterable_in_search, "
                                "used_in_product_listing, used_for_sort_by, apply_to, is_visible_in_advanced_search, position, "
                                "is_wysiwyg_enabled, is_used_for_promo_rules, is_required_in_admin_store, is_used_in_grid, "
                                "is_visible_in_grid, is_filterable_in_grid, search_weight, additional_data) "
                                "VALUES (?, 1, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 'simple,virtual,configurable', ?, 0, 0, 0, 0, 1, 0, ?, 1, '')")
                     .arg(c.tabella(QStringLiteral("catalog_eav_attribute"))),
                 {nuovo, v, v, v, v, v, v}, QStringLiteral("Query della configurazione taglia 3 fallita; Errore:"));
        return int(nuovo);
    }

    // The admin's configurable tools offer a user-defined attribute of the product's set: the
    // size joins the first group of the default set (made by an earlier version without either).
    void nelSet(int attributo, int set)
    {
        const QString fallimento = QStringLiteral("Query della configurazione taglia 4 fallita; Errore:");
        // Once in place, each check reads it and writes nothing.
        const RigheMySql fatto = c.seleziona(QStringLiteral("SELECT a.is_user_defined, EXISTS(SELECT 1 FROM %2 s WHERE s.attribute_set_id = ? "
                                                            "AND s.attribute_id = a.attribute_id) FROM %1 a WHERE a.attribute_id = ?")
                                                 .arg(c.tabella(QStringLiteral("eav_attribute")), c.tabella(QStringLiteral("eav_entity_attribute"))),
                                             {set, attributo}, fallimento);
        // Both conditions must hold: the attribute is flagged as user-defined and it belongs to
        // the set. If either is missing, the statements below run, and each of them leaves alone
        // the part that is already right.
        if (!fatto.vuoto() && fatto.righe.front().at(0).toInt() == 1 && fatto.righe.front().at(1).toInt() == 1) return;
        c.esegui(QStringLiteral("UPDATE %1 SET is_user_defined = 1 WHERE attribute_id = ? AND is_user_defined = 0")
                     .arg(c.tabella(QStringLiteral("eav_attribute"))), {attributo}, fallimento);
        // The group marked as default wins over the sort order: between one with default_id 0 and
        // sort_order 1 and another with default_id 1 and sort_order 5, the second is taken. The id
        // settles ties, so the choice is the same on each run.
        const auto gruppo = c.id(QStringLiteral("SELECT attribute_group_id FROM %1 WHERE attribute_set_id = ? "
                                                "ORDER BY default_id DESC, sort_order, attribute_group_id LIMIT 1")
                                     .arg(c.tabella(QStringLiteral("eav_attribute_group"))),
                                 {set}, fallimento);
        // A set without groups offers no place for the attribute, so it is left out of the set;
        // the flag set above stays.
        if (!gruppo) return;
        c.esegui(QStringLiteral("INSERT IGNORE INTO %1 (entity_type_id, attribute_set_id, attribute_group_id, attribute_id, sort_order) "
                                "VALUES (?, ?, ?, ?, 0)").arg(c.tabella(QStringLiteral("eav_entity_attribute"))),
                 {id.tipoProdotto, set, *gruppo, attributo}, fallimento);
    }

    ConnessioneMySql& c;
    IdMagento& id;
};

}  // namespace

// The steps depend on one another: types before attributes and sets, the product set before the
// size joins it, the manufacturer attribute before its option, the website before its store views.
// An exception on the way leaves the fields already found in the record.
void verificaNegozio(StatoSincronizzatore& s, IdMagento& id, bool gestioneTaglieColori)
{
    ConnessioneMySql& c = s.ConnessioneMySql;
    // A changed table is seen afresh by a new session.
    if (aggiungiMarcatori(c, kMarcatori)) c.apri(s.mySql);
    // Off while the look-ups run and set again only at the very end, so a check that throws after
    // this point leaves sizes and colours off.
    s.TaglieColoriAttivi = 0;
    Controllo k(c, id);
    id.tipoCategoria = k.tipoEntita("catalog_category", QStringLiteral("Query della configurazione categorie fallita; Errore:"));
    id.brenvoltCategoria = k.proprio("brenvolt_id", "identificativo brenvolt", id.tipoCategoria, false,
                                     QStringLiteral("Query della configurazione brenvolt_id fallita; Errore:"),
                                     QStringLiteral("Query di inserimento attributo brenvolt_id categorie fallita; Errore:"));
    id.tipoProdotto = k.tipoEntita("catalog_product", QStringLiteral("Query di Entity_type_Prodotti fallita; Errore:"));
    // The same code as for categories, but under the product type: two separate attributes with
    // two ids.
    id.brenvoltProdotto = k.proprio("brenvolt_id", "identificativo brenvolt", id.tipoProdotto, false,
                                    QStringLiteral("Query della configurazione brenvolt_id fallita; Errore:"),
                                    QStringLiteral("Query di inserimento attributo brenvolt_id prodotti fallita; Errore:"));
    // What the program last sent as a product's special price, so that it takes back its own and
    // never the shop owner's.
    id.promozioneInviata = k.proprio("brenvolt_promozione", "promozione inviata brenvolt", id.tipoProdotto, false,
                                     QStringLiteral("Query della configurazione brenvolt_promozione fallita; Errore:"),
                                     QStringLiteral("Query di inserimento attributo brenvolt_promozione prodotti fallita; Errore:"), "varchar");
    // The whole archive code a configurable product of the program's stands for: found by it, not
    // by its sku, which the shop owner's product may hold, or the column cut.
    id.codiceConfigurabile = k.proprio("brenvolt_codice", "codice brenvolt", id.tipoProdotto, false,
                                       QStringLiteral("Query della configurazione brenvolt_codice fallita; Errore:"),
                                       QStringLiteral("Query di inserimento attributo brenvolt_codice prodotti fallita; Errore:"), "varchar");
    id.setProdotto = k.setDefault(id.tipoProdotto, QStringLiteral("Query di attribute_set_Prodotti_Default fallita; Errore:"));
    for (const Attributo& a : kPrimi) k.trova(a);
    k.trova(id.stock, QStringLiteral("SELECT stock_id FROM %1 WHERE stock_name = 'Default'").arg(c.tabella(QStringLiteral("cataloginventory_stock"))),
            {}, kConfigurazione);
    // Not in the tables above because it may have to be made. Being visible, it becomes a
    // user-defined select, which is what configurable products need.
    id.taglia = k.proprio("size", "taglia", id.tipoProdotto, true, kConfigurazione,
                          QStringLiteral("Query della configurazione taglia fallita; Errore:"));
    k.nelSet(id.taglia, id.setProdotto);
    for (const Attributo& a : kProdotto) k.trova(a);
    // The manufacturer always has an option, made once.
    const QString opzioni = c.tabella(QStringLiteral("eav_attribute_option"));
    // Uses the manufacturer id that the loop just above has looked up. One row of any kind is
    // enough, so a shop that has options already gets no new one.
    if (c.seleziona(QStringLiteral("SELECT option_id FROM %1 WHERE attribute_id = ? LIMIT 1").arg(opzioni), {id.produttore},
                    QStringLiteral("Query di aggiornamento delle marche fallita; Errore:"))
            .vuoto())
        c.esegui(QStringLiteral("INSERT INTO %1 (attribute_id, sort_order) VALUES (?, 0)").arg(opzioni), {id.produttore},
                 QStringLiteral("Query di inserimento opzioni marche fallita; Errore:"));
    // Set back to 1 before the search, so this id never carries over from an earlier check, unlike
    // the others that keep their last value.
    id.website = 1;
    k.trova(id.website, QStringLiteral("SELECT website_id FROM %1 WHERE code = 'base' AND is_default = 1").arg(c.tabella(QStringLiteral("store_website"))),
            {}, QStringLiteral("Query del parent id principale fallita; Errore:"));
    id.setCategoria = k.setDefault(id.tipoCategoria, QStringLiteral("Query della configurazione categorie fallita; Errore:"));
    // Store 0 is the admin's: the storefront reads the addresses of its store views.
    id.viste.clear();
    // The list was emptied first because the ids are appended; otherwise a second check would list
    // each view twice. The filter uses the website found just above.
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT store_id FROM %1 WHERE website_id = ? AND store_id > 0 ORDER BY store_id")
                                                 .arg(c.tabella(QStringLiteral("store"))),
                                             {id.website}, QStringLiteral("Query del parent id principale fallita; Errore:")).righe)
        id.viste << r.at(0).toInt();
    // The list is never left empty: without a store view in the website, view 1 stands in.
    if (id.viste.isEmpty()) id.viste << 1;
    if (gestioneTaglieColori) s.TaglieColoriAttivi = 1;
}

bool verifica()
{
    // Binds the check to the record of this run; the shared VerificaNegozio supplies the state and
    // the setting for sizes and colours.
    return VerificaNegozio([](StatoSincronizzatore& s, bool taglieColori) { verificaNegozio(s, Id(), taglieColori); });
}

}  // namespace shopsync::magento
