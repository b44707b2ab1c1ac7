// Scenery: falling water, cliffs with their masks, the jet and its mask, moons, landscape, bands.
// Masks: the scenes either multiply by them (white where the picture behind shows through) or subtract
// them (white where they darken); each maker says which.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/forge/pictures/design.h"
#include "tools/forge/pictures/makers.h"
#include "tools/forge/pictures/noise.h"

namespace {

struct Point {
  float x, y;
};

bool Inside(const std::vector<Point>& poly, float x, float y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > y) != (poly[j].y > y) &&
        x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

// Jet seen from above, nose towards the top, in -1..1 coordinates (y down).
std::vector<Point> JetOutline() {
  std::vector<Point> half = {{0, -0.85f},    {0.035f, -0.72f}, {0.055f, -0.5f}, {0.08f, -0.36f}, {0.11f, -0.16f},
                             {0.42f, 0.1f},  {0.42f, 0.19f},   {0.12f, 0.22f},  {0.1f, 0.36f},   {0.27f, 0.5f},
                             {0.27f, 0.57f}, {0.08f, 0.55f},   {0.055f, 0.62f}};
  std::vector<Point> all = half;
  for (auto it = half.rbegin(); it != half.rend(); ++it)
    if (it->x != 0) all.push_back({-it->x, it->y});
  return all;
}

// Distance to the nearest cell point and to the second nearest (for field edges), not tiling.
void CellDistances(float x, float y, uint32_t seed, float& nearest, float& second, uint32_t& cellId) {
  int cx = int(std::floor(x)), cy = int(std::floor(y));
  nearest = second = 9;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      uint32_t h = Hash(uint32_t(cx + i + 4096), uint32_t(cy + j + 4096), seed);
      float px = cx + i + float(h & 0xFFFF) / 65536.0f, py = cy + j + float(h >> 16) / 65536.0f;
      float d = std::hypot(px - x, py - y);
      if (d < nearest) {
        second = nearest;
        nearest = d;
        cellId = h;
      } else if (d < second) {
        second = d;
      }
    }
}

}  // namespace

// The falling water seen from the front: a broad curtain of streaks over the middle, dark wet rock at the
// sides, the lip bright along the top, spray thickening towards the foot.
Image MakeFallingWater(int w, int h) {
  Plane streaks = FbmPlane(w, h, 32, 2, 5, 201);
  Plane fine = FbmPlane(w, h, 96, 4, 3, 203);
  Plane rock = FbmPlane(w, h, 6, 6, 5, 202);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      float curtain = SmoothStep(0.02f, 0.2f, u) * SmoothStep(0.98f, 0.8f, u);
      float water = SmoothStep(0.35f, 0.85f, streaks.at(x, y)) * (0.6f + 0.4f * fine.at(x, y)) * curtain;
      float lip = std::exp(-std::pow((v - 0.04f) / 0.03f, 2.0f)) * curtain;
      float spray = SmoothStep(0.6f, 1.0f, v) * (0.3f + 0.3f * rock.at(x, y));
      Rgb stone = Rgb{0.06f, 0.07f, 0.08f} * (0.4f + rock.at(x, y)) * (1 - curtain * 0.5f);
      img.at(x, y) = stone + Rgb{0.72f, 0.86f, 1.0f} * (0.85f * water + 0.6f * lip) + Rgb{0.6f, 0.7f, 0.8f} * spray;
    }
  ClampColours(img);
  return img;
}

// The cliff fills its side of the picture up to a rough, leaning edge; `mask` gives the white shape
// the scene subtracts, otherwise the lit rock that it then adds. The left quad is narrow and ends short of
// the falling water, so its rock reaches almost across it: rock that stopped half way would leave the rest
// of the quad as an empty black band between cliff and water. The right quad is wide and reaches past the
// water's edge, so half of it is rock.
Image MakeCliff(int w, int h, bool left, bool mask) {
  uint32_t seed = left ? 211 : 221;
  Plane rock = FbmPlane(w, h, 6, 12, 6, seed);
  const float reach = left ? 0.86f : 0.55f;
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      float side = left ? u : 1 - u;
      float edgeAt = reach + 0.12f * Fbm(0, v, 1, 6, 5, seed + 1) + 0.1f * (v - 0.5f);
      float cover =
          SmoothStep(edgeAt + 0.02f, edgeAt - 0.02f, side) * SmoothStep(0.0f, 0.02f, v) * SmoothStep(1.0f, 0.98f, v);
      if (mask) {
        img.at(x, y) = Rgb{1, 1, 1} * cover;
        continue;
      }
      // Layered rock: ridged noise for broken faces, tilted strata, dark cracks between the layers.
      float n = rock.at(x, y);
      float ridged = 1 - std::fabs(2 * n - 1);
      float strata = std::sin((v * 28 + u * 3 + 2.5f * n) * 3.1415927f);
      float crack = SmoothStep(0.9f, 1.0f, std::fabs(strata)) * (strata < 0 ? 1.0f : 0.0f);
      float lit = (0.25f + 0.55f * ridged * ridged + 0.15f * strata) * (1 - 0.7f * crack);
      float wet = SmoothStep(edgeAt - 0.15f, edgeAt, side);  // rock near the falling water catches light
      img.at(x, y) = (Mix(Rgb{0.22f, 0.2f, 0.18f}, Rgb{0.35f, 0.42f, 0.48f}, wet) * lit) * cover;
    }
  ClampColours(img);
  return img;
}

// `mask`: white everywhere the background shows through, black under the jet (the scene multiplies).
Image MakeJet(int w, int h, bool mask) {
  std::vector<Point> outline = JetOutline();
  Plane panels = FbmPlane(w, h, 8, 8, 3, 231);
  Image img = Paint(w, h, [&](float x, float y) {
    bool in = Inside(outline, x, y);
    if (mask) return in ? Rgb{} : Rgb{1, 1, 1};
    if (!in) return Rgb{};
    float canopy = std::exp(-(std::pow(x / 0.03f, 2.0f) + std::pow((y + 0.56f) / 0.09f, 2.0f)));
    float glint = std::exp(-(std::pow((x + 0.01f) / 0.012f, 2.0f) + std::pow((y + 0.6f) / 0.03f, 2.0f)));
    float spine = 1 - std::min(1.0f, std::fabs(x) * 8);         // the fuselage's rounded top catches light
    float wing = SmoothStep(0.1f, 0.4f, std::fabs(x)) * 0.15f;  // wings fall away into shade
    float panelLine = SmoothStep(0.006f, 0.0f, std::fabs(std::fmod(y + 1.0f, 0.16f) - 0.08f)) * 0.08f;
    float grey = 0.3f + 0.3f * spine - wing - panelLine;
    float nozzle = std::exp(-(std::pow(x / 0.04f, 2.0f) + std::pow((y - 0.6f) / 0.03f, 2.0f)));
    return Rgb{0.58f, 0.6f, 0.64f} * grey + Rgb{0.12f, 0.2f, 0.32f} * canopy + Rgb{0.8f, 0.9f, 1.0f} * glint +
           Rgb{1.0f, 0.6f, 0.3f} * nozzle;
  });
  if (!mask)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.at(x, y) = img.at(x, y) * (0.85f + 0.3f * panels.at(x, y));
  ClampColours(img);
  return img;
}

// `mask`: white where the stars behind show, black over the disc (the scene multiplies).
Image MakeMoon(int w, int h, uint32_t seed, bool mask) {
  Plane maria = FbmPlane(w, h, 3, 3, 6, seed);
  Rng rng(seed + 1);
  struct Crater {
    float x, y, r;
  };
  std::vector<Crater> craters;
  for (int i = 0; i < 24; ++i)
    craters.push_back({rng.Range(-0.5f, 0.5f), rng.Range(-0.5f, 0.5f), rng.Range(0.02f, 0.09f)});
  const float radius = 0.62f;
  Image img = Paint(w, h, [&](float x, float y) {
    float r = std::hypot(x, y);
    float disc = SmoothStep(radius + 0.01f, radius - 0.01f, r);
    if (mask) {
      float cut = SmoothStep(radius + 0.03f, radius, r);
      return Rgb{1, 1, 1} * (1 - cut);
    }
    int px = std::clamp(int((x + 1) / 2 * w), 0, w - 1), py = std::clamp(int((y + 1) / 2 * h), 0, h - 1);
    float shade = 0.6f + 0.4f * SmoothStep(0.3f, 0.8f, maria.at(px, py));
    for (const Crater& c : craters) {
      float d = std::hypot(x - c.x, y - c.y) / c.r;
      shade += 0.12f * std::exp(-std::pow((d - 1) / 0.2f, 2.0f)) - 0.08f * SmoothStep(1.0f, 0.6f, d);
    }
    float limb = std::sqrt(std::max(0.0f, 1 - std::pow(r / radius, 2.0f)));
    float glow = 0.25f * std::exp(-std::max(0.0f, r - radius) * 14) * (1 - disc) * SmoothStep(1.0f, 0.85f, r);
    return Rgb{0.95f, 0.95f, 0.9f} * (disc * shade * (0.55f + 0.45f * limb)) + Rgb{0.6f, 0.7f, 0.9f} * glow;
  });
  ClampColours(img);
  return img;
}

// Fields at dusk seen at a low angle: the far edge (the top) meets a line of hills, hedged fields of
// varied crops shrink towards it, and haze thickens with distance.
Image MakeLand(int w, int h) {
  Plane detail = FbmPlane(w, h, 16, 8, 4, 241);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      float ridge = 0.06f + 0.05f * Fbm(u, 0, 5, 1, 5, 242);
      float ground = SmoothStep(ridge - 0.008f, ridge + 0.008f, v);
      float depth = 1 / (v + 0.06f);
      float wx = (u - 0.5f) * depth * 8.0f, wz = depth * 4.0f;
      float nearest, second;
      uint32_t id = 0;
      CellDistances(wx, wz, 243, nearest, second, id);
      float hedge = SmoothStep(0.08f * (1 + depth * 0.05f), 0.0f, second - nearest);
      Rgb crops[4] = {{0.15f, 0.18f, 0.12f}, {0.24f, 0.22f, 0.15f}, {0.12f, 0.15f, 0.11f}, {0.27f, 0.25f, 0.18f}};
      Rgb field = crops[id % 4] * (0.8f + 0.4f * detail.at(x, y));
      float furrows = 0.9f + 0.1f * std::sin((wx * float(id % 3 + 2) + wz) * 12);
      Rgb c = field * furrows * (1 - 0.65f * hedge);
      float haze = SmoothStep(0.45f, 0.0f, v);
      c = Mix(c, Rgb{0.22f, 0.24f, 0.3f}, haze * 0.7f);
      img.at(x, y) = Mix(Rgb{0.08f, 0.09f, 0.12f}, c, ground);
    }
  ClampColours(img);
  return img;
}

// Distant mountains for a subtractive band: white below the ridge line, black above.
Image MakeProfile(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      float ridge = 0.35f + 0.3f * Fbm(u, 0, 5, 1, 6, 251, 0.55f);
      float v0 = SmoothStep(ridge - 0.03f, ridge + 0.03f, v);
      img.at(x, y) = Rgb{0.8f, 0.8f, 0.8f} * v0;
    }
  return img;
}

// Subtracted over the whole picture: black in the middle (untouched), white towards the corners.
Image MakeVignetteMask(int w, int h) {
  return Paint(w, h, [](float x, float y) {
    float r = std::hypot(x, y * 0.9f);
    float v = SmoothStep(0.35f, 1.3f, r);
    return Rgb{v, v, v};
  });
}

// A soft horizontal band: the horizon band fades up and down from its middle; the foot band is dense at
// the bottom and fades upward. Both fade at their left and right ends.
Image MakeBand(int w, int h, bool footBand) {
  return Paint(w, h, [=](float x, float y) {
    float ends = SmoothStep(1.0f, 0.7f, std::fabs(x));
    float v = footBand ? SmoothStep(-0.6f, 0.7f, y) * SmoothStep(1.0f, 0.9f, y)
                       : std::exp(-y * y * 6) * SmoothStep(1.0f, 0.85f, std::fabs(y));
    return Rgb{0.9f, 0.9f, 0.9f} * (v * ends);
  });
}
