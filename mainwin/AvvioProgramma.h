#pragma once
#include "core/Applicazione.h"

#include <QApplication>

// The main program from its start to its end: one copy per user, the splash with its printer
// check, the Italian language, the forms in their order, the event loop. Returns the exit code.
int AvviaProgramma(QApplication& app);
