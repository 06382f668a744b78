/*
 * Keeps the process's single StatoPrestashop, made on first use; azzeraStatoPs replaces it,
 * leaving references obtained earlier dangling.
 */
#include "shopsync/prestashop/StatoPrestashop.h"

#include <memory>

namespace shopsync::prestashop {

namespace {
std::unique_ptr<StatoPrestashop> g_stato;
}

StatoPrestashop& StatoPs()
{
    if (!g_stato) g_stato = std::make_unique<StatoPrestashop>();
    return *g_stato;
}

void azzeraStatoPs()
{
    g_stato = std::make_unique<StatoPrestashop>();
}

}  // namespace shopsync::prestashop
