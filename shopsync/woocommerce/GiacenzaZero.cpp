#include "shopsync/woocommerce/GiacenzaZero.h"

#include "platform/Connection.h"
#include "platform/DialogService.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/woocommerce/VerificaWoocommerce.h"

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
                  lookup = c.tabella(QStringLiteral("wc_product_meta_lookup"));
    const QString prodotti = QStringLiteral("(%1.post_type='product' or %1.post_type='product_variation') and %1.Brenvolt_id in (%2)");
    c.esegui(QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Query di aggiornamento _stock_status prodotto Fallita; Errore:"));
    try {
        for (qsizetype da = 0; da < articoli.size(); da += kBlocco) {
            const QList<qint64> blocco = articoli.mid(da, kBlocco);
            QVariantList valori;
            for (qint64 id : blocco) valori << id;
            const QString dove = prodotti.arg(posts, segnaposti(blocco.size()));
            c.esegui(QStringLiteral("UPDATE %1 inner join %2 on %1.post_id=%2.ID set %1.meta_value='outofstock' where %3 and "
                                    "%1.meta_key='_stock_status'")
                         .arg(meta, posts, dove),
                     valori, QStringLiteral("Query di aggiornamento _stock_status prodotto Fallita; Errore:"));
            c.esegui(QStringLiteral("UPDATE %1 inner join %2 on %1.post_id=%2.ID set %1.meta_value='0' where %3 and %1.meta_key='_stock'")
                         .arg(meta, posts, dove),
                     valori, QStringLiteral("Query di aggiornamento _stock prodotto Fallita; Errore:"));
            c.esegui(QStringLiteral("UPDATE %1 inner join %2 on %1.product_id=%2.ID set %1.stock_quantity=0, "
                                    "%1.stock_status='outofstock' where %3")
                         .arg(lookup, posts, dove),
                     valori, QStringLiteral("Query wc_product_meta_lookup 3 per articolo fallita; Errore:"));
        }
    } catch (const ErroreMySql&) {
        c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
        throw;
    }
    c.esegui(QStringLiteral("COMMIT"), {}, QStringLiteral("Query wc_product_meta_lookup 3 per articolo fallita; Errore:"));
}

void BitBtn2Click()
{
    btnVerificaClick();
    if (Stato().ErroreVerifica == 1) return;
    disattivaGiacenzaZero(Stato().ConnessioneMySql, articoliSenzaGiacenza(form_DB->Connessione));
    bv::messaggioAvviso(QStringLiteral("Records con giacenza a zero disattivati con successo !"));
}

}  // namespace shopsync::woocommerce
