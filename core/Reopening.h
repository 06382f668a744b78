#pragma once

class Tform_DB;

// Set while an outside program works on the archive: the reopening then only closes the queries.
extern bool SospendiRiapertura;

// Closes every long-lived query of the data module and, unless SospendiRiapertura is set, opens
// them again, the per-computer ones on this computer's rows. Run whenever the connection has been
// opened or replaced. A query that fails to open throws bv::DbError: those before it stay open,
// those after it closed.
void riapriQuery(Tform_DB& db);
