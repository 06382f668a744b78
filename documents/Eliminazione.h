#pragma once
#include "TipiDocumento.h"

namespace bv { class Connection; }

// Deletes a document with everything that hangs on it, in one transaction: its source documents
// become invoiceable again, its cash-book entries, links, instalments and attachments go, its
// article rows give their stock back (rows imported from a document that moved the stock itself
// do not), the contract deadlines it billed are due again and their contracts recomputed, the
// options' transmission counter steps back when this document held the last progressive, and the
// header goes. A document marked exported keeps its number and progressive from numbering instead
// (FattureEsportateEliminate): its file was sent with them. A document an invoice holds is refused
// with DocumentoFatturato. On an error nothing is changed and the error is thrown (bv::DbError).
void EliminaDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId);
