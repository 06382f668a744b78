#include "shopsync/woocommerce/GiacenzaZero.h"

#include "platform/Connection.h"
#include "platform/DialogService.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/woocommerce/Operazioni.h"
#include "shopsync/woocommerce/Verifica.h"

#include <QSet>
#include <QSqlQuery>

namespace shopsync::woocommerce {

namespace {

// Articles per statement: a few statements for the whole catalogue, each well under the
// server's packet size.
constexpr qsizetype kBlocco = 500;

QString segnaposti(qsizetype n)
{
    QString s;
    for (qsizetype i = 0; i < n; ++i) s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

}  // namespace

QList<qint64> articoliSenzaGiacenza(bv::Connection& archivio)
{
    QList<qint64> ids;
    QSqlQuery q = archivio.select(QStringLiteral("SELECT Id FROM prezziar where DaAggiornareWeb<>0 and Giacenza <=0 order by Id"));
    while (q.next()) ids << q.value(0).toLongLong();
    return ids;
}

void disattivaGiacenzaZero(ConnessioneMySql& c, const QList<qint64>& articoli)
{
    const QString meta = c.tabella(QStringLiteral("postmeta")), posts = c.tabella(QStringLiteral("posts")),
                  lookup = c.tabella(QStringLiteral("wc_product_meta_lookup")), relazioni = c.tabella(QStringLiteral("term_relationships"));
    const bool conLookup = c.haTabella(QStringLiteral("wc_product_meta_lookup"));
    // The shop's own "out of stock" visibility term: hidden by "hide out of stock items".
    const qint64 esaurito =
        c.id(QStringLiteral("SELECT x.term_taxonomy_id FROM %1 x inner join %2 t on t.term_id=x.term_id where "
                            "x.taxonomy='product_visibility' and t.slug='outofstock' order by x.term_taxonomy_id limit 1")
                 .arg(c.tabella(QStringLiteral("term_taxonomy")), c.tabella(QStringLiteral("terms"))),
             {}, QStringLiteral("Query di aggiornamento _stock_status prodotto Fallita; Errore:"))
            .value_or(0);
    // The articles' own posts; a parent is not one of them, whatever id it carries: its stock is
    // its variations'.
    const QString prodotti = QStringLiteral("(%1.post_type='product' or %1.post_type='product_variation') and %1.Brenvolt_id in (%2) "
                                            "and not exists (select 1 from %3 figli where figli.post_parent=%1.ID and "
                                            "figli.post_type='product_variation')");
    c.esegui(QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Query di aggiornamento _stock_status prodotto Fallita; Errore:"));
    try {
        QSet<qint64> padri;
        for (qsizetype da = 0; da < articoli.size(); da += kBlocco) {
            const QList<qint64> blocco = articoli.mid(da, kBlocco);
            QVariantList valori;
            for (qint64 id : blocco) valori << id;
            const QString dove = prodotti.arg(posts, segnaposti(blocco.size()), posts);
            c.esegui(QStringLiteral("UPDATE %1 inner join %2 on %1.post_id=%2.ID set %1.meta_value='outofstock' where %3 and "
                                    "%1.meta_key='_stock_status'")
                         .arg(meta, posts, dove),
                     valori, QStringLiteral("Query di aggiornamento _stock_status prodotto Fallita; Errore:"));
            c.esegui(QStringLiteral("UPDATE %1 inner join %2 on %1.post_id=%2.ID set %1.meta_value='0' where %3 and %1.meta_key='_stock'")
                         .arg(meta, posts, dove),
                     valori, QStringLiteral("Query di aggiornamento _stock prodotto Fallita; Errore:"));
            if (conLookup)
                c.esegui(QStringLiteral("UPDATE %1 inner join %2 on %1.product_id=%2.ID set %1.stock_quantity=0, "
                                        "%1.stock_status='outofstock' where %3")
                             .arg(lookup, posts, dove),
                         valori, QStringLiteral("Query wc_product_meta_lookup 3 per articolo fallita; Errore:"));
            if (esaurito > 0)
                c.esegui(QStringLiteral("INSERT IGNORE INTO %1 (object_id,term_taxonomy_id,term_order) SELECT %2.ID,?,0 FROM %2 "
                                        "where %3 and %2.post_type='product'")
                             .arg(relazioni, posts, dove),
                         QVariantList{esaurito} + valori, QStringLiteral("Query term_relationships outofstock fallita; Errore:"));
            for (const QVariantList& r :
                 c.seleziona(QStringLiteral("SELECT distinct %1.post_parent FROM %1 where %2 and %1.post_type='product_variation'")
                                 .arg(posts, dove),
                             valori, QStringLiteral("Query di aggiornamento _stock_status prodotto Fallita; Errore:")).righe)
                padri.insert(r.at(0).toLongLong());
        }
        // A parent is out of stock once none of its variations is in stock.
        QVariantList senza;
        const QString inStock = QStringLiteral("SELECT count(*) FROM %1 v inner join %2 m on m.post_id=v.ID and m.meta_key='_stock_status' "
                                               "where v.post_parent=? and v.post_type='product_variation' and m.meta_value='instock'")
                                    .arg(posts, meta);
        for (qint64 p : padri)
            if (c.id(inStock, {p}, QStringLiteral("Query di aggiornamento _stock_status prodotto Fallita; Errore:")).value_or(0) == 0)
                senza << p;
        if (!senza.isEmpty()) {
            const QString ids = segnaposti(senza.size());
            c.esegui(QStringLiteral("UPDATE %1 set meta_value='outofstock' where meta_key='_stock_status' and post_id in (%2)").arg(meta, ids),
                     senza, QStringLiteral("Query di aggiornamento _stock_status prodotto Fallita; Errore:"));
            if (conLookup)
                c.esegui(QStringLiteral("UPDATE %1 set stock_status='outofstock' where product_id in (%2)").arg(lookup, ids), senza,
                         QStringLiteral("Query wc_product_meta_lookup 3 per articolo fallita; Errore:"));
            if (esaurito > 0) {
                QVariantList righe;
                for (const QVariant& p : senza) righe << p << esaurito;
                c.esegui(QStringLiteral("INSERT IGNORE INTO %1 (object_id,term_taxonomy_id,term_order) VALUES %2")
                             .arg(relazioni, QStringLiteral("(?,?,0),").repeated(senza.size()).chopped(1)),
                         righe, QStringLiteral("Query term_relationships outofstock fallita; Errore:"));
            }
        }
    } catch (const ErroreMySql&) {
        c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
        throw;
    }
    c.esegui(QStringLiteral("COMMIT"), {}, QStringLiteral("Query wc_product_meta_lookup 3 per articolo fallita; Errore:"));
}

// The check, then the disabling, then its message.
void disattivaArticoli()
{
    if (!verifica()) return;
    disattivaGiacenzaZero(Stato().ConnessioneMySql, articoliSenzaGiacenza(form_DB->Connessione));
    bv::messaggioAvviso(QStringLiteral("Records con giacenza a zero disattivati con successo !"));
}

}  // namespace shopsync::woocommerce
