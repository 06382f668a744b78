#pragma once
#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace shopsync {
class Tform_DB;
}

namespace shopsync::woocommerce {

// An article of the filtered list, with what its product and meta rows are made of.
struct Articolo {
    qint64 id = 0;
    QString codice, barre, descrizione, dettagliata, colore, taglia, categoria, immagine;
    qint64 categoriaId = 0;
    double prezzoCompleto = 0, giacenza = 0, peso = 0, quaMinima = 0, aliquotaIva = 0;
};

struct Promozione {
    double prezzoCompleto = 0;  // VAT included
    QDate inizio, fine;
};

struct TagliaColore {
    QString taglia, colore;
};

// What a transfer reads of the archive, each query once.
struct DatiArchivio {
    std::vector<Articolo> articoli;  // the filtered list, in its order
    // Articles of one code are the variations of one product: sizes and colours managed and the
    // firm's articles told apart by barcode.
    bool raggruppa = false;
    // By code (case-blind): how many articles for the web, not withdrawn, share it, whatever their stock.
    QHash<QString, int> perCodice;
    // By code (case-blind): the sizes and colours of its articles for the web, not withdrawn, in stock.
    QHash<QString, std::vector<TagliaColore>> varianti;
    // With the promotions option on: by article, its active promotions that have not ended by the
    // transfer's day, in the archive's order.
    bool promozioni = false;
    QHash<qint64, std::vector<Promozione>> promozioniArticolo;

    bool inGruppo(const QString& codice) const { return raggruppa && perCodice.value(codice.toCaseFolded(), 0) > 1; }
};

// The data module's article list as the filter left it, the groups, and the promotions.
DatiArchivio leggiArchivio(Tform_DB& db, const QDate& oggi);

}  // namespace shopsync::woocommerce
