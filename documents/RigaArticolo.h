#pragma once
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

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
