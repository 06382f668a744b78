#pragma once

namespace shopsync {
class ConnessioneMySql;
struct StatoSincronizzatore;
}

#include <QString>

namespace shopsync::oscommerce {

// The records the program keeps in the shop, as the check found them: its specials' (what each was as
// sent) and its products' (the whole code each was made for). A user who may not add their columns
// works without them; the shop's reason for refusing one is kept to be named.
struct RegistriOscommerce {
    bool promozioni = false, codici = false;
    QString rifiutoPromozioni, rifiutoCodici;
};
RegistriOscommerce& RegistriOs();

// On an open connection: adds the marker column Brenvolt_id and the records where the shop lacks them
// (reopening the connection when one was added, RegistriOs() telling which it has), then looks up the Italian language (2 when none) and, with sizes
// and colours managed, the options 'Size' and 'Color' until found. Throws ErroreMySql.
void verificaNegozio(StatoSincronizzatore& stato, bool gestioneTaglieColori);

// The shop check behind every operation: opens the connection and verifies it; ErroreVerifica
// tells the outcome, the user has seen why it failed. The option of sizes and colours is read from
// the archive's options.
bool verifica();

}  // namespace shopsync::oscommerce
