// Seamless materials and layers from tiling noise: every pattern repeats exactly across the picture's
// edges, because the scenes repeat them by their texture coordinates.
#include <algorithm>
#include <cmath>

#include "tools/forge/pictures/design.h"
#include "tools/forge/pictures/makers.h"
#include "tools/forge/pictures/noise.h"

namespace {
// Fractional part taken with floor, so negative inputs also land in [0, 1): Fract(-0.25) is 0.75.
float Fract(float v) { return v - std::floor(v); }
// Distance to the nearest grid line of `n` cells per side (0 on a line, 0.5 in the middle of a cell).
float GridDistance(float u, int n) {
  float f = Fract(u * n);
  // Folding f and 1 - f together measures towards whichever line is closer, so the result never
  // exceeds 0.5.
  return std::min(f, 1 - f);
}
}  // namespace

Image MakeRust(int w, int h, uint32_t seed, float rustiness) {
  Plane base = FbmPlane(w, h, 4, 4, 6, seed);
  Plane patches = FbmPlane(w, h, 3, 3, 5, seed + 1);
  Plane pits = FbmPlane(w, h, 32, 32, 2, seed + 2);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rustiness slides the threshold window down: at 0 only patch values above 0.75 rust fully
      // and those below 0.62 stay bare; at 1 the window is 0.32..0.45, so most of the plane rusts.
      float rust = SmoothStep(0.62f - rustiness * 0.3f, 0.75f - rustiness * 0.3f, patches.at(x, y));
      Rgb metal = palette::kSteel * (0.55f + 0.45f * base.at(x, y));
      // The oxide follows the same base noise as the metal, so dark metal becomes dark rust rather
      // than an unrelated pattern.
      Rgb oxide = Mix(Rgb{0.35f, 0.14f, 0.05f}, Rgb{0.7f, 0.36f, 0.12f}, base.at(x, y));
      // Pits scale by 0.8..1.15, which can push channels above 1; the ClampColours call below
      // limits them.
      Rgb c = Mix(metal, oxide, rust) * (0.8f + 0.35f * pits.at(x, y));
      img.at(x, y) = c;
    }
  ClampColours(img);
  return img;
}

Image MakeMetalPanels(int w, int h) {
  Plane brushed = FbmPlane(w, h, 1, 32, 3, 41);
  Plane grime = FbmPlane(w, h, 4, 4, 5, 42);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      // Two panels per side; the seam goes fully dark only within 0.012 of a panel cell, which is
      // 0.006 of the picture.
      float seam = SmoothStep(0.0f, 0.012f, std::min(GridDistance(u, 2), GridDistance(v, 2)));
      float bevel =
          1 + 0.25f * (SmoothStep(0.012f, 0.03f, GridDistance(v, 2)) - 1) * (Fract(v * 2) < 0.5f ? -1.f : 1.f);
      // 4 * (2u + 0.5) is whole exactly where 8u is, so rivets sit at every eighth of the width
      // along the horizontal seams.
      float rivetU = GridDistance(u * 2 + 0.5f, 4), rivetV = GridDistance(v, 2);
      // The edges run high to low so the step falls: full rivet below 0.04, none beyond 0.06.
      float rivet = SmoothStep(0.06f, 0.04f, std::hypot(rivetU * 0.25f, rivetV * 0.5f) * 4);
      // Rivets are added after the seam factor, which is zero on the seam they sit on, so they
      // stay visible.
      float shade = (0.5f + 0.2f * brushed.at(x, y) + 0.15f * grime.at(x, y)) * seam * bevel + 0.35f * rivet;
      img.at(x, y) = Rgb{0.62f, 0.66f, 0.72f} * shade;
    }
  ClampColours(img);
  return img;
}

Image MakeCeiling(int w, int h) {
  Plane grime = FbmPlane(w, h, 4, 4, 5, 51);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      // Four ribs across the picture; each rib line is darkened over 0.05 of a rib cell.
      float rib = SmoothStep(0.02f, 0.05f, GridDistance(u, 4));
      // GridDistance(v, 1) is the distance to the top or bottom edge, so the light strip wraps
      // into one band across that edge; at 1/12 of the height it has fallen to exp(-1), about
      // 0.37, and it is kept off the ribs.
      float light = std::exp(-std::pow(GridDistance(v, 1) * 12, 2.0f)) * SmoothStep(0.06f, 0.1f, GridDistance(u, 4));
      float shade = (0.3f + 0.25f * grime.at(x, y)) * rib;
      img.at(x, y) = Rgb{0.55f, 0.58f, 0.64f} * shade + Rgb{0.85f, 0.92f, 1.0f} * (0.9f * light);
    }
  ClampColours(img);
  return img;
}

Image MakeTunnelFloor(int w, int h) {
  Plane grime = FbmPlane(w, h, 4, 4, 5, 61);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      // Diamond tread plate.
      float a = Fract((u + v) * 8), b = Fract((u - v) * 8);
      // Two bumps, one stretched along each diagonal, add up to a cross; the min(1, tread) below
      // caps where they overlap.
      float tread = SmoothStep(0.3f, 0.15f, std::hypot(a - 0.5f, (b - 0.5f) * 3)) +
                    SmoothStep(0.3f, 0.15f, std::hypot((a - 0.5f) * 3, b - 0.5f));
      // With one cell per side the plate seams fall only on the picture's own edges, where
      // neighbouring repeats meet.
      float seam = SmoothStep(0.0f, 0.01f, GridDistance(u, 1)) * SmoothStep(0.0f, 0.01f, GridDistance(v, 1));
      float shade = (0.35f + 0.2f * grime.at(x, y) + 0.25f * std::min(1.0f, tread)) * seam;
      img.at(x, y) = Rgb{0.58f, 0.6f, 0.64f} * shade;
    }
  ClampColours(img);
  return img;
}

Image MakeCorridorFloor(int w, int h) {
  Plane stone = FbmPlane(w, h, 8, 8, 6, 71);
  Plane stain = FbmPlane(w, h, 2, 2, 4, 72);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      int row = int(v * 4);
      // Odd rows shift by a quarter picture, half a flagstone, giving a running bond; four rows
      // keep the parity alternating across the wrap.
      float shifted = u + (row % 2) * 0.25f;
      float joint = SmoothStep(0.0f, 0.015f, std::min(GridDistance(shifted, 2), GridDistance(v, 4)));
      // Cracks are the thin contours where the Worley distance passes 0.45, darkening by up to
      // 0.3.
      float crack = SmoothStep(0.02f, 0.0f, std::fabs(CellDistance(u, v, 6, 73) - 0.45f)) * 0.3f;
      // Joints never go fully black: shade keeps at least a quarter of its value there.
      float shade = (0.45f + 0.3f * stone.at(x, y) - 0.15f * stain.at(x, y) - crack) * (0.25f + 0.75f * joint);
      img.at(x, y) = Rgb{0.62f, 0.56f, 0.48f} * shade;
    }
  ClampColours(img);
  return img;
}

Image MakeMarble(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      float turbulence = Fbm(u, v, 3, 3, 6, 81, 0.55f);
      // Whole periods across the picture keep the veins seamless.
      float vein = std::pow(std::fabs(std::sin(3.1415927f * (2 * u + v + 2.2f * turbulence))), 0.35f);
      // Raw Fbm is roughly -1..1, so this maps it to about 0..1.
      float cloud = Fbm(u, v, 6, 6, 4, 82) * 0.5f + 0.5f;
      Rgb c = Mix(Rgb{0.32f, 0.3f, 0.3f}, Rgb{0.88f, 0.86f, 0.82f}, vein * (0.75f + 0.25f * cloud));
      img.at(x, y) = c;
    }
  return img;
}

Image MakeNoise(int w, int h, uint32_t seed, int cells, float contrast) {
  Plane p = FbmPlane(w, h, cells, cells, 6, seed);
  Image img(w, h);
  for (size_t i = 0; i < p.v.size(); ++i) {
    // Contrast stretches around mid-grey: at contrast 2, a plane value of 0.7 becomes 0.9.
    float v = Clamp01(0.5f + (p.v[i] - 0.5f) * contrast);
    // The blue channel is 4% stronger for a cool tint and may exceed 1 until ClampColours.
    img.px[i] = Rgb{v, v, v * 1.04f};
  }
  ClampColours(img);
  return img;
}

// Reflections for sphere-mapped panels and the cube sky: blue depth with a lit grid of circuitry.
Image MakeTechPattern(int w, int h) {
  Plane cloud = FbmPlane(w, h, 4, 4, 5, 91);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      // Lines sit on an 8 x 8 grid; at 0.02 of a cell from a line the intensity is exp(-1.44),
      // about 0.24.
      float grid = std::max(std::exp(-std::pow(GridDistance(u, 8) * 60, 2.0f)),
                            std::exp(-std::pow(GridDistance(v, 8) * 60, 2.0f)));
      // Nodes spread wider than the lines (factor 25 against 60), so crossings glow as dots.
      float nodes = std::exp(-std::pow(std::hypot(GridDistance(u, 8), GridDistance(v, 8)) * 25, 2.0f));
      float n = cloud.at(x, y);
      // Squaring the cloud value darkens the low parts more than the high ones, and the lines are
      // scaled by it too, so they fade in dark areas.
      img.at(x, y) = Rgb{0.05f, 0.12f, 0.3f} + Rgb{0.2f, 0.45f, 0.9f} * (n * n) +
                     Rgb{0.5f, 0.75f, 1.0f} * (0.35f * grid * n + 0.6f * nodes);
    }
  ClampColours(img);
  return img;
}

Image MakeChrome(int w, int h) {
  Plane wobble = FbmPlane(w, h, 2, 2, 4, 101);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The wobble shifts the vertical coordinate by at most ±0.04, bending the horizontal bands.
      float v = (y + 0.5f) / h + 0.08f * (wobble.at(x, y) - 0.5f);
      // Three whole periods over the height keep the bands seamless vertically.
      float band = 0.5f + 0.5f * std::sin(v * 6.2831853f * 3);
      Rgb sky = Mix(Rgb{0.25f, 0.35f, 0.6f}, Rgb{0.95f, 0.97f, 1.0f}, std::pow(band, 3.0f));
      img.at(x, y) =
          Mix(sky, Rgb{0.15f, 0.08f, 0.05f}, SmoothStep(0.6f, 0.9f, std::sin(v * 6.2831853f) * 0.5f + 0.5f) * 0.5f);
    }
  return img;
}

Image MakeLightBlocks(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      int cu = int(u * 4), cv = int(v * 8);
      // Each of the 4 x 8 blocks gets a level from the hash's low byte: byte 0 gives 0.25, byte
      // 255 gives 1.
      float level = 0.25f + 0.75f * float(Hash(uint32_t(cu), uint32_t(cv), 111) & 0xFF) / 255.0f;
      float inside = SmoothStep(0.02f, 0.06f, GridDistance(u, 4)) * SmoothStep(0.04f, 0.12f, GridDistance(v, 8));
      // The level both sets the tint from blue to white and scales brightness, so dim blocks are
      // also bluer.
      img.at(x, y) = Mix(Rgb{0.5f, 0.7f, 1.0f}, Rgb{1, 1, 1}, level) * (inside * level);
    }
  return img;
}

Image MakeClouds(int w, int h, uint32_t seed, float stretch, float cover) {
  // Stretch widens features horizontally: stretch 2 gives 2 x 4 cells; the max keeps at least one
  // cell across for large stretch.
  int cellsX = std::max(1, int(4 / stretch)), cellsY = 4;
  Plane p = FbmPlane(w, h, cellsX, cellsY, 7, seed, 0.55f);
  Image img(w, h);
  for (size_t i = 0; i < p.v.size(); ++i) {
    // Cover picks how much sky is cloud: at 0.4 only plane values above 0.6 show.
    float v = SmoothStep(1 - cover, 1.0f, p.v[i]);
    img.px[i] = Rgb{0.9f, 0.93f, 1.0f} * v;
  }
  return img;
}

Image MakeFoam(int w, int h) {
  // 16 cells across but 2 down makes long vertical streaks.
  Plane streaks = FbmPlane(w, h, 16, 2, 5, 121);
  Plane bubbles = FbmPlane(w, h, 16, 16, 3, 122);
  Image img(w, h);
  for (size_t i = 0; i < streaks.v.size(); ++i) {
    float v = SmoothStep(0.35f, 0.9f, streaks.v[i]) * (0.6f + 0.4f * bubbles.v[i]);
    img.px[i] = Rgb{0.85f, 0.93f, 1.0f} * v;
  }
  return img;
}

// Caustics: the bright web where light focuses under rippling water.
Image MakeWater(int w, int h, uint32_t seed) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      // The warp offsets coordinates by at most about ±0.03, pushing them past 0 or 1, so Fract
      // wraps them back into the tiling range.
      float warpU = u + 0.03f * Fbm(u, v, 2, 2, 3, seed + 1), warpV = v + 0.03f * Fbm(u, v, 2, 2, 3, seed + 2);
      float edge = CellEdge(Fract(warpU), Fract(warpV), 6, seed);
      // A narrow bright line (width 0.07) plus a wide faint halo (0.25) form the web.
      float web = std::exp(-std::pow(edge / 0.07f, 2.0f)) + 0.3f * std::exp(-std::pow(edge / 0.25f, 2.0f));
      float depth = 0.5f + 0.5f * Fbm(u, v, 3, 3, 4, seed + 3);
      img.at(x, y) = Rgb{0.02f, 0.12f, 0.24f} * (0.6f + 0.6f * depth) + Rgb{0.45f, 0.75f, 1.0f} * (0.75f * web);
    }
  ClampColours(img);
  return img;
}

// Film grain for a subtractive layer: faint grain, a few vertical scratches, white where it darkens.
Image MakeLineNoise(int w, int h) {
  Image img(w, h);
  Rng rng(131);
  std::vector<float> scratch(size_t(w), 0.0f);
  for (int i = 0; i < 14; ++i) {
    int x = rng.Below(w);
    float strength = rng.Range(0.2f, 0.7f);
    // Each scratch is three columns wide: centre at full strength, neighbours at 0.3, wrapping at
    // the edges; overlapping scratches add up.
    for (int k = -1; k <= 1; ++k) scratch[size_t((x + k + w) % w)] += strength * (k == 0 ? 1.0f : 0.3f);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float grain = float(Hash(uint32_t(x), uint32_t(y), 132) & 0xFF) / 255.0f;
      // Fbm at u = 0 varies only down the picture, so each scratch flickers along its length.
      float flicker = 0.6f + 0.4f * Fbm(0.0f, (y + 0.5f) / h, 1, 8, 2, 133);
      // Squared grain keeps most pixels faint, at most 0.12; scratch brightness is capped at 0.8.
      float v = 0.12f * grain * grain + std::min(0.8f, scratch[size_t(x)] * flicker);
      img.at(x, y) = Rgb{v, v, v};
    }
  return img;
}

Image MakeStarField(int w, int h) {
  Image img(w, h);
  Plane stars(w, h);
  Rng rng(141);
  // About one star per 300 pixels: a 512 x 512 picture gets 873 stars.
  for (int i = 0; i < w * h / 300; ++i) {
    int x = rng.Below(w), y = rng.Below(h);
    // Cubing a uniform value makes most stars dim; brightness runs 0.1..1, and stars on the same
    // pixel add.
    stars.at(x, y) += std::pow(rng.Uniform(), 3.0f) * 0.9f + 0.1f;
  }
  // The glow blurs a copy so the sharp star points stay in `stars`.
  Plane glow = stars;
  Blur(glow, 1.6f, 1.6f, true);
  Plane milky = FbmPlane(w, h, 3, 3, 6, 142);
  for (size_t i = 0; i < img.px.size(); ++i) {
    float m = SmoothStep(0.55f, 0.9f, milky.v[i]) * 0.12f;
    img.px[i] = Rgb{1, 1, 1} * std::min(1.0f, stars.v[i]) + Rgb{0.6f, 0.75f, 1} * (glow.v[i] * 2.5f) +
                Rgb{0.35f, 0.4f, 0.6f} * m;
  }
  ClampColours(img);
  return img;
}

Image MakeStormSky(int w, int h) {
  // Gain 0.6 keeps more of the fine octaves than the default 0.5, for rougher cloud.
  Plane p = FbmPlane(w, h, 3, 3, 7, 151, 0.6f);
  Image img(w, h);
  for (size_t i = 0; i < p.v.size(); ++i) {
    float v = SmoothStep(0.25f, 0.85f, p.v[i]);
    img.px[i] = Mix(Rgb{0.1f, 0.12f, 0.2f}, Rgb{0.75f, 0.78f, 0.9f}, v);
  }
  return img;
}

// INTRO's turning background: a deep blue swirl around the centre.
Image MakeBackdrop(int w, int h) {
  Plane n = FbmPlane(w, h, 4, 4, 6, 161);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Centred coordinates in -1..1, so this picture is not made to tile.
      float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1;
      float r = std::hypot(u, v), a = std::atan2(v, u);
      // The whole multiple of the angle keeps the swirl continuous where atan2 jumps from pi to
      // -pi.
      float swirl = 0.5f + 0.5f * std::sin(a * 3 + r * 7 + 4 * n.at(x, y));
      // Light falls off from the centre: at the edge middle (r = 1) it is exp(-1.6), about 0.2.
      float light = std::exp(-r * r * 1.6f);
      img.at(x, y) = (Rgb{0.02f, 0.03f, 0.08f} + Rgb{0.1f, 0.2f, 0.45f} * (swirl * light) +
                      Rgb{0.3f, 0.35f, 0.55f} * (0.2f * light * light));
    }
  ClampColours(img);
  return img;
}
