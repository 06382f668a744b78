#pragma once
#include "Richiesta.h"

#include <QImage>

namespace vorlen {

// A chart request's rows (Descrizione, Um and, where the kind has it, ValoreTotale) summed by
// article, in the order the query gives them.
Tabella riepilogoPerArticolo(const Tabella& righe);
// The quantities of the summary as a bar chart.
QImage disegnaGrafico(const Tabella& riepilogo, const QString& titolo);

}  // namespace vorlen
