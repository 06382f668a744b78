#pragma once

class TForm1;

// The print tab's "Etichette": the labels' menu.
void collegaEtichette(TForm1& form1);
