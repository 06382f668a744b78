#pragma once

namespace bv {
class Connection;
}

namespace shopsync {
struct StatoSincronizzatore;
}

namespace shopsync::prestashop {

struct StatoPrestashop;

// Switches off in the shop, in one transaction, what the archive shows without stock among the
// articles marked for the web: without combinations the product of each such article; with them
// the article's combination (stock 0) once no row of its size and colour has stock left (the rows
// grouped as a transfer offers them), and its product once no article of the code has stock left;
// such a product's total stock becomes its combinations' sum. Then the brands, categories and
// suppliers none of whose articles has stock; a later transfer of an article switches its own back
// on. Throws ErroreMySql.
void disattivaSenzaGiacenza(StatoSincronizzatore& stato, const StatoPrestashop& ps, bv::Connection& archivio);

}  // namespace shopsync::prestashop
