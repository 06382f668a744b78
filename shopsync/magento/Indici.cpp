#include "shopsync/magento/Indici.h"

#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Colonne.h"

#include <QSet>

namespace shopsync::magento {

namespace {

// The indexers reading what a transfer, a zero-stock run or a reset changes; the change-log of
// each holds product ids, that of "catalog_category_product" category ids. The source-item
// indexer "inventory" logs source items, not products: it is only marked.
const char* const kIndiciProdotto[] = {"catalog_product_category", "catalog_product_attribute", "catalog_product_price",
                                       "cataloginventory_stock",   "catalogsearch_fulltext",    "catalogrule_product"};
const char* const kIndiceCategorie = "catalog_category_product";
const char* const kIndiceSorgenti = "inventory";

const QString kFallimento = QStringLiteral("Query di aggiornamento degli indici del negozio fallita; Errore:");

// The ids into the view's change-log, a thousand rows a statement.
void registra(ConnessioneMySql& c, const QString& vista, const QList<qint64>& ids, std::vector<IstruzioneMySql>& istruzioni)
{
    constexpr qsizetype kRighe = 1000;
    for (qsizetype i = 0; i < ids.size(); i += kRighe) {
        RigheMultiple righe(QStringLiteral("INSERT INTO %1 (entity_id)").arg(c.tabella(vista + QStringLiteral("_cl"))), 1);
        for (qint64 id : ids.mid(i, kRighe)) righe.aggiungi({id});
        righe.accoda(istruzioni, kFallimento);
    }
}

}  // namespace

void segnaIndici(ConnessioneMySql& c, const ColonneNegozio& tabelle, const QList<qint64>& prodotti, const QList<qint64>& categorie)
{
    if (!tabelle.haTabella(QStringLiteral("indexer_state"))) return;
    QStringList nomi{QString::fromLatin1(kIndiceCategorie), QString::fromLatin1(kIndiceSorgenti)};
    for (const char* n : kIndiciProdotto) nomi << QString::fromLatin1(n);
    QVariantList valori;
    for (const QString& n : nomi) valori << n;
    const QString segni = QStringLiteral("?,").repeated(nomi.size() - 1) + QStringLiteral("?");
    c.esegui(QStringLiteral("UPDATE %1 SET status = 'invalid', updated = NOW() WHERE indexer_id IN (%2)")
                 .arg(c.tabella(QStringLiteral("indexer_state")), segni),
             valori, kFallimento);
    if (!tabelle.haTabella(QStringLiteral("mview_state"))) return;
    const QSet<qint64> diversiP(prodotti.cbegin(), prodotti.cend()), diversiC(categorie.cbegin(), categorie.cend());
    const QList<qint64> soliProdotti(diversiP.cbegin(), diversiP.cend()), soleCategorie(diversiC.cbegin(), diversiC.cend());
    // Every view's rows go together: a hosted shop is a round trip away.
    std::vector<IstruzioneMySql> istruzioni;
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT view_id FROM %1 WHERE mode = 'enabled' AND view_id IN (%2)")
                                                 .arg(c.tabella(QStringLiteral("mview_state")), segni),
                                             valori, kFallimento).righe) {
        const QString vista = r.at(0).toString();
        if (vista == QLatin1String(kIndiceSorgenti) || !tabelle.haTabella(vista + QStringLiteral("_cl"))) continue;
        registra(c, vista, vista == QLatin1String(kIndiceCategorie) ? soleCategorie : soliProdotti, istruzioni);
    }
    c.eseguiInsieme(istruzioni);
}

}  // namespace shopsync::magento
