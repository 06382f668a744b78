#pragma once
#include <QString>

// The FatturaPA schema that ships with the program: the program folder's schema/, else the
// source tree's einvoice/schema/.
QString SchemaFatturaPA();

// Validates a file against the FatturaPA schema. Empty when valid; otherwise an Italian message
// naming the first element refused, its line and the reason.
QString ValidaFatturaPA(const QString& percorso);
