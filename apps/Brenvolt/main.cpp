#include "accounting/Corrispettivi.h"
#include "apps/Brenvolt/Wiring.h"
#include "core/SchedeNuove.h"
#include "mainwin/AvvioProgramma.h"

int main(int argc, char** argv)
{
    ApplicazioneBrenvolt app(argc, argv);
    RegistraGuardiaConCorrispettivi();
    RegistraSchedeNuove();
    return AvviaProgramma(app, collegaSottosistemi);
}
