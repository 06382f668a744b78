#pragma once

class TForm1;

// Documenti Fornitori: "Importa fattura elettronica xml".
void collegaImportazioneFatturaElettronica(TForm1& form);
