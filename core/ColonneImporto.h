#pragma once
#include <QString>

// Whether an archive column holds an amount of money (prices, totals, payments, balances), so a
// grid shows it with two decimals. Every number column is money except quantities, stock,
// percentages (rates, discounts, margins, commissions) and measures.
bool colonnaImporto(const QString& colonna);
// Whether a money column holds a price (a unit value), which keeps the decimals it has.
bool colonnaPrezzo(const QString& colonna);
