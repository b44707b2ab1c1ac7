#pragma once
#include <string>

// Decimal text of v as the overlay and every results file print it: "0" for 0, otherwise the digits
// without leading zeros or separators. A negative value keeps its minus sign, so a wrong figure is
// never shown as a plausible one.
std::string ToDecimal(int v);
