#pragma once
#include "shopsync/shell/Archivio.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace shopsync {
class Tform_DB;
}

namespace shopsync::magento {

struct Promozione {
    double prezzo = 0;  // net of VAT
    QDate inizio, fine;
};

struct Articolo {
    qint64 id = 0, categoria = 0, iva = 0;
    QString codice, descrizione, dettagliata, colore, taglia, immagine;
    double prezzo = 0, peso = 0, giacenza = 0;
    std::optional<Promozione> promozione;  // the one active on the day of the run
};

// What a run reads of the archive, each query once.
struct DatiArchivio {
    std::vector<Voce> categorie, iva, taglie, colori;  // colours with their Windows colour value
    std::vector<Articolo> articoli;  // the filtered list, in its order
    // Rows of each code (case-blind) marked for the web and not withdrawn, whatever the filter.
    QHash<QString, int> righePerCodice;

    bool haVarianti(const Articolo& a) const { return righePerCodice.value(a.codice.toCaseFolded(), 0) >= 2; }
};

// The data module's queries as the wizard left them filtered; the promotions active `oggi` when
// the option of promotions is on.
DatiArchivio leggiArchivio(Tform_DB& db, const QDate& oggi);

}  // namespace shopsync::magento
