#pragma once
#include "shopsync/shell/Negozio.h"

namespace shopsync::prestashop {
// The PrestaShop synchroniser: the shell's values for a PrestaShop shop.
const Negozio& negozio();
}
