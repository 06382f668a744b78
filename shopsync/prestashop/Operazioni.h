#pragma once

namespace shopsync::prestashop {

// The buttons of the transfer and picture windows, as the user runs them.
void aggiornaArticoli();  // "Aggiorna Articoli"
void disattivaArticoli(); // "Disattiva records con giacenza a zero"
void uploadImmagini();    // "Upload Immagini"
void azzeraArchivio();    // "Azzera archivio"
void azzeraTutto();       // "Azzera tutto"
void dirIniziale();       // hidden "DirIniziale"

}  // namespace shopsync::prestashop
