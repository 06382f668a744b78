#pragma once
#include "documents/FiltroElenchi.h"
#include "documents/PagamentoCumulativo.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace bv { class Connection; }

// The instalments of the documents (FatturaScadenze) as the schedule lists them: to collect from
// customers, to pay to suppliers, and what either side has paid. Kinds "C" and "B" (purchase
// invoice, supplier credit note) are the supplier side, every other kind the customer side.
enum class ElencoRate { ScadenzeClienti, ScadenzeFornitori, PagamentiClienti, PagamentiFornitori };

Parte ParteElenco(ElencoRate elenco);
// The list's caption ("Scadenziario Clienti", …).
QString TitoloElenco(ElencoRate elenco);
// Its SQL: each instalment with its party, payment mode, bank and document, by due date and number.
QString SqlElencoRate(ElencoRate elenco);

// The list's filter fields as typed.
struct FiltroRate {
    QString daScadenza, aScadenza, cliente, fornitore, pagamento, dettagli, iban, numero, serie;
};
CondizioneFiltro CondizioneRate(const FiltroRate& filtro);

// Overdue: unpaid and due before today (one due today is not).
bool RataScaduta(const QVariant& dataScadenza, bool pagato, const QDate& oggi);

// The side of an instalment by its kind: "F" and "N" the customer's, any other the supplier's.
Parte ParteDiTipo(const QString& tipo);

// Brings the stored instalment and the cash book in step, in the caller's transaction: paid as the
// one test says (RataPagata: the mark or a payment date); under DuplicaFatturazioneInPrimaNota a paid
// one with its date has its one payment entry (written, or moved when it exists) and an unpaid one
// none. An unpaid one loses its link to the cash book whatever the option. Throws bv::DbError when
// the instalment is gone. The money received stays on the bank it reached: an entry moves to another
// bank only when the save changed the instalment's own, as stored in `prima` before it.
void AllineaPagamentoRata(bv::Connection& c, qint64 rataId, const QSqlRecord& prima = {});

// The bank instalment `rataId` takes once it is owed again: the bank of its own it had when paid
// (BancaPropria), else its document's, as every unpaid instalment carries it; null when there is none.
QVariant BancaRataDovuta(bv::Connection& c, qint64 rataId);
