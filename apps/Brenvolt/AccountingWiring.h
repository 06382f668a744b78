#pragma once

class TForm1;

// The main window's VAT settlement ("Chiusura Iva") and accounting prints ("Contabilità" of the
// print tab).
void collegaContabilita(TForm1& form1);
