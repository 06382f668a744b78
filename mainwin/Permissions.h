#pragma once
#include <QString>

class TForm1;

struct EsitoPermessi {
    bool esenzionePassword;  // "PASSWORDACCESSO" present: no administrator password asked
};

// Applies the installation's permissions file (its whole text) to the main window: exactly "ALL"
// grants everything; otherwise a tab whose key is absent loses its page tab, and on a tab whose key
// is present the buttons whose keys are absent are hidden. A key counts wherever it occurs, also
// inside a longer one. Only hides; never shows anything.
EsitoPermessi applicaPermessi(TForm1& form, const QString& fileText);
