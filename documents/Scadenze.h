#pragma once
#include "TipiDocumento.h"
#include "core/RataPagata.h"

#include <QString>
#include <QVector>

#include <optional>

namespace bv { class Connection; }

// The instalments of a document (FatturaScadenze) from its payment terms, and its cash-book
// mirror (finanzia) under DuplicaFatturazioneInPrimaNota: the document's own entry, and the
// payment entry of an instalment paid at once.
enum class ModoScadenze {
    Ricostruisci = 0,  // the schedule of the terms anew: what the terms made goes (the unpaid
                       // instalments, the immediate payment of terms paid at once, with their
                       // cash-book entries); a payment recorded stays, and only what is still owed
                       // is spread over the terms, as a refresh does
    Aggiorna = 1,      // paid instalments (flag or payment date) keep amount and date; the unpaid
                       // ones, as many as the terms still give, share the rest and keep their
                       // dates; texts rewritten. Not the rows of a supplier's electronic invoice
                       // (TipoScadenze::rateDelFile); a document with no instalment yet gets its
                       // schedule built
};
enum class EsitoScadenze {
    Fatte,
    SenzaModalita,  // no payment terms (or terms that no longer exist): nothing built
    TroppeRate,     // terms with more instalments than the days columns hold: nothing written
};
constexpr int MassimoRate = 12;

// The amounts of n instalments of a total: the cents spread evenly, the last ones taking a cent
// more, so they add up to the total and none is negative (100.00 in three: 33.33, 33.33, 33.34;
// 0.20 in twelve: eight of 0.02 after four of 0.01). n of 0 or 1: the total.
QVector<double> ImportiRate(double totale, int n);

// Texts the program composes for cash-book entries and instalments: longer than 199 characters
// they are cut to 198.
QString TagliaTesto(const QString& testo);

// Builds or refreshes the instalments of a document of the kind, in one transaction. After either
// they add up to what the document owes, save where the paid ones alone hold more (IncassiEccedenti).
// Terms of n instalments give n less the paid ones (one, holding what is left, when they are all
// paid), none once what was paid covers what is owed; unpaid rows beyond go, missing ones take the terms' due
// dates; paid at once (n of 0), what is still owed is one more instalment paid at once, with its
// cash-book entry, beside the payments recorded before.
EsitoScadenze GeneraScadenze(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, ModoScadenze modo);

// What the instalments of the document share, in cents: its total, or with split payment its taxable
// and stamp; nothing when it is gone.
std::optional<qint64> DovutoDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// What the paid instalments of the document hold beyond what it owes; 0 when they hold no more.
double IncassiEccedenti(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
// The notice of it: nothing is left to pay and the difference goes back to (or comes back from) the
// customer or supplier.
QString AvvisoIncassiEccedenti(const TipoDocumento& tipo, double eccedenza);

// A supplier's instalments once its document's total moved: the paid ones keep what was paid, the
// unpaid share the rest in proportion to what they held, on their own due dates (they go once what
// was paid covers it); when every one is paid, one more on the last due date holds what is
// still owed.
void RateDelFileAlTotale(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// Whether the document holds instalments read from its supplier's electronic invoice, which its
// totals leave alone: only the user decides to recompute them by the payment terms.
bool RateDelFile(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// A document stored with payment terms and no instalment (its rebuild was refused, or a save
// failed before it) gets the schedule of its terms; one whose instalments are its supplier's file's
// is left as the file gave it. Whatever else the document holds is left alone.
EsitoScadenze CompletaScadenze(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// A document left owing nothing (no rows, or rows that add up to 0) keeps no debt of 0,00: its unpaid
// instalments of no amount go, with their cash-book entries, in one transaction; paid ones stay. While
// it is being entered it shows its terms' due dates (GeneraScadenze); this runs once it is left, and
// when it is exported (its file states no payment of 0,00, so an exported one loses them too).
void TogliRateSenzaImporto(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// The payment terms were emptied: stored so on the header, and the document's instalments go with
// their payment entries, save the payments recorded (RatePagateConservate), which stay with theirs.
void EliminaScadenzeDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
// The bank chosen for the document (null or 0: none): stored on its header and on every one of its
// instalments, in one transaction.
void BancaDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, const QVariant& banca);

// The payments recorded on a document's instalments: every paid instalment (BV_RATA_PAGATA) but the
// immediate payment its terms made when they are paid at once, which follows the terms. A schedule
// built for new terms keeps them.
struct RatePagate {
    int numero = 0;
    double importo = 0;
};
RatePagate RatePagateConservate(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
// What the user is told once a schedule was built or emptied over recorded payments: how much was
// kept and what is still owed; empty when the document has none.
QString AvvisoRatePagateConservate(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// The instalments of a document that no longer add up to what it owes (edited or deleted by hand):
// their sum and what it owes. Nothing when they add up (none on a document that owes nothing), when it
// has no payment terms, or when the paid ones alone already hold more than it owes (IncassiEccedenti
// says so).
struct RateDaQuadrare {
    double rate = 0;
    double dovuto = 0;
};
std::optional<RateDaQuadrare> RateNonQuadrano(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// One instalment deleted by hand, with its cash-book entries under DuplicaFatturazioneInPrimaNota;
// the other instalments and the totals stay as they are. An instalment an exported file lists goes
// only while the user's word is held (ConsensoFileEsportato).
void EliminaRata(bv::Connection& c, qint64 rataId);
// One instalment added by hand after the others: due today, amount 0, the header's payment mode, bank
// and party; the same word is needed on an exported document. Returns its key.
qint64 AggiungiRata(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
