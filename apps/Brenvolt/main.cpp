#include "apps/Brenvolt/Wiring.h"
#include "mainwin/AvvioProgramma.h"

int main(int argc, char** argv)
{
    ApplicazioneBrenvolt app(argc, argv);
    return AvviaProgramma(app, collegaSottosistemi);
}
