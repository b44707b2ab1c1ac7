#pragma once
// Deterministic randomness for the pictures: every generator takes an explicit seed, so a picture never
// depends on the order in which others were made.
#include <cstdint>

#include "tools/forge/pictures/image.h"

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next();
  float Uniform();  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  int Below(int n) { return int(Next() % uint64_t(n)); }

 private:
  uint64_t state_;
};

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed);

// Gradient (Perlin) noise in about -1..1 that repeats every `period` lattice cells in x and y.
float PerlinNoise(float x, float y, int periodX, int periodY, uint32_t seed);

// Fractal sum of octaves, tiling over the unit square mapped to `cells` lattice cells at the first octave.
// u, v in [0, 1) wrap seamlessly. Result roughly in -1..1.
float Fbm(float u, float v, int cellsX, int cellsY, int octaves, uint32_t seed, float gain = 0.5f);

// A w x h plane of Fbm, seamless at its edges, normalised to 0..1.
Plane FbmPlane(int w, int h, int cellsX, int cellsY, int octaves, uint32_t seed, float gain = 0.5f);

// Distance to the nearest of the jittered cell points (Worley), tiling, roughly 0..1.
float CellDistance(float u, float v, int cells, uint32_t seed);

// Distance between the nearest and the second-nearest cell point (0 on the border between two cells),
// tiling like CellDistance.
float CellEdge(float u, float v, int cells, uint32_t seed);

void Normalise(Plane& p);
