#include "shopsync/magento/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"

#include <QSqlQuery>

namespace shopsync::magento {

DatiArchivio leggiArchivio(Tform_DB& db, const QDate& oggi)
{
    DatiArchivio d;
    d.categorie = leggiVoci(*db.TableCategorie, "Descrizione");
    d.iva = leggiVoci(*db.TableIva, "Descrizione");
    d.taglie = leggiVoci(*db.TableTaglie, "Descrizione");
    d.colori = leggiVoci(*db.TableColori, "Descrizione");

    bv::Dataset& opzioni = *db.TableOpzioni;
    bv::Connection& archivio = db.Connessione;
    if (opzioni.isActive() && !opzioni.isEmpty() && opzioni.fieldByName(QStringLiteral("Promozioni")).asBoolean()) {
        // Of several promotions of one article running today, the first.
        QSqlQuery p = archivio.select(QStringLiteral("select Articolo_ID, Prezzo, DataInizio, DataFine from Promozioni "
                                                     "where DataFine >= ? and DataInizio <= ? and Attivo = true order by Id"),
                                      {bv::dateText(oggi), bv::dateText(oggi)});
        while (p.next()) {
            const qint64 articolo = p.value(0).toLongLong();
            if (!d.promozioni.contains(articolo))
                d.promozioni.insert(articolo, {p.value(1).toDouble(), bv::parseDbDateTime(p.value(2)).date(),
                                             bv::parseDbDateTime(p.value(3)).date()});
        }
    }
    d.articoli = leggiArticoli(*db.TablePrezziar);
    QSqlQuery g = archivio.select(QStringLiteral(
        "select Codice, count(*) from prezziar where DaAggiornareWeb = true and annullato = false group by Codice"));
    while (g.next()) d.righePerCodice[g.value(0).toString().toCaseFolded()] += g.value(1).toInt();
    return d;
}

}  // namespace shopsync::magento
