#pragma once
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/CodiciScomparsi.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace shopsync {
class Tform_DB;
}

namespace shopsync::oscommerce {

// What a run reads of the archive, each query once.
struct DatiArchivio {
    std::vector<Voce> marche, categorie, iva;
    QStringList taglie, colori;
    std::vector<Articolo> articoli;  // the filtered list, in its order
    // Every row of the list's codes marked for the web and not withdrawn, by code (case-blind),
    // whatever the filter and the stock: a code's sizes and colours are priced on all of them.
    QHash<QString, std::vector<Articolo>> righeDeiCodici;
    // Every size and colour of the archive, whatever the list uses: the option values this program makes.
    QStringList tutteTaglieColori;
    // Stock of the articles in use, marked for the web and in stock, by code (case-blind).
    QHash<QString, double> giacenze;
    // Active promotions by article id that end today or later (promozioniDaInviare); empty when the
    // option of promotions is off.
    QHash<qint64, std::vector<Promozione>> promozioni;
    QStringList avvisi;  // for the transfer's closing message
    QHash<qint64, double> aliquote;  // VAT rate by id
    RigheDelWeb web;                 // every row for the web, filter aside
    bool listaIntera = true;         // no search narrows the list

    double giacenza(const QString& codice) const { return giacenze.value(codice.toCaseFolded(), 0); }
};

// The data module's queries as the wizard left them filtered, the stock sums and the promotions.
DatiArchivio leggiArchivio(Tform_DB& db);

}  // namespace shopsync::oscommerce
