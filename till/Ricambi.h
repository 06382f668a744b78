#pragma once
#include <QtGlobal>

namespace bv { class Connection; }
struct TipoDocumento;

// The spare parts of a service ticket, a document kind of their own: the ticket keeps their sum in
// TotaleRicambi, apart from the price of its own repair.

// The kind: rows of Assistenza_Ricambi under the ticket (Assistenza).
const TipoDocumento& ricambiAssistenza();

// The sum of the ticket's rows, each worked out from its quantity, price, discount and rate (not
// read from its stored total). A delivered ticket sums each row rounded to cents, as its card
// shows them; an open one the rows' unrounded values. The sum is exact (SommaDenaro), not rounded.
double TotaleRicambi(bv::Connection& c, qint64 assistenzaId);

// The kind's totals after a change of its rows: TotaleRicambi rewritten (0 without rows).
void AggiornaTotaleRicambi(bv::Connection& c, const TipoDocumento& tipo, qint64 assistenzaId);
