#pragma once
#include "accounting/PeriodoStampa.h"

namespace bv { class Connection; }

// The balance by account of a period (of any length): purchases and outgoings count negative,
// sales and incomings positive, the day receipts on the receipts account of the options. Rewrites
// this computer's rows of TempBilancio in one transaction; other computers' rows stay.
void CompilaBilancio(bv::Connection& c, const PeriodoStampa& periodo, const QString& computer);
