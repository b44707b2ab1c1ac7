#include "tools/forge/geometry/ship_picture.h"

#include <algorithm>
#include <cmath>

#include "tools/forge/geometry/value_noise.h"

namespace forge_geometry {
namespace {

struct Colour {
  double r, g, b;
};
Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Colour operator*(Colour a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Colour Mix(Colour a, Colour b, double t) { return a + (b + a * -1) * t; }

// What a mirror sees in eye-space direction (x, y, z): y up, z toward the viewer.
Colour Environment(double x, double y, double z) {
  const double pi = 3.14159265358979323846;
  double azimuth = std::atan2(x, -z);
  Colour colour;
  if (y >= 0) {
    double elevation = std::asin(std::min(y, 1.0)) / (pi / 2);
    colour = Mix({0.50, 0.56, 0.68}, {0.16, 0.20, 0.30}, std::pow(elevation, 0.7));
    // Strip lights overhead, like the tunnel's rows of lamps.
    for (double lamp : {-2.2, -0.9, 0.35, 1.6, 2.8}) {
      double d = std::remainder(azimuth - lamp, 2 * pi);
      colour =
          colour + Colour{1.0, 0.92, 0.80} * (0.75 * std::exp(-d * d / 0.004) * (elevation > 0.12 && elevation < 0.8));
    }
    // A warm key light high up to one side.
    double key = std::max(0.0, (0.42 * x + 0.75 * y + 0.5 * z) / std::sqrt(0.42 * 0.42 + 0.75 * 0.75 + 0.5 * 0.5));
    colour = colour + Colour{1.0, 0.85, 0.65} * (1.3 * std::pow(key, 60));
  } else {
    // Floor: dark, with a faint grid of plates seen in perspective.
    double depth = std::pow(-y, 0.5);
    colour = Mix({0.36, 0.28, 0.22}, {0.08, 0.08, 0.10}, depth);
    double px = x / -y, pz = z / -y;
    double line = std::max(std::exp(-std::pow(std::remainder(px, 1.0) / 0.03, 2)),
                           std::exp(-std::pow(std::remainder(pz, 1.0) / 0.03, 2)));
    colour = colour + Colour{0.12, 0.10, 0.08} * (line * (1 - depth));
  }
  // The bright line of the horizon gives the hull its chrome edge.
  colour = colour + Colour{1.0, 0.88, 0.70} * (0.9 * std::exp(-y * y / 0.0012));
  return colour;
}

}  // namespace

RgbPicture ShipPicture() {
  RgbPicture picture(kShipPictureSize, kShipPictureSize);
  for (int row = 0; row < kShipPictureSize; ++row)
    for (int column = 0; column < kShipPictureSize; ++column) {
      double u = 2 * (column + 0.5) / kShipPictureSize - 1;
      double v = 2 * (row + 0.5) / kShipPictureSize - 1;
      // Outside the ball the rim's colour carries on, so filtering never reaches black.
      double radius = std::hypot(u, v);
      if (radius > 0.999) u *= 0.999 / radius, v *= 0.999 / radius;
      double nz = std::sqrt(std::max(0.0, 1 - u * u - v * v));
      // The mirror's normal is (u, v, nz); the view looks along -z; reflect it.
      Colour c = Environment(2 * nz * u, 2 * nz * v, 2 * nz * nz - 1);
      // Faint brushed grain so the reflection is metal, not glass.
      double grain = 0.92 + 0.16 * FractalNoise(column * 0.05, row * 0.6, 3, 41);
      picture.Set(column, row, c.r * grain, c.g * grain, c.b * grain);
    }
  return picture;
}

}  // namespace forge_geometry
