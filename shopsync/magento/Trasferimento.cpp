/*
 * Runs one transfer of the archive into the shop and builds the folder path of a picture from its
 * name. What trasferisci reads of the shop goes into one CatalogoNegozio, which the article
 * writer, the withdrawal of variants and the removal of vanished codes use in turn, so their order
 * matters. The lists the writer gathers on the way feed those two later steps and the notices
 * added to the state.
 */
#include "shopsync/magento/Trasferimento.h"

#include "shopsync/magento/Anagrafiche.h"
#include "shopsync/magento/CodiciScomparsi.h"
#include "shopsync/magento/Indici.h"
#include "shopsync/magento/ScritturaArticoli.h"
#include "shopsync/magento/VariantiRitirate.h"
#include "shopsync/shell/CodiciScomparsi.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/Stato.h"

namespace shopsync::magento {

// The extension counts in the length: "ab.jpg" has six characters and gives "a/b/ab.jpg", while
// "a.jpg" has five and gives "a/a.jpg", with one folder only.
QString PercorsoImmagine(const QString& percorso)
{
    const QString n = nomeRemoto(percorso);
    if (n.size() >= 6) return n.left(1) + QLatin1Char('/') + n.mid(1, 1) + QLatin1Char('/') + n;
    if (n.size() == 5) return n.left(1) + QLatin1Char('/') + n;
    return {};
}

bool trasferisci(StatoSincronizzatore& s, const IdMagento& id, const DatiArchivio& d, bool anagrafiche, Avanzamento* avanzamento)
{
    ConnessioneMySql& c = s.ConnessioneMySql;
    // A local object, so the turn spans the reads below as well as the writes, and ends on a
    // return and on a throw alike.
    TurnoTrasferimento turno(c, s.mySql.database, "magento");
    ColonneNegozio colonne;
    colonne.leggi(c);
    const IndiciNegozio indici(c, colonne);
    const Radici radici = trovaRadici(c);
    s.CategoriaPredefinita = int(radici.predefinita);
    if (anagrafiche) {
        trasferisciCategorie(c, id, radici, d.categorie, colonne, indici);
        trasferisciIva(c, d.iva, colonne);
        if (s.TaglieColoriAttivi == 1) {
            trasferisciTaglie(c, id, d.taglie, colonne);
            trasferisciColori(c, id, d.colori, colonne);
        }
    }
    // Read after the categories and options are written, so the snapshot starts from the shop as
    // they leave it.
    CatalogoNegozio n = leggiNegozio(c, id, colonne);
    ScritturaArticoli scrittura(c, s, id, d, n, colonne, indici);
    if (avanzamento) avanzamento->inizia(int(d.articoli.size()));
    // A refused article is named, with the ones after it that were not sent.
    std::vector<std::vector<const Articolo*>> turni;
    // One turn of a single article for each entry, in list order, used only to name the refused
    // one from scrittura.corrente. The pointers refer into d.articoli, which must not change
    // meanwhile.
    turni.reserve(d.articoli.size());
    for (const Articolo& a : d.articoli) turni.push_back({&a});
    try {
        // A cancel leaves before the notices, the withdrawn variants and the vanished codes: a
        // partial pass would hand those steps incomplete lists.
        if (!scrittura.scriviTutti(avanzamento)) return false;
    } catch (const ErroreMySql& e) {
        throw erroreArticolo(e, turni, scrittura.corrente);
    }
    s.AvvisiTrasferimento << d.avvisi;
    // A QSet has no fixed order; sorting makes the same names read the same way in each notice.
    const auto elenco = [](const QSet<QString>& nomi) {
        QStringList l(nomi.cbegin(), nomi.cend());
        l.sort(Qt::CaseInsensitive);
        return l.join(QStringLiteral(", "));
    };
    if (!scrittura.saldiSostituiti.isEmpty())
        s.AvvisiTrasferimento << QStringLiteral("Prezzi speciali impostati nel negozio sostituiti dalla promozione dell'archivio, "
                                                "rimessi alla sua fine se ancora validi: %1.")
                                     .arg(elenco(scrittura.saldiSostituiti));
    if (!scrittura.specialiRiportati.isEmpty())
        s.AvvisiTrasferimento << QStringLiteral("Prezzi speciali della promozione dell'archivio cambiati o tolti nel negozio, "
                                                "riportati come nell'archivio: %1.")
                                     .arg(elenco(scrittura.specialiRiportati));
    if (!scrittura.specialiSenzaRegistro.isEmpty())
        s.AvvisiTrasferimento << QStringLiteral("Prezzi speciali come una promozione dell'archivio non più in corso, ma che il negozio non "
                                                "registra più come inviati dal programma: lasciati, da togliere nel negozio se non sono "
                                                "del proprietario: %1.")
                                     .arg(elenco(scrittura.specialiSenzaRegistro));
    // Must follow the articles, since padriLasciati and padriScritti come from writing them, and
    // precede the vanished codes, which then get n with these variants already off.
    if (s.TaglieColoriAttivi == 1)
        if (const int spente = spegniVariantiRitirate(c, id, d, n, colonne, indici, scrittura.padriLasciati, scrittura.padriScritti);
            spente > 0)
            s.AvvisiTrasferimento << QStringLiteral("Varianti tolte dalla vendita nel negozio, perché la loro riga è annullata, non più "
                                                    "per il web, passata a un altro codice o ora unita a un'altra della stessa taglia "
                                                    "e colore: %1.")
                                         .arg(spente);
    const CodiciScomparsi scomparsi =
        togliCodiciScomparsi(c, id, d, n, colonne, indici, scrittura.prodottiScritti(), scrittura.padriLasciati);
    if (!scomparsi.tolti.isEmpty()) s.AvvisiTrasferimento << avvisoCodiciScomparsi(scomparsi.tolti, true);
    if (!scomparsi.rimasti.isEmpty()) s.AvvisiTrasferimento << avvisoCodiciScomparsi(scomparsi.rimasti, false);
    return true;
}

}  // namespace shopsync::magento
