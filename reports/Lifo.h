#pragma once
#include <QString>

namespace bv { class Connection; }

// LIFO valuation of the stock in hand: each article in use with stock above 0 takes its stock
// from its purchase-invoice rows, newest registration first (higher NumeroCarico first on the
// same day), each part at that row's prices; what the purchases cannot cover is valued at the
// article's supplier price (Fattura_ID 0), with a note when that price is missing.
// Replaces this computer's TempoLifo rows in one transaction; an error leaves them as they were.
// Returns the number of rows written.
int CalcolaLifo(bv::Connection& c, const QString& nomeComputer);
