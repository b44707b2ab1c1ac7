// The benchmark overlay's pictures: font sheet, "fps" label, slider bar and its shadow.
#include <algorithm>
#include <cmath>

#include "tools/forge/pictures/design.h"
#include "tools/forge/pictures/makers.h"
#include "tools/forge/pictures/text.h"

// 16 x 8 cells; cell (c, r) holds the character 32 + 16 r + c, row 0 at the top of this upright picture
// (the overlay reads the rows from the other edge, so the file is written flipped). Rows 6 and 7 stay
// black. Glyphs are 16 units wide on screen but advance 14, so each sits in the middle of its cell.
Image MakeFontSheet(int w, int h) {
  const int ss = 2;
  int cellW = w * ss / 16, cellH = h * ss / 8;
  Plane coverage(w * ss, h * ss);
  float size = cellH * 0.92f;
  for (int i = 0; i < 96; ++i) {
    int c = i % 16, r = i / 16;
    char ch = char(32 + i);
    if (ch == 127) continue;
    std::string s(1, ch);
    float gw = TextWidth(s, Face::MonoBold, size);
    DrawText(coverage, s, Face::MonoBold, size, c * cellW + (cellW - gw) / 2, r * cellH + cellH * 0.76f);
  }
  Plane glow = coverage;
  Blur(glow, cellH * 0.1f, cellH * 0.1f);
  Image img = FromPlane(coverage);
  AddLight(img, glow, palette::kGlow * 0.9f);
  ClampColours(img);
  return Resize(img, w, h);
}

Image MakeFpsLabel(int w, int h) {
  DesignCanvas c = CanvasFor(w, h, 8, 4);
  Plane coverage(c.width, c.height);
  DrawTextFitted(coverage, "FPS", Face::SansBold, c.width * 0.5f, c.height * 0.5f, c.width * 0.8f, c.height * 0.62f,
                 0.1f);
  Image img = GlowingLetters(coverage, c.height * 0.2f);
  return Resize(img, w, h);
}

// One tile of the bar, repeated along its length: eight lit segments with dark gaps.
Image MakeSlider(int w, int h) {
  Image img(w, h);
  int segment = w / 8;
  for (int y = 0; y < h; ++y) {
    float v = (y + 0.5f) / h * 2 - 1;
    float across = std::exp(-v * v * 3.5f);
    for (int x = 0; x < w; ++x) {
      float u = float(x % segment) / segment;
      float lit = SmoothStep(0.08f, 0.2f, u) * SmoothStep(0.92f, 0.8f, u);
      float core = std::exp(-v * v * 14.0f) * lit;
      img.at(x, y) = palette::kGlow * (0.55f * across * (0.4f + 0.6f * lit)) + palette::kCore * (0.8f * core);
    }
  }
  ClampColours(img);
  return img;
}

Image MakeSliderShadow(int w, int h) {
  Plane p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h * 2 - 1;
      p.at(x, y) = SmoothStep(0.0f, 0.08f, u) * SmoothStep(1.0f, 0.92f, u) * std::exp(-v * v * 2.5f);
    }
  return FromPlane(p, {0.9f, 0.9f, 0.9f});
}
