#include "shopsync/oscommerce/Archivio.h"

#include "platform/Dataset.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/Esecuzione.h"

#include <QSqlQuery>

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
    d.righeDeiCodici = leggiRigheDeiCodici(db);
    QSqlQuery v = db.Connessione.select(QStringLiteral("select Descrizione from Taglie union all select Descrizione from Colori"));
    while (v.next()) d.tutteTaglieColori << v.value(0).toString();
    d.giacenze = leggiGiacenze(db.Connessione);
    d.aliquote = leggiAliquote(db.Connessione);
    d.web = leggiRigheDelWeb(db.Connessione);
    d.listaIntera = listaIntera(db);
    // With sizes and colours a code is priced on all its rows: their promotions are named too.
    bv::Dataset& opzioni = *db.TableOpzioni;
    opzioni.first();
    const bool taglieColori = opzioni.isActive() && !opzioni.isEmpty()
                              && opzioni.fieldByName(QStringLiteral("GestioneTaglieColori")).asBoolean();
    std::vector<const Articolo*> inviati;
    for (const Articolo& a : d.articoli) {
        inviati.push_back(&a);
        if (const auto i = d.righeDeiCodici.constFind(a.codice.toCaseFolded()); taglieColori && i != d.righeDeiCodici.cend())
            for (const Articolo& r : *i) inviati.push_back(&r);
    }
    // The shop's specials have no first day: one that starts later waits for a run on that day, named.
    d.promozioni = promozioniDaInviare(leggiPromozioni(db), inviati, QDate::currentDate(), d.avvisi, Inizio::NonTenuto);
    return d;
}

}  // namespace shopsync::oscommerce
