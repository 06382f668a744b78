#pragma once
#include "TipiDocumento.h"

#include <QtGlobal>

namespace bv { class Connection; }

// The attachments of an invoice or credit note (Fattura_Allegati), which its electronic invoice
// carries: on an exported document they are added or deleted only while the user's word is held
// (ConsensoFileEsportato).

// A new empty attachment of document `documentoId`, for its editor to fill; returns its key.
qint64 AggiungiAllegato(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
// Attachment `allegatoId` of document `documentoId` deleted.
void EliminaAllegato(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId, qint64 allegatoId);
