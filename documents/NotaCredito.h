#pragma once
#include <QtGlobal>

namespace bv { class Connection; }

// Copies the rows of the invoice a sales credit note credits (its NCFattIDRif) into the note, in
// one transaction with their stock moves and the note's totals. The rows of an earlier copy of the
// same invoice go first, their stock taken back, so a repeated copy leaves one copy and the stock
// as after one; rows typed by hand and rows copied from another invoice stay. Rows that came into
// the invoice from a transport document or a voucher arrive as article rows; rows of a till receipt keep
// it, and what was paid, so the note reverses the invoice's own figures per rate. False when the note
// credits no invoice (nothing done). Throws bv::DbError, leaving nothing changed.
bool ImportaRigheFatturaInNota(bv::Connection& c, qint64 notaId);
