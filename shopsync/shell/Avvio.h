#pragma once
#include "shopsync/shell/Negozio.h"

#include "core/forms/Applicazione.h"

namespace shopsync {


// A synchroniser from its start to its end: the Italian language, the title, the windows, the
// event loop. Returns the exit code.
int AvviaSincronizzatore(ApplicazioneBrenvolt& app, const Negozio& negozio);

// Creates the windows and the data module and makes them the program's; destroyed with the object
// in the reverse order (tests: one run after another).
class Sincronizzatore {
public:
    explicit Sincronizzatore(const Negozio& negozio);
    ~Sincronizzatore();
    Sincronizzatore(const Sincronizzatore&) = delete;
    Sincronizzatore& operator=(const Sincronizzatore&) = delete;
};

}  // namespace shopsync
