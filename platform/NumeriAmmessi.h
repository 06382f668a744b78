#pragma once
#include "DBField.h"

#include <QString>

namespace bv {

// The numbers the archive takes from a user or a file: finite and under 10^13 in size. An amount
// keeps its cents through the rounding helper (a 64-bit count of hundredths, exact below 2^53),
// and a stock or a total summed from many such numbers stays exact.
constexpr double kNumeroMassimo = 1e13;
bool numeroAmmesso(double v);
// Why a number is refused, in Italian.
QString numeroNonAmmesso(double v);
// A number written as the program writes them (decimal comma, no grouping), or the Italian way with
// its thousands' points where they cannot be read as a decimal point ("1.000,50", "1.000.000"; a lone
// "1.000" is not, and is refused): not ok, with the Italian message, when it is not a number, is not
// finite or is out of size. "" is not ok either.
ParsedText parseNumber(const QString& text);

}  // namespace bv
