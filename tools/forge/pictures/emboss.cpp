// The relief pair of the embossed plate: a height map (mid grey = the plate's surface, an engraved
// circular emblem) and its base colour. The scene draws them clamped, with a grey border.
#include <cmath>

#include "tools/forge/pictures/design.h"
#include "tools/forge/pictures/makers.h"
#include "tools/forge/pictures/noise.h"

namespace {
// Height 0..1, 0.5 = plate surface.
float Relief(float x, float y) {
  float r = std::hypot(x, y), a = std::atan2(y, x);
  float height = 0.5f;
  height += 0.3f * SmoothStep(0.9f, 0.86f, r) * SmoothStep(0.74f, 0.78f, r);  // raised outer rim
  height -= 0.25f * SmoothStep(0.74f, 0.7f, r) * SmoothStep(0.66f, 0.7f, r);  // engraved groove
  float swept = std::fabs(std::sin(1.5f * (a - 2.4f * r)));
  float blade = SmoothStep(0.5f, 0.62f, swept) * SmoothStep(0.6f, 0.55f, r) * SmoothStep(0.14f, 0.19f, r);
  height -= 0.3f * blade;                         // three engraved blades
  height += 0.35f * SmoothStep(0.12f, 0.09f, r);  // raised hub
  return height;
}
}  // namespace

Image MakeEmblemRelief(int w, int h) {
  Plane grain = FbmPlane(w, h, 8, 8, 4, 261);
  Plane p = PaintPlane(w, h, [](float x, float y) { return Relief(x * 1.05f, y * 1.05f); });
  Blur(p, w / 256.0f * 1.5f, h / 256.0f * 1.5f);  // rounded edges give the emboss smooth slopes
  for (size_t i = 0; i < p.v.size(); ++i) p.v[i] = Clamp01(p.v[i] + 0.03f * (grain.v[i] - 0.5f));
  return FromPlane(p);
}

Image MakeEmblemBase(int w, int h) {
  Image rust = MakeRust(w, h, 271, 0.5f);
  Plane p = PaintPlane(w, h, [](float x, float y) { return Relief(x * 1.05f, y * 1.05f); });
  // Engraved parts hold darker grime, raised parts are worn bright.
  for (size_t i = 0; i < p.v.size(); ++i) rust.px[i] = rust.px[i] * (0.6f + 0.8f * p.v[i]);
  ClampColours(rust);
  return rust;
}
