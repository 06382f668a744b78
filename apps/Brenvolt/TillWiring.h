#pragma once

class TForm1;

// The main window's "Registratore di Cassa" (the receipt list), its history tab's receipts of the
// period, and the invoice editor's receipt search.
void collegaRegistratoreCassa(TForm1& form1);
