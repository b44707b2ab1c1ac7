// The product's logo, its emblem, the benchmark's title cards and the loading screen.
#include <cmath>
#include <cstdio>

#include "tools/forge/pictures/design.h"
#include "tools/forge/pictures/makers.h"
#include "tools/forge/pictures/noise.h"
#include "tools/forge/pictures/text.h"

namespace {

// The emblem: an outer ring, an inner ring and three swept blades, in a unit circle (x, y in -1..1).
float EmblemCoverage(float x, float y, float px) {
  // px is one pixel's width in unit-circle units; each SmoothStep switches over about ±px around
  // its edge, so edges are antialiased at any radius. band is 1 where the radius lies within
  // `half` of `centre`.
  float r = std::hypot(x, y), a = std::atan2(y, x);
  auto band = [&](float centre, float half) { return SmoothStep(half + px, half - px, std::fabs(r - centre)); };
  float rings = std::max(band(0.93f, 0.05f), band(0.76f, 0.025f));
  // Offsetting the angle by 2.4 r curves the blades as they go out; |sin(1.5 θ)| repeats every
  // 2π/3, which gives three blades, and it has the same value at θ = π and θ = -π, so no seam
  // shows.
  float swept = std::sin(1.5f * (a - 2.4f * r)) * 1.0f;
  // A blade is where |swept| exceeds 0.55, kept between radius 0.16 and 0.66, so it stays clear of
  // the inner ring at 0.76 and leaves a gap around the hub.
  float blade = SmoothStep(0.55f - px * 4, 0.55f + px * 4, std::fabs(swept)) * SmoothStep(0.66f + px, 0.66f - px, r) *
                SmoothStep(0.16f - px, 0.16f + px, r);
  float hub = SmoothStep(0.1f + px, 0.1f - px, r);
  // The parts are joined by their maximum, so overlaps stay at full coverage rather than adding
  // up.
  return std::min(1.0f, std::max({rings, blade, hub}));
}

// Scans the emblem's bounding square plus a two-pixel margin, clipped to the plane, and samples
// each pixel centre; taking the maximum with what is already there lets the emblem share a plane
// with lettering without erasing it.
void DrawEmblem(Plane& dst, float cx, float cy, float radius) {
  float px = 1.0f / radius;
  for (int y = int(cy - radius - 2); y <= int(cy + radius + 2); ++y)
    for (int x = int(cx - radius - 2); x <= int(cx + radius + 2); ++x) {
      if (x < 0 || y < 0 || x >= dst.width || y >= dst.height) continue;
      dst.at(x, y) = std::max(dst.at(x, y), EmblemCoverage((x + 0.5f - cx) / radius, (y + 0.5f - cy) / radius, px));
    }
}

// Colours lettering with a horizontal sweep from deep blue through cyan to white-hot, plus a glow.
Image ColourLogo(const Plane& coverage, float glowRadius) {
  Image img(coverage.width, coverage.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // The colour depends on the position in the whole picture, not in each letter: left to right
      // it goes from deep blue to cyan between 10% and 60% of the width, and above 55% of the
      // height it whitens, up to 60% at the top third.
      float u = float(x) / img.width, v = float(y) / img.height;
      Rgb c = Mix(Rgb{0.25f, 0.45f, 1.0f}, Rgb{0.5f, 0.95f, 1.0f}, SmoothStep(0.1f, 0.6f, u));
      c = Mix(c, Rgb{1, 1, 1}, SmoothStep(0.55f, 0.35f, v) * 0.6f);
      img.at(x, y) = c * coverage.at(x, y);
    }
  // Two glows from copies of the coverage: a tight one at 0.3 of the radius and a wide one at the
  // full radius, each added as light before the clamp.
  Plane tight = coverage, wide = coverage;
  Blur(tight, glowRadius * 0.3f, glowRadius * 0.3f);
  Blur(wide, glowRadius, glowRadius);
  AddLight(img, tight, Rgb{0.3f, 0.55f, 1.0f} * 0.8f);
  AddLight(img, wide, Rgb{0.2f, 0.35f, 0.9f} * 0.7f);
  ClampColours(img);
  return img;
}

struct SceneTitle {
  const char* name;
  const char* line;
  Rgb accent;
};

// Indexed by sceneNumber - 1, so only scene numbers 1 to 12 are valid.
const SceneTitle kScenes[12] = {
    {"INTRO", "title words, film grain and light beams", {0.45f, 0.66f, 1.0f}},
    {"WAVER", "a rippling sheet under a circling sun", {0.3f, 0.85f, 1.0f}},
    {"FACESCAPE", "a face rises out of a height field", {0.75f, 0.6f, 1.0f}},
    {"LOGO", "fire, smoke and flying debris", {1.0f, 0.55f, 0.2f}},
    {"CRYPT", "embossed relief under a moving lamp", {1.0f, 0.7f, 0.35f}},
    {"SHIP", "a flight down a metal tunnel", {0.55f, 0.75f, 1.0f}},
    {"CUBESHOW", "cubes in a flare-lit sky", {0.4f, 1.0f, 0.7f}},
    {"WATER", "sea, sky and a passing jet", {0.3f, 0.7f, 1.0f}},
    {"FALL", "a waterfall between two cliffs", {0.5f, 0.9f, 0.95f}},
    {"LASERSHOW", "lasers, fans and glowing words", {1.0f, 0.45f, 0.9f}},
    {"SKY", "dusk turns into night", {1.0f, 0.6f, 0.4f}},
    {"OUTRO", "the last word", {0.6f, 0.7f, 1.0f}},
};

}  // namespace

// Everything is drawn on the design canvas and resized to w x h at the end; the emblem sits at 15%
// of the width and the lettering is centred at 62%, to its right.
Image MakeLogoColour(int w, int h) {
  DesignCanvas c = CanvasFor(w, h, 2);
  Plane coverage(c.width, c.height);
  float H = float(c.height);
  DrawEmblem(coverage, c.width * 0.15f, H * 0.5f, H * 0.25f);
  DrawTextFitted(coverage, "TALVORA", Face::SansBold, c.width * 0.62f, H * 0.46f, c.width * 0.56f, H * 0.2f, 0.05f);
  DrawTextFitted(coverage, "REAL-TIME  OPENGL", Face::Condensed, c.width * 0.62f, H * 0.64f, c.width * 0.4f, H * 0.04f,
                 0.35f);
  Image img = ColourLogo(coverage, H * 0.09f);
  FadeBorder(img, 0.03f);
  return Resize(img, w, h);
}

// Drawn at twice the size and halved at the end; every position is a fraction of the width W,
// which keeps the layout square for the 512 x 512 sheet.
Image MakeLogoSheet(int w, int h) {
  Plane coverage(w * 2, h * 2);
  float W = float(coverage.width);
  DrawEmblem(coverage, W * 0.5f, W * 0.36f, W * 0.2f);
  DrawTextFitted(coverage, "TALVORA", Face::SansBold, W * 0.5f, W * 0.72f, W * 0.82f, W * 0.1f, 0.05f);
  Image img = ColourLogo(coverage, W * 0.05f);
  // A faint grid under the logo, so the ripples visibly bend the picture.
  for (int y = 0; y < coverage.height; ++y)
    for (int x = 0; x < coverage.width; ++x) {
      // The grid cells are W / 16 wide; gx and gy measure the distance from the cell's centre and
      // reach W / 32 at its border. For W = 1024 a cell is 64 pixels and a line covers about the
      // last 1.5 pixels before each border.
      float gx = std::fabs(std::fmod(x + 0.5f, W / 16) - W / 32), gy = std::fabs(std::fmod(y + 0.5f, W / 16) - W / 32);
      float line = SmoothStep(W / 32 - 1.5f, W / 32, std::max(gx, gy));
      img.at(x, y) = img.at(x, y) + Rgb{0.05f, 0.1f, 0.22f} * line;
    }
  FadeBorder(img, 0.05f);
  ClampColours(img);
  return Resize(img, w, h);
}

Image MakeEmblem(int w, int h) {
  Plane coverage(w * 2, h * 2);
  // The doubled plane is 2w x 2h, so (w, h) is its centre, and a radius of 0.8 w makes the emblem
  // span 80% of the width.
  DrawEmblem(coverage, float(w), float(h), w * 0.8f);
  Image img = GlowingLetters(coverage, w * 0.1f);
  FadeBorder(img, 0.03f);
  return Resize(img, w, h);
}

Image MakeTitleCard(int w, int h, int sceneNumber) {
  const SceneTitle& scene = kScenes[sceneNumber - 1];
  DesignCanvas c = CanvasFor(w, h, 4.0f / 3.0f, 1);
  float W = float(c.width), H = float(c.height);
  // Background: a dark vignetted gradient with a slow noise, tinted by the scene's accent.
  // The noise is soft, so a quarter of the resolution, enlarged, looks the same at a fraction of the cost.
  Plane cloud = Resize(FbmPlane(c.width / 4, c.height / 4, 3, 3, 5, 900u + uint32_t(sceneNumber)), c.width, c.height);
  Image img(c.width, c.height);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      // u and v run from -1 to 1; the vignette is 1 near the centre and falls towards the corners,
      // so brightness ranges from 0.35 to 1 of the tinted colour.
      float u = x / W * 2 - 1, v = y / H * 2 - 1;
      float vignette = SmoothStep(1.6f, 0.2f, std::hypot(u * 0.9f, v));
      float n = cloud.at(x, y);
      img.at(x, y) = (Rgb{0.015f, 0.02f, 0.035f} + scene.accent * (0.09f * n * n)) * (0.35f + 0.65f * vignette);
    }
  Plane watermark(c.width, c.height);
  DrawEmblem(watermark, W * 0.78f, H * 0.42f, H * 0.42f);
  AddLight(img, watermark, scene.accent * 0.05f);
  // Lettering: scene number, name, a line, what it shows, the product name.
  Plane big(c.width, c.height), small(c.width, c.height);
  char number[16];
  std::snprintf(number, sizeof number, "SCENE %02d", sceneNumber);
  DrawText(small, number, Face::CondensedBold, H * 0.055f, W * 0.1f, H * 0.36f, 0.3f);
  // The name is set at 0.2 H unless it would be wider than 0.8 W; for example, a name 1.0 W wide
  // at 0.2 H is set at 0.16 H instead.
  float nameSize = std::min(H * 0.2f, H * 0.2f * (W * 0.8f) / TextWidth(scene.name, Face::SansBold, H * 0.2f, 0.04f));
  DrawText(big, scene.name, Face::SansBold, nameSize, W * 0.1f - nameSize * 0.06f, H * 0.55f, 0.04f);
  // A three-pixel rule under the name, full from 10% to 35% of the width and fading to nothing at
  // 90%.
  for (int y = int(H * 0.6f); y < int(H * 0.6f) + 3; ++y)
    for (int x = int(W * 0.1f); x < int(W * 0.9f); ++x) small.at(x, y) = SmoothStep(W * 0.9f, W * 0.35f, float(x));
  DrawText(small, scene.line, Face::Condensed, H * 0.045f, W * 0.1f, H * 0.68f, 0.04f);
  DrawText(small, "TALVORA  BENCHMARK", Face::CondensedBold, H * 0.035f, W * 0.1f, H * 0.9f, 0.35f);
  // The big name glows in the scene's accent; the small lettering is added in near-white with a
  // blurred halo in the accent at half strength.
  Image letters = GlowingLetters(big, H * 0.06f, scene.accent, 0.8f);
  for (size_t i = 0; i < img.px.size(); ++i) img.px[i] = img.px[i] + letters.px[i];
  Plane smallGlow = small;
  Blur(smallGlow, H * 0.012f, H * 0.012f);
  AddLight(img, small, Rgb{0.85f, 0.88f, 0.95f});
  AddLight(img, smallGlow, scene.accent * 0.5f);
  ClampColours(img);
  return Resize(img, w, h);
}

// The loading screen's band (4 : 1 on screen): the word and eleven frames that the bars light up.
Image MakeLoadingBand(int w, int h) {
  DesignCanvas c = CanvasFor(w, h, 4, 2);
  float W = float(c.width), H = float(c.height);
  Plane coverage(c.width, c.height);
  DrawTextFitted(coverage, "LOADING", Face::SansBold, W * 0.5f, H * 0.3f, W * 0.5f, H * 0.17f, 0.45f);
  Plane frames(c.width, c.height);
  // Eleven square frames, centred from 10.7% to 89.3% of the width in equal steps; each is an
  // outline whose light peaks two pixels inside its edge, by its largest-axis distance d from the
  // centre.
  float side = H * 0.175f * 1.25f, cy = H * 0.67f;
  for (int i = 0; i < 11; ++i) {
    float cx = W * (0.107f + 0.0786f * i);
    for (int y = int(cy - side / 2); y <= int(cy + side / 2); ++y)
      for (int x = int(cx - side / 2); x <= int(cx + side / 2); ++x) {
        float d = std::max(std::fabs(x + 0.5f - cx), std::fabs(y + 0.5f - cy));
        frames.at(x, y) = SmoothStep(2.5f, 0.5f, std::fabs(d - side / 2 + 2));
      }
  }
  // A two-pixel line from 8% to 92% of the width; the sine's argument runs from 0 to π over that
  // span, so the line is dark at both ends and 0.6 bright in the middle.
  for (int y = int(H * 0.88f); y < int(H * 0.88f) + 2; ++y)
    for (int x = int(W * 0.08f); x < int(W * 0.92f); ++x)
      frames.at(x, y) = 0.6f * std::sin(3.1415f * (x / W - 0.08f) / 0.84f);
  Image img = GlowingLetters(coverage, H * 0.08f);
  AddLight(img, frames, Rgb{0.35f, 0.5f, 0.8f});
  ClampColours(img);
  return Resize(img, w, h);
}

Image MakeLoadingShadow(int w, int h) {
  // A solid rectangle over the middle 40% of the height and 84% of the width, blurred by 12% of
  // the height into a soft grey shadow.
  Plane p(w, h);
  for (int y = int(h * 0.3f); y < int(h * 0.7f); ++y)
    for (int x = int(w * 0.08f); x < int(w * 0.92f); ++x) p.at(x, y) = 1;
  Blur(p, h * 0.12f, h * 0.12f);
  return FromPlane(p, {0.85f, 0.85f, 0.85f});
}

Image MakeLoadingButton(int w, int h) {
  return Paint(w, h, [](float x, float y) {
    // The sixth-power norm traces a rounded square; the rim is a narrow peak at 0.72 and the glow
    // decays outside it and vanishes by the picture's edge.
    float rounded = std::pow(std::pow(std::fabs(x), 6.0f) + std::pow(std::fabs(y), 6.0f), 1 / 6.0f);
    // The loading screen draws the button twice, additively: tinted by the bar's fill, then white. A dim
    // face keeps the sum below white, so the tint (warm when empty, cool when full) stays visible.
    float fill = SmoothStep(0.74f, 0.68f, rounded) * 0.3f;
    float rim = std::exp(-std::pow((rounded - 0.72f) / 0.05f, 2.0f));
    float glow = std::exp(-std::max(0.0f, rounded - 0.72f) * 9) * SmoothStep(1.0f, 0.85f, rounded) * 0.35f;
    // The face darkens by up to 30% from top to bottom, and the sum is capped at white.
    float v = std::min(1.0f, fill * (1.0f - 0.3f * (y + 1) / 2) + rim + glow);
    return Rgb{v, v, v};
  });
}
