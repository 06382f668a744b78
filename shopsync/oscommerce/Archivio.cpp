#include "shopsync/oscommerce/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/Esecuzione.h"


namespace shopsync::oscommerce {

namespace {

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
    d.marche = leggiVoci(*db.TableMarche, "Descrizione");
    d.categorie = leggiVoci(*db.TableCategorie, "Descrizione");
    d.iva = leggiVoci(*db.TableIva, "Descrizione");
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

    d.giacenze = leggiGiacenze(db);
    d.aliquote = leggiAliquote(db);
    d.promozioni = leggiPromozioni(db);
    return d;
}

}  // namespace shopsync::oscommerce
