#pragma once
#include <QString>

namespace bv { class Connection; }

// The chart of accounts: classes hold groupings, groupings hold accounts; document rows and
// cash-book entries carry an account's key in ContabilitaConti_ID.
enum class LivelloConti { Classe, Raggruppamento, Conto };

// How many document rows (sales and purchase invoices, both kinds of credit note) and cash-book
// entries carry an account of the class, of the grouping, or the account itself.
int UsiPianoConti(bv::Connection& c, LivelloConti livello, qint64 id);

// Deletes the class, grouping or account with the levels below it, in one transaction. What the
// books use stays: nothing is deleted and the number of uses is returned (0: deleted), so no
// amount silently drops out of the balance.
int EliminaPianoConti(bv::Connection& c, LivelloConti livello, qint64 id);

// Why the delete was refused, in the user's words.
QString MessaggioPianoContiInUso(LivelloConti livello, int usi);
