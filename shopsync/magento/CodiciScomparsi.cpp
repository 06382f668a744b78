/*
 * Compares the products this program made with the archive's web codes and switches off those that
 * no code accounts for. The codes are first reduced to two sets of comparable keys; one pass then
 * walks the configurable products with their variants, a second the remaining products. Both
 * passes feed one list, and the statements are built only when that list holds something.
 * `scritti` must already be complete, since a product missing from it may be switched off.
 */
#include "shopsync/magento/CodiciScomparsi.h"

#include "shopsync/magento/CatalogoNegozio.h"
#include "shopsync/magento/Indici.h"
#include "shopsync/magento/ScritturaArticoli.h"
#include "shopsync/magento/VariantiRitirate.h"
#include "shopsync/magento/Verifica.h"
#include "shopsync/shell/Colonne.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/RigheMultiple.h"

#include <algorithm>
#include <utility>

namespace shopsync::magento {

CodiciScomparsi togliCodiciScomparsi(ConnessioneMySql& c, const IdMagento& id, const DatiArchivio& d, CatalogoNegozio& n,
                                     const ColonneNegozio& colonne, const IndiciNegozio& indici, const QSet<qint64>& scritti,
                                     const QSet<qint64>& lasciati)
{
    // The archive's web codes as the shop's sku column holds them, and as the record of a
    // configurable product does.
    QSet<QString> vivi, registrati;
    for (auto i = d.righePerCodice.cbegin(); i != d.righePerCodice.cend(); ++i) {
        vivi.insert(chiave(colonne.adatta(QStringLiteral("catalog_product_entity"), QStringLiteral("sku"), i.key())));
        registrati.insert(chiave(codiceRegistrabile(colonne, i.key())));
    }
    // A product stands for a web code by its record: a configurable product by the code it records,
    // a row's product alone by its row's code, followed by its id where another product holds it.
    auto vivo = [&](qint64 p) {
        // A recorded code settles the matter alone: once it has gone from the archive, a matching
        // sku does not keep the product.
        if (const auto r = n.codiceRegistrato.constFind(p); r != n.codiceRegistrato.cend()) return registrati.contains(chiave(*r));
        if (vivi.contains(chiave(n.sku.value(p)))) return true;
        const auto articolo = n.articoloDi.constFind(p);
        if (articolo == n.articoloDi.cend()) return false;
        const auto codice = d.web.codici.constFind(*articolo);
        return codice != d.web.codici.cend() && skuDellaRiga(colonne, n.sku.value(p), *codice, *articolo);
    };
    auto scomparso = [&](qint64 p) { return p > 0 && !scritti.contains(p) && !vivo(p); };
    // The children of each configurable product, read from the link keys: "super|12|7" files
    // variant 12 under parent 7.
    QHash<qint64, QList<qint64>> figli;
    for (const QString& k : std::as_const(n.righe.legami))
        if (k.startsWith(QLatin1String("super|"))) figli[k.section(u'|', 2, 2).toLongLong()] << k.section(u'|', 1, 1).toLongLong();

    CodiciScomparsi out;
    QList<qint64> spegnere;
    // A variant shared by two parents is queued once, and a product already off is neither written
    // nor named. Variants are passed with `nominato` false, so the report holds only products
    // shown on their own.
    auto togli = [&](qint64 p, bool nominato) {
        if (spegnere.contains(p) || spento(id, n, p)) return;
        spegnere << p;
        if (nominato) out.tolti << n.sku.value(p);
    };
    QSet<qint64> padri = n.configurabiliNostri;
    padri.unite(lasciati);
    for (qint64 padre : std::as_const(padri)) {
        if (!n.configurabili.contains(padre) || !scomparso(padre)) continue;
        // In a filtered run a parent outside `lasciati` is only reported, and its variants are
        // left alone too.
        if (!d.listaIntera && !lasciati.contains(padre)) {
            if (!spento(id, n, padre)) out.rimasti << n.sku.value(padre);
            continue;
        }
        // Its variants no row of the run stands for go with it.
        for (qint64 figlio : figli.value(padre))
            if (n.articoloDi.contains(figlio) && !scritti.contains(figlio)) togli(figlio, false);
        togli(padre, true);
    }
    for (auto i = n.articoloDi.cbegin(); i != n.articoloDi.cend(); ++i) {
        const qint64 p = i.key();
        if (n.configurabili.contains(p) || !scomparso(p)) continue;
        // A variant shows through its configurable product alone.
        const QSet<qint64> suoiPadri = n.righe.padriDi.value(p);
        // Visibility 1 is Magento's "not visible individually". A product with no stored value
        // reads as 0 and is still considered.
        if (std::any_of(suoiPadri.cbegin(), suoiPadri.cend(), [&](qint64 k) { return n.configurabili.contains(k); })
            || n.righe.valori.value(chiaveValore("catalog_product_entity_int", p, id.visibilita)).toInt() == 1)
            continue;
        if (d.listaIntera) togli(p, true);
        else if (!spento(id, n, p)) out.rimasti << n.sku.value(p);
    }
    // Sets iterate in no fixed order; sorting keeps the report the same from run to run.
    out.tolti.sort(Qt::CaseInsensitive);
    out.rimasti.sort(Qt::CaseInsensitive);
    // This return is needed: two empty lists mean a reset to `indici.accoda`, which would mark
    // every indexer invalid.
    if (spegnere.isEmpty()) return out;

    std::vector<IstruzioneMySql> v;
    RigheMultiple stati(QStringLiteral("INSERT INTO %1 (attribute_id, store_id, entity_id, value)").arg(c.tabella(QStringLiteral("catalog_product_entity_int"))),
                        4, QStringLiteral("ON DUPLICATE KEY UPDATE value = VALUES(value)"));
    // `stati` is handed over to be filled here, so it is flushed into `v` only afterwards.
    accodaSpegnimento(c, id, colonne, n, spegnere, stati, v);
    stati.accoda(v, QStringLiteral("Query di disattivazione prodotti fallita; Errore:"));
    indici.accoda(v, spegnere, {});
    eseguiInUnaTransazione(c, std::move(v));
    return out;
}

}  // namespace shopsync::magento
