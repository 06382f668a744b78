#pragma once

class TForm1;

// The main-window buttons of staff, appointments and notices: "Personale" (registries and print
// tab), "Calendario", "Avvisi" and "Avvisi Clienti".
void collegaPersonaleCalendarioAvvisi(TForm1& form);
