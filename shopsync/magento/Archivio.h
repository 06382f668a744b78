#pragma once
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/CodiciScomparsi.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QString>

#include <optional>
#include <vector>

namespace shopsync {
class Tform_DB;
}

namespace shopsync::magento {

// What the configurable product of a code shows of its variants (the code's choices, whatever the
// filter): one value each, the same at every variant's turn, as the
// storefront lists a configurable product "from" its cheapest size. The lowest price, the heaviest
// weight, the lowest promotion of the day (of two alike, the earlier article's), and the lowest and
// highest price its variants sell at today; prices after the standing discount.
struct Configurabile {
    double prezzo = 0, peso = 0, finaleMinimo = 0, finaleMassimo = 0;
    std::optional<Promozione> promozione;
    // Each choice's article, its price and what it sells at today by the archive, in promotion or
    // not: a special price the shop's owner set on a choice's product counts where no promotion does.
    struct Scelta {
        qint64 articolo = 0;
        double prezzo = 0, finale = 0;
        bool inPromozione = false;
    };
    std::vector<Scelta> scelte;
};

// What a run reads of the archive, each query once.
struct DatiArchivio {
    std::vector<Voce> categorie, iva, taglie, colori;  // colours with their Windows colour value
    // The filtered list, in its order; with sizes and colours managed, a code of several rows by its
    // choices, each once (listaPerScelte).
    std::vector<Articolo> articoli;
    // By code (case-blind), the articles standing for every choice of the code, whatever the filter.
    QHash<QString, QSet<qint64>> scelte;
    QStringList avvisi;  // for the transfer's closing message
    // By article id, the promotion active on the day of the run; the shop takes its net price.
    QHash<qint64, Promozione> promozioni;
    // By article id, every promotion the archive holds, whatever its days, state or the option: what
    // the program may once have sent.
    QHash<qint64, std::vector<Promozione>> tutteLePromozioni;
    // Rows of each code (case-blind) marked for the web and not withdrawn, whatever the filter.
    QHash<QString, int> righePerCodice;
    // By code (case-blind), the codes of two rows or more.
    QHash<QString, Configurabile> configurabili;
    // The list is the whole archive's, unfiltered: what no row sends is no longer the archive's.
    bool listaIntera = false;
    // The archive's rows for the web, whatever the filter: a product of the program's whose row is
    // none of them was taken off with it, and a new row of its code takes it back.
    RigheDelWeb web;
    QDate oggi;  // the day of the run; invalid: today

    bool haVarianti(const Articolo& a) const { return righePerCodice.value(a.codice.toCaseFolded(), 0) >= 2; }
    const Promozione* promozione(const Articolo& a) const
    {
        const auto i = promozioni.constFind(a.id);
        return i == promozioni.cend() ? nullptr : &*i;
    }
    const Configurabile* configurabile(const Articolo& a) const
    {
        const auto i = configurabili.constFind(a.codice.toCaseFolded());
        return i == configurabili.cend() ? nullptr : &*i;
    }
};

// The data module's queries as the wizard left them filtered; the promotions active `oggi` when
// the option of promotions is on.
DatiArchivio leggiArchivio(Tform_DB& db, const QDate& oggi);

}  // namespace shopsync::magento
