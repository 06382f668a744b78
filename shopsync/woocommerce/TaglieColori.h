#pragma once
#include "shopsync/shell/Archivio.h"

#include <vector>

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

enum class Attributo { Taglia, Colore };

// Adds as "pa_taglia" or "pa_colore" terms the names the shop's sizes or colours lack, compared
// exactly; nothing is renamed or removed. One transaction: a refused statement leaves the shop as
// it was and throws ErroreMySql with the step's text.
void trasferisciAttributo(ConnessioneMySql& c, Attributo attributo, const std::vector<Voce>& voci);

}  // namespace shopsync::woocommerce
