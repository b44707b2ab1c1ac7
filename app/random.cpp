/*
 * A linear congruential generator with a 32-bit wrapping state; Rand returns bits 16 to 30.
 */
#include "app/random.h"

#include <cstdint>

namespace {
uint32_t seed = 1;
}  // namespace

int Rand() {
  seed = seed * 214013u + 2531011u;
  return static_cast<int>((seed >> 16) & 0x7fff);
}
