#include "shopsync/prestashop/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/DataModule.h"


namespace shopsync::prestashop {

DatiArchivio leggiArchivio(Tform_DB& db)
{
    DatiArchivio d;
    d.marche = leggiVoci(*db.TableMarche, "Descrizione");
    d.fornitori = leggiVoci(*db.TableFornitori, "Fornitore");
    d.categorie = leggiVoci(*db.TableCategorie, "Descrizione");
    d.iva = leggiVoci(*db.TableIva, "Descrizione");
    d.taglie = leggiVoci(*db.TableTaglie, "Descrizione");
    d.colori = leggiVoci(*db.TableColori, "Descrizione");
    d.articoli = leggiArticoli(*db.TablePrezziar);
    d.righeDeiCodici = leggiRigheDeiCodici(db);
    d.annullateDeiCodici = leggiRigheAnnullateDeiCodici(db);
    d.giacenze = leggiGiacenze(db.Connessione);
    d.aliquote = leggiAliquote(db.Connessione);
    d.promozioni = leggiPromozioni(db);
    return d;
}

}  // namespace shopsync::prestashop
