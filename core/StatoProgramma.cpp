/*
 * Gives the shared program state its single definition and starting values.
 */
#include "StatoProgramma.h"

QString PercorsoDatabase;
QString StringaConnessione;
bool AvvioCompletato = false;
bool ModalitaStorico = false;
