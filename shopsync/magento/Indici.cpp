/*
 * Turns lists of changed products and categories into the SQL that tells the shop's indexers about
 * them. The constructor finds which indexers run on schedule with a usable change-log; `accoda`
 * then splits the affected ones between an "invalid" status and change-log rows. It only appends
 * to the caller's statements, so the caller decides when they run and in which transaction.
 * `segnaIndici` does both steps and executes the result at once.
 */
#include "shopsync/magento/Indici.h"

#include "shopsync/shell/Colonne.h"
#include "shopsync/shell/RigheMultiple.h"

#include <QSet>

namespace shopsync::magento {

namespace {

// The indexers reading what a transfer, a zero-stock run or a reset changes; the change-log of
// each holds product ids, that of "catalog_category_product" category ids, that of the
// source-item indexer "inventory" the products' source items.
const char* const kIndiciProdotto[] = {"catalog_product_category", "catalog_product_attribute", "catalog_product_price",
                                       "cataloginventory_stock",   "catalogsearch_fulltext",    "catalogrule_product"};
const char* const kIndiceCategorie = "catalog_category_product";
const char* const kIndiceSorgenti = "inventory";

const QString kFallimento = QStringLiteral("Query di aggiornamento degli indici del negozio fallita; Errore:");

QStringList tutti()
{
    QStringList nomi{QString::fromLatin1(kIndiceCategorie), QString::fromLatin1(kIndiceSorgenti)};
    for (const char* n : kIndiciProdotto) nomi << QString::fromLatin1(n);
    return nomi;
}

// The names as bound values, one for each placeholder that `segnaposti` makes from the same list's
// size.
QVariantList valori(const QStringList& nomi)
{
    QVariantList v;
    for (const QString& n : nomi) v << n;
    return v;
}

// The ids into the view's change-log, a thousand a statement.
void registra(ConnessioneMySql& c, const QString& vista, const QList<qint64>& ids, std::vector<IstruzioneMySql>& istruzioni)
{
    // 2500 ids make three parts of 1000, 1000 and 500; an empty list makes no statement.
    constexpr qsizetype kRighe = 1000;
    const QString log = c.tabella(vista + QStringLiteral("_cl"));
    for (qsizetype i = 0; i < ids.size(); i += kRighe) {
        const QList<qint64> parte = ids.mid(i, kRighe);
        // This log wants source item ids, so the database finds them through the sku. A product
        // with several source items adds several rows, one with none adds nothing.
        if (vista == QLatin1String(kIndiceSorgenti)) {
            QVariantList chiavi;
            for (qint64 id : parte) chiavi << id;
            istruzioni.push_back({QStringLiteral("INSERT INTO %1 (entity_id) SELECT s.source_item_id FROM %2 s INNER JOIN %3 e "
                                                 "ON e.sku = s.sku WHERE e.entity_id IN (%4)")
                                      .arg(log, c.tabella(QStringLiteral("inventory_source_item")),
                                           c.tabella(QStringLiteral("catalog_product_entity")), segnaposti(parte.size())),
                                  chiavi, kFallimento});
            continue;
        }
        RigheMultiple righe(QStringLiteral("INSERT INTO %1 (entity_id)").arg(log), 1);
        for (qint64 id : parte) righe.aggiungi({id});
        righe.accoda(istruzioni, kFallimento);
    }
}

// Each id once, in no particular order, so a product listed twice is not logged twice.
QList<qint64> diversi(const QList<qint64>& ids)
{
    const QSet<qint64> s(ids.cbegin(), ids.cend());
    return {s.cbegin(), s.cend()};
}

}  // namespace

IndiciNegozio::IndiciNegozio(ConnessioneMySql& c, const ColonneNegozio& tabelle) : c(c)
{
    m_stato = tabelle.haTabella(QStringLiteral("indexer_state"));
    // Without `mview_state` no indexer counts as scheduled, and `accoda` marks all the affected
    // ones invalid.
    if (!m_stato || !tabelle.haTabella(QStringLiteral("mview_state"))) return;
    const QStringList nomi = tutti();
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT view_id FROM %1 WHERE mode = 'enabled' AND view_id IN (%2)")
                                                 .arg(c.tabella(QStringLiteral("mview_state")), segnaposti(nomi.size())),
                                             valori(nomi), kFallimento)
                                     .righe) {
        const QString vista = r.at(0).toString();
        // A scheduled view that lacks a table it needs stays out of `m_programmati`, so it is
        // marked invalid instead of being written to a missing log.
        const bool leggibile = vista != QLatin1String(kIndiceSorgenti) || tabelle.haTabella(QStringLiteral("inventory_source_item"));
        if (leggibile && tabelle.haTabella(vista + QStringLiteral("_cl"))) m_programmati << vista;
    }
}

void IndiciNegozio::accoda(std::vector<IstruzioneMySql>& istruzioni, const QList<qint64>& prodotti, const QList<qint64>& categorie) const
{
    if (!m_stato) return;
    // Both lists empty is the signal for a reset, not for "nothing changed": a caller with nothing
    // to report must not call this.
    const bool azzeramento = prodotti.isEmpty() && categorie.isEmpty();
    const bool soloCategorie = prodotti.isEmpty() && !categorie.isEmpty();
    const QStringList nomi = soloCategorie ? QStringList{QString::fromLatin1(kIndiceCategorie)} : tutti();
    // One on schedule learns the rows from its change-log, as the shop's own saves tell it; "invalid"
    // would have its cron rebuild the whole catalogue. A reset names no rows: every indexer rebuilds.
    QStringList daRifare;
    for (const QString& nome : nomi)
        if (azzeramento || !m_programmati.contains(nome)) daRifare << nome;
    // With every affected indexer on schedule the list is empty, and `IN ()` is not valid MySQL.
    if (!daRifare.isEmpty())
        istruzioni.push_back({QStringLiteral("UPDATE %1 SET status = 'invalid', updated = NOW() WHERE indexer_id IN (%2)")
                                  .arg(c.tabella(QStringLiteral("indexer_state")), segnaposti(daRifare.size())),
                              valori(daRifare), kFallimento});
    // For products 5, 5 and 9 with no categories, a scheduled price indexer gets rows 5 and 9,
    // while a scheduled category indexer gets none and stays valid. In a reset both lists are
    // empty, so nothing is logged.
    const QList<qint64> soliProdotti = diversi(prodotti), soleCategorie = diversi(categorie);
    for (const QString& vista : m_programmati)
        if (nomi.contains(vista)) registra(c, vista, vista == QLatin1String(kIndiceCategorie) ? soleCategorie : soliProdotti, istruzioni);
}

// Reads the indexer modes afresh at each call. Code that already holds an `IndiciNegozio` can call
// `accoda` on it and queue the marking with its other statements.
void segnaIndici(ConnessioneMySql& c, const ColonneNegozio& tabelle, const QList<qint64>& prodotti, const QList<qint64>& categorie)
{
    std::vector<IstruzioneMySql> istruzioni;
    IndiciNegozio(c, tabelle).accoda(istruzioni, prodotti, categorie);
    c.eseguiInsieme(istruzioni);
}

}  // namespace shopsync::magento
