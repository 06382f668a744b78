#include "shopsync/magento/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"

#include <QSqlQuery>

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

    // Every row of each code with variants, those the filter leaves out too: the configurable
    // product shows the same whichever of them a run sends.
    QSqlQuery q = db.Connessione.select(QStringLiteral("select Id, Codice, Prezzo, Peso from prezziar "
                                                       "where DaAggiornareWeb = true and annullato = false order by Id"));
    while (q.next()) {
        const QString codice = q.value(1).toString().toCaseFolded();
        if (d.righePerCodice.value(codice, 0) < 2) continue;
        const double prezzo = q.value(2).toDouble(), peso = q.value(3).toDouble();
        const auto promozione = d.promozioni.constFind(q.value(0).toLongLong());
        const bool inPromozione = promozione != d.promozioni.cend();
        const double finale = inPromozione ? std::min(prezzo, promozione->prezzo) : prezzo;
        const bool primo = !d.configurabili.contains(codice);
        Configurabile& k = d.configurabili[codice];
        if (primo) {
            k.prezzo = prezzo;
            k.peso = peso;
            k.finaleMinimo = k.finaleMassimo = finale;
        }
        k.prezzo = std::min(k.prezzo, prezzo);
        k.peso = std::max(k.peso, peso);
        k.finaleMinimo = std::min(k.finaleMinimo, finale);
        k.finaleMassimo = std::max(k.finaleMassimo, finale);
        if (inPromozione && (!k.promozione || promozione->prezzo < k.promozione->prezzo)) k.promozione = *promozione;
    }
    return d;
}

}  // namespace shopsync::magento
