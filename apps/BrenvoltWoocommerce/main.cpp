#include "accounting/Corrispettivi.h"
#include "shopsync/woocommerce/NegozioWoocommerce.h"
#include "shopsync/shell/Avvio.h"

int main(int argc, char** argv)
{
    ApplicazioneBrenvolt app(argc, argv);
    RegistraGuardiaConCorrispettivi();
    return shopsync::AvviaSincronizzatore(app, shopsync::woocommerce::negozio());
}
