#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace bv { class Connection; }

// The cash book (finanzia): one row per movement of money. Every routine here runs in the caller's
// transaction when there is one, else in its own.

// finanzia.Tipo: where an entry comes from. A document's own entry is "1" to "4"; the payment of a
// due date carries the due date's own Tipo ("F", "N", "C", "B").
namespace tipoVoce {
inline constexpr char Manuale[] = "A";
inline constexpr char FatturaVendita[] = "1";
inline constexpr char NotaCreditoVendita[] = "2";
inline constexpr char FatturaAcquisto[] = "3";
inline constexpr char NotaCreditoAcquisto[] = "4";
}  // namespace tipoVoce

// TipologiaPrimaNota.Id: the kind of movement the user files a manual entry under.
enum class TipologiaPrimaNota { Cassa = 1, Banca = 2, FuoriCassa = 3 };

// A payment of a due date of a sales invoice ("F") or a supplier credit note ("B") is money
// received; of a sales credit note ("N") or a purchase invoice ("C") money paid out. A document's
// own entry stands in the opposite column, so a fully paid document sums to zero.
bool PagamentoInEntrata(const QString& tipoRata);

// Writes the entry found by `dove` (bound with `parametri`) in place, or a new one when there is
// none; `valori` are the columns to write. Returns the entry's key.
qint64 ScriviVocePrimaNota(bv::Connection& c, const QString& dove, const QVariantList& parametri,
                           const QVariantMap& valori);

// The payment of a paid due date mirrored into the cash book: dated on its DataPagamento, with its
// text, amount (Entrata or Uscita by its Tipo), parties, payment mode and bank, linked both ways
// (the entry's FatturaScadenze_Id, the due date's Finanzia_id). An existing mirror is rewritten, so
// editing a payment moves its entry. Returns the entry's key (0: no such due date). With
// BancaPagamento::DellaVoce an existing entry keeps its bank: money received stays on the bank it
// reached unless the user changed that payment's bank.
enum class BancaPagamento { DellaRata, DellaVoce };
qint64 RegistraPagamentoPrimaNota(bv::Connection& c, qint64 rataId, BancaPagamento banca = BancaPagamento::DellaRata);

// The payment taken back: the due date's mirror entries go and its link is cleared.
void EliminaPagamentoPrimaNota(bv::Connection& c, qint64 rataId);

// A new manual entry dated `data`, not in history; returns its key.
qint64 NuovaVoceManuale(bv::Connection& c, const QDate& data);

// An entry that belongs to a document is kept by its document or due date while the cash book
// duplicates the invoicing (DuplicaFatturazioneInPrimaNota): the list neither deletes it nor
// lets its document fields be edited.
bool VoceDiDocumentoProtetta(bv::Connection& c, qint64 voceId);

// The balance carried into the month starting on `inizio`: the cash book's opening balance
// (SaldoInizialePrimaNota) plus every entry dated before it, whatever its kind, year or history
// flag. With a bank, that bank's SaldoInizioAnno and its entries only.
double SaldoInizialeMese(bv::Connection& c, const QDate& inizio, qint64 bancaId = 0);
