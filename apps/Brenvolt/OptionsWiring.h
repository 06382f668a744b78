#pragma once

class TForm1;

// Gives the main window's "Opzioni" button its form: the options form on its first tab, shown
// modally, its start-tab list taken from the main window's tabs.
void collegaOpzioni(TForm1& f);
