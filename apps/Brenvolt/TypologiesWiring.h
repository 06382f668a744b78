#pragma once

class TForm1;

// The main-window buttons of the category and type registries: "Colli" and "Tipologie e Categorie".
void collegaPulsantiTipologie(TForm1& form);
