#pragma once

namespace shopsync::woocommerce {

// The buttons of the transfer and picture windows, as the user runs them.
void aggiornaArticoli();   // "Aggiorna Articoli"
void disattivaArticoli();  // "Disattiva records con giacenza a zero"
void uploadImmagini();     // "Upload Immagini"
void azzeraArchivio();     // "Azzera archivio"
void dirIniziale();        // hidden "DirIniziale"

}  // namespace shopsync::woocommerce
