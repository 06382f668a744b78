#pragma once
#include <QString>

namespace bv { class Connection; }

// The chart of accounts: classes hold groupings, groupings hold accounts. Document rows and
// cash-book entries carry an account's key in ContabilitaConti_ID, articles in their four default
// accounts, the options in their default accounts (conto_ID_Predefinito_…).
enum class LivelloConti { Classe, Raggruppamento, Conto };

// What uses the accounts of a class, of a grouping, or the account itself: document rows (sales
// and purchase invoices, both kinds of credit note) and cash-book entries; articles, by any of
// their default accounts (withdrawn ones too); the options' default accounts.
struct UsiConti {
    int righe = 0;
    int articoli = 0;
    int opzioni = 0;
    bool nessuno() const { return righe == 0 && articoli == 0 && opzioni == 0; }
};
UsiConti UsiPianoConti(bv::Connection& c, LivelloConti livello, qint64 id);

// Deletes the class, grouping or account with the levels below it, in one transaction. What
// anything uses stays: nothing is deleted and the uses are returned (none: deleted), so no later
// row carries a dead key and no amount silently drops out of the balance.
UsiConti EliminaPianoConti(bv::Connection& c, LivelloConti livello, qint64 id);

// Why the delete was refused, in the user's words.
QString MessaggioPianoContiInUso(LivelloConti livello, const UsiConti& usi);
