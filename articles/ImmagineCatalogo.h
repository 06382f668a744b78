#pragma once
#include <QString>

namespace bv { class Dataset; }

// The picture of a catalogue row (category, brand): its full path chosen in the picture dialog and
// stored in the row ("Trova"), and shown in the picture viewer without waiting ("Vedi").

// True when a file was chosen and stored (the row is put in edit).
bool scegliImmagine(bv::Dataset& riga, const QString& colonna);
// An empty path or a missing file shows nothing and says nothing.
void vediImmagine(const QString& percorso);
