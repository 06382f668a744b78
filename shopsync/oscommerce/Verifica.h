#pragma once

namespace shopsync {
class ConnessioneMySql;
struct StatoSincronizzatore;
}

namespace shopsync::oscommerce {

// On an open connection: adds the marker column Brenvolt_id where the shop lacks it (reopening the
// connection when one was added), then looks up the Italian language (2 when none) and, with sizes
// and colours managed, the options 'Size' and 'Color' until found. Throws ErroreMySql.
void verificaNegozio(StatoSincronizzatore& stato, bool gestioneTaglieColori);

// The shop check behind every operation: opens the connection and verifies it; ErroreVerifica
// tells the outcome, the user has seen why it failed. The option of sizes and colours is read from
// the archive's options.
bool verifica();

}  // namespace shopsync::oscommerce
