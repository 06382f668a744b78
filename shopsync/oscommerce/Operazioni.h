#pragma once

namespace shopsync::oscommerce {

// The buttons of the transfer and picture windows, as the user runs them.
void aggiornaArticoli();          // "Aggiorna Articoli"
void disattivaArticoli();         // "Disattiva articoli con giacenza a zero"
void uploadImmagini();            // "Upload Immagini"
void azzeraArchivio();            // "Azzera Archivio"
void azzeraTutto();             // "Cancella tutti"
void dirIniziale();               // hidden "DirIniziale"

}  // namespace shopsync::oscommerce
