#pragma once
#include <functional>

namespace shopsync {

struct StatoSincronizzatore;

// The shop check behind an operation: opens the connection and runs the shop's own check with the
// archive's option of sizes and colours. ErroreVerifica tells the outcome; on a failure the user
// has seen why.
bool VerificaNegozio(const std::function<void(StatoSincronizzatore&, bool gestioneTaglieColori)>& verifica);

}  // namespace shopsync
