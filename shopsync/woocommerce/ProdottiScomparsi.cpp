#include "shopsync/shell/CodiciScomparsi.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/woocommerce/ProdottiWc.h"

#include <utility>

namespace shopsync::woocommerce {

QStringList ScritturaArticoli::togliProdottiScomparsi()
{
    if (!archivio.web.letta) return {};
    const qint64 variabile = catalogo.perTermId.value(QStringLiteral("product_type|%1").arg(s.IdTermineVariable), 0);
    // The rows this run wrote: a variation among them left its old product for its code's.
    QSet<qint64> scritte;
    for (const QSet<qint64>& x : archivio.scelte) scritte += x;
    for (const Articolo& a : archivio.articoli) scritte.insert(a.id);
    // A product alone is its row's while the row would be written on it: a product alone, or its
    // code's choice, which takes the post as a variation. A row one of its code's choices stands
    // for writes nothing.
    const auto scrittoDallaRiga = [&](qint64 riga) {
        const auto codice = archivio.web.codici.constFind(riga);
        if (codice == archivio.web.codici.cend()) return false;
        const auto scelte = archivio.scelte.constFind(codice->toCaseFolded());
        return !archivio.inGruppo(*codice) || scelte == archivio.scelte.cend() || scelte->contains(riga);
    };
    const auto inVendita = [](const PostNelNegozio& p) { return p.meta.value(QStringLiteral("_stock_status")) != QStringList{QStringLiteral("outofstock")}; };
    std::vector<ProdottoDelProgramma> prodotti;
    for (auto i = negozio.cbegin(); i != negozio.cend(); ++i) {
        const PostNelNegozio& p = *i;
        if (p.tipo != QLatin1String("product") || p.marcatore <= 0) continue;
        if (!p.relazioni.contains(variabile) && scrittoDallaRiga(p.marcatore)) continue;
        // Known by the code it stands for: a product that gave its code up by its SKU now, a variable
        // product sold beside the owner's of its code by that code.
        const QString sku = p.meta.value(QStringLiteral("_sku")).value(0);
        prodotti.push_back({i.key(), m_cessioni.value(i.key(), m_codicePadre.value(i.key(), sku)), p.marcatore});
    }
    prodotti = prodottiScomparsi(archivio.web, prodotti, 0, false);
    if (prodotti.empty()) return {};
    // The variations of ours on sale that the run did not move elsewhere, by product.
    QHash<qint64, QList<qint64>> varianti;
    for (auto v = negozio.cbegin(); v != negozio.cend(); ++v)
        if (v->tipo == QLatin1String("product_variation") && v->marcatore > 0 && !scritte.contains(v->marcatore) && inVendita(*v))
            varianti[v->padre] << v.key();
    QVariantList via, prodottiVia, padri;
    QStringList codici;
    for (const ProdottoDelProgramma& p : prodotti) {
        const PostNelNegozio& post = negozio[p.id.toLongLong()];
        const QList<qint64> sue = varianti.value(p.id.toLongLong());
        for (const qint64 v : sue) via << v;
        // Its variations on sale keep it on sale too.
        const bool conVarianti = !sue.isEmpty();
        if (!inVendita(post) && !conVarianti) continue;
        codici << (p.codice.isEmpty() ? QStringLiteral("prodotto %1").arg(p.id.toLongLong()) : p.codice);
        via << p.id;
        prodottiVia << p.id;
        if (post.relazioni.contains(variabile)) padri << p.id;
    }
    if (codici.isEmpty() || !archivio.listaIntera) return codici;

    std::vector<IstruzioneMySql> coda;
    const QString fallimento = QStringLiteral("Query di aggiornamento _stock_status prodotto Fallita; Errore:");
    const auto perChiavi = [&](const QString& modello, const QVariantList& chiavi, const QVariantList& prima = {}) {
        RigheMultiple r = RigheMultiple::elenco(modello, 1, prima);
        for (const QVariant& k : chiavi) r.aggiungi({k});
        r.accoda(coda, fallimento);
    };
    perChiavi(QStringLiteral("UPDATE %1 SET meta_value = 'outofstock' WHERE meta_key = '_stock_status' AND post_id IN (%2)")
                  .arg(tabMeta, QStringLiteral("%1")),
              via);
    perChiavi(QStringLiteral("UPDATE %1 SET meta_value = '0' WHERE meta_key = '_stock' AND post_id IN (%2)").arg(tabMeta, QStringLiteral("%1")),
              via);
    if (catalogo.lookup)
        perChiavi(QStringLiteral("UPDATE %1 SET stock_status = 'outofstock', stock_quantity = IF(stock_quantity IS NULL, NULL, 0) "
                                 "WHERE product_id IN (%2)").arg(tabLookup, QStringLiteral("%1")),
                  via);
    // As the shop marks a product it has none of, so that "hide out of stock items" hides it.
    if (catalogo.esaurito > 0) {
        RigheMultiple r(QStringLiteral("INSERT IGNORE INTO %1 (object_id, term_taxonomy_id, term_order)").arg(tabRelazioni),
                        QStringLiteral("(?, ?, 0)"), 2);
        for (const QVariant& p : std::as_const(prodottiVia)) r.aggiungi({p, catalogo.esaurito});
        r.accoda(coda, fallimento);
    }
    // The price range the shop keeps of a variable product's variations.
    QVariantList transitori;
    for (const QVariant& p : std::as_const(padri))
        for (const char* nome : {"wc_product_children_", "wc_var_prices_"})
            for (const char* tipo : {"_transient_", "_transient_timeout_"})
                transitori << QLatin1String(tipo) + QLatin1String(nome) + QString::number(p.toLongLong());
    perChiavi(QStringLiteral("DELETE FROM %1 WHERE option_name IN (%2)").arg(tabOpzioni, QStringLiteral("%1")), transitori);
    eseguiInUnaTransazione(c, std::move(coda));
    return codici;
}

}  // namespace shopsync::woocommerce
