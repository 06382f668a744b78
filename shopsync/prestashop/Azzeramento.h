#pragma once

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::prestashop {

// The synchroniser's own rows (those with a marker) and every row that hangs on them, in one
// transaction; the shop's own rows stay, but the top menu loses the links and items of the
// categories deleted. A module's table the shop lacks is passed over. Throws ErroreMySql at the first statement refused, with
// nothing deleted.
void cancellaRigheMarcate(ConnessioneMySql& c);

// The shop's whole catalogue: categories but the root and home (ids 1 and 2), brands, suppliers,
// products with their pictures, combinations, stock and special prices, the top-menu links, and
// the taxes and attributes with a marker; the menu keeps none of its links and no item of a
// deleted category. A module's table the shop lacks is passed over. Throws ErroreMySql at the first statement refused.
void cancellaCatalogo(ConnessioneMySql& c);

}  // namespace shopsync::prestashop
