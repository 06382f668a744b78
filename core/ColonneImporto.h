#pragma once
#include <QString>

// Whether an archive column holds an amount of money (prices, totals, payments, balances), so a
// grid shows it with two decimals. Every number column is money except quantities, stock,
// percentages (rates, discounts, margins, commissions) and measures.
bool colonnaImporto(const QString& colonna);
