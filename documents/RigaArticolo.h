#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class QSqlRecord;
namespace bv {
class Connection;
class Dataset;
}
struct TipoDocumento;

// Completes a new article row of `tipo` from the article and the customer (0: none): account,
// department, price (category price list, running promotion, supplier cost plus the customer's margin,
// or the list price with its discount), VAT, quantity 1, totals, TipoRiga "N"; moves the article's
// stock and materials by one unit in the kind's direction; saves the row, the stock move in the same
// transaction. The caller has inserted the row into `riga` and set its own columns. On return the
// row is saved with its identity, current and in edit state (the dataset keeps it by its key).
// Always 0. Throws bv::DbError when the row cannot be saved: nothing is then written and the row
// keeps its values.
int CompilaRigaDocumento(int articoloId, int clienteId, bv::Dataset& riga, const TipoDocumento& tipo);

// The columns CompilaRigaDocumento writes into an article row, without a dataset and without the
// stock move: for routines that insert the row themselves. `articoloTrovato` is false when the
// article does not exist (the row then gets no price, no account and no department).
struct ValoriRigaArticolo {
    bool articoloTrovato = false;
    std::vector<std::pair<QString, QVariant>> colonne;
};
ValoriRigaArticolo ValoriRigaDocumento(bv::Connection& c, int articoloId, int clienteId, const TipoDocumento& tipo);

// The price a customer's margin gives an article: its supplier cost after the four supplier
// discounts, plus the margin percent, in cents; 0 when the article has no supplier cost.
double PrezzoDaMargine(bv::Connection& c, int articoloId, double margine);
// The same from a record holding the article's Fornitore_ValoreUnitario and Fornitore_Sconto1 to 4.
double PrezzoDaMargine(const QSqlRecord& articolo, double margine);

// What a new sales row of an article is priced at for a customer on a day, by the one rule of every
// sales form: the price list of the customer's category ("Listini"), else a promotion running that
// day ("Promozioni"), both without discount; else the article's price and discount where, unless
// its price is imposed, the customer's discount replaces the article's and a customer's margin
// prices it at the supplier cost plus that margin, without discount.
struct PrezzoCliente {
    double valore = 0;
    bool valoreIndicato = false;  // a list, a promotion, a margin or the article's own price states it
    double sconto = 0;
    QVariant aliquota;  // null: no rate (none on the article, and none standard where asked)
    QVariant ivaId;
    double totale = 0;  // one piece, VAT included, rounded
};
// The articles whose keys the select `articoli` yields (its values bound from `parametri`), each
// priced for customer `clienteId` (0: none) on `giorno`, read in one query with their price lists
// and promotions. `aliquotaStandard`: an article without a rate takes the options' standard one.
QHash<int, PrezzoCliente> PrezziCliente(bv::Connection& c, int clienteId, const QDate& giorno, const QString& articoli,
                                        const QVariantList& parametri, bool aliquotaStandard = true);
