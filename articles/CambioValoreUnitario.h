#pragma once
#include <QString>
#include <QVariantList>

namespace bv {
class Connection;
class Dataset;
}

// Which unit value a bulk change moves: the sale one (Prezzo) or the supplier's
// (Fornitore_ValoreUnitario). The other side follows through PercentualeRicarico when above 0.
enum class LatoValore { Vendita, Acquisto };

struct VariazioneValore {
    bool aumenta = true;
    bool percentuale = true;  // valore is a percentage; otherwise an amount
    double valore = 0;
};

// Raises or lowers the unit value of every article of the selection (a query giving Ids; empty:
// every article) that has one, and works out the prices that depend on it, as one statement in
// one transaction: an error throws bv::DbError and leaves every article as it was. Returns the
// articles changed.
int CambiaValoreUnitario(bv::Connection& c, LatoValore lato, const VariazioneValore& v,
                         const QString& selezione = {}, const QVariantList& parametri = {});
// The same over the rows an article query lists; the query is read again afterwards.
int CambiaValoreUnitario(bv::Dataset& articoli, LatoValore lato, const VariazioneValore& v);
