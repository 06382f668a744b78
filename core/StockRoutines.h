#pragma once
#include <QString>
#include <QtGlobal>

namespace bv {
class Connection;
class Dataset;
}  // namespace bv

// Stock lives on the article (prezziar.Giacenza) and on the materials of its bill of materials
// (Materiali.Giacenza); there is no ledger. Every move is a relative update of the stored value,
// so two workstations adding rows for one article at once both count.
//
// Direction: 1 means the goods leave the firm (stock falls by the amount); any other value means
// they come in. Only article rows (TipoRiga "N" or "n") move stock.

// Moves every material of the article's bill of materials by Quantita × quantita, in one statement.
// An article without a bill of materials changes nothing.
void AggiornaGiacenzaMateriali(bv::Connection& c, int articoloId, quint8 verso, double quantita);

// After a row editor has saved `riga` (current row: its TipoRiga and new Um), moves the article and
// its materials by the change from the quantity stored before the save.
void AggiornaGiacenzaVariazioneRiga(bv::Dataset& riga, int articoloId, quint8 verso,
                                    double quantitaPrecedente);

// Moves the article and its materials by a row's whole quantity (row or document deleted, row
// carried to another document). Returns 1 when the article exists (and so was moved), else 0;
// 0 as well for a row that is not an article row. A quantity of 0 moves nothing.
int AggiornaGiacenzaArticolo(bv::Connection& c, int articoloId, quint8 verso, const QString& tipoRiga,
                             double quantita);

// Puts one bank on every instalment of a document, then re-reads `scadenze` (the instalments
// query the form shows) when given.
void AggiornaBancaScadenze(bv::Connection& c, int bancaId, int documentoId, bv::Dataset* scadenze = nullptr);
