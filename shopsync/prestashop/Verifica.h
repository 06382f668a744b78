#pragma once

namespace shopsync {
struct StatoSincronizzatore;
}

namespace shopsync::prestashop {

struct StatoPrestashop;

// On an open connection: adds the marker columns the shop lacks (reopening the connection when one
// was added), reads the shop's settings and its Italian language and, with sizes and colours sent
// as combinations, finds the size and colour groups and the colour "Generico" (made when missing).
// Throws ErroreMySql.
void verificaNegozio(StatoSincronizzatore& stato, StatoPrestashop& ps, bool gestioneTaglieColori);

// The shop check behind the transfer, the disabling and the upload: opens the connection and
// verifies it; ErroreVerifica tells the outcome, the user has seen why it failed.
bool verifica();

}  // namespace shopsync::prestashop
