#pragma once
// Smooth value noise from an integer hash: the same numbers on every machine, no library random engine.
#include <cstdint>

namespace forge_geometry {

double HashUnit(int32_t x, int32_t y, uint32_t seed);                 // 0..1
double ValueNoise(double x, double y, uint32_t seed);                 // 0..1, smooth
double FractalNoise(double x, double y, int octaves, uint32_t seed);  // 0..1, octaves of halving weight

}  // namespace forge_geometry
