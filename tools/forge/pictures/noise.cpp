/*
 * Deterministic randomness for the pictures: a 64-bit counter generator for scattered choices, and
 * a stateless 32-bit hash of a lattice point and seed. PerlinNoise hashes gradient angles at the
 * four lattice corners with coordinates wrapped by the period, so noise tiles. Fbm sums octaves
 * that double the cell count each time, FbmPlane samples it at pixel centres and Normalise
 * stretches the result to 0..1. CellDistance and CellEdge put one hashed jittered point in each
 * wrapped cell and measure to the nearest ones.
 */
#include "tools/forge/pictures/noise.h"

#include <algorithm>
#include <cmath>

uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 24 bits divided by 2^24 give values in [0, 1) that a float holds exactly.
float Rng::Uniform() { return float(Next() >> 40) / float(1ull << 24); }

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

namespace {
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Gradient(int ix, int iy, int px, int py, uint32_t seed, float dx, float dy) {
  // Double modulo wraps negative cells too: ix = -1 with period 4 gives 3, matching the corner at
  // x = 3.
  uint32_t h = Hash(uint32_t(((ix % px) + px) % px), uint32_t(((iy % py) + py) % py), seed);
  // The low 16 bits pick one of 65536 evenly spaced gradient angles.
  float angle = float(h & 0xFFFF) * (6.2831853f / 65536.0f);
  return std::cos(angle) * dx + std::sin(angle) * dy;
}
}  // namespace

float PerlinNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  float n00 = Gradient(x0, y0, periodX, periodY, seed, fx, fy);
  float n10 = Gradient(x0 + 1, y0, periodX, periodY, seed, fx - 1, fy);
  float n01 = Gradient(x0, y0 + 1, periodX, periodY, seed, fx, fy - 1);
  float n11 = Gradient(x0 + 1, y0 + 1, periodX, periodY, seed, fx - 1, fy - 1);
  float u = Fade(fx), v = Fade(fy);
  // The 1.41 factor stretches the blended dot products towards the -1..1 range.
  return 1.41f * Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v);
}

float Fbm(float u, float v, int cellsX, int cellsY, int octaves, uint32_t seed, float gain) {
  float sum = 0, amplitude = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Doubling cells per octave keeps whole periods over the unit square, and each octave gets its
    // own seed offset.
    int px = cellsX << o, py = cellsY << o;
    sum += amplitude * PerlinNoise(u * px, v * py, px, py, seed + uint32_t(o) * 7919u);
    norm += amplitude;
    amplitude *= gain;
  }
  // Dividing by the summed amplitudes keeps the range: six octaves at gain 0.5 sum to 1.96875.
  return sum / norm;
}

void Normalise(Plane& p) {
  auto [lo, hi] = std::minmax_element(p.v.begin(), p.v.end());
  // The floor of 1e-6 avoids dividing by zero on a flat plane, which then maps to all zeros.
  float a = *lo, span = std::max(*hi - *lo, 1e-6f);
  for (float& x : p.v) x = (x - a) / span;
}

Plane FbmPlane(int w, int h, int cellsX, int cellsY, int octaves, uint32_t seed, float gain) {
  Plane p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.at(x, y) = Fbm((x + 0.5f) / w, (y + 0.5f) / h, cellsX, cellsY, octaves, seed, gain);
  Normalise(p);
  return p;
}

float CellDistance(float u, float v, int cells, uint32_t seed) {
  float x = u * cells, y = v * cells;
  int cx = int(std::floor(x)), cy = int(std::floor(y));
  // 9 is a sentinel larger than any distance in the 3 x 3 neighbourhood; the result is capped at
  // 1.
  float best = 9;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      int gx = cx + i, gy = cy + j;
      uint32_t h = Hash(uint32_t(((gx % cells) + cells) % cells), uint32_t(((gy % cells) + cells) % cells), seed);
      // Low 16 bits jitter x, high 16 bits y, each within its own cell.
      float px = gx + float(h & 0xFFFF) / 65536.0f, py = gy + float(h >> 16) / 65536.0f;
      best = std::min(best, std::hypot(px - x, py - y));
    }
  return std::min(best, 1.0f);
}

float CellEdge(float u, float v, int cells, uint32_t seed) {
  float x = u * cells, y = v * cells;
  int cx = int(std::floor(x)), cy = int(std::floor(y));
  float nearest = 9, second = 9;
  // A 5 x 5 search is used because the second-nearest point can lie beyond the immediate
  // neighbours.
  for (int j = -2; j <= 2; ++j)
    for (int i = -2; i <= 2; ++i) {
      int gx = cx + i, gy = cy + j;
      uint32_t h = Hash(uint32_t(((gx % cells) + cells) % cells), uint32_t(((gy % cells) + cells) % cells), seed);
      float d = std::hypot(gx + float(h & 0xFFFF) / 65536.0f - x, gy + float(h >> 16) / 65536.0f - y);
      if (d < nearest) {
        second = nearest;
        nearest = d;
      } else if (d < second) {
        second = d;
      }
    }
  return second - nearest;
}
