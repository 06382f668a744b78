#include "shopsync/magento/NegozioMagento.h"
#include "shopsync/shell/Avvio.h"

int main(int argc, char** argv)
{
    ApplicazioneBrenvolt app(argc, argv);
    return shopsync::AvviaSincronizzatore(app, shopsync::magento::negozio());
}
