#pragma once

class TForm1;

// Supplier orders: the main window's "Ordini" of Documenti Fornitori.
void collegaOrdiniFornitori(TForm1& form);
