#include "shopsync/magento/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"

#include <algorithm>
#include <utility>

namespace shopsync::magento {

DatiArchivio leggiArchivio(Tform_DB& db, const QDate& oggi)
{
    DatiArchivio d;
    // First: the options' row read again decides the promotions too.
    ArticoliDaInviare articoli = leggiArticoliDaInviare(db);
    d.articoli = std::move(articoli.articoli);
    d.righePerCodice = std::move(articoli.righePerCodice);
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
    return d;
}

}  // namespace shopsync::magento
