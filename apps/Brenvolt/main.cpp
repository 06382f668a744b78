#include "accounting/Corrispettivi.h"
#include "apps/Brenvolt/Wiring.h"
#include "mainwin/AvvioProgramma.h"

int main(int argc, char** argv)
{
    ApplicazioneBrenvolt app(argc, argv);
    RegistraGuardiaConCorrispettivi();
    return AvviaProgramma(app, collegaSottosistemi);
}
