#pragma once
#include <QList>

class QWidget;
namespace bv { class DBGrid; }

// Sizes and colours of the articles, by the option GestioneTaglieColori as the start-up read it.
// The article forms hand over what depends on it when they are built; what exists when the
// start-up runs follows it then, what is built later follows it at once.

// The start-up: records the option and applies it to what is already registered.
void applicaTaglieColori(bool gestione);

// The article form's size and colour controls: shown with the option, hidden without.
void registraControlliTaglieColori(const QList<QWidget*>& controlli);
// The article list's grid: without the option its columns of the fields "Taglia" and "Colore"
// are hidden. Registered after its saved layout is loaded, which it overrides.
void registraGrigliaTaglieColori(bv::DBGrid* griglia);
