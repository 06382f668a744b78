#pragma once
#include <QHash>
#include <QString>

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
    bool facoltativo = false;  // the shop's operations work without it, doing less
};
// Adds the markers the shop's tables lack; true when one was added, and the changed tables want a
// new session. One the shop refuses to add (a user without the ALTER right) ends the check with
// its reason, unless optional: then the check goes on, and `rifiutati` takes its table (named
// without prefix) with the server's reason.
bool aggiungiMarcatori(ConnessioneMySql& c, std::span<const Marcatore> marcatori, QHash<QString, QString>* rifiutati = nullptr);

// Reads whether the shop's texts are utf8mb3 from the character set of one of its text columns
// (table named without prefix) and sets the connection to replace what they cannot hold.
void LeggiSetCaratteriTesti(ConnessioneMySql& c, const char* tabella, const char* colonna);

}  // namespace shopsync
