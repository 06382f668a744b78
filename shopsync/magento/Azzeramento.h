#pragma once
#include <QStringList>

namespace shopsync {
class Avanzamento;
class ConnessioneMySql;
}

namespace shopsync::magento {

struct IdMagento;

// The pictures the synchroniser put on the shop: those its categories and gallery entries name.
struct ImmaginiNegozio {
    QStringList categorie;  // names in "category"
    // In the letter folders of "product": names (immaginiCaricate), or paths below it
    // (immaginiNominate).
    QStringList prodotti;
};
ImmaginiNegozio immaginiCaricate(ConnessioneMySql& c, const IdMagento& id);
// Every picture the shop's rows name, whoever made them: the categories' names, the gallery's
// paths below "product" ("l/a/lampada.jpg").
ImmaginiNegozio immaginiNominate(ConnessioneMySql& c, const IdMagento& id);

// Deletes, in one transaction, what the synchroniser made: the categories, products (with the
// configurable products it made for them), size and colour options and tax rows it marked, with
// every row that hangs on them, and marks the shop's indexers for rebuilding. The shop's own rows
// stay. Throws ErroreMySql.
void cancellaArchivio(ConnessioneMySql& c, const IdMagento& id);

// Empties the shop whatever wrote it: quotes, orders, invoices, credit memos, shipments, price
// rules, reviews, the whole catalogue with its stock, URL rewrites and options of colour, size and
// manufacturer, the tax tables; then writes back the root category, "Generale" under it and the
// customer tax class "Clienti". A table of a module the shop does not have is left out. Customers,
// attribute definitions, stores and websites stay; the shop's indexers are marked for rebuilding.
// A truncation commits by itself, so the statements run one by one with the foreign-key checks
// off, back on however it ends; the first one refused throws ErroreMySql naming it, and what ran
// before it stays done (running the reset again finishes the job). The bar steps once a statement.
void azzeraNegozio(ConnessioneMySql& c, const QString& database, const IdMagento& id, Avanzamento* avanzamento);

}  // namespace shopsync::magento
