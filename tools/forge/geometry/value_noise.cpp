/*
 * Hashes integer lattice points to values in 0..1, blends the four around a point into smooth
 * value noise, and sums octaves of that noise into fractal noise. Only 32-bit unsigned arithmetic
 * feeds the hash, so the results repeat exactly on any machine.
 */
#include "tools/forge/geometry/value_noise.h"

#include <cmath>

namespace forge_geometry {

double HashUnit(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // Keeping the low 24 bits and dividing by 2^24 gives an exact double in [0, 1).
  return (h & 0xFFFFFF) / 16777216.0;
}

double ValueNoise(double x, double y, uint32_t seed) {
  double fx = std::floor(x), fy = std::floor(y);
  int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  double tx = x - fx, ty = y - fy;
  // The smoothstep fade flattens the slope at lattice points; for example tx = 0.25 becomes
  // 0.15625.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  double a = HashUnit(ix, iy, seed), b = HashUnit(ix + 1, iy, seed);
  double c = HashUnit(ix, iy + 1, seed), d = HashUnit(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double FractalNoise(double x, double y, int octaves, uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int k = 0; k < octaves; ++k) {
    // Each octave gets its own seed, so the octaves do not reuse one lattice.
    sum += weight * ValueNoise(x, y, seed + k);
    total += weight;
    weight *= 0.5;
    x *= 2;
    y *= 2;
  }
  // Dividing by the summed weights keeps the result within 0..1; three octaves give a total of
  // 1.75.
  return sum / total;
}

}  // namespace forge_geometry
