/*
 * Builds on the image primitives to make whole pictures: a canvas sized to the on-screen
 * proportions, painters that sample a function over the -1..1 square, glow and shadow treatments
 * for coverage planes, and per-pixel finishing passes. The lettering makers draw coverage on a
 * CanvasFor canvas, treat it, fade the border and resize to the texture size.
 */
#include "tools/forge/pictures/design.h"

#include <algorithm>
#include <cmath>

// Height is the larger of the texture height and the height the texture width needs at the display
// aspect, times the supersample. Example: 256 x 128 at aspect 4, supersample 2 gives max(128, 64)
// * 2 = 256 high and 1024 wide.
DesignCanvas CanvasFor(int textureW, int textureH, float displayAspect, float supersample) {
  float h = std::max(float(textureH), textureW / displayAspect) * supersample;
  return {int(std::lround(h * displayAspect)), int(std::lround(h))};
}

Image Paint(int w, int h, const std::function<Rgb(float x, float y)>& f) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb sum;
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx)
          sum = sum + f((x + 0.25f + 0.5f * sx) / w * 2 - 1, (y + 0.25f + 0.5f * sy) / h * 2 - 1);
      img.at(x, y) = sum * 0.25f;
    }
  return img;
}

Plane PaintPlane(int w, int h, const std::function<float(float x, float y)>& f) {
  Plane p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float sum = 0;
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx)
          sum += f((x + 0.25f + 0.5f * sx) / w * 2 - 1, (y + 0.25f + 0.5f * sy) / h * 2 - 1);
      p.at(x, y) = sum * 0.25f;
    }
  return p;
}

Image GlowingLetters(const Plane& coverage, float glowRadius, Rgb glow, float strength) {
  Image img(coverage.width, coverage.height);
  // Cores: white, cooling slightly towards the bottom of the picture like lit chrome.
  for (int y = 0; y < img.height; ++y) {
    Rgb core = Mix(Rgb{1, 1, 1}, Rgb{0.78f, 0.88f, 1.0f}, float(y) / img.height);
    for (int x = 0; x < img.width; ++x) img.at(x, y) = core * coverage.at(x, y);
  }
  Plane tight = coverage, wide = coverage;
  // The tight halo uses 35% of the radius; both halos add onto the cores, so the sum can pass 1
  // and is clamped last.
  Blur(tight, glowRadius * 0.35f, glowRadius * 0.35f);
  Blur(wide, glowRadius, glowRadius);
  AddLight(img, tight, glow * (0.9f * strength));
  AddLight(img, wide, glow * (0.75f * strength));
  ClampColours(img);
  return img;
}

Plane SoftShadow(const Plane& coverage, float grow, float blur, float peak) {
  Plane p = Dilate(coverage, int(std::lround(grow)));
  Blur(p, blur, blur);
  // Rescales so the brightest value becomes `peak`; an all-zero plane stays zero because top is
  // not positive.
  float top = *std::max_element(p.v.begin(), p.v.end());
  if (top > 0)
    for (float& v : p.v) v = std::min(1.0f, v / top) * peak;
  return p;
}

void FadeBorder(Image& img, float margin) {
  float m = margin * std::min(img.width, img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // d is the distance from the pixel centre to the nearest edge: with margin 0.12 on a
      // 256-pixel side m is about 30.7, so a corner pixel (d = 0.5) is almost black.
      float d = std::min({x + 0.5f, y + 0.5f, img.width - x - 0.5f, img.height - y - 0.5f});
      img.at(x, y) = img.at(x, y) * SmoothStep(0, m, d);
    }
}

void Scale(Image& img, float k) {
  for (Rgb& c : img.px) c = c * k;
}

void ClampColours(Image& img) {
  for (Rgb& c : img.px) c = {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)};
}
