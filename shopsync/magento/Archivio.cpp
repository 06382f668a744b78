#include "shopsync/magento/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"

#include <QSqlQuery>

namespace shopsync::magento {

namespace {

std::vector<Valore> valori(bv::Dataset& q, bool colori)
{
    std::vector<Valore> out;
    perOgniRiga(q, [&](bv::Dataset& r) {
        out.push_back({intero(r, "Id"), testo(r, "Descrizione"), colori ? qint32(intero(r, "NumeroColore")) : 0});
    });
    return out;
}

}  // namespace

DatiArchivio leggiArchivio(Tform_DB& db, const QDate& oggi)
{
    DatiArchivio d;
    perOgniRiga(*db.TableCategorie, [&](bv::Dataset& r) {
        d.categorie.push_back({intero(r, "ID"), intero(r, "parent_id"), testo(r, "Descrizione"), testo(r, "Immagine")});
    });
    perOgniRiga(*db.TableIva, [&](bv::Dataset& r) { d.iva.push_back({intero(r, "Id"), testo(r, "Descrizione"), numero(r, "Iva")}); });
    d.taglie = valori(*db.TableTaglie, false);
    d.colori = valori(*db.TableColori, true);

    QHash<qint64, Promozione> promozioni;
    bv::Dataset& opzioni = *db.TableOpzioni;
    bv::Connection& archivio = db.Connessione;
    if (opzioni.isActive() && !opzioni.isEmpty() && opzioni.fieldByName(QStringLiteral("Promozioni")).asBoolean()) {
        // Of several promotions of one article running today, the first.
        QSqlQuery p = archivio.select(QStringLiteral("select Articolo_ID, Prezzo, DataInizio, DataFine from Promozioni "
                                                     "where DataFine >= ? and DataInizio <= ? and Attivo = true order by Id"),
                                      {bv::dateText(oggi), bv::dateText(oggi)});
        while (p.next()) {
            const qint64 articolo = p.value(0).toLongLong();
            if (!promozioni.contains(articolo))
                promozioni.insert(articolo, {p.value(1).toDouble(), bv::parseDbDateTime(p.value(2)).date(),
                                             bv::parseDbDateTime(p.value(3)).date()});
        }
    }
    perOgniRiga(*db.TablePrezziar, [&](bv::Dataset& r) {
        Articolo a;
        a.id = intero(r, "Id");
        a.codice = testo(r, "Codice");
        a.descrizione = testo(r, "Descrizione");
        a.dettagliata = testo(r, "DescrizioneDettagliata");
        a.colore = testo(r, "Colore");
        a.taglia = testo(r, "Taglia");
        a.immagine = testo(r, "Immagine");
        a.categoria = intero(r, "categoria_id");
        a.iva = intero(r, "Iva_Id");
        a.prezzo = numero(r, "Prezzo");
        a.peso = numero(r, "Peso");
        a.giacenza = numero(r, "Giacenza");
        if (const auto i = promozioni.constFind(a.id); i != promozioni.cend()) a.promozione = *i;
        d.articoli.push_back(a);
    });
    QSqlQuery g = archivio.select(QStringLiteral(
        "select Codice, count(*) from prezziar where DaAggiornareWeb = true and annullato = false group by Codice"));
    while (g.next()) d.righePerCodice[g.value(0).toString().toCaseFolded()] += g.value(1).toInt();
    return d;
}

}  // namespace shopsync::magento
