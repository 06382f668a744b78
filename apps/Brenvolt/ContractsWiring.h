#pragma once

class TForm1;

// Customer contracts: the main window's "Contratti", the schedule's "Chiusi" and "Aperti", and the
// invoice's import of a contract deadline.
void collegaContratti(TForm1& form);
