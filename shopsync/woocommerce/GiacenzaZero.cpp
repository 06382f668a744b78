/*
 * Finds the web articles without stock in the archive and marks their posts out of stock in the
 * shop. The list of ids is made first, from the archive alone; the shop is then changed in one
 * transaction sent in two batches. The first empties the articles' own posts and asks for the
 * parents of the variations among them; the second closes the parents left without a variation in
 * stock and commits. Between the two, a query inside the same transaction decides which parents
 * those are.
 */
#include "shopsync/woocommerce/GiacenzaZero.h"

#include "platform/Connection.h"
#include "platform/DialogService.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/woocommerce/Archivio.h"
#include "shopsync/woocommerce/Operazioni.h"
#include "shopsync/woocommerce/Verifica.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace shopsync::woocommerce {

QList<qint64> articoliSenzaGiacenza(bv::Connection& archivio, bool raggruppa)
{
    QList<qint64> ids;
    // By code (case-blind), the rows the transfer groups: for the web and not withdrawn.
    QHash<QString, std::vector<Articolo>> codici;
    // The order by Id also sets the order of the rows within each code, which decides which of
    // them comes first when several form one variation.
    QSqlQuery q = archivio.select(
        QStringLiteral("SELECT Id, Codice, Taglia, Colore, Giacenza, annullato FROM prezziar where DaAggiornareWeb<>0 order by Id"));
    while (q.next()) {
        Articolo a;
        a.id = q.value(0).toLongLong();
        a.codice = q.value(1).toString();
        a.taglia = q.value(2).toString();
        a.colore = q.value(3).toString();
        a.giacenza = q.value(4).toDouble();
        // A withdrawn row or one without a code is judged by its own stock even when grouping. So
        // a withdrawn row with 5 pieces does not keep alive a variation whose other rows are at 0.
        if (raggruppa && !q.value(5).toBool() && !a.codice.isEmpty()) codici[a.codice.toCaseFolded()].push_back(a);
        else if (a.giacenza <= 0) ids << a.id;
    }
    for (const std::vector<Articolo>& righe : std::as_const(codici)) {
        // A code with a single row has nothing to be grouped with and is judged by its own stock.
        if (righe.size() < 2) {
            if (righe.front().giacenza <= 0) ids << righe.front().id;
            continue;
        }
        // As the transfer offers them: each choice with the stock of all its rows.
        const ScelteCodice scelte = scelteDelCodice(righe, Mancante::Qualsiasi);
        // Where two rows of the same size and colour hold 0 and 3 pieces, the choice holds 3 and
        // stays on sale; only a total of zero or below puts its id in the list.
        for (const Articolo& s : scelte.scelte)
            if (s.giacenza <= 0) ids << s.id;
        // Rows left out of the choices do not share in those totals, so each is judged by its own
        // stock.
        for (const Articolo& e : scelte.escluse)
            if (e.giacenza <= 0) ids << e.id;
    }
    // A QHash has no fixed order; sorting gives the same list for the same archive.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void disattivaGiacenzaZero(ConnessioneMySql& c, const QList<qint64>& articoli)
{
    const QString meta = c.tabella(QStringLiteral("postmeta")), posts = c.tabella(QStringLiteral("posts")),
                  lookup = c.tabella(QStringLiteral("wc_product_meta_lookup")), relazioni = c.tabella(QStringLiteral("term_relationships"));
    const bool conLookup = c.haTabella(QStringLiteral("wc_product_meta_lookup"));
    const QString statoScorta = QStringLiteral("Query di aggiornamento _stock_status prodotto Fallita; Errore:");
    const QString fallimentoLookup = QStringLiteral("Query wc_product_meta_lookup 3 per articolo fallita; Errore:");
    const QString fallimentoEsaurito = QStringLiteral("Query term_relationships outofstock fallita; Errore:");
    // The shop's own "out of stock" visibility term: hidden by "hide out of stock items".
    const qint64 esaurito =
        c.id(QStringLiteral("SELECT x.term_taxonomy_id FROM %1 x inner join %2 t on t.term_id=x.term_id where "
                            "x.taxonomy='product_visibility' and t.slug='outofstock' order by x.term_taxonomy_id limit 1")
                 .arg(c.tabella(QStringLiteral("term_taxonomy")), c.tabella(QStringLiteral("terms"))),
             {}, statoScorta)
            .value_or(0);
    // Each statement over many posts, its list of keys where %1 stands: the shell sends it in as
    // many parts as the server's packet limit asks.
    auto perChiavi = [](const QString& modello, const QVariantList& chiavi, const QVariantList& prima = {}) {
        // The values of prima are bound ahead of the keys, so their question marks must stand
        // before the key list in the statement's text.
        RigheMultiple r = RigheMultiple::elenco(modello, 1, prima);
        for (const QVariant& k : chiavi) r.aggiungi({k});
        return r;
    };
    QVariantList ids;
    for (qint64 id : articoli) ids << id;
    // The articles' own posts; a parent is not one of them, whatever id it carries: its stock is
    // its variations'.
    const QString dove = QStringLiteral("(%1.post_type='product' or %1.post_type='product_variation') and %1.Brenvolt_id in (%2) "
                                        "and not exists (select 1 from %3 figli where figli.post_parent=%1.ID and "
                                        "figli.post_type='product_variation')")
                             .arg(posts, QStringLiteral("%1"), posts);
    // The order in v counts: the transaction opens first, and the SELECT of the parents goes last
    // because its rows are the ones read from the batch.
    std::vector<IstruzioneMySql> v{{QStringLiteral("START TRANSACTION"), {}, statoScorta}};
    // The arg call with several arguments fills its places in one pass, so the %1 that dove brings
    // along survives and later receives the keys. Chained arg calls would put a table name there
    // instead.
    perChiavi(QStringLiteral("UPDATE %1 inner join %2 on %1.post_id=%2.ID set %1.meta_value='outofstock' where %3 and "
                             "%1.meta_key='_stock_status'").arg(meta, posts, dove),
              ids)
        .accoda(v, statoScorta);
    perChiavi(QStringLiteral("UPDATE %1 inner join %2 on %1.post_id=%2.ID set %1.meta_value='0' where %3 and %1.meta_key='_stock'")
                  .arg(meta, posts, dove),
              ids)
        .accoda(v, QStringLiteral("Query di aggiornamento _stock prodotto Fallita; Errore:"));
    if (conLookup)
        perChiavi(QStringLiteral("UPDATE %1 inner join %2 on %1.product_id=%2.ID set %1.stock_quantity=0, %1.stock_status='outofstock' "
                                 "where %3").arg(lookup, posts, dove),
                  ids)
            .accoda(v, fallimentoLookup);
    // A relation to term 0 would point at nothing, so a shop without the term skips this. IGNORE
    // lets the statement run again over products that have the term already, the pair being the
    // table's primary key. Variations are left out; their parents get the term in the second
    // batch.
    if (esaurito > 0)
        perChiavi(QStringLiteral("INSERT IGNORE INTO %1 (object_id,term_taxonomy_id,term_order) SELECT %2.ID,?,0 FROM %2 where %3 and "
                                 "%2.post_type='product'").arg(relazioni, posts, dove),
                  ids, {esaurito})
            .accoda(v, fallimentoEsaurito);
    // The parents of the variations emptied, and of those, the ones with a variation still in stock.
    perChiavi(QStringLiteral("SELECT distinct %1.post_parent FROM %1 where %2 and %1.post_type='product_variation'").arg(posts, dove), ids)
        .accoda(v, statoScorta);
    // Up to here the changes have only been collected in v; the transaction begins on the server
    // with the first eseguiInsieme, inside the try, so a refusal from then on reaches the
    // rollback.
    try {
        // Of several parts of the list, each names its parents.
        QSet<qint64> visti;
        QVariantList padri;
        for (const QVariantList& r : c.eseguiInsieme(v).righe)
            if (!visti.contains(r.at(0).toLongLong())) {
                visti.insert(r.at(0).toLongLong());
                padri << r.at(0);
            }
        // Asked after the first batch and on the same connection, so the variations just emptied
        // no longer count as in stock. Asked earlier, they would keep their own parent on sale.
        QSet<qint64> conScorta;
        if (!padri.isEmpty())
            for (const QVariantList& r :
                 perChiavi(QStringLiteral("SELECT distinct v.post_parent FROM %1 v inner join %2 m on m.post_id=v.ID and "
                                          "m.meta_key='_stock_status' where v.post_parent in (%3) and v.post_type='product_variation' "
                                          "and m.meta_value='instock'").arg(posts, meta, QStringLiteral("%1")),
                           padri)
                     .invia(c, statoScorta)
                     .righe)
                conScorta.insert(r.at(0).toLongLong());
        // A parent is out of stock once none of its variations is in stock.
        QVariantList senza;
        // With variations 31 and 32 under parent 900, emptying 31 alone leaves 900 out of this
        // list while 32 is "instock"; once both are emptied, 900 enters it.
        for (const QVariant& p : padri)
            if (!conScorta.contains(p.toLongLong())) senza << p;
        // The first batch has been sent and must not go again: in MySQL a second START TRANSACTION
        // commits the open one, and a later refusal could no longer undo the first half.
        v = {};
        // For a parent only the status changes, here and in the lookup table; its own quantity is
        // left as it is.
        perChiavi(QStringLiteral("UPDATE %1 set meta_value='outofstock' where meta_key='_stock_status' and post_id in (%2)").arg(meta, QStringLiteral("%1")),
                  senza)
            .accoda(v, statoScorta);
        if (conLookup)
            perChiavi(QStringLiteral("UPDATE %1 set stock_status='outofstock' where product_id in (%2)").arg(lookup, QStringLiteral("%1")), senza)
                .accoda(v, fallimentoLookup);
        if (esaurito > 0) {
            // One row per parent with two bound values, the parent and the term; term_order is the
            // fixed 0.
            RigheMultiple righe(QStringLiteral("INSERT IGNORE INTO %1 (object_id,term_taxonomy_id,term_order)").arg(relazioni),
                                QStringLiteral("(?,?,0)"), 2);
            for (const QVariant& p : senza) righe.aggiungi({p, esaurito});
            righe.accoda(v, fallimentoEsaurito);
        }
        // Last of the second batch, so variations and parents become visible to the shop together.
        v.push_back({QStringLiteral("COMMIT"), {}, fallimentoLookup});
        c.eseguiInsieme(v);
    } catch (const ErroreMySql&) {
        c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
        throw;
    }
}

// The check, then the disabling, then its message.
void disattivaArticoli()
{
    // A failed check ends here, before the archive is read or the shop changed. The archive's list
    // is complete before the shop's transaction starts. An ErroreMySql passes through, so the
    // message appears only after the COMMIT, and also when the list was empty.
    if (!verifica()) return;
    disattivaGiacenzaZero(Stato().ConnessioneMySql, articoliSenzaGiacenza(form_DB->Connessione, raggruppaVarianti(*form_DB)));
    bv::messaggioAvviso(QStringLiteral("Records con giacenza a zero disattivati con successo !"));
}

}  // namespace shopsync::woocommerce
