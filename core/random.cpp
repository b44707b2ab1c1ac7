/*
 * One static seed advances on each Rand call, and RandomUnit draws through Rand as well.
 */
#include "core/random.h"

#include <cstdint>

namespace {

uint32_t seed = 1;

}  // namespace

int Rand() {
  seed = seed * 214013u + 2531011u;
  return int((seed >> 16) & 0x7fff);
}

float RandomUnit(float step) { return static_cast<float>(Rand() % 1000) * step; }
