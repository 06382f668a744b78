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
// Only article rows (TipoRiga "N" or "n") move stock.

// Which way a row's goods go: Uscita (they leave the firm, the stock falls), Entrata (they come in),
// Nessuno (the kind moves no stock: quotes, orders).
enum class VersoGiacenza : quint8 { Entrata, Uscita, Nessuno };

// The way that undoes a move: a deleted row or a withdrawn import gives its goods back.
constexpr VersoGiacenza opposto(VersoGiacenza verso)
{
    switch (verso) {
    case VersoGiacenza::Entrata: return VersoGiacenza::Uscita;
    case VersoGiacenza::Uscita: return VersoGiacenza::Entrata;
    case VersoGiacenza::Nessuno: break;
    }
    return VersoGiacenza::Nessuno;
}

// Moves every material of the article's bill of materials by Quantita × quantita, in one statement.
// An article without a bill of materials changes nothing.
void AggiornaGiacenzaMateriali(bv::Connection& c, int articoloId, VersoGiacenza verso, double quantita);

// After a row editor has saved `riga` (current row: its TipoRiga and new Um), moves the article and
// its materials by the change from the quantity stored before the save.
void AggiornaGiacenzaVariazioneRiga(bv::Dataset& riga, int articoloId, VersoGiacenza verso,
                                    double quantitaPrecedente);

// Moves the article and its materials by a row's whole quantity (row or document deleted, row
// carried to another document). Returns 1 when the article exists (and so was moved), else 0;
// 0 as well for a row that is not an article row or a direction of Nessuno. A quantity of 0 moves
// nothing.
int AggiornaGiacenzaArticolo(bv::Connection& c, int articoloId, VersoGiacenza verso, const QString& tipoRiga,
                             double quantita);

// Puts one bank on every instalment of a document not yet paid (a paid one stays with its payment on
// the bank the money reached), then re-reads `scadenze` (the instalments
// query the form shows) when given.
void AggiornaBancaScadenze(bv::Connection& c, int bancaId, int documentoId, bv::Dataset* scadenze = nullptr);
