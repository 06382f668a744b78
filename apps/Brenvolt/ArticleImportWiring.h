#pragma once

class TForm1;

// The utility tab's "Importa": articles from a delimited text file.
void collegaImporta(TForm1& form);
