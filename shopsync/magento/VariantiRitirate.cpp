#include "shopsync/magento/VariantiRitirate.h"

#include "shopsync/magento/CatalogoNegozio.h"
#include "shopsync/magento/Indici.h"
#include "shopsync/magento/Verifica.h"
#include "shopsync/shell/Colonne.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/RigheMultiple.h"

#include <cmath>
#include <utility>

namespace shopsync::magento {

namespace {
constexpr int kDisabilitato = 2;
}

int spegniVariantiRitirate(ConnessioneMySql& c, const IdMagento& id, const DatiArchivio& d, CatalogoNegozio& n,
                           const ColonneNegozio& colonne, const IndiciNegozio& indici)
{
    // The variants of each configurable product, as the shop links them.
    QHash<qint64, QList<qint64>> figli;
    for (const QString& k : std::as_const(n.righe.legami))
        if (k.startsWith(QLatin1String("super|"))) figli[k.section(u'|', 2, 2).toLongLong()] << k.section(u'|', 1, 1).toLongLong();
    QSet<qint64> vivi;
    for (const QSet<qint64>& s : d.scelte) vivi += s;
    for (const Articolo& a : d.articoli) vivi.insert(a.id);

    const QString interi = QStringLiteral("catalog_product_entity_int");
    QList<qint64> spenti;
    QSet<QString> codici;
    for (const Articolo& a : d.articoli) {
        const QString codice = chiave(a.codice);
        if (!d.haVarianti(a) || codici.contains(codice)) continue;
        codici.insert(codice);
        const qint64 padre = n.perSku.value(chiave(colonne.adatta(QStringLiteral("catalog_product_entity"), QStringLiteral("sku"), a.codice)), 0);
        if (padre <= 0 || !n.configurabili.contains(padre)) continue;
        for (qint64 p : figli.value(padre)) {
            const qint64 articolo = n.articoloDi.value(p, 0);
            if (articolo <= 0 || vivi.contains(articolo) || spenti.contains(p)) continue;
            const bool disabilitato = n.righe.valori.value(chiaveValore("catalog_product_entity_int", p, id.status)).toInt() == kDisabilitato;
            const auto scorta = n.righe.scorte.constFind(p);
            const auto stato = n.righe.statiScorte.constFind(p);
            const auto sorgente = n.righe.sorgenti.constFind(chiave(n.sku.value(p)));
            const bool esaurito = (scorta == n.righe.scorte.cend() || (std::abs(scorta->first) < 0.00005 && scorta->second == 0))
                                  && (stato == n.righe.statiScorte.cend() || (std::abs(stato->first) < 0.00005 && stato->second == 0))
                                  && (sorgente == n.righe.sorgenti.cend() || (std::abs(sorgente->first) < 0.00005 && sorgente->second == 0));
            if (!disabilitato || !esaurito) spenti << p;
        }
    }
    if (spenti.isEmpty()) return 0;

    std::vector<IstruzioneMySql> v{{QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:")}};
    const QString fallimento = QStringLiteral("Query di disattivazione prodotti fallita; Errore:");
    RigheMultiple stati(QStringLiteral("INSERT INTO %1 (attribute_id, store_id, entity_id, value)").arg(c.tabella(interi)), 4,
                        QStringLiteral("ON DUPLICATE KEY UPDATE value = VALUES(value)"));
    QVariantList chiavi;
    for (qint64 p : spenti) {
        for (int attributo : {id.status, id.quantityAndStockStatus}) {
            const int valore = attributo == id.status ? kDisabilitato : 0;
            stati.aggiungi({attributo, 0, p, valore});
            n.righe.valori.insert(chiaveValore("catalog_product_entity_int", p, attributo), valore);
        }
        n.righe.scorte.insert(p, {0.0, 0});
        n.righe.statiScorte.insert(p, {0.0, 0});
        if (const QString k = chiave(n.sku.value(p)); n.righe.sorgenti.contains(k)) n.righe.sorgenti.insert(k, {0.0, 0});
        chiavi << p;
    }
    stati.accoda(v, fallimento);
    // Only the rows the shop has: a variant without them sells nothing anyway.
    const QString in = segnaposti(chiavi.size());
    v.push_back({QStringLiteral("UPDATE %1 SET qty = 0, is_in_stock = 0 WHERE product_id IN (%2)")
                     .arg(c.tabella(QStringLiteral("cataloginventory_stock_item")), in),
                 chiavi, fallimento});
    v.push_back({QStringLiteral("UPDATE %1 SET qty = 0, stock_status = 0 WHERE product_id IN (%2)")
                     .arg(c.tabella(QStringLiteral("cataloginventory_stock_status")), in),
                 chiavi, fallimento});
    // With the shop's inventory sources, the default source's quantity too.
    if (colonne.haTabella(QStringLiteral("inventory_source_item")))
        v.push_back({QStringLiteral("UPDATE %1 s JOIN %2 e ON e.sku = s.sku SET s.quantity = 0, s.status = 0 "
                                    "WHERE s.source_code = 'default' AND e.entity_id IN (%3)")
                         .arg(c.tabella(QStringLiteral("inventory_source_item")), c.tabella(QStringLiteral("catalog_product_entity")), in),
                     chiavi, fallimento});
    indici.accoda(v, spenti, {});
    v.push_back({QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:")});
    try {
        c.eseguiInsieme(v);
    } catch (...) {
        c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
        throw;
    }
    return int(spenti.size());
}

}  // namespace shopsync::magento
