#pragma once

class TForm1;

// The main window's "Iva" and "Modalità di Pagamento" buttons.
void collegaPulsantiIvaPagamenti(TForm1& form1);
