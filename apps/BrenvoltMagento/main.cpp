#include "accounting/Corrispettivi.h"
#include "shopsync/magento/NegozioMagento.h"
#include "shopsync/shell/Avvio.h"

int main(int argc, char** argv)
{
    ApplicazioneBrenvolt app(argc, argv);
    RegistraGuardiaConCorrispettivi();
    return shopsync::AvviaSincronizzatore(app, shopsync::magento::negozio());
}
