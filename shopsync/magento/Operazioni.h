#pragma once

namespace shopsync::magento {

// The handlers of the Magento program's buttons.
void aggiornaArticoli();  // "Aggiorna Articoli"
void disattivaArticoli(); // "Disattiva records con giacenza a zero"
void uploadImmagini();    // "Upload Immagini"
void azzeraArchivio();    // "Azzera archivio"
void azzeraTutto();       // "Azzera tutto"
void dirIniziale();       // hidden "DirIniziale"

}  // namespace shopsync::magento
