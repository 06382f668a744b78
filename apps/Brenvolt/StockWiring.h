#pragma once

class TForm1;

// The main window's "Scarico" (activity tab: today's counter unloading) and the history tab's
// "Scarico" (the unloadings of the period in maskDa and maskA).
void collegaScarico(TForm1& form1);
