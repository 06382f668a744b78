#pragma once
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/Avanzamento.h"

#include <QHash>
#include <QString>

#include <vector>

namespace shopsync {

class ConnessioneMySql;

// One transfer at a time into a shop: a second workstation waits for the first to end, then reads
// what it wrote, so nothing is made twice. One lock per shop (database and table prefix) and kind
// of synchroniser ("oscommerce", "prestashop"). A wait is shown on the run's bar, with "Annulla"
// (which throws bv::RunCancelled); a transfer this workstation left halfway is ended once surely
// its own. Throws ErroreMySql when the turn does not come in time.
class TurnoTrasferimento {
public:
    TurnoTrasferimento(ConnessioneMySql& c, const QString& database, const char* sincronizzatore);
    ~TurnoTrasferimento();
    TurnoTrasferimento(const TurnoTrasferimento&) = delete;
    TurnoTrasferimento& operator=(const TurnoTrasferimento&) = delete;

private:
    ConnessioneMySql& m_c;
    QString m_nome;
};

// The articles of one shop product together, in the order of the list: with `perCodice` those whose
// code's first `lunghezza` characters (0: the whole code) match, letter case aside, else each article
// on its own.
template <class Articolo>
std::vector<std::vector<const Articolo*>> articoliPerProdotto(const std::vector<Articolo>& articoli, bool perCodice, int lunghezza)
{
    std::vector<std::vector<const Articolo*>> prodotti;
    QHash<QString, size_t> indice;
    for (const Articolo& a : articoli) {
        if (!perCodice) {
            prodotti.push_back({&a});
            continue;
        }
        // Never halving a character outside the basic plane.
        const int n = lunghezza <= 0                                                               ? int(a.codice.size())
                      : a.codice.size() > lunghezza && a.codice.at(lunghezza - 1).isHighSurrogate() ? lunghezza - 1
                                                                                                    : lunghezza;
        const QString k = a.codice.left(n).toCaseFolded();
        const auto i = indice.constFind(k);
        if (i == indice.cend()) {
            indice.insert(k, prodotti.size());
            prodotti.push_back({&a});
        } else {
            prodotti[*i].push_back(&a);
        }
    }
    return prodotti;
}

// Who steps the bar by a product's articles once they are in the shop: this loop, once `scrivi`
// returns, or the writer, which may keep a product waiting for others.
enum class PassiProdotti { DopoOgniProdotto, DelloScrittore };

// Writes the products one by one, then has the writer conclude (what it keeps waiting goes to the
// shop); false when the user cancelled between two products. A refused article ends the run named,
// with the articles not sent after it.
template <class Scrivi, class Concludi>
bool scriviProdotti(const std::vector<std::vector<const Articolo*>>& prodotti, size_t articoli, Avanzamento* avanzamento,
                    Scrivi scrivi, Concludi concludi, PassiProdotti passi = PassiProdotti::DopoOgniProdotto)
{
    if (avanzamento) avanzamento->inizia(int(articoli));
    size_t i = 0;
    try {
        for (; i < prodotti.size(); ++i) {
            if (avanzamento && avanzamento->annullato()) break;
            scrivi(prodotti[i]);
            if (avanzamento && passi == PassiProdotti::DopoOgniProdotto)
                for (size_t k = 0; k < prodotti[i].size(); ++k) avanzamento->passo();
        }
        const bool finito = i == prodotti.size();
        i = prodotti.size();
        concludi();
        return finito;
    } catch (const ErroreMySql& e) {
        // With the connection lost, the first product not in the shop is the first the bar has not
        // counted: the writer steps it once its products are committed.
        if (e.connessionePersa() && avanzamento && passi == PassiProdotti::DelloScrittore) {
            size_t scritti = size_t(avanzamento->valore());
            for (i = 0; i < prodotti.size() && scritti >= prodotti[i].size(); ++i) scritti -= prodotti[i].size();
        }
        throw erroreArticolo(e, prodotti, i);
    }
}

}  // namespace shopsync
