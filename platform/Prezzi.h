#pragma once
#include <QString>

#include <functional>

namespace bv {

// Money shows in two ways. An amount (a row amount, a total, a payment) by formatMoney: two decimals,
// the half decided on the value as written (0,125 shows 0,13), and no sign on what shows as zero. A
// price (a unit value) with all the decimals it has beyond two. Which money columns hold prices is the
// archive's to say, beside its money rule; without one no column does.
void setPriceColumnRule(std::function<bool(const QString& column)> rule);
bool isPriceColumn(const QString& column);
QString formatPrice(double d);
// A number of a money column as the column's kind of money shows it.
QString formatMoneyOf(const QString& column, double d);

}  // namespace bv
