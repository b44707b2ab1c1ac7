// Words, letters and credits: bold DejaVu lettering with soft blue glows on black, as the scenes add
// them over their pictures; shadows are soft white shapes because the scenes subtract them.
#include <cmath>

#include "tools/forge/pictures/design.h"
#include "tools/forge/pictures/makers.h"
#include "tools/forge/pictures/text.h"

Image MakeWord(int w, int h, const std::string& text, WordStyle style, float aspect, float fill, float capShare) {
  DesignCanvas c = CanvasFor(w, h, aspect);
  Plane coverage(c.width, c.height);
  DrawTextFitted(coverage, text, Face::SansBold, c.width / 2.0f, c.height / 2.0f, c.width * fill, c.height * capShare,
                 0.02f);
  float unit = float(c.height);
  Image design;
  switch (style) {
    case WordStyle::Glowing: design = GlowingLetters(coverage, unit * 0.18f); break;
    case WordStyle::Shadow:
      design = FromPlane(SoftShadow(coverage, unit * capShare * 0.1f, unit * capShare * 0.28f));
      break;
    case WordStyle::Plain: {
      Plane soft = coverage;
      Blur(soft, 1.2f, 1.2f);
      design = FromPlane(soft);
      break;
    }
    case WordStyle::GlowOnly: {
      Plane tight = coverage, wide = coverage;
      Blur(tight, unit * 0.07f, unit * 0.07f);
      Blur(wide, unit * 0.22f, unit * 0.22f);
      design = FromPlane(tight, {1.1f, 1.1f, 1.1f});
      AddLight(design, wide, {0.8f, 0.8f, 0.8f});
      ClampColours(design);
      break;
    }
  }
  // Glows must fade out before the picture's edge, or the quad's border shows when it is added.
  FadeBorder(design, 0.12f);
  return Resize(design, w, h);
}

Image MakeLetter(int w, int h, char letter) {
  Plane coverage(w * 2, h * 2);
  DrawTextFitted(coverage, std::string(1, letter), Face::SansBold, float(w), float(h), w * 1.2f, h * 0.95f);
  Image img = GlowingLetters(coverage, h * 0.25f);
  FadeBorder(img, 0.04f);
  return Resize(img, w, h);
}

Image MakeArtTitle(int w, int h) {
  Plane coverage(w * 2, h * 2);
  float cx = float(w), cy = float(h);
  DrawTextFitted(coverage, "ART", Face::SansBold, cx, cy * 0.96f, w * 1.5f, h * 0.42f, 0.04f);
  DrawTextFitted(coverage, "THE", Face::Condensed, cx, cy * 0.55f, w * 0.5f, h * 0.07f, 0.5f);
  DrawTextFitted(coverage, "OF REAL-TIME LIGHT", Face::Condensed, cx, cy * 1.42f, w * 1.3f, h * 0.06f, 0.3f);
  // Hairlines above and below the word.
  for (int y : {int(h * 0.68f), int(h * 1.28f)})
    for (int x = int(w * 0.35f); x < int(w * 1.65f); ++x)
      for (int t = 0; t < 3; ++t) coverage.at(x, y + t) = 0.8f * std::sin(3.1415f * (x - w * 0.35f) / (w * 1.3f));
  Image img = GlowingLetters(coverage, h * 0.12f);
  FadeBorder(img, 0.03f);
  return Resize(img, w, h);
}

Image MakeSoftBar(int w, int h, float aspect) {
  DesignCanvas c = CanvasFor(w, h, aspect, 1);
  Plane bar(c.width, c.height);
  for (int y = int(c.height * 0.3f); y < int(c.height * 0.7f); ++y)
    for (int x = int(c.width * 0.12f); x < int(c.width * 0.88f); ++x) bar.at(x, y) = 1;
  Blur(bar, c.height * 0.18f, c.height * 0.18f);
  Image img = FromPlane(bar, {0.9f, 0.9f, 0.9f});
  return Resize(img, w, h);
}

// FACESCAPE's two end cards come to rest over the logo (logocol.jpg), which fills the middle band of the
// screen with its emblem on the left and its name on the right. Each card keeps its words out of that band:
// the product card's emblem and name above the logo's name, the OpenGL card's words below the logo's
// subtitle, so the three pictures never print over one another.
Image MakeEndCard(int w, int h, float aspect, bool productCard) {
  DesignCanvas c = CanvasFor(w, h, aspect);
  Plane coverage(c.width, c.height);
  float cx = c.width / 2.0f, H = float(c.height);
  if (productCard) {
    // Emblem ring over the name.
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        float dx = (x - cx) / H, dy = (y - H * 0.125f) / H;
        float r = std::hypot(dx, dy);
        float ring = SmoothStep(0.006f, 0.002f, std::fabs(r - 0.085f)) + SmoothStep(0.003f, 0.0f, std::fabs(r - 0.068f));
        float angle = std::atan2(dy, dx);
        float spokes =
            r < 0.06f ? SmoothStep(0.01f, 0.004f, std::fabs(std::sin(angle * 3)) * r) * SmoothStep(0.06f, 0.05f, r) : 0;
        coverage.at(x, y) = std::min(1.0f, ring + spokes);
      }
    DrawTextFitted(coverage, "TALVORA", Face::SansBold, cx, H * 0.26f, c.width * 0.62f, H * 0.075f, 0.06f);
    DrawTextFitted(coverage, "REAL-TIME  OPENGL  DEMO  1.1", Face::Condensed, cx, H * 0.325f, c.width * 0.5f,
                   H * 0.02f, 0.25f);
  } else {
    // Only the word: a line of small print under it would have to sit against its descender.
    DrawTextFitted(coverage, "OpenGL", Face::SansBold, c.width * 0.69f, H * 0.89f, c.width * 0.5f, H * 0.11f, 0.02f);
  }
  Image img = GlowingLetters(coverage, H * (productCard ? 0.03f : 0.05f));
  FadeBorder(img, 0.03f);
  return Resize(img, w, h);
}

namespace {

struct CreditLine {
  const char* text;
  float size;  // cap height as a fraction of the line pitch unit
  bool bold;
};

const CreditLine kCredits[] = {
    {"TALVORA", 2.4f, true},
    {"a real-time OpenGL demo", 0.9f, false},
    {"and graphics benchmark", 0.9f, false},
    {"", 1, false},
    {"PROGRAM", 1.1f, true},
    {"the Talvora engine team", 0.9f, false},
    {"", 1, false},
    {"PICTURES AND SOUND", 1.1f, true},
    {"made in code by", 0.9f, false},
    {"talvora-forge", 0.9f, false},
    {"", 1, false},
    {"BUILT ON", 1.1f, true},
    {"OpenGL 1.1 through Mesa", 0.9f, false},
    {"SDL2", 0.9f, false},
    {"libjpeg-turbo", 0.9f, false},
    {"libmpg123  \xB7  libxmp", 0.9f, false},
    {"freeglut  \xB7  FreeType", 0.9f, false},
    {"LAME  \xB7  DejaVu fonts", 0.9f, false},
    {"", 1, false},
    {"RUNS ON", 1.1f, true},
    {"Debian GNU/Linux", 0.9f, false},
    {"", 1, false},
    {"THANK YOU", 1.6f, true},
    {"for watching", 0.9f, false},
};

}  // namespace

Image MakeCredits(int w, int h, float aspect, bool shadow) {
  DesignCanvas c = CanvasFor(w, h, aspect, 1);
  Plane coverage(c.width, c.height);
  float unit = c.width * 0.055f;  // cap height of ordinary lines
  // The strip scrolls upward from black: the text starts a little below the top and ends above the bottom.
  float y = c.height * 0.06f;
  for (const CreditLine& line : kCredits) {
    float cap = unit * line.size;
    y += cap * 1.2f;
    if (line.text[0])
      DrawTextFitted(coverage, line.text, line.bold ? Face::SansBold : Face::Condensed, c.width / 2.0f, y,
                     c.width * 0.9f, cap, line.bold ? 0.05f : 0.02f);
    y += cap * 1.3f;
  }
  Image img = shadow ? FromPlane(SoftShadow(coverage, unit * 0.25f, unit * 0.6f, 0.85f))
                     : GlowingLetters(coverage, unit * 0.9f, palette::kGlow, 0.7f);
  FadeBorder(img, 0.02f);
  return Resize(img, w, h);
}

Image MakeCreditStrip(int w, int h) {
  DesignCanvas c = CanvasFor(w, h, float(w) / h, 4);
  Plane coverage(c.width, c.height);
  DrawTextFitted(coverage, "TALVORA 1.1   \xB7   REAL-TIME OPENGL   \xB7   PICTURES AND SOUND MADE IN CODE",
                 Face::Condensed, c.width / 2.0f, c.height / 2.0f, c.width * 0.92f, c.height * 0.5f, 0.25f);
  Image img = GlowingLetters(coverage, c.height * 0.25f, palette::kGlow, 0.6f);
  return Resize(img, w, h);
}
