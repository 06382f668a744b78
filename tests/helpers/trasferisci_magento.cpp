// A workstation's Magento transfer: trasferisci_magento <archive> <host> <port> <database> <user> <password>.
#include "TrasferimentoNegozio.h"
#include "shopsync/magento/Archivio.h"
#include "shopsync/magento/Trasferimento.h"
#include "shopsync/magento/Verifica.h"

int main(int argc, char** argv)
{
    return trasferisciNegozio(argc, argv, [](shopsync::StatoSincronizzatore& s, shopsync::Tform_DB& db) {
        using namespace shopsync::magento;
        verificaNegozio(s, Id(), true);
        trasferisci(s, Id(), leggiArchivio(db, QDate::currentDate()), true, nullptr);
    });
}
