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
// or not at all. New products go many at a time, each table's rows in one statement; changed ones
// many in one round trip, each behind a savepoint of its own; a refused batch of new ones is written
// again one product at a time. An article whose category, size, colour or VAT rate the shop lacks is
// refused. False when the user cancelled between products. Throws ErroreMySql on the first refused
// statement, naming its article: that product is rolled back, the ones before stay.
bool trasferisci(StatoSincronizzatore& stato, const DatiArchivio& dati, bool anagrafiche, Avanzamento* avanzamento);

}  // namespace shopsync::oscommerce
