#pragma once

class TForm1;

// The sales invoices: the main window's "Fatture" (Documenti Clienti), the options' billing
// series, and the registry buttons of the invoice editor whose forms exist.
void collegaFatture(TForm1& form);

