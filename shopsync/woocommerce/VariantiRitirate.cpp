#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/woocommerce/ProdottiWc.h"

#include <utility>

namespace shopsync::woocommerce {

// A variation left on sale, even out of stock, would still be the one the product page finds for
// its size, or for every size when it names none. One whose row the archive still holds (withdrawn,
// off the web) is disabled, as the admin's "Enabled" box does, so that what the shop's owner set on it
// (a sale) is there when the row comes back; the record `_brenvolt_ritirata` says the program
// disabled it, so only the program enables it again. Any other goes, as the admin removes one.
int ScritturaArticoli::togliVariantiRitirate()
{
    const QString marca = QStringLiteral("_brenvolt_ritirata");
    QSet<qint64> disattivate, scritti;
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT post_id FROM %1 WHERE meta_key = ?").arg(tabMeta), {marca},
                                             QStringLiteral("Query di lettura varianti disattivate fallita; Errore:"))
                                     .righe)
        disattivate.insert(r.at(0).toLongLong());
    for (const Articolo& a : archivio.articoli) scritti.insert(a.id);
    QSet<qint64> vivi, padri, lasciati;
    for (const QSet<qint64>& s : archivio.scelte) vivi += s;
    for (const Articolo& a : archivio.articoli) {
        vivi.insert(a.id);
        if (inGruppo(a)) {
            if (const qint64 p = catalogo.padre.value(m_skuPadre.value(a.codice.toCaseFolded(), a.codice).toCaseFolded(), 0); p > 0)
                padri.insert(p);
        } else if (const qint64 p = padreLasciato(a, catalogo.post.value(a.id, 0)); p > 0) {
            // Its one row is the product now: every variation of ours goes, the row's own too.
            padri.insert(p);
            lasciati.insert(p);
        } else if (const qint64 q = catalogo.post.value(a.id, 0); m_padriNostri.contains(q)) {
            // A variable product its code's rows left, taken back by a row alone: the variations of
            // no row written go.
            padri.insert(q);
        }
    }
    QVariantList via, spente, riaccese, transitori;
    QSet<qint64> toccati;
    for (auto i = negozio.cbegin(); i != negozio.cend(); ++i) {
        const PostNelNegozio& p = *i;
        if (p.tipo != QLatin1String("product_variation") || p.marcatore <= 0) continue;
        const bool spenta = disattivate.contains(i.key());
        // Its row written by this run: the program's disabling ends.
        if (spenta && scritti.contains(p.marcatore) && !lasciati.contains(p.padre)) {
            riaccese << i.key();
            toccati.insert(p.padre);
            continue;
        }
        // One the run took back for a row entered again stays.
        if (!padri.contains(p.padre) || catalogo.presi.contains(i.key()) || (vivi.contains(p.marcatore) && !lasciati.contains(p.padre)))
            continue;
        if (!lasciati.contains(p.padre) && archivio.web.altre.contains(p.marcatore)) {
            if (spenta) continue;
            spente << i.key();
        } else {
            via << i.key();
        }
        toccati.insert(p.padre);
    }
    if (via.isEmpty() && spente.isEmpty() && riaccese.isEmpty()) return 0;
    for (qint64 padre : std::as_const(toccati))
        for (const char* nome : {"wc_product_children_", "wc_var_prices_"})
            for (const char* tipo : {"_transient_", "_transient_timeout_"}) transitori << QLatin1String(tipo) + QLatin1String(nome) + QString::number(padre);

    std::vector<IstruzioneMySql> coda;
    const QString fallimento = QStringLiteral("Query di eliminazione variante fallita; Errore:");
    auto togli = [&](const QString& modello, const QVariantList& chiavi) {
        RigheMultiple r = RigheMultiple::elenco(modello);
        for (const QVariant& k : chiavi) r.aggiungi({k});
        r.accoda(coda, fallimento);
    };
    togli(QStringLiteral("DELETE FROM %1 WHERE post_id IN (%2)").arg(tabMeta, QStringLiteral("%1")), via);
    togli(QStringLiteral("DELETE FROM %1 WHERE object_id IN (%2)").arg(tabRelazioni, QStringLiteral("%1")), via);
    if (catalogo.lookup) togli(QStringLiteral("DELETE FROM %1 WHERE product_id IN (%2)").arg(tabLookup, QStringLiteral("%1")), via);
    togli(QStringLiteral("DELETE FROM %1 WHERE post_type = 'product_variation' AND ID IN (%2)").arg(posts, QStringLiteral("%1")), via);
    togli(QStringLiteral("UPDATE %1 SET post_status = 'private' WHERE post_type = 'product_variation' AND ID IN (%2)").arg(posts, QStringLiteral("%1")),
          spente);
    if (!spente.isEmpty()) {
        RigheMultiple r(QStringLiteral("INSERT INTO %1 (post_id, meta_key, meta_value)").arg(tabMeta), QStringLiteral("(?, ?, '1')"), 2);
        for (const QVariant& k : std::as_const(spente)) r.aggiungi({k, marca});
        r.accoda(coda, fallimento);
    }
    togli(QStringLiteral("UPDATE %1 SET post_status = 'publish' WHERE post_type = 'product_variation' AND ID IN (%2)").arg(posts, QStringLiteral("%1")),
          riaccese);
    togli(QStringLiteral("DELETE FROM %1 WHERE meta_key = '_brenvolt_ritirata' AND post_id IN (%2)").arg(tabMeta, QStringLiteral("%1")), riaccese);
    togli(QStringLiteral("DELETE FROM %1 WHERE option_name IN (%2)").arg(tabOpzioni, QStringLiteral("%1")), transitori);
    eseguiInUnaTransazione(c, std::move(coda));
    for (const QVariant& p : std::as_const(via)) negozio.remove(p.toLongLong());
    return int(via.size() + spente.size());
}

}  // namespace shopsync::woocommerce
