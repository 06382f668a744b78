#pragma once
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/CodiciScomparsi.h"

#include <QHash>
#include <QString>

#include <vector>

namespace shopsync {
class Tform_DB;
}

namespace shopsync::prestashop {

// What a run reads of the archive, each query once, as the wizard left the queries filtered.
struct DatiArchivio {
    std::vector<Voce> marche, fornitori, categorie, iva, taglie, colori;
    std::vector<Articolo> articoli;
    // By code (case-blind), every row of the list's codes for the web and not withdrawn, whatever the
    // filter and the stock, and those withdrawn or off the web: a code is priced and stocked from the
    // first, and no longer sells what only the others name.
    QHash<QString, std::vector<Articolo>> righeDeiCodici, ritirateDeiCodici;
    // Stock of the articles to send (marked for the web, in use, in stock) by code, filter aside.
    QHash<QString, double> giacenze;
    // The promotions to send by article id (promozioniDaInviare); empty when the option is off.
    QHash<qint64, std::vector<Promozione>> promozioni;
    // What the closing message names of them: a promotion without an end, left out.
    QStringList avvisi;
    QHash<qint64, double> aliquote;  // VAT rate by id
    RigheDelWeb web;                 // every row for the web, filter aside
    bool listaIntera = true;         // no search narrows the list

    double giacenza(const QString& codice) const { return giacenze.value(codice.toCaseFolded(), 0); }
};

DatiArchivio leggiArchivio(Tform_DB& db);

}  // namespace shopsync::prestashop
