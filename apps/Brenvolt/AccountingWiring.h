#pragma once

class TForm1;

// The main window's chart of accounts, cash book and cash-book prints, VAT settlement ("Chiusura
// Iva") and accounting prints, and the account picker of the option window.
void collegaContabilita(TForm1& form1);

// The account picker for the forms beneath accounting that offer it (options, document rows).
void collegaSceltaConto();
