#include "shopsync/oscommerce/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/Esecuzione.h"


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

    d.giacenze = leggiGiacenze(db);
    d.aliquote = leggiAliquote(db);
    d.promozioni = leggiPromozioni(db);
    return d;
}

}  // namespace shopsync::oscommerce
