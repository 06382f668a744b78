#include "accounting/Corrispettivi.h"
#include "shopsync/oscommerce/NegozioOscommerce.h"
#include "shopsync/shell/Avvio.h"

int main(int argc, char** argv)
{
    ApplicazioneBrenvolt app(argc, argv);
    RegistraGuardiaConCorrispettivi();
    return shopsync::AvviaSincronizzatore(app, shopsync::oscommerce::negozio());
}
