#include "shopsync/oscommerce/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"

#include <QSqlQuery>

namespace shopsync::oscommerce {

namespace {

std::vector<Anagrafica> anagrafiche(bv::Dataset& q, const char* nome, bool categorie)
{
    std::vector<Anagrafica> out;
    perOgniRiga(q, [&](bv::Dataset& r) {
        Anagrafica a;
        a.id = intero(r, "Id");
        a.descrizione = testo(r, nome);
        if (r.fieldIndex(QStringLiteral("Immagine")) >= 0) a.immagine = testo(r, "Immagine");
        if (categorie) a.padre = intero(r, "parent_id");
        else if (r.fieldIndex(QStringLiteral("Iva")) >= 0) a.aliquota = numero(r, "Iva");
        out.push_back(a);
    });
    return out;
}

QStringList nomi(bv::Dataset& q)
{
    QStringList out;
    perOgniRiga(q, [&](bv::Dataset& r) { out << testo(r, "Descrizione"); });
    return out;
}

}  // namespace

DatiArchivio leggiArchivio(Tform_DB& db)
{
    DatiArchivio d;
    d.marche = anagrafiche(*db.TableMarche, "Descrizione", false);
    d.categorie = anagrafiche(*db.TableCategorie, "Descrizione", true);
    d.iva = anagrafiche(*db.TableIva, "Descrizione", false);
    d.taglie = nomi(*db.TableTaglie);
    d.colori = nomi(*db.TableColori);
    perOgniRiga(*db.TablePrezziar, [&](bv::Dataset& r) {
        ArticoloWeb a;
        a.id = intero(r, "Id");
        a.codice = testo(r, "Codice");
        a.descrizione = testo(r, "Descrizione");
        a.dettagliata = testo(r, "DescrizioneDettagliata");
        a.immagine = testo(r, "Immagine");
        a.taglia = testo(r, "Taglia");
        a.colore = testo(r, "Colore");
        a.prezzo = numero(r, "Prezzo");
        a.sconto = numero(r, "Sconto");
        a.peso = numero(r, "Peso");
        a.marca = intero(r, "marca_id");
        a.categoria = intero(r, "categoria_id");
        a.iva = intero(r, "Iva_Id");
        d.articoli.push_back(a);
    });

    bv::Connection& archivio = db.Connessione;
    QSqlQuery g = archivio.select(QStringLiteral(
        "select Codice, sum(Giacenza) from prezziar where DaAggiornareWeb = true and annullato = false and Giacenza > 0 "
        "group by Codice"));
    while (g.next()) d.giacenze[g.value(0).toString().toCaseFolded()] += g.value(1).toDouble();

    QSqlQuery i = archivio.select(QStringLiteral("select Id, Iva from Iva"));
    while (i.next()) d.aliquote.insert(i.value(0).toLongLong(), i.value(1).toDouble());

    d.promozioni = leggiPromozioni(db);
    return d;
}

QHash<qint64, std::vector<Promozione>> leggiPromozioni(Tform_DB& db)
{
    QHash<qint64, std::vector<Promozione>> out;
    bv::Dataset& opzioni = *db.TableOpzioni;
    if (!opzioni.isActive() || opzioni.isEmpty() || !opzioni.fieldByName(QStringLiteral("Promozioni")).asBoolean()) return out;
    QSqlQuery p = db.Connessione.select(QStringLiteral(
        "select Articolo_ID, PrezzoCompleto, AliquotaIva, DataInizio, DataFine from Promozioni where Attivo = true order by Id"));
    while (p.next())
        out[p.value(0).toLongLong()].push_back({p.value(1).toDouble(), p.value(2).toDouble(), bv::parseDbDateTime(p.value(3)).date(),
                                                bv::parseDbDateTime(p.value(4)).date()});
    return out;
}

}  // namespace shopsync::oscommerce
