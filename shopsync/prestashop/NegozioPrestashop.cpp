/*
 * Fills in the shell's description of a shop with the PrestaShop names, titles and operations, so
 * that the shell can drive this shop through one constant object.
 */
#include "shopsync/prestashop/NegozioPrestashop.h"

#include "shopsync/prestashop/Operazioni.h"

namespace shopsync::prestashop {

const Negozio& negozio()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const Negozio n = [] {
        Negozio n;
        n.programma = QStringLiteral("BrenvoltPrestashop");
        n.titolo = QStringLiteral("Sincronizza Archivi Prestashop");
        n.chiaveGriglia = QStringLiteral("prestashop_Griglia1");
        n.titoloTrasferimento = QStringLiteral("Trasferisci dati in prestashop");
        n.intestazioneTrasferimento = QStringLiteral("Aggiorna gli articoli selezionati sul DB di Prestashop online");
        n.avanti = RestringiAvanti::AncheFornitori;
        n.colonneArticoli = colonneArticoliPredefinite();
        // Matched by position: keep this order.
        n.operazioni = {aggiornaArticoli, disattivaArticoli, uploadImmagini, azzeraArchivio, azzeraTutto, dirIniziale};
        return n;
    }();
    return n;
}

}  // namespace shopsync::prestashop
