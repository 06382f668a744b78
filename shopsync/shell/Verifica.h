#pragma once
#include <functional>

namespace shopsync {

struct StatoSincronizzatore;
class ConnessioneMySql;

// The shop check behind an operation: opens the connection and runs the shop's own check with the
// archive's option of sizes and colours. ErroreVerifica tells the outcome; on a failure the user
// has seen why.
bool VerificaNegozio(const std::function<void(StatoSincronizzatore&, bool gestioneTaglieColori)>& verifica);

// Reads whether the shop's texts are utf8mb3 from the character set of one of its text columns
// (table named without prefix) and sets the connection to replace what they cannot hold.
void LeggiSetCaratteriTesti(ConnessioneMySql& c, const char* tabella, const char* colonna);

}  // namespace shopsync
