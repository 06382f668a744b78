#pragma once

class TForm1;

// The sales credit notes: the main window's "Note Credito" (Documenti Clienti).
void collegaNoteCredito(TForm1& form);
