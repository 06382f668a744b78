#include "shopsync/prestashop/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/DataModule.h"


namespace shopsync::prestashop {

namespace {

QString testo(bv::Dataset& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asString(); }
qint64 intero(bv::Dataset& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asLargeInt(); }
double numero(bv::Dataset& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asFloat(); }

// The query's rows as it stands, filter included; it is left on its first row.
template <typename T, typename F>
std::vector<T> righe(bv::Dataset& q, F leggi)
{
    std::vector<T> out;
    for (q.first(); !q.eof(); q.next()) out.push_back(leggi(q));
    q.first();
    return out;
}

}  // namespace

DatiArchivio leggiArchivio(Tform_DB& db)
{
    DatiArchivio d;
    d.marche = leggiVoci(*db.TableMarche, "Descrizione");
    d.fornitori = leggiVoci(*db.TableFornitori, "Fornitore");
    d.categorie = leggiVoci(*db.TableCategorie, "Descrizione");
    d.iva = leggiVoci(*db.TableIva, "Descrizione");
    d.taglie = leggiVoci(*db.TableTaglie, "Descrizione");
    d.colori = leggiVoci(*db.TableColori, "Descrizione");
    d.articoli = righe<Articolo>(*db.TablePrezziar, [](bv::Dataset& r) {
        Articolo a;
        a.id = intero(r, "Id");
        a.codice = testo(r, "Codice");
        a.descrizione = testo(r, "Descrizione");
        a.dettagliata = testo(r, "DescrizioneDettagliata");
        a.barre = testo(r, "Barre");
        a.immagine = testo(r, "Immagine");
        a.taglia = testo(r, "Taglia");
        a.colore = testo(r, "Colore");
        a.prezzo = numero(r, "Prezzo");
        a.peso = numero(r, "Peso");
        a.giacenza = numero(r, "Giacenza");
        a.marca = intero(r, "marca_id");
        a.fornitore = intero(r, "Fornitore_ID");
        a.categoria = intero(r, "categoria_id");
        a.iva = intero(r, "Iva_Id");
        return a;
    });
    d.giacenze = leggiGiacenze(db);
    d.aliquote = leggiAliquote(db);
    d.promozioni = leggiPromozioni(db);
    return d;
}

}  // namespace shopsync::prestashop
