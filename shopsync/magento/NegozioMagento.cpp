/*
 * Builds the one Negozio value that describes the Magento program: its texts, its article columns
 * and the functions its operations run.
 */
#include "shopsync/magento/NegozioMagento.h"

#include "shopsync/magento/Operazioni.h"

namespace shopsync::magento {

const Negozio& negozio()
{
    // The lambda runs once, on the first call; later calls return the same object, so the
    // predefined columns are asked for only that once.
    static const Negozio n = [] {
        Negozio n;
        n.programma = QStringLiteral("BrenvoltMagento");
        n.titolo = QStringLiteral("Sincronizza Archivi Magento");
        n.chiaveGriglia = QStringLiteral("magento_Griglia1");
        n.titoloTrasferimento = QStringLiteral("Trasferisci dati in magento");
        n.intestazioneTrasferimento = QStringLiteral("Aggiorna gli articoli selezionati sul DB di magento online");
        n.avanti = RestringiAvanti::MarcheIvaTaglieColori;
        n.colonneArticoli = colonneArticoliPredefinite();
        n.operazioni.aggiornaArticoli = aggiornaArticoli;
        n.operazioni.disattiva = disattivaArticoli;
        n.operazioni.uploadImmagini = uploadImmagini;
        n.operazioni.azzeraArchivio = azzeraArchivio;
        n.operazioni.azzeraTutto = azzeraTutto;
        n.operazioni.dirIniziale = dirIniziale;
        return n;
    }();
    return n;
}

}  // namespace shopsync::magento
