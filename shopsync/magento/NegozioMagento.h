#pragma once
#include "shopsync/shell/Negozio.h"

namespace shopsync::magento {
// The Magento synchroniser: the shell's values for a Magento shop.
const Negozio& negozio();
}
