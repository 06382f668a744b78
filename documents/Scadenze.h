#pragma once
#include "TipiDocumento.h"

#include <QString>
#include <QVector>

namespace bv { class Connection; }

// The instalments of a document (FatturaScadenze) from its payment terms, and its cash-book
// mirror (finanzia) under DuplicaFatturazioneInPrimaNota: the document's own entry, and the
// payment entry of an instalment paid at once.
enum class ModoScadenze {
    Ricostruisci = 0,  // delete the instalments (and the document's cash book) and build anew
    Aggiorna = 1,      // keep the rows and their dates; rewrite amounts and texts (not the rows of
                       // a supplier's electronic invoice: TipoScadenze::rateDelFile); a document
                       // with no instalment yet gets its schedule built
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

// Builds or refreshes the instalments of a document of the kind, in one transaction.
EsitoScadenze GeneraScadenze(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, ModoScadenze modo);

// Whether the document holds instalments read from its supplier's electronic invoice, which its
// totals leave alone: only the user decides to recompute them by the payment terms.
bool RateDelFile(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// A document stored with payment terms and no instalment (its rebuild was refused, or a save
// failed before it) gets the schedule of its terms; one whose instalments are its supplier's file's
// is left as the file gave it. Whatever else the document holds is left alone.
EsitoScadenze CompletaScadenze(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// The description of the payment terms of a document that has an amount to pay by them and no
// instalment (so nothing would say when it is due); empty when nothing is missing.
QString TerminiSenzaScadenze(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);

// The payment terms were emptied: the document's instalments go, with their payment entries.
void EliminaScadenzeDocumento(bv::Connection& c, qint64 documentoId);

// One instalment deleted by hand, with its cash-book entries under DuplicaFatturazioneInPrimaNota;
// the other instalments and the totals stay as they are.
void EliminaRata(bv::Connection& c, qint64 rataId);
