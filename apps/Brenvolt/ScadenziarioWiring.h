#pragma once

class TForm1;

// The main-window buttons of the instalments: the schedule tab's four lists and the print tab's
// "Scadenziario" menu.
void collegaScadenziario(TForm1& form);

// The start-up's reminder form.
void collegaPromemoria();
