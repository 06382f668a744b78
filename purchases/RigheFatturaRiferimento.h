#pragma once
#include <QtGlobal>

namespace bv { class Connection; }

// Copies every row of the purchase invoice a supplier credit note names (its NCFattIDRif) into the
// note, in one transaction with their stock moves (the goods go back to the supplier) and the
// note's totals. The rows of an earlier copy of the same invoice go first, their stock given back,
// so a repeated copy leaves one copy and the stock as after one; other rows stay. False when the
// note names no invoice (nothing done). Throws bv::DbError, leaving nothing changed.
bool ImportaRigheFatturaAcquistoInNota(bv::Connection& c, qint64 notaId);
