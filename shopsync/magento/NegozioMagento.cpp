#include "shopsync/magento/NegozioMagento.h"

namespace shopsync::magento {

const Negozio& negozio()
{
    static const Negozio n = [] {
        Negozio n;
        n.programma = QStringLiteral("BrenvoltMagento");
        n.titolo = QStringLiteral("Sincronizza Archivi Magento");
        n.chiaveGriglia = QStringLiteral("magento_Griglia1");
        n.titoloTrasferimento = QStringLiteral("Trasferisci dati in magento");
        n.intestazioneTrasferimento = QStringLiteral("Aggiorna gli articoli selezionati sul DB di magento online");
        n.avanti = RestringiAvanti::MarcheIvaTaglieColori;
        n.colonneArticoli = colonneArticoliPredefinite();
        return n;
    }();
    return n;
}

}  // namespace shopsync::magento
