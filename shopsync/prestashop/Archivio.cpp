/*
 * Collects what a run needs from the data module's datasets and connection into one DatiArchivio.
 * The promotions come last, because choosing them takes the articles and the rows of their codes,
 * read before.
 */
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
    d.ritirateDeiCodici = leggiRigheRitirateDeiCodici(db);
    d.giacenze = leggiGiacenze(db.Connessione);
    d.aliquote = leggiAliquote(db.Connessione);
    d.web = leggiRigheDelWeb(db.Connessione);
    d.listaIntera = listaIntera(db);
    // A code is priced from all its rows: a promotion of any of them may be sent.
    std::vector<const Articolo*> inviati;
    for (const Articolo& a : d.articoli) {
        inviati.push_back(&a);
        // The hash is keyed by the folded code, so "Ab1" is looked up as "ab1". inviati points
        // into d.articoli and d.righeDeiCodici: neither may change before promozioniDaInviare has
        // returned.
        if (const auto i = d.righeDeiCodici.constFind(a.codice.toCaseFolded()); i != d.righeDeiCodici.cend())
            for (const Articolo& r : *i) inviati.push_back(&r);
    }
    d.promozioni = promozioniDaInviare(leggiPromozioni(db), inviati, QDate::currentDate(), d.avvisi);
    return d;
}

}  // namespace shopsync::prestashop
