#pragma once
#include <functional>
#include <span>

namespace shopsync {

struct StatoSincronizzatore;
class ConnessioneMySql;

// The shop check behind an operation: opens the connection and runs the shop's own check with the
// archive's option of sizes and colours. ErroreVerifica tells the outcome; on a failure the user
// has seen why.
bool VerificaNegozio(const std::function<void(StatoSincronizzatore&, bool gestioneTaglieColori)>& verifica);

// A column this program adds to a shop table to know its own rows again.
struct Marcatore {
    const char* tabella;     // named without prefix
    const char* dopo;        // the column it goes after
    const char* fallimento;  // the text of a failed look-up
    const char* colonna = "Brenvolt_id";
    const char* definizione = "INTEGER UNSIGNED";
};
// Adds the markers the shop's tables lack; true when one was added, and the changed tables want a
// new session.
bool aggiungiMarcatori(ConnessioneMySql& c, std::span<const Marcatore> marcatori);

// Reads whether the shop's texts are utf8mb3 from the character set of one of its text columns
// (table named without prefix) and sets the connection to replace what they cannot hold.
void LeggiSetCaratteriTesti(ConnessioneMySql& c, const char* tabella, const char* colonna);

}  // namespace shopsync
