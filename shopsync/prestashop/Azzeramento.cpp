/*
 * Deletes catalogue rows from the shop's database, either those that carry this program's marker
 * or the whole catalogue. Both ways describe deletions as a list of Dipendente, which istruzione
 * turns into SQL and which runs from top to bottom. A dependent table comes before its key table
 * in the list, because its rows are found by a join to key rows that must still be there. The top
 * menu is dealt with first, while the ids of the categories to delete can still be read. Tables of
 * optional modules are looked up beforehand and skipped where absent.
 */
#include "shopsync/prestashop/Azzeramento.h"

#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/prestashop/Anagrafiche.h"
#include "shopsync/prestashop/Categorie.h"
#include "shopsync/shell/ConnessioneMySql.h"

#include <QSet>
#include <QStringList>

namespace shopsync::prestashop {

namespace {

// A dependent table's rows whose key row in the key table satisfies the condition.
struct Dipendente {
    const char* tabella;
    const char* chiave;     // key table, nullptr: the rows of the table itself
    const char* colonna;    // the joining column
    const char* condizione; // on the key table, "k."
};

// For {"tax_lang", "tax", "id_tax", kMarcata} this gives, table names aside, "DELETE f FROM
// tax_lang f INNER JOIN tax k ON f.id_tax = k.id_tax WHERE k.Brenvolt_id > 0". The values go in
// with one arg call, which does not look for markers inside the text it inserts, so the "%1" of
// kDelProdottoMarcato survives for the caller to fill.
QString istruzione(ConnessioneMySql& c, const Dipendente& d)
{
    const QString tabella = c.tabella(QString::fromLatin1(d.tabella));
    // With no key table the alias k is the table itself, so the same conditions serve both forms.
    if (!d.chiave) return QStringLiteral("DELETE k FROM %1 k WHERE %2").arg(tabella, QString::fromLatin1(d.condizione));
    return QStringLiteral("DELETE f FROM %1 f INNER JOIN %2 k ON f.%3 = k.%3 WHERE %4")
        .arg(tabella, c.tabella(QString::fromLatin1(d.chiave)), QString::fromLatin1(d.colonna), QString::fromLatin1(d.condizione));
}

// A row whose marker is null or 0 does not satisfy this, so it stays.
const char* const kMarcata = "k.Brenvolt_id > 0";
// Pictures and combinations hang on the product through a second table.
const char* const kDelProdottoMarcato = "k.id_product IN (SELECT id_product FROM %1 WHERE Brenvolt_id > 0)";

// The tables of the modules (layered navigation, top menu) the shop has not installed.
QSet<QString> tabelleAssenti(ConnessioneMySql& c)
{
    QSet<QString> assenti;
    for (const char* tabella : {"layered_category", "linksmenutop", "linksmenutop_lang"})
        if (!c.haTabella(QString::fromLatin1(tabella))) assenti.insert(QString::fromLatin1(tabella));
    return assenti;
}

// Takes out of the top menu the links (all of them with `tutti`, else those that lead to the
// categories) and the categories' own items.
void togliDalMenu(ConnessioneMySql& c, const QList<qint64>& categorie, bool tutti)
{
    // The items to drop, in the menu's own notation: "CAT7" for category 7, "LNK5" for link 5.
    QSet<QString> voci;
    for (const qint64 k : categorie) voci.insert(QStringLiteral("CAT%1").arg(k));
    // With `tutti` the link tables are left alone here: cancellaCatalogo empties them afterwards,
    // and the LNK items go by their prefix below.
    if (c.haTabella(QStringLiteral("linksmenutop")) && c.haTabella(QStringLiteral("linksmenutop_lang")) && !tutti
        && !categorie.isEmpty()) {
        QVariantList link;
        for (const qint64 k : categorie) link << collegamentoCategoria(k);
        const QString testi = c.tabella(QStringLiteral("linksmenutop_lang"));
        const RigheMySql r = c.seleziona(QStringLiteral("SELECT DISTINCT id_linksmenutop FROM %1 WHERE link IN (%2)").arg(testi, segnaposti(link.size())), link,
                                         QStringLiteral("Query di ricerca dei links fallita; Errore:"));
        QVariantList ids;
        for (const QVariantList& v : r.righe) {
            ids << v.at(0).toLongLong();
            voci.insert(QStringLiteral("LNK%1").arg(v.at(0).toLongLong()));
        }
        // No id, no statement: an IN with an empty list is a syntax error in MySQL.
        if (!ids.isEmpty()) {
            const QString idsSegnaposti = segnaposti(ids.size());
            c.esegui(QStringLiteral("DELETE FROM %1 WHERE id_linksmenutop IN (%2)").arg(testi, idsSegnaposti), ids,
                     QStringLiteral("Cancellazione della tabella linksmenutop_lang fallita; Errore:"));
            c.esegui(QStringLiteral("DELETE FROM %1 WHERE id_linksmenutop IN (%2)").arg(c.tabella(QStringLiteral("linksmenutop")), idsSegnaposti),
                     ids, QStringLiteral("Cancellazione della tabella linksmenutop fallita; Errore:"));
        }
    }
    const QString configurazione = c.tabella(QStringLiteral("configuration"));
    const std::optional<QString> valore = c.valore(QStringLiteral("SELECT value FROM %1 WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'").arg(configurazione),
                                                   {}, QStringLiteral("Query della configurazione fallita; Errore:"));
    if (!valore) return;
    QStringList resto;
    // With CAT7 and LNK5 in voci, "CAT3,LNK5,CAT7" becomes "CAT3"; what stays keeps its order.
    for (const QString& v : valore->split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!voci.contains(v) && !(tutti && v.startsWith(QLatin1String("LNK")))) resto << v;
    // A menu that loses nothing is not written, so its date_upd stays as it was.
    if (resto.join(QLatin1Char(',')) == *valore) return;
    c.esegui(QStringLiteral("UPDATE %1 SET value = ?, date_upd = now() WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'").arg(configurazione),
             {resto.join(QLatin1Char(','))}, QStringLiteral("Query di aggiornamento del menu fallita; Errore:"));
}

// The condition is written on the alias k, as in istruzione, so one constant picks both the
// categories for the menu and the rows to delete.
QList<qint64> categorie(ConnessioneMySql& c, const char* condizione)
{
    QList<qint64> out;
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT id_category FROM %1 k WHERE %2")
                                                 .arg(c.tabella(QStringLiteral("category")), QString::fromLatin1(condizione)),
                                             {}, QStringLiteral("Query di acquisizione categorie Fallita; Errore:")).righe)
        out << r.at(0).toLongLong();
    return out;
}

}  // namespace

void cancellaRigheMarcate(ConnessioneMySql& c)
{
    // The order matters: image_lang and image_shop are found through image, and image through
    // product, so they go in that order. category_product and product_attribute_combination come
    // twice, since a row there can hang on a marked category or attribute while its product is the
    // shop's own, or the other way round.
    const Dipendente righe[] = {
        {"layered_category", "category", "id_category", kMarcata}, {"category_group", "category", "id_category", kMarcata},
        {"category_lang", "category", "id_category", kMarcata},    {"category_product", "category", "id_category", kMarcata},
        {"category_shop", "category", "id_category", kMarcata},    {"category", nullptr, nullptr, kMarcata},
        {"supplier_lang", "supplier", "id_supplier", kMarcata},    {"supplier_shop", "supplier", "id_supplier", kMarcata},
        {"supplier", nullptr, nullptr, kMarcata},                  {"tax_lang", "tax", "id_tax", kMarcata},
        {"tax_rule", "tax", "id_tax", kMarcata},                   {"tax", nullptr, nullptr, kMarcata},
        {"manufacturer_lang", "manufacturer", "id_manufacturer", kMarcata},
        {"manufacturer_shop", "manufacturer", "id_manufacturer", kMarcata},
        {"manufacturer", nullptr, nullptr, kMarcata},              {"attribute_lang", "attribute", "id_attribute", kMarcata},
        {"attribute_shop", "attribute", "id_attribute", kMarcata}, {"product_attribute_combination", "attribute", "id_attribute", kMarcata},
        {"attribute", nullptr, nullptr, kMarcata},                 {"image_lang", "image", "id_image", kDelProdottoMarcato},
        {"image_shop", "image", "id_image", kDelProdottoMarcato},  {"image", "product", "id_product", kMarcata},
        {"stock_available", "product", "id_product", kMarcata},    {"product_lang", "product", "id_product", kMarcata},
        {"product_shop", "product", "id_product", kMarcata},       {"product_supplier", "product", "id_product", kMarcata},
        {"product_attribute_shop", "product", "id_product", kMarcata},
        {"product_attribute_combination", "product_attribute", "id_product_attribute", kDelProdottoMarcato},
        {"product_attribute_image", "product_attribute", "id_product_attribute", kDelProdottoMarcato},
        {"product_attribute", "product", "id_product", kMarcata},  {"category_product", "product", "id_product", kMarcata},
        // A special price left behind would go to a new product the shop numbers alike.
        {"specific_price", "product", "id_product", kMarcata},     {"specific_price_priority", "product", "id_product", kMarcata},
        {"product", nullptr, nullptr, kMarcata},
    };
    const QString prodotti = c.tabella(QStringLiteral("product"));
    const QSet<QString> assenti = tabelleAssenti(c);
    TransazioneMySql t(c);
    // Must come before the loop, which deletes the categories read here.
    togliDalMenu(c, categorie(c, kMarcata), false);
    for (const Dipendente& d : righe) {
        if (assenti.contains(QString::fromLatin1(d.tabella))) continue;
        QString sql = istruzione(c, d);
        // Just this condition still has a marker to fill; comparing pointers is enough because the
        // rows hold the constant itself.
        if (d.condizione == kDelProdottoMarcato) sql = sql.arg(prodotti);
        c.esegui(sql, {}, QStringLiteral("Cancellazione della tabella %1 fallita; Errore:").arg(QString::fromLatin1(d.tabella)));
    }
    // An exception from a refused statement skips this line, and the deletions are then undone.
    t.conferma();
}

// A transaction would not hold here, as TRUNCATE commits it midway. A refused statement therefore
// leaves the earlier truncations done; a new call can take up the rest, since the key tables
// deleted by condition go after their dependents.
void cancellaCatalogo(ConnessioneMySql& c)
{
    const QString fallimento = QStringLiteral("Cancellazione della tabella %1 fallita; Errore:");
    const char* const kCategoria = "k.id_category > 2";
    // This list is for tables that may keep rows, such as category 2 or a tax without a marker;
    // category_product is cleared here in part and then whole below.
    const Dipendente righe[] = {
        {"layered_category", "category", "id_category", kCategoria}, {"category_group", "category", "id_category", kCategoria},
        {"category_lang", "category", "id_category", kCategoria},    {"category_product", "category", "id_category", kCategoria},
        {"category_shop", "category", "id_category", kCategoria},    {"category", nullptr, nullptr, kCategoria},
        {"tax_lang", "tax", "id_tax", kMarcata},                     {"tax_rule", "tax", "id_tax", kMarcata},
        {"tax", nullptr, nullptr, kMarcata},                         {"attribute_lang", "attribute", "id_attribute", kMarcata},
        {"attribute_shop", "attribute", "id_attribute", kMarcata},   {"attribute", nullptr, nullptr, kMarcata},
    };
    // Passing true drops the LNK items whatever they lead to, in step with the truncation of the
    // link tables below.
    togliDalMenu(c, categorie(c, kCategoria), true);
    const QSet<QString> assenti = tabelleAssenti(c);
    for (const Dipendente& d : righe)
        if (!assenti.contains(QString::fromLatin1(d.tabella))) c.esegui(istruzione(c, d), {}, fallimento.arg(QString::fromLatin1(d.tabella)));
    // Emptied whole, the links of the root and home too: the emptied product table counts its ids
    // from 1 again, and a link left behind would put a new product where the old one was. A
    // truncation commits by itself.
    for (const char* tabella : {"linksmenutop", "linksmenutop_lang", "manufacturer_lang", "manufacturer_shop", "manufacturer",
                                "category_product", "product_supplier", "supplier", "supplier_lang", "supplier_shop", "product_attribute_combination",
                                "image_lang", "image_shop", "image", "stock_available", "product_lang", "product_shop",
                                "product_attribute_shop", "product_attribute_image", "product_attribute", "product",
                                "specific_price_priority", "specific_price"})
        if (!assenti.contains(QString::fromLatin1(tabella)))
            c.esegui(QStringLiteral("TRUNCATE TABLE %1").arg(c.tabella(QString::fromLatin1(tabella))), {},
                     fallimento.arg(QString::fromLatin1(tabella)));
}

}  // namespace shopsync::prestashop
