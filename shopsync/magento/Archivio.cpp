/*
 * Gathers in one pass what a transfer run needs from the archive and works out, for a code of
 * several rows, the one price, weight and promotion its configurable product shows. The steps
 * depend on each other: the article list gives the row counts per code, the counts decide which
 * codes are reduced to their choices, the reduced list selects the promotions, and the promotions
 * set what each choice sells at. Results and warnings collect in a single DatiArchivio, returned
 * by value.
 */
#include "shopsync/magento/Archivio.h"

#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "shopsync/shell/CodiciScomparsi.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"

#include <QSqlQuery>

#include <algorithm>
#include <utility>

namespace shopsync::magento {

DatiArchivio leggiArchivio(Tform_DB& db, const QDate& oggi)
{
    DatiArchivio d;
    // First: the options' row read again decides the promotions too.
    ArticoliDaInviare articoli = leggiArticoliDaInviare(db);
    d.righePerCodice = std::move(articoli.righePerCodice);
    d.listaIntera = listaIntera(db);
    d.web = leggiRigheDelWeb(db.Connessione);
    d.oggi = oggi;
    d.categorie = leggiVoci(*db.TableCategorie, "Descrizione");
    d.iva = leggiVoci(*db.TableIva, "Descrizione");
    d.taglie = leggiVoci(*db.TableTaglie, "Descrizione");
    d.colori = leggiVoci(*db.TableColori, "Descrizione");

    // Every choice of each code with variants, those the filter leaves out too: the configurable
    // product shows the same whichever of them a run sends.
    bv::Dataset& opzioni = *db.TableOpzioni;
    opzioni.first();
    const bool taglieColori = opzioni.isActive() && !opzioni.isEmpty()
                              && opzioni.fieldByName(QStringLiteral("GestioneTaglieColori")).asBoolean();
    // The lambda calls d.haVarianti, which reads d.righePerCodice, so that map has to be in d
    // before this call. With the option off it answers false for every code.
    ListaPerScelte lista = listaPerScelte(articoli.articoli, articoli.righeDeiCodici, Mancante::Escluso,
                                          [&](const QString& codice) { return taglieColori && d.haVarianti(Articolo{.codice = codice}); });
    d.articoli = std::move(lista.articoli);
    d.avvisi = std::move(lista.avvisi);

    // The shop keeps one special price a product: of the promotions running today, the first; one
    // that starts later is named.
    std::vector<const Articolo*> inviati;
    for (const Articolo& a : d.articoli) inviati.push_back(&a);
    const QHash<qint64, std::vector<Promozione>> promozioni =
        promozioniDaInviare(leggiPromozioni(db), inviati, oggi, d.avvisi, Inizio::NonTenuto);
    for (auto i = promozioni.cbegin(); i != promozioni.cend(); ++i) {
        const auto iniziata =
            std::find_if(i->cbegin(), i->cend(), [&](const Promozione& p) { return p.inizio.isValid() && p.inizio <= oggi; });
        // An article whose promotions all start later, or have no valid start, gets no entry, and
        // promozione() then returns null for it.
        if (iniziata != i->cend()) d.promozioni.insert(i.key(), *iniziata);
    }
    QSqlQuery tutte = db.Connessione.select(QStringLiteral("select Articolo_ID, Prezzo, DataInizio, DataFine from Promozioni order by Id"));
    while (tutte.next())
        d.tutteLePromozioni[tutte.value(0).toLongLong()].push_back({.prezzo = tutte.value(1).toDouble(),
                                                                   .inizio = bv::parseDbDateTime(tutte.value(2)).date(),
                                                                   .fine = bv::parseDbDateTime(tutte.value(3)).date()});
    for (auto c = articoli.righeDeiCodici.cbegin(); c != articoli.righeDeiCodici.cend(); ++c) {
        // A code of a single row enters neither d.scelte nor d.configurabili, so configurabile()
        // returns null for its article.
        if (c->size() < 2) continue;
        const ScelteCodice scelte = scelteDelCodice(*c, Mancante::Escluso);
        QSet<qint64>& ids = d.scelte[c.key()];
        for (const Articolo& a : scelte.scelte) {
            ids.insert(a.id);
            const double prezzo = prezzoScontato(a);
            const auto promozione = d.promozioni.constFind(a.id);
            const bool inPromozione = promozione != d.promozioni.cend();
            // A promotion dearer than the discounted price does not raise it: a price of 20 with a
            // promotion at 25 gives 20, and the choice still counts as in promotion.
            const double finale = inPromozione ? std::min(prezzo, promozione->prezzo) : prezzo;
            // Asked before operator[] creates the entry. The first choice has to seed the
            // minimums, which would otherwise stay at their default 0: prices 12 and 9 give 12,
            // then 9.
            const bool primo = !d.configurabili.contains(c.key());
            Configurabile& k = d.configurabili[c.key()];
            if (primo) {
                k.prezzo = prezzo;
                k.peso = a.peso;
                k.finaleMinimo = k.finaleMassimo = finale;
            }
            k.prezzo = std::min(k.prezzo, prezzo);
            k.peso = std::max(k.peso, a.peso);
            k.finaleMinimo = std::min(k.finaleMinimo, finale);
            k.finaleMassimo = std::max(k.finaleMassimo, finale);
            if (inPromozione && (!k.promozione || promozione->prezzo < k.promozione->prezzo)) k.promozione = *promozione;
            k.scelte.push_back({.articolo = a.id, .prezzo = prezzo, .finale = finale, .inPromozione = inPromozione});
        }
    }
    return d;
}

}  // namespace shopsync::magento
