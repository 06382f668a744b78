#pragma once

class TForm1;

// The e-invoice support forms: rejection codes from the main window, the office finder from the
// customer form, the representative and intermediary editors from the company form.
void collegaSupportoFatturaElettronica(TForm1& form);
