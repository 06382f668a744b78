#include "accounting/Corrispettivi.h"
#include "shopsync/prestashop/NegozioPrestashop.h"
#include "shopsync/shell/Avvio.h"

int main(int argc, char** argv)
{
    ApplicazioneBrenvolt app(argc, argv);
    RegistraGuardiaConCorrispettivi();
    return shopsync::AvviaSincronizzatore(app, shopsync::prestashop::negozio());
}
