#pragma once
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace bv {
class Connection;
class Dataset;
}

// What sets one document kind's article rows apart. Kinds: 1 sales invoice, 2 sales credit note,
// 3 quote, 4 voucher, 5 cash-register receipt, 6 contract, 7 spare part of a service ticket,
// 8 transport document, 9 customer order, 10 counter unloading.
struct TipoDocumentoRiga {
    int tipo;
    const char* tabellaRighe;
    const char* campoChiave;
    const char* contoArticolo;   // article column of the row's account; nullptr: none
    const char* contoOpzione;    // opzioni column of the default account; nullptr: no account
    bool reparto;                // the row keeps the article's department
    int movimento;               // stock per row added: -1 out, +1 in, 0 none
    const char* colonnaTotale;   // where the VAT-inclusive total goes
};

// nullptr outside 1..10.
const TipoDocumentoRiga* tipoDocumentoRiga(int tipo);

// Completes a new document row from the article and the customer (0: none): account, department,
// price (category price list, running promotion, supplier cost plus the customer's margin, or the
// list price with its discount), VAT, quantity 1, totals, TipoRiga "N"; moves the article's stock
// and materials by one unit for the kinds that move stock; saves the row, the stock move in the same
// transaction. The caller has inserted the row into `riga` and set its own columns. On return the
// row is saved with its identity, current and in edit state (the dataset keeps it by its key, so
// `campoChiave`, the row table's key column, needs no lookup of its own). Always 0. Throws
// bv::DbError when the row cannot be saved: nothing is then written and the row keeps its values.
int CompilaRigaDocumento(int articoloId, int clienteId, bv::Dataset& riga, int tipo, const QString& campoChiave);

// The columns CompilaRigaDocumento writes into an article row, without a dataset and without the
// stock move: for routines that insert the row themselves. `articoloTrovato` is false when the
// article does not exist (the row then gets no price, no account and no department).
struct ValoriRigaArticolo {
    bool articoloTrovato = false;
    std::vector<std::pair<QString, QVariant>> colonne;
};
ValoriRigaArticolo ValoriRigaDocumento(bv::Connection& c, int articoloId, int clienteId, int tipo);

// The price a customer's margin gives an article: its supplier cost after the four supplier
// discounts, plus the margin percent, in cents; 0 when the article has no supplier cost.
double PrezzoDaMargine(bv::Connection& c, int articoloId, double margine);
