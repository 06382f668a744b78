#pragma once
#include "shopsync/shell/Archivio.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace shopsync {
class Tform_DB;
}

namespace shopsync::magento {

// What a run reads of the archive, each query once.
struct DatiArchivio {
    std::vector<Voce> categorie, iva, taglie, colori;  // colours with their Windows colour value
    std::vector<Articolo> articoli;  // the filtered list, in its order
    // By article id, the promotion active on the day of the run; the shop takes its net price.
    QHash<qint64, Promozione> promozioni;
    // Rows of each code (case-blind) marked for the web and not withdrawn, whatever the filter.
    QHash<QString, int> righePerCodice;

    bool haVarianti(const Articolo& a) const { return righePerCodice.value(a.codice.toCaseFolded(), 0) >= 2; }
    const Promozione* promozione(const Articolo& a) const
    {
        const auto i = promozioni.constFind(a.id);
        return i == promozioni.cend() ? nullptr : &*i;
    }
};

// The data module's queries as the wizard left them filtered; the promotions active `oggi` when
// the option of promotions is on.
DatiArchivio leggiArchivio(Tform_DB& db, const QDate& oggi);

}  // namespace shopsync::magento
