#pragma once
#include <QString>

// The program's state that forms of every folder read, set by the start-up and the main window.
// Each starts empty (false).
extern QString PercorsoDatabase;
extern QString StringaConnessione;
extern bool AvvioCompletato;
// Up while a document list opened from the history tab is shown.
extern bool ModalitaStorico;
