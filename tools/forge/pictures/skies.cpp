// Environment maps (as a sphere mapping reads them: a mirror ball seen from the front) and skies.
#include <algorithm>
#include <cmath>

#include "tools/forge/pictures/design.h"
#include "tools/forge/pictures/makers.h"
#include "tools/forge/pictures/noise.h"

namespace {

struct Light {
  Rgb zenith, horizon, ground, sun;
  float sunElevation, sunAzimuth, sunSize;
  // Half-width in elevation of the haze where sky and sea meet (0: none, a room's walls meet no sea). A
  // mirror ball squeezes the horizon into a thin ring, where a hard edge between bright sky and dark sea
  // turns into a flickering black-and-white band; haze makes it read as distance.
  float haze = 0;
};

Light LightOf(SkyKind kind) {
  switch (kind) {
    case SkyKind::Night:
      return {
          {0.01f, 0.02f, 0.06f}, {0.08f, 0.12f, 0.25f}, {0.02f, 0.03f, 0.06f}, {0.8f, 0.85f, 1.0f}, 0.5f, 0.8f, 0.05f,
          0.25f};
    case SkyKind::Day:
      return {{0.12f, 0.3f, 0.75f}, {0.7f, 0.85f, 1.0f}, {0.1f, 0.2f, 0.3f}, {1, 1, 0.95f}, 0.9f, -0.6f, 0.08f, 0.25f};
    case SkyKind::Sunset:
      return {{0.1f, 0.08f, 0.25f}, {1.0f, 0.5f, 0.2f}, {0.12f, 0.06f, 0.05f}, {1, 0.8f, 0.5f}, 0.08f, 0.3f, 0.1f, 0.25f};
    // A stone room lit by a flame: dark vault, a dim amber band of walls, one broad warm glow.
    case SkyKind::Torch:
      return {{0.03f, 0.025f, 0.02f}, {0.3f, 0.2f, 0.11f}, {0.1f, 0.08f, 0.06f}, {0.9f, 0.6f, 0.3f}, 0.15f, 1.2f, 0.3f};
    case SkyKind::Fire:
      return {{0.08f, 0.02f, 0.0f}, {0.9f, 0.4f, 0.1f}, {0.15f, 0.05f, 0.02f}, {1, 0.9f, 0.6f}, 0.2f, -0.4f, 0.2f};
  }
  return {};
}

Rgb SkyColour(const Light& l, float elevation, float azimuth, float cloud, bool sunDisc = true) {
  Rgb c = elevation >= 0 ? Mix(l.horizon, l.zenith, std::pow(elevation, 0.5f))
                         : Mix(l.horizon * 0.5f, l.ground, std::pow(-elevation, 0.4f));
  float toSun = std::acos(std::clamp(
      std::sin(elevation * 1.5707963f) * std::sin(l.sunElevation * 1.5707963f) +
          std::cos(elevation * 1.5707963f) * std::cos(l.sunElevation * 1.5707963f) * std::cos(azimuth - l.sunAzimuth),
      -1.0f, 1.0f));
  if (sunDisc)
    c = c + l.sun * (std::exp(-toSun / l.sunSize) * 0.8f + std::exp(-toSun / (l.sunSize * 0.2f)));
  else
    c = c + l.sun * (0.5f * std::exp(-toSun / (l.sunSize * 4)) * SmoothStep(0.5f, 0.0f, elevation) *
                     (l.sunElevation < 0.3f ? 1.0f : 0.0f));
  if (elevation > 0) c = Mix(c, l.horizon * 1.2f + Rgb{0.2f, 0.2f, 0.2f}, cloud * 0.35f * (1 - elevation));
  return c;
}

}  // namespace

Image MakeSphereMap(int w, int h, SkyKind kind) {
  Light l = LightOf(kind);
  return Paint(w, h, [&](float x, float y) {
    float r2 = std::min(x * x + y * y, 0.999f);
    float nz = std::sqrt(1 - r2);
    // Reflection of a view straight into the ball: R = 2 (N.V) N - V with V = (0, 0, 1).
    float rx = 2 * nz * x, ry = -2 * nz * y, rz = 2 * nz * nz - 1;
    float elevation = std::asin(std::clamp(ry, -1.0f, 1.0f)) / 1.5707963f;
    float azimuth = std::atan2(rx, rz);
    float cloud = 0.5f + 0.5f * Fbm(azimuth / 6.2831853f + 0.5f, elevation * 0.5f + 0.5f, 4, 2, 5, 171);
    Rgb c = SkyColour(l, elevation, azimuth, cloud);
    if (l.haze > 0) {
      // The sea below the horizon hazes over a wider band than the sky above it: seen that far off it
      // reflects the haze, not the dark water under the ball.
      float t = elevation / (elevation < 0 ? 2.5f * l.haze : l.haze);
      c = Mix(c, Mix(l.horizon, l.ground, 0.3f), 0.75f * std::exp(-t * t));
    }
    return Rgb{Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)};
  });
}

// A sky picture: zenith at the top, horizon along the bottom edge. The scenes draw their own sun and
// moon sprites over it, so it holds only the glow where the sun stands.
Image MakeSky(int w, int h, SkyKind kind) {
  Light l = LightOf(kind);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      float elevation = 1 - v;
      // Clouds flatten towards the horizon, as a sky seen at a low angle does.
      float cloud = 0.5f + 0.5f * Fbm(u, std::pow(v, 2.0f) * 0.5f, 3, 4, 6, 181 + uint32_t(kind));
      cloud = SmoothStep(0.5f, 0.85f, cloud) * SmoothStep(0.0f, 0.4f, v);
      Rgb c = SkyColour(l, elevation, (u - 0.5f) * 3.1415927f, cloud, false);
      if (kind == SkyKind::Night) {
        float star = float(Hash(uint32_t(x), uint32_t(y), 182) & 0x3FF) / 1023.0f;
        c = c + Rgb{1, 1, 1} * (star > 0.996f ? (star - 0.996f) * 200 * (1 - cloud) : 0.0f);
      }
      img.at(x, y) = Rgb{Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)};
    }
  return img;
}
