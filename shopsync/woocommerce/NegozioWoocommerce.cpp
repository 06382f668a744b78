/*
 * Builds the one description of this shop that the shell works from: its titles, its grid key and
 * the operations behind the buttons. The function fills it on the first call and hands out the
 * same constant object afterwards.
 */
#include "shopsync/woocommerce/NegozioWoocommerce.h"

#include "shopsync/woocommerce/Operazioni.h"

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
        // Matched by position, so the order decides which button runs what; the fifth place stays
        // empty.
        n.operazioni = {aggiornaArticoli, disattivaArticoli, uploadImmagini, azzeraArchivio, {}, dirIniziale};
        return n;
    }();
    return n;
}

}  // namespace shopsync::woocommerce
