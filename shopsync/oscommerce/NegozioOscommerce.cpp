/*
 * Supplies the values that turn the common shell into the osCommerce synchroniser: window texts,
 * grid columns and the functions its buttons run. Nothing here touches the shop or the archive;
 * that happens when the shell calls one of those functions.
 */
#include "shopsync/oscommerce/NegozioOscommerce.h"

#include "shopsync/oscommerce/Operazioni.h"

namespace shopsync::oscommerce {

// The table is built on the first call and lives until the program ends, so a caller may keep the
// reference.
const Negozio& negozio()
{
    static const Negozio n = [] {
        Negozio n;
        n.programma = QStringLiteral("BrenvoltOscommerce");
        n.titolo = QStringLiteral("Sincronizza Archivi Oscommerce");
        n.chiaveGriglia = QStringLiteral("Oscommerce_Griglia1");
        n.titoloTrasferimento = QStringLiteral("Trasferisci Dati in Oscommerce");
        n.intestazioneTrasferimento = QStringLiteral("Aggiorna gli articoli selezionati sul DB di Oscommerce online");
        n.testoDisattiva = QStringLiteral("Disattiva articoli con giacenza a zero");
        n.testoAzzeraArchivio = QStringLiteral("Azzera Archivio");
        n.testoAzzeraTutto = QStringLiteral("Cancella tutti");
        n.avanti = RestringiAvanti::AncheFornitori;
        n.colonneArticoli = {
            {QStringLiteral("Codice"), QStringLiteral("Codice"), 60},
            {QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 204},
            {QStringLiteral("Giacenza"), QStringLiteral("Giacenza"), 64},
            {QStringLiteral("categoria"), QStringLiteral("categoria"), 79},
            {QStringLiteral("Fornitore"), QStringLiteral("Fornitore")},
            {QStringLiteral("PrezzoCompleto"), QStringLiteral("Prezzo")},
            {QStringLiteral("Taglia"), QStringLiteral("Taglia")},
            {QStringLiteral("Colore"), QStringLiteral("Colore"), 85},
            {QStringLiteral("DataInserimento"), QStringLiteral("DataIns."), 80},
            {QStringLiteral("marca"), QStringLiteral("marca"), 86},
        };
        // Matched by position: these functions all take nothing and return nothing, so the
        // compiler would accept a wrong order, and swapping the two resets would make the milder
        // button empty the whole catalogue.
        n.operazioni = {aggiornaArticoli, disattivaArticoli, uploadImmagini, azzeraArchivio, azzeraTutto, dirIniziale};
        return n;
    }();
    return n;
}

}  // namespace shopsync::oscommerce
