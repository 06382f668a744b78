#pragma once

class TForm1;

// Quotes and customer orders: the main window's "Preventivi" and "Ordini" (Documenti Clienti), the
// forms' customer picker and the order the invoice editor makes for its customer.
void collegaPreventiviOrdini(TForm1& form);
