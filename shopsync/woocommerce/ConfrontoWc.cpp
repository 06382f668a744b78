#include "shopsync/woocommerce/ConfrontoWc.h"

#include "shopsync/shell/ConnessioneMySql.h"

#include <algorithm>

namespace shopsync::woocommerce {

QHash<qint64, PostNelNegozio> leggiPostNelNegozio(ConnessioneMySql& c, qint64 esaurito, bool lookup, const QStringList& chiavi)
{
    QHash<qint64, PostNelNegozio> p;
    const QString posts = c.tabella(QStringLiteral("posts")), fallita = QStringLiteral("Query di confronto degli articoli fallita; Errore:");
    const QString nostri = QStringLiteral("p.Brenvolt_id>0 and p.post_type in ('product','product_variation','attachment')");
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT p.ID, p.post_content, p.post_title, p.post_excerpt, p.post_name, "
                                                            "p.guid, p.post_type, p.post_parent, p.Brenvolt_id FROM %1 p where %2")
                                                 .arg(posts, nostri),
                                             {}, fallita)
                                     .righe) {
        PostNelNegozio& x = p[r.at(0).toLongLong()];
        x.contenuto = r.at(1).toString();
        x.titolo = r.at(2).toString();
        x.estratto = r.at(3).toString();
        x.nome = r.at(4).toString();
        x.guid = r.at(5).toString();
        x.tipo = r.at(6).toString();
        x.padre = r.at(7).toLongLong();
        x.marcatore = r.at(8).toLongLong();
    }
    if (p.isEmpty()) return p;
    if (!chiavi.isEmpty()) {
        QVariantList valori;
        for (const QString& k : chiavi) valori << k;
        // Sorted here, not by the server: its sort of the rows with their long values cost more than
        // the reading.
        const RigheMySql meta = c.seleziona(QStringLiteral("SELECT m.meta_id, m.post_id, m.meta_key, m.meta_value FROM %1 m inner join %2 p "
                                                           "on p.ID=m.post_id where %3 and m.meta_key in (%4)")
                                                .arg(c.tabella(QStringLiteral("postmeta")), posts, nostri,
                                                     QStringLiteral("?,").repeated(int(chiavi.size())).chopped(1)),
                                            valori, fallita);
        std::vector<std::pair<qint64, const QVariantList*>> ordine;
        ordine.reserve(meta.righe.size());
        for (const QVariantList& r : meta.righe) ordine.emplace_back(r.at(0).toLongLong(), &r);
        std::sort(ordine.begin(), ordine.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [id, r] : ordine) p[r->at(1).toLongLong()].meta[r->at(2).toString()] << r->at(3).toString();
    }
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT r.object_id, r.term_taxonomy_id FROM %1 r inner join %2 p on p.ID=r.object_id inner join %3 x "
                                    "on x.term_taxonomy_id=r.term_taxonomy_id where %4 and (x.taxonomy in ('product_type','product_cat',"
                                    "'pa_taglia','pa_colore') or x.term_taxonomy_id=?) order by r.term_taxonomy_id")
                         .arg(c.tabella(QStringLiteral("term_relationships")), posts, c.tabella(QStringLiteral("term_taxonomy")), nostri),
                     {esaurito}, fallita)
             .righe)
        p[r.at(0).toLongLong()].relazioni << r.at(1).toLongLong();
    if (lookup)
        for (const QVariantList& r :
             c.seleziona(QStringLiteral("SELECT l.product_id, l.sku, l.min_price, l.max_price, l.onsale, l.stock_quantity, l.stock_status, "
                                        "l.tax_class FROM %1 l inner join %2 p on p.ID=l.product_id where %3")
                             .arg(c.tabella(QStringLiteral("wc_product_meta_lookup")), posts, nostri),
                         {}, fallita)
                 .righe) {
            QStringList& l = p[r.at(0).toLongLong()].lookup;
            for (qsizetype i = 1; i < r.size(); ++i) l << (r.at(i).isNull() ? QStringLiteral("NULL") : r.at(i).toString());
        }
    return p;
}

}  // namespace shopsync::woocommerce
