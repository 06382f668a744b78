#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace bv { class Dataset; }

namespace shopsync {

class Tform_DB;
struct StatoSincronizzatore;

// The nine search fields of the article filter, as typed.
struct RicercaArticoli {
    QString descrizione, codice, modello, fornitore, reparto, marca, categoria;
    QString daData, aData;  // dd/mm/yyyy
};

// A condition over the articles' columns with its bound values; errore names a date that is no date.
struct FiltroArticoli {
    QString condizione;
    QVariantList valori;
    QString errore;
};

// Each text field that is neither empty nor a lone "*" asks the column to begin with it ("*"
// inside is the wildcard); a date field counts when it holds a whole date. The terms are joined
// with "and"; no term gives the empty condition (every article).
FiltroArticoli costruisciFiltroArticoli(const RicercaArticoli& r);

// The values the listed articles use, without repeats, in the order first met.
struct ValoriUsati {
    QList<qint64> fornitori, marche, iva;
    QStringList taglie, colori;
};
// Of every row of the query as it is filtered and sorted. With soloPositivi ids of 0 or less
// (none) are skipped, else collected like any other (a missing one as 0); empty names are skipped.
ValoriUsati valoriUsati(bv::Dataset& articoli, bool soloPositivi);

// The query narrowed to the rows whose id (or description) is in the list; an empty list lists
// every row.
void filtraPerId(bv::Dataset& query, const QList<qint64>& ids);
void filtraPerDescrizione(bv::Dataset& query, const QStringList& nomi);

// "Avanti": the registries narrowed to what the listed articles use, as the shop's program narrows
// them (`s.Restringi`), and those values kept in `s`. Done again whenever the list is read again.
void restringiAnagrafiche(Tform_DB& db, StatoSincronizzatore& s);

}  // namespace shopsync
