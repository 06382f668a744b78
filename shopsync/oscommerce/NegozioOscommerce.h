#pragma once
#include "shopsync/shell/Negozio.h"

namespace shopsync::oscommerce {
// The osCommerce synchroniser: the shell's values for an osCommerce shop.
const Negozio& negozio();
}
