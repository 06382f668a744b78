#pragma once

class TForm1;

// The main window's buttons of customers, suppliers, banks and towns, and the options form's
// customer buttons.
void collegaPulsantiAnagrafiche(TForm1& form1);
