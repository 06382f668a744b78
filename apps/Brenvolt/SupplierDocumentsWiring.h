#pragma once

class TForm1;

// Supplier transport documents and returns: the main window's "D.D.T." and "Resi" of Documenti
// Fornitori.
void collegaDocumentiFornitori(TForm1& form);
