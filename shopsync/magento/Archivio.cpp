#include "shopsync/magento/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"

#include <QSqlQuery>

#include <algorithm>

namespace shopsync::magento {

DatiArchivio leggiArchivio(Tform_DB& db, const QDate& oggi)
{
    DatiArchivio d;
    d.categorie = leggiVoci(*db.TableCategorie, "Descrizione");
    d.iva = leggiVoci(*db.TableIva, "Descrizione");
    d.taglie = leggiVoci(*db.TableTaglie, "Descrizione");
    d.colori = leggiVoci(*db.TableColori, "Descrizione");

    // The shop keeps one special price a product: of the promotions running today, the first.
    const QHash<qint64, std::vector<Promozione>> promozioni = promozioniNonFinite(leggiPromozioni(db), oggi);
    for (auto i = promozioni.cbegin(); i != promozioni.cend(); ++i) {
        const auto iniziata =
            std::find_if(i->cbegin(), i->cend(), [&](const Promozione& p) { return p.inizio.isValid() && p.inizio <= oggi; });
        if (iniziata != i->cend()) d.promozioni.insert(i.key(), *iniziata);
    }
    d.articoli = leggiArticoli(*db.TablePrezziar);
    QSqlQuery g = db.Connessione.select(QStringLiteral(
        "select Codice, count(*) from prezziar where DaAggiornareWeb = true and annullato = false group by Codice"));
    while (g.next()) d.righePerCodice[g.value(0).toString().toCaseFolded()] += g.value(1).toInt();
    return d;
}

}  // namespace shopsync::magento
