#include "bench/to_decimal.h"

std::string ToDecimal(int v) {
  static const char digits[] = "0123456789";
  if (v == 0) return "0";
  // Work in the unsigned domain so the most negative int has a magnitude too.
  unsigned magnitude = v < 0 ? 0u - unsigned(v) : unsigned(v);
  std::string reversed;
  while (magnitude > 0) {
    reversed.push_back(digits[magnitude % 10]);
    magnitude /= 10;
  }
  if (v < 0) reversed.push_back('-');
  return std::string(reversed.rbegin(), reversed.rend());
}
