#pragma once
#include <QString>

#include <span>

// The main window's tabs and their buttons, in one table: what the window builds and what the
// permissions file governs.

struct PulsanteForm1 {
    const char* nome;     // object name
    const char* caption;
    const char* hint;     // nullptr: none
    const char* chiave;   // permission key: nullptr none, "" the name in capitals
    QString chiavePermesso() const;  // "" when the button has no key
};

struct GruppoForm1 {
    const char* nome;     // object name of the group box; nullptr: the buttons sit on the page
    const char* titolo;
    int colonne;
    std::span<const PulsanteForm1> pulsanti;
    bool accanto = false;  // beside the group before it rather than below
};

struct SchedaForm1 {
    const char* nome;     // object name of the page
    const char* caption;
    const char* chiave;   // permission key; nullptr: never hidden
    std::span<const GruppoForm1> gruppi;
};

// In page order (index 0 to 10).
std::span<const SchedaForm1> schedeForm1();
