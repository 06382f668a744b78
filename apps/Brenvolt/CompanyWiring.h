#pragma once

class TForm1;

// Gives the main window's hidden "Carica ditta" its handler: the company form, opened on its
// reference lists. The only way into that form.
void collegaDitta(TForm1& form);
