// A workstation's osCommerce transfer: trasferisci_oscommerce <archive> <host> <port> <database> <user> <password>.
#include "TrasferimentoNegozio.h"
#include "shopsync/oscommerce/Archivio.h"
#include "shopsync/oscommerce/Trasferimento.h"
#include "shopsync/oscommerce/Verifica.h"

int main(int argc, char** argv)
{
    return trasferisciNegozio(argc, argv, [](shopsync::StatoSincronizzatore& s, shopsync::Tform_DB& db) {
        using namespace shopsync::oscommerce;
        verificaNegozio(s, true);
        trasferisci(s, leggiArchivio(db), true, nullptr);
    });
}
