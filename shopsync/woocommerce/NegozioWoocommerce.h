#pragma once
#include "shopsync/shell/Negozio.h"

namespace shopsync::woocommerce {
// The WooCommerce synchroniser: the shell's values for a WordPress shop.
const Negozio& negozio();
}
