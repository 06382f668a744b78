#include "shopsync/magento/GiacenzaZero.h"

#include "platform/Connection.h"
#include "shopsync/magento/Indici.h"
#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Colonne.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/magento/Verifica.h"
#include "shopsync/shell/Stato.h"

#include <QSet>
#include <QSqlQuery>

namespace shopsync::magento {

namespace {
// The shop's "disabled" status: visibility has no value that hides a product.
constexpr int kDisabilitato = 2;
}

int disattivaSenzaGiacenza(StatoSincronizzatore& s, const IdMagento& id, bv::Connection& archivio)
{
    ConnessioneMySql& c = s.ConnessioneMySql;
    const bool taglieColori = s.TaglieColoriAttivi == 1;
    // Each code's rows in use and the stock they still hold.
    QHash<QString, std::pair<int, double>> gruppi;
    QSqlQuery g = archivio.select(QStringLiteral("select Codice, count(*), sum(iif(Giacenza > 0, Giacenza, 0)) from prezziar "
                                                 "where DaAggiornareWeb = true and annullato = false group by Codice"));
    // Codes that differ in letter case only are one group: their rows and stock add up.
    while (g.next()) {
        auto& gruppo = gruppi[g.value(0).toString().toCaseFolded()];
        gruppo.first += g.value(1).toInt();
        gruppo.second += g.value(2).toDouble();
    }

    // A row's product is the one this program made for it (its marker), with the configurable
    // products it is a variant of: never the shop owner's of the code's sku.
    const QString fallimento = QStringLiteral("Query di acquisizione id prodotto Fallita; Errore:");
    QHash<qint64, qint64> perMarcatore;
    QHash<qint64, QList<qint64>> padri;
    for (const auto& r : c.seleziona(QStringLiteral("SELECT i.value, i.entity_id, l.parent_id FROM %1 i LEFT JOIN %2 l ON l.product_id = i.entity_id "
                                                    "WHERE i.attribute_id = ? AND i.value > 0 ORDER BY i.value_id DESC")
                                         .arg(c.tabella(QStringLiteral("catalog_product_entity_int")),
                                              c.tabella(QStringLiteral("catalog_product_super_link"))),
                                     {id.brenvoltProdotto}, fallimento).righe) {
        perMarcatore.insert(r.at(0).toLongLong(), r.at(1).toLongLong());
        if (!r.at(2).isNull()) padri[r.at(1).toLongLong()] << r.at(2).toLongLong();
    }

    // A size in several rows is one variant, with the stock of them all.
    QHash<QString, double> perScelta;
    auto scelta = [](const QSqlQuery& r) {
        return r.value(1).toString().toCaseFolded() + QLatin1Char('\n') + r.value(2).toString().toCaseFolded() + QLatin1Char('\n')
               + r.value(3).toString().toCaseFolded();
    };
    QSqlQuery conGiacenza = archivio.select(QStringLiteral("select Id, Codice, Taglia, Colore, Giacenza from prezziar "
                                                 "where DaAggiornareWeb = true and annullato = false and Giacenza > 0"));
    while (conGiacenza.next()) perScelta[scelta(conGiacenza)] += conGiacenza.value(4).toDouble();

    QSet<qint64> spenti;
    QSqlQuery q = archivio.select(QStringLiteral("select Id, Codice, Taglia, Colore from prezziar where DaAggiornareWeb = true and Giacenza = 0"));
    while (q.next()) {
        const QString codice = q.value(1).toString().toCaseFolded();
        const auto [righe, giacenza] = gruppi.value(codice, {0, 0.0});
        const bool gruppo = taglieColori && righe >= 2;
        if (gruppo && perScelta.value(scelta(q), 0) > 0) continue;
        const qint64 prodotto = perMarcatore.value(q.value(0).toLongLong(), 0);
        if (prodotto == 0) continue;
        spenti.insert(prodotto);
        if (gruppo && giacenza <= 0)
            for (qint64 padre : padri.value(prodotto)) spenti.insert(padre);
    }
    if (spenti.isEmpty()) return 0;
    // Only a product still on changes: pressed again with nothing new, the button writes and marks
    // nothing, and the shop's indexers rebuild nothing.
    QVariantList chiavi{kDisabilitato, id.status};
    for (qint64 p : spenti) chiavi << p;
    const QString valori = c.tabella(QStringLiteral("catalog_product_entity_int"));
    const QString filtro = QStringLiteral("value <> ? AND attribute_id = ? AND entity_id IN (%1)").arg(segnaposti(spenti.size()));
    QList<qint64> accesi;
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT DISTINCT entity_id FROM %1 WHERE %2").arg(valori, filtro), chiavi,
                                             QStringLiteral("Query di disattivazione prodotti fallita; Errore:")).righe)
        accesi << r.at(0).toLongLong();
    if (accesi.isEmpty()) return int(spenti.size());
    ColonneNegozio tabelle;
    tabelle.leggi(c);
    TransazioneMySql t(c);
    c.esegui(QStringLiteral("UPDATE %1 SET value = ? WHERE %2").arg(valori, filtro), QVariantList{kDisabilitato} + chiavi,
             QStringLiteral("Query di disattivazione prodotti fallita; Errore:"));
    segnaIndici(c, tabelle, accesi, {});
    t.conferma();
    return int(spenti.size());
}

}  // namespace shopsync::magento
