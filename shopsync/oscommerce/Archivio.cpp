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
    d.articoli = leggiArticoli(*db.TablePrezziar);
    d.giacenze = leggiGiacenze(db.Connessione);
    d.aliquote = leggiAliquote(db.Connessione);
    d.promozioni = leggiPromozioni(db);
    return d;
}

}  // namespace shopsync::oscommerce
