/*
 * Takes off sale the variants whose article no longer stands for a choice of its code, then brings
 * the configurable products that lost a variant in line with what they have left.
 * spegniVariantiRitirate first decides from the snapshot in CatalogoNegozio, and only then builds
 * the statements, which run in one transaction. accodaSpegnimento queues the rows that switch a
 * product off, and spento recognises a product already in that state. The snapshot is changed
 * before the statements run, so it matches the shop only once the transaction has succeeded.
 */
#include "shopsync/magento/VariantiRitirate.h"

#include "shopsync/magento/CatalogoNegozio.h"
#include "shopsync/magento/Indici.h"
#include "shopsync/magento/ScritturaArticoli.h"
#include "shopsync/magento/Verifica.h"
#include "shopsync/shell/Colonne.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/RigheMultiple.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace shopsync::magento {

namespace {
// Magento's product status value for disabled; enabled is 1.
constexpr int kDisabilitato = 2;

// Half a unit of the fourth decimal: 10.00004 equals 10, 10.0001 does not. It keeps rounding in
// stored decimals from causing a rewrite.
bool pari(double a, double b) { return std::abs(a - b) < 0.00005; }
}  // namespace

// The caller must send `stati` itself, after adding any rows of its own, and then execute `v`;
// neither is run here.
void accodaSpegnimento(ConnessioneMySql& c, const IdMagento& id, const ColonneNegozio& colonne, CatalogoNegozio& n,
                       const QList<qint64>& prodotti, RigheMultiple& stati, std::vector<IstruzioneMySql>& v)
{
    const QString fallimento = QStringLiteral("Query di disattivazione prodotti fallita; Errore:");
    QVariantList chiavi;
    for (qint64 p : prodotti) {
        // Both values go to store 0, Magento's default scope: the status becomes disabled, the
        // stock attribute 0.
        for (int attributo : {id.status, id.quantityAndStockStatus}) {
            const int valore = attributo == id.status ? kDisabilitato : 0;
            stati.aggiungi({attributo, 0, p, valore});
            n.righe.valori.insert(chiaveValore("catalog_product_entity_int", p, attributo), valore);
        }
        n.righe.scorte.insert(p, {0.0, 0});
        n.righe.statiScorte.insert(p, {0.0, 0});
        // Sources are keyed by SKU, not by product id. Only a known entry is zeroed, as the UPDATE
        // below creates no source row either.
        if (const QString k = chiave(n.sku.value(p)); n.righe.sorgenti.contains(k)) n.righe.sorgenti.insert(k, {0.0, 0});
        chiavi << p;
    }
    if (chiavi.isEmpty()) return;
    // Only the rows the shop has: a product without them sells nothing anyway.
    RigheMultiple scorte = RigheMultiple::elenco(QStringLiteral("UPDATE %2 SET qty = 0, is_in_stock = 0 WHERE product_id IN (%1)")
                                                     .arg(QStringLiteral("%1"), c.tabella(QStringLiteral("cataloginventory_stock_item"))));
    // arg() with two values fills both places in one pass: %2 takes the table, while %1 is
    // replaced by itself and stays free for the id list. Two chained calls would put the first
    // value into %1.
    RigheMultiple statiScorte = RigheMultiple::elenco(QStringLiteral("UPDATE %2 SET qty = 0, stock_status = 0 WHERE product_id IN (%1)")
                                                          .arg(QStringLiteral("%1"), c.tabella(QStringLiteral("cataloginventory_stock_status"))));
    // With the shop's inventory sources, the default source's quantity too.
    const bool sorgenti = colonne.haTabella(QStringLiteral("inventory_source_item"));
    // The source table knows products by SKU only, so the ids are matched through the product
    // table.
    RigheMultiple fonti = RigheMultiple::elenco(QStringLiteral("UPDATE %2 s JOIN %3 e ON e.sku = s.sku SET s.quantity = 0, s.status = 0 "
                                                               "WHERE s.source_code = 'default' AND e.entity_id IN (%1)")
                                                    .arg(QStringLiteral("%1"), c.tabella(QStringLiteral("inventory_source_item")),
                                                         c.tabella(QStringLiteral("catalog_product_entity"))));
    for (const QVariant& p : std::as_const(chiavi)) {
        scorte.aggiungi({p});
        statiScorte.aggiungi({p});
        fonti.aggiungi({p});
    }
    scorte.accoda(v, fallimento);
    statiScorte.accoda(v, fallimento);
    // The statement is built in either case but queued only here: on a shop without the inventory
    // tables it would be refused and undo the whole transaction.
    if (sorgenti) fonti.accoda(v, fallimento);
}

// A missing stock row counts as no stock, but a missing status reads as 0 and so as not disabled.
// Quantity 0 with the in-stock flag still 1 is not switched off either, so such a product is sent
// again.
bool spento(const IdMagento& id, const CatalogoNegozio& n, qint64 p)
{
    const auto scorta = n.righe.scorte.constFind(p);
    const auto stato = n.righe.statiScorte.constFind(p);
    const auto sorgente = n.righe.sorgenti.constFind(chiave(n.sku.value(p)));
    const bool esaurito = (scorta == n.righe.scorte.cend() || (std::abs(scorta->first) < 0.00005 && scorta->second == 0))
                          && (stato == n.righe.statiScorte.cend() || (std::abs(stato->first) < 0.00005 && stato->second == 0))
                          && (sorgente == n.righe.sorgenti.cend() || (std::abs(sorgente->first) < 0.00005 && sorgente->second == 0));
    return esaurito && n.righe.valori.value(chiaveValore("catalog_product_entity_int", p, id.status)).toInt() == kDisabilitato;
}

int spegniVariantiRitirate(ConnessioneMySql& c, const IdMagento& id, const DatiArchivio& d, CatalogoNegozio& n,
                           const ColonneNegozio& colonne, const IndiciNegozio& indici, const QSet<qint64>& lasciati,
                           const QSet<qint64>& scritti)
{
    // The variants of each configurable product, as the shop links them.
    QHash<qint64, QList<qint64>> figli;
    for (const QString& k : std::as_const(n.righe.legami))
        if (k.startsWith(QLatin1String("super|"))) figli[k.section(u'|', 2, 2).toLongLong()] << k.section(u'|', 1, 1).toLongLong();
    const QString interi = QStringLiteral("catalog_product_entity_int");
    auto disabilitato = [&](qint64 p) { return n.righe.valori.value(chiaveValore("catalog_product_entity_int", p, id.status)).toInt() == kDisabilitato; };

    QList<qint64> spenti;
    QSet<QString> codici;
    for (const Articolo& a : d.articoli) {
        const QString codice = chiave(a.codice);
        // Several rows share one code; the first one sold as a variant settles it for all of them,
        // since the choices are looked up by code.
        if (!vendutoComeVariante(d, n, colonne, a) || codici.contains(codice)) continue;
        codici.insert(codice);
        const qint64 padre = configurabileDelCodice(n, colonne, a.codice);
        if (padre <= 0 || !n.configurabili.contains(padre)) continue;
        // Live under it: its own code's choices, not a row of another code. Of a code whose choices
        // the run does not know, no variant is known to be withdrawn: none goes.
        const auto scelte = d.scelte.constFind(codice);
        if (d.haVarianti(a) && scelte == d.scelte.cend()) continue;
        // A code without variants has just its own row as a live choice. With choices {101, 102},
        // a product made from article 103 under the same parent is withdrawn.
        const QSet<qint64> vivi = d.haVarianti(a) ? *scelte : QSet<qint64>{a.id};
        for (qint64 p : figli.value(padre)) {
            const qint64 articolo = n.articoloDi.value(p, 0);
            // An article id of 0 means the product is not known as made from an archive row, so it
            // is left alone. The last test keeps a variant from being listed twice.
            if (articolo <= 0 || vivi.contains(articolo) || spenti.contains(p)) continue;
            // A variant already off is passed over, so a repeated run neither writes it again nor
            // counts it.
            if (!spento(id, n, p)) spenti << p;
        }
    }

    // The configurable products left by a variant: the shop's filters list them only under the sizes
    // and colours their variants still have.
    QVariantList indiceVia;
    // For each parent, the "attribute|value" pairs its linked variants still carry, whether or not
    // those variants are on sale.
    QHash<qint64, QSet<QString>> offerte;
    for (qint64 padre : lasciati)
        for (qint64 p : figli.value(padre))
            for (int attributo : {id.taglia, id.colore})
                if (const QVariant v = n.righe.valori.value(chiaveValore("catalog_product_entity_int", p, attributo)); !v.isNull())
                    offerte[padre].insert(QString::number(attributo) + QLatin1Char('|') + v.toString());
    QStringList vecchie;
    if (!lasciati.isEmpty())
        for (const QString& k : std::as_const(n.righe.legami)) {
            // Index keys read "eav|parent|attribute|store|value". "eav|12|93|1|5" stays when the
            // pairs of parent 12 include "93|5"; the store plays no part in the match, but is
            // needed to delete the exact row.
            if (!k.startsWith(QLatin1String("eav|"))) continue;
            const QStringList parti = k.split(u'|');
            const qint64 padre = parti.at(1).toLongLong();
            if (!lasciati.contains(padre) || offerte.value(padre).contains(parti.at(2) + QLatin1Char('|') + parti.at(4))) continue;
            indiceVia << padre << parti.at(2).toInt() << parti.at(3).toLongLong() << parti.at(4).toLongLong();
            vecchie << k;
        }
    // Removed in a second pass, because taking keys out of the set while the loop above walks it
    // would invalidate its iterators.
    for (const QString& k : std::as_const(vecchie)) n.righe.legami.remove(k);
    // Those whose code the run did not send show what their variants on sale show; with none, out of
    // stock, as a code with all its sizes withdrawn.
    QList<qint64> esauriti;
    // One row of the price index, for a parent and a customer group. The order of `voluto` must
    // match the columns of the INSERT below, which takes the values by position.
    struct Listino {
        qint64 padre, gruppo;
        std::array<double, 5> voluto;  // tax class, price, final, lowest, highest
    };
    QList<Listino> prezzi;
    QList<std::pair<qint64, double>> prezziBase;
    for (qint64 padre : lasciati) {
        // A parent the run has written already has its own values from the archive; only the
        // others are worked out from their variants.
        if (scritti.contains(padre) || !n.configurabili.contains(padre)) continue;
        QList<qint64> inVendita;
        // `spenti` is tested apart because those variants are marked disabled in the snapshot only
        // later, when accodaSpegnimento runs.
        for (qint64 p : figli.value(padre))
            if (!disabilitato(p) && !spenti.contains(p) && n.righe.statiScorte.value(p).second == 1) inVendita << p;
        if (inVendita.isEmpty()) {
            const std::pair<double, int> nessuna{0.0, 0};
            const auto scorta = n.righe.scorte.value(padre, nessuna), stato = n.righe.statiScorte.value(padre, nessuna);
            // Queued only if something still shows it in stock. A missing stock attribute defaults
            // to 1 here, so it counts as in stock and gets written as 0.
            if (scorta.second != 0 || stato.second != 0
                || n.righe.valori.value(chiaveValore("catalog_product_entity_int", padre, id.quantityAndStockStatus), 1).toInt() != 0)
                esauriti << padre;
            n.righe.scorte.insert(padre, nessuna);
            n.righe.statiScorte.insert(padre, nessuna);
            continue;
        }
        for (qint64 g : n.gruppi) {
            const QString k = QString::number(padre) + QLatin1Char('|') + QString::number(g);
            // Starts from the parent's present row to keep its tax class; without a row all five
            // values start at zero.
            std::array<double, 5> voluto = n.righe.prezzi.value(k);
            bool primo = true;
            for (qint64 p : std::as_const(inVendita)) {
                const auto figlio = n.righe.prezzi.constFind(QString::number(p) + QLatin1Char('|') + QString::number(g));
                // A variant with no price row for this group is left out. If none has one, `primo`
                // stays true and the parent's row is not touched.
                if (figlio == n.righe.prezzi.cend()) continue;
                // Price and final price take the lowest among the variants, the maximum the
                // highest final price. Variants at 20 reduced to 15 and at 18 unreduced give price
                // 18, final and lowest 15, highest 18.
                voluto[1] = primo ? figlio->at(1) : std::min(voluto[1], figlio->at(1));
                voluto[2] = voluto[3] = primo ? figlio->at(2) : std::min(voluto[3], figlio->at(2));
                voluto[4] = primo ? figlio->at(2) : std::max(voluto[4], figlio->at(2));
                primo = false;
            }
            const auto attuale = n.righe.prezzi.constFind(k);
            if (primo || (attuale != n.righe.prezzi.cend() && std::equal(attuale->cbegin(), attuale->cend(), voluto.cbegin(), pari))) continue;
            prezzi.push_back({padre, g, voluto});
            n.righe.prezzi.insert(k, voluto);
        }
        // The parent's own price attribute follows the lowest price attribute of the variants on
        // sale, before reductions. Variants without a value are ignored, and if none has one the
        // parent keeps what it has.
        double minimo = 0;
        bool conPrezzo = false;
        for (qint64 p : std::as_const(inVendita))
            if (const QVariant v = n.righe.valori.value(chiaveValore("catalog_product_entity_decimal", p, id.prezzo)); !v.isNull()) {
                minimo = conPrezzo ? std::min(minimo, v.toDouble()) : v.toDouble();
                conPrezzo = true;
            }
        const QString k = chiaveValore("catalog_product_entity_decimal", padre, id.prezzo);
        if (conPrezzo && (!n.righe.valori.contains(k) || !pari(n.righe.valori.value(k).toDouble(), minimo))) {
            prezziBase.push_back({padre, minimo});
            n.righe.valori.insert(k, minimo);
        }
    }
    // Tests the parents' lists too: a run may have no variant to switch off and still have
    // filters, stock or prices to correct.
    if (spenti.isEmpty() && indiceVia.isEmpty() && esauriti.isEmpty() && prezzi.isEmpty() && prezziBase.isEmpty()) return 0;

    std::vector<IstruzioneMySql> v;
    const QString fallimento = QStringLiteral("Query di disattivazione prodotti fallita; Errore:");
    RigheMultiple stati(QStringLiteral("INSERT INTO %1 (attribute_id, store_id, entity_id, value)").arg(c.tabella(interi)), 4,
                        QStringLiteral("ON DUPLICATE KEY UPDATE value = VALUES(value)"));
    // Puts the variants' stock updates into `v` at once but leaves their status rows in `stati`,
    // so the parents' rows below can join them before `stati` is queued.
    accodaSpegnimento(c, id, colonne, n, spenti, stati, v);
    QVariantList vuoti;
    // The parent stays enabled and its quantity is not changed; only its stock flags go to 0, so
    // it can come back with a variant.
    for (qint64 p : std::as_const(esauriti)) {
        stati.aggiungi({id.quantityAndStockStatus, 0, p, 0});
        n.righe.valori.insert(chiaveValore("catalog_product_entity_int", p, id.quantityAndStockStatus), 0);
        vuoti << p;
    }
    stati.accoda(v, fallimento);
    if (!vuoti.isEmpty()) {
        RigheMultiple voci = RigheMultiple::elenco(QStringLiteral("UPDATE %2 SET is_in_stock = 0 WHERE product_id IN (%1)")
                                                       .arg(QStringLiteral("%1"), c.tabella(QStringLiteral("cataloginventory_stock_item"))));
        RigheMultiple scorte = RigheMultiple::elenco(QStringLiteral("UPDATE %2 SET stock_status = 0 WHERE product_id IN (%1)")
                                                         .arg(QStringLiteral("%1"), c.tabella(QStringLiteral("cataloginventory_stock_status"))));
        for (const QVariant& p : std::as_const(vuoti)) {
            voci.aggiungi({p});
            scorte.aggiungi({p});
        }
        voci.accoda(v, fallimento);
        scorte.accoda(v, fallimento);
    }
    // Deletes by all four columns, so the parent's rows for sizes and colours still offered
    // remain.
    RigheMultiple indice = RigheMultiple::elenco(QStringLiteral("DELETE FROM %2 WHERE (entity_id, attribute_id, store_id, value) IN (%1)")
                                                     .arg(QStringLiteral("%1"), c.tabella(QStringLiteral("catalog_product_index_eav"))),
                                                 4);
    QList<qint64> toccati = spenti + esauriti;
    // `indiceVia` is flat, four values to a row: parent, attribute, store, value. Entries 0 to 3
    // are the first row, 4 to 7 the second, and the parent is the one at `i`.
    for (qsizetype i = 0; i < indiceVia.size(); i += 4) {
        indice.aggiungi(indiceVia.mid(i, 4));
        toccati << indiceVia.at(i).toLongLong();
    }
    indice.accoda(v, fallimento);
    RigheMultiple base(QStringLiteral("INSERT INTO %1 (attribute_id, store_id, entity_id, value)").arg(c.tabella(QStringLiteral("catalog_product_entity_decimal"))),
                       4, QStringLiteral("ON DUPLICATE KEY UPDATE value = VALUES(value)"));
    // Store 0 again: a price set for a single store view is not overwritten.
    for (const auto& [padre, prezzo] : std::as_const(prezziBase)) {
        base.aggiungi({id.prezzo, 0, padre, prezzo});
        toccati << padre;
    }
    base.accoda(v, fallimento);
    // The tax class is inserted with a new row but is absent from the update list, so an existing
    // row keeps its own.
    RigheMultiple listino(QStringLiteral("INSERT INTO %1 (entity_id, customer_group_id, website_id, tax_class_id, price, final_price, "
                                         "min_price, max_price)").arg(c.tabella(QStringLiteral("catalog_product_index_price"))), 8,
                          QStringLiteral("ON DUPLICATE KEY UPDATE price = VALUES(price), final_price = VALUES(final_price), "
                                         "min_price = VALUES(min_price), max_price = VALUES(max_price)"));
    for (const Listino& l : std::as_const(prezzi)) {
        listino.aggiungi({l.padre, l.gruppo, id.website, l.voluto[0], l.voluto[1], l.voluto[2], l.voluto[3], l.voluto[4]});
        toccati << l.padre;
    }
    listino.accoda(v, fallimento);
    // Queued last but within the same `v`, so the indexers are marked only if the changes
    // themselves are committed. `toccati` can name a parent more than once.
    indici.accoda(v, toccati, {});
    eseguiInUnaTransazione(c, std::move(v));
    // Counts the variants only. When just the parents were corrected the result is 0, and
    // trasferisci adds no notice.
    return int(spenti.size());
}

}  // namespace shopsync::magento
