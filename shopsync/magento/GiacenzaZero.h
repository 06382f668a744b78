#pragma once

namespace bv {
class Connection;
}
namespace shopsync {
struct StatoSincronizzatore;
}

namespace shopsync::magento {

struct IdMagento;

// Switches off (status disabled) the shop products of the articles marked for the web whose stock
// is exactly 0, and with sizes and colours the configurable product of a code none of whose rows
// has stock left. Returns how many products were switched off. Throws ErroreMySql.
int disattivaSenzaGiacenza(StatoSincronizzatore& stato, const IdMagento& id, bv::Connection& archivio);

}  // namespace shopsync::magento
