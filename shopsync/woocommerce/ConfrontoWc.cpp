/*
 * Loads what the shop holds of the transferred posts into one hash keyed by post id. The posts
 * come first and create the entries; the meta rows, taxonomy relations and, on request, lookup
 * rows are then read in separate passes and hung on them. The passes share one filter on the
 * posts, so they speak of the same set. Values are kept as text, and lists in a fixed order, so
 * that they can be compared directly.
 */
#include "shopsync/woocommerce/ConfrontoWc.h"

#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/RigheMultiple.h"

#include <algorithm>
#include <vector>

namespace shopsync::woocommerce {

// Read row by row, without a row list: the shop's rows of every product are what a retransfer of
// nothing changed spends its time on.
QHash<qint64, PostNelNegozio> leggiPostNelNegozio(ConnessioneMySql& c, qint64 esaurito, bool lookup, const QStringList& chiavi)
{
    QHash<qint64, PostNelNegozio> p;
    const QString posts = c.tabella(QStringLiteral("posts")), fallita = QStringLiteral("Query di confronto degli articoli fallita; Errore:");
    // Written for the alias p: a query that uses this condition has to give the posts table that
    // name.
    const QString nostri = QStringLiteral("p.Brenvolt_id>0 and p.post_type in ('product','product_variation','attachment')");
    c.scorri(QStringLiteral("SELECT p.ID, p.post_content, p.post_title, p.post_excerpt, p.post_name, p.guid, p.post_type, p.post_parent, "
                            "p.Brenvolt_id FROM %1 p where %2")
                 .arg(posts, nostri),
             {}, fallita, [&](const RigaGrezza& r) {
                 PostNelNegozio& x = p[r.intero(0)];
                 x.contenuto = r.testo(1);
                 x.titolo = r.testo(2);
                 x.estratto = r.testo(3);
                 x.nome = r.testo(4);
                 x.guid = r.testo(5);
                 x.tipo = r.testo(6);
                 x.padre = r.intero(7);
                 x.marcatore = r.intero(8);
             });
    // Without a marked post the other passes would find nothing, so a first transfer is spared
    // them.
    if (p.isEmpty()) return p;
    if (!chiavi.isEmpty()) {
        QVariantList valori;
        std::vector<QByteArray> byteChiavi;
        // The two lists run in step: valori fills the placeholders of the query, byteChiavi holds
        // the same keys as UTF-8 for matching the raw bytes of a row. A position in one is valid
        // in the other and in chiavi.
        for (const QString& k : chiavi) {
            valori << k;
            byteChiavi.push_back(k.toUtf8());
        }
        struct Meta {
            qint64 id, post;
            qsizetype chiave;
            QString valore;
        };
        std::vector<Meta> meta;
        // Sorted here, not by the server: its sort of the rows with their long values cost more than
        // the reading.
        c.scorri(QStringLiteral("SELECT m.meta_id, m.post_id, m.meta_key, m.meta_value FROM %1 m inner join %2 p on p.ID=m.post_id "
                                "where %3 and m.meta_key in (%4)")
                     .arg(c.tabella(QStringLiteral("postmeta")), posts, nostri,
                          segnaposti(chiavi.size())),
                 valori, fallita, [&](const RigaGrezza& r) {
                     const auto k = std::find(byteChiavi.cbegin(), byteChiavi.cend(), r.byte(2));
                     // The server compares keys case-blind; a key of another case is not ours.
                     if (k == byteChiavi.cend()) return;
                     meta.push_back({r.intero(0), r.intero(1), k - byteChiavi.cbegin(), r.testo(3)});
                 });
        // By meta_id, which is unique, so the order is fully settled. Rows 15 and 12 of the same
        // post and key end in the list as 12, then 15, whatever order the server sent.
        std::sort(meta.begin(), meta.end(), [](const Meta& a, const Meta& b) { return a.id < b.id; });
        for (Meta& m : meta) p[m.post].meta[chiavi.at(m.chiave)] << std::move(m.valore);
    }
    // Visibility terms other than esaurito are left out, so a product the shop marks as featured
    // shows no difference. An esaurito of 0 matches nothing, as the table's ids start at 1. The
    // server's order makes each list ascending.
    c.scorri(QStringLiteral("SELECT r.object_id, r.term_taxonomy_id FROM %1 r inner join %2 p on p.ID=r.object_id inner join %3 x "
                            "on x.term_taxonomy_id=r.term_taxonomy_id where %4 and (x.taxonomy in ('product_type','product_cat',"
                            "'pa_taglia','pa_colore') or x.term_taxonomy_id=?) order by r.term_taxonomy_id")
                 .arg(c.tabella(QStringLiteral("term_relationships")), posts, c.tabella(QStringLiteral("term_taxonomy")), nostri),
             {esaurito}, fallita, [&](const RigaGrezza& r) { p[r.intero(0)].relazioni << r.intero(1); });
    if (lookup)
        c.scorri(QStringLiteral("SELECT l.product_id, l.sku, l.min_price, l.max_price, l.onsale, l.stock_quantity, l.stock_status, "
                                "l.tax_class FROM %1 l inner join %2 p on p.ID=l.product_id where %3")
                     .arg(c.tabella(QStringLiteral("wc_product_meta_lookup")), posts, nostri),
                 {}, fallita, [&](const RigaGrezza& r) {
                     // Column 0 is the key; columns 1 to 7 follow in the order the struct gives. A
                     // null is spelled out because as an empty text it could not be told from an
                     // empty tax_class.
                     QStringList& l = p[r.intero(0)].lookup;
                     for (int i = 1; i < 8; ++i) l << (r.nullo(i) ? QStringLiteral("NULL") : r.testo(i));
                 });
    return p;
}

}  // namespace shopsync::woocommerce
