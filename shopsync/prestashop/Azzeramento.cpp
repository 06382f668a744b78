#include "shopsync/prestashop/Azzeramento.h"

#include "shopsync/oscommerce/Trasferimento.h"
#include "shopsync/shell/ConnessioneMySql.h"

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

QString istruzione(ConnessioneMySql& c, const Dipendente& d)
{
    const QString tabella = c.tabella(QString::fromLatin1(d.tabella));
    if (!d.chiave) return QStringLiteral("DELETE k FROM %1 k WHERE %2").arg(tabella, QString::fromLatin1(d.condizione));
    return QStringLiteral("DELETE f FROM %1 f INNER JOIN %2 k ON f.%3 = k.%3 WHERE %4")
        .arg(tabella, c.tabella(QString::fromLatin1(d.chiave)), QString::fromLatin1(d.colonna), QString::fromLatin1(d.condizione));
}

const char* const kMarcata = "k.Brenvolt_id > 0";
// Pictures and combinations hang on the product through a second table.
const char* const kDelProdottoMarcato = "k.id_product IN (SELECT id_product FROM %1 WHERE Brenvolt_id > 0)";

}  // namespace

void cancellaRigheMarcate(ConnessioneMySql& c)
{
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
        {"product", nullptr, nullptr, kMarcata},
    };
    const QString prodotti = c.tabella(QStringLiteral("product"));
    TransazioneMySql t(c);
    for (const Dipendente& d : righe) {
        QString sql = istruzione(c, d);
        if (d.condizione == kDelProdottoMarcato) sql = sql.arg(prodotti);
        c.esegui(sql, {}, QStringLiteral("Cancellazione della tabella %1 fallita; Errore:").arg(QString::fromLatin1(d.tabella)));
    }
    t.conferma();
}

void cancellaCatalogo(ConnessioneMySql& c)
{
    const QString fallimento = QStringLiteral("Cancellazione della tabella %1 fallita; Errore:");
    const char* const kCategoria = "k.id_category > 2";
    const Dipendente righe[] = {
        {"layered_category", "category", "id_category", kCategoria}, {"category_group", "category", "id_category", kCategoria},
        {"category_lang", "category", "id_category", kCategoria},    {"category_product", "category", "id_category", kCategoria},
        {"category_shop", "category", "id_category", kCategoria},    {"category", nullptr, nullptr, kCategoria},
        {"tax_lang", "tax", "id_tax", kMarcata},                     {"tax_rule", "tax", "id_tax", kMarcata},
        {"tax", nullptr, nullptr, kMarcata},                         {"attribute_lang", "attribute", "id_attribute", kMarcata},
        {"attribute_shop", "attribute", "id_attribute", kMarcata},   {"attribute", nullptr, nullptr, kMarcata},
    };
    for (const Dipendente& d : righe)
        c.esegui(istruzione(c, d), {}, fallimento.arg(QString::fromLatin1(d.tabella)));
    // Emptied whole, the links of the root and home too: the emptied product table counts its ids
    // from 1 again, and a link left behind would put a new product where the old one was. A
    // truncation commits by itself.
    for (const char* tabella : {"linksmenutop", "linksmenutop_lang", "manufacturer_lang", "manufacturer_shop", "manufacturer",
                                "category_product", "product_supplier", "supplier", "supplier_lang", "supplier_shop", "product_attribute_combination",
                                "image_lang", "image_shop", "image", "stock_available", "product_lang", "product_shop",
                                "product_attribute_shop", "product_attribute_image", "product_attribute", "product",
                                "specific_price_priority", "specific_price"})
        c.esegui(QStringLiteral("TRUNCATE TABLE %1").arg(c.tabella(QString::fromLatin1(tabella))), {},
                 fallimento.arg(QString::fromLatin1(tabella)));
}

}  // namespace shopsync::prestashop
