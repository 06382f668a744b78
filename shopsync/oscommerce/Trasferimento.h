#pragma once
#include "shopsync/shell/Esecuzione.h"

#include <QString>

namespace shopsync {
class Avanzamento;
class ConnessioneMySql;
struct StatoSincronizzatore;
}

namespace shopsync::oscommerce {

struct DatiArchivio;


// Copies the archive's articles into the shop on the verified connection of the state: with
// `anagrafiche` first the brands, categories and VAT rates (and with sizes and colours managed the
// option values), then every article. One shop product per article, or per code (its first 12
// characters) with sizes and colours managed; each product with all its articles is written whole
// or not at all (a savepoint of its own), products committed a group at a time. False when the
// user cancelled between products. Throws ErroreMySql on the first refused statement: the product
// being written is rolled back, the ones before stay.
bool trasferisci(StatoSincronizzatore& stato, const DatiArchivio& dati, bool anagrafiche, Avanzamento* avanzamento);

}  // namespace shopsync::oscommerce
