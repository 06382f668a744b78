#pragma once

namespace bv {
class Connection;
}
namespace shopsync {
struct StatoSincronizzatore;
}

namespace shopsync::oscommerce {

// Brings the shop's products of the articles marked for the web with no stock (withdrawn ones
// too) in line with the stock their code still has in the archive: on with that quantity, or off
// with 0. One transaction. Throws ErroreMySql. The number of products written.
int disattivaSenzaGiacenza(StatoSincronizzatore& stato, bv::Connection& archivio);

}  // namespace shopsync::oscommerce
