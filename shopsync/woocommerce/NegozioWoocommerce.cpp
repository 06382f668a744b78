#include "shopsync/woocommerce/NegozioWoocommerce.h"

#include "shopsync/woocommerce/AzzeraArchivio.h"
#include "shopsync/woocommerce/GiacenzaZero.h"
#include "shopsync/woocommerce/Trasferimento.h"
#include "shopsync/woocommerce/UploadImmagini.h"

namespace shopsync::woocommerce {

const Negozio& negozio()
{
    static const Negozio n = [] {
        Negozio n;
        n.programma = QStringLiteral("BrenvoltWoocommerce");
        n.titolo = QStringLiteral("Sincronizza Archivi Woocommerce");
        n.chiaveGriglia = QStringLiteral("woocommerce_Griglia1");
        n.titoloTrasferimento = QStringLiteral("Trasferisci dati in woocommerce");
        n.intestazioneTrasferimento = QStringLiteral("Aggiorna gli articoli selezionati sul DB di Woocommerce online");
        // The transfer finds every registry by name: nothing is narrowed on the way.
        n.avanti = RestringiAvanti::Nessuno;
        n.haAzzeraTutto = false;
        n.colonneArticoli = colonneArticoliPredefinite();
        n.operazioni.aggiornaArticoli = &BitBtn1Click;
        n.operazioni.disattiva = &BitBtn2Click;
        n.operazioni.uploadImmagini = &UploadImmaginiClick;
        n.operazioni.azzeraArchivio = &AzzeraArchivioClick;
        n.operazioni.dirIniziale = &DirInizialeClick;
        return n;
    }();
    return n;
}

}  // namespace shopsync::woocommerce
