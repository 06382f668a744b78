#pragma once
#include "core/forms/Applicazione.h"

#include <QApplication>

class TForm1;

// The main program from its start to its end: one copy per user, the splash with its printer
// check, the Italian language, the forms in their order, the event loop. Returns the exit code.
// `collegaSottosistemi` is the program's wiring: it gives the main window's buttons their forms.
int AvviaProgramma(QApplication& app, void (*collegaSottosistemi)(TForm1&));
