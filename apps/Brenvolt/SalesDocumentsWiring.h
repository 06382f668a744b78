#pragma once

class TForm1;

// The other sales documents: the main window's "D.D.T." (Documenti Clienti) and the transport
// document's customer picker.
void collegaDocumentiVendita(TForm1& form);
