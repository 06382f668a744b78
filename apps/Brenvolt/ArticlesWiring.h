#pragma once
#include <QStringList>
#include <QVariantList>

class TForm1;
class QListWidget;

// The main-window buttons of the articles: "Articoli", "Reparti", "Modelli", "Marche", and the
// statistics tab's "Seleziona Articolo".
void collegaArticoli(TForm1& form);

// "Seleziona Articolo": the articles chosen in the picker join the list of articles to examine
// (their descriptions, each once, in the order chosen).
void selezionaArticoliStatistica(QListWidget& elenco);
