#pragma once

class TForm1;

// The purchase documents: "Fatture" and "Note Credito" of Documenti Fornitori.
void collegaAcquisti(TForm1& form);
