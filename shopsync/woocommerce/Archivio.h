#pragma once
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/CodiciScomparsi.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QString>

#include <vector>

namespace bv {
class Dataset;
}

namespace shopsync {
class Tform_DB;
}

namespace shopsync::woocommerce {

struct TagliaColore {
    QString taglia, colore;
};

// What a transfer reads of the archive, each query once.
struct DatiArchivio {
    // The filtered list, in its order; a code of several articles grouped by its choices, each
    // once (listaPerScelte).
    std::vector<Articolo> articoli;
    // By grouped code (case-blind), the articles standing for every choice of it, whatever the filter.
    QHash<QString, QSet<qint64>> scelte;
    QStringList avvisi;  // for the transfer's closing message
    // Articles of one code are the variations of one product: sizes and colours managed and the
    // firm's articles told apart by barcode.
    bool raggruppa = false;
    // By code (case-blind): how many articles for the web, not withdrawn, share it, whatever their stock.
    QHash<QString, int> righePerCodice;
    // By code (case-blind): the sizes and colours of its articles for the web, not withdrawn, in stock.
    QHash<QString, std::vector<TagliaColore>> varianti;
    // With the promotions option on: by article, its active promotions that have not ended by the
    // transfer's day, in the archive's order.
    bool promozioni = false;
    QHash<qint64, std::vector<Promozione>> promozioniArticolo;
    RigheDelWeb web;          // every row for the web, filter aside
    bool listaIntera = true;  // no search narrows the list

    bool inGruppo(const QString& codice) const { return raggruppa && righePerCodice.value(codice.toCaseFolded(), 0) > 1; }
};

// Articles of one code are the variations of one product: sizes and colours managed and the
// firm's articles told apart by barcode, as the archive's options and firm say now.
bool raggruppaVarianti(Tform_DB& db);

// The data module's article list as the filter left it, the groups, and the promotions.
DatiArchivio leggiArchivio(Tform_DB& db, const QDate& oggi);

// The rows of one of the data module's registries (categories, sizes, colours) as the archive
// holds them now, named by "Descrizione".
std::vector<Voce> leggiVociAggiornate(bv::Dataset& q);

}  // namespace shopsync::woocommerce
