/*
 * Renders single lines of text into a coverage plane through FreeType, opening each face once and
 * keeping it for the life of the process. Every public function resizes that shared face through
 * Sized before using it, so calls may mix sizes freely, but a face never keeps a size from one
 * call to the next. DrawText sets a sub-pixel translation on the face and clears it when it
 * finishes; TextWidth and CapHeight clear it first, so measuring never sees a leftover shift.
 * DrawTextFitted measures at a probe size, scales linearly to fit, and then centres the line
 * through DrawTextCentred.
 */
#include "tools/forge/pictures/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Maps each Face to a fixed font file path; a value outside the listed cases yields an empty path.
const char* FontFile(Face face) {
  switch (face) {
    case Face::SansBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case Face::CondensedBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
    case Face::MonoBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
    case Face::Sans: return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case Face::Condensed: return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
  }
  return "";
}

// Starts FreeType lazily and opens each face on first use, keeping both in function statics so
// later calls reuse them; any failure prints a message and ends the process instead of returning.
// The faces array has one slot per Face enumerator, indexed by its value, so adding an enumerator
// also needs a larger array and a FontFile case.
FT_Face Load(Face face) {
  static FT_Library library = nullptr;
  static FT_Face faces[5] = {};
  if (!library && FT_Init_FreeType(&library) != 0) {
    std::fprintf(stderr, "talvora-forge: FreeType does not start\n");
    std::exit(1);
  }
  FT_Face& f = faces[int(face)];
  if (!f && FT_New_Face(library, FontFile(face), 0, &f) != 0) {
    std::fprintf(stderr, "talvora-forge: cannot open %s (install fonts-dejavu-core)\n", FontFile(face));
    std::exit(1);
  }
  return f;
}

// Sizes in 1/64 pixel, so fitted text can take any size; hinting off keeps shapes true at every size.
FT_Face Sized(Face face, float pixelSize) {
  FT_Face f = Load(face);
  // The char size is in 26.6 fixed point at 72 dpi, so points equal pixels: pixelSize 12.3 becomes
  // lround(787.2) = 787, which is 12.296875 px.
  FT_Set_Char_Size(f, 0, FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72);
  return f;
}

// Embedded bitmaps are also refused, so every size renders from the scalable outline.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

}  // namespace

// Walks the text byte by byte, so each byte is looked up as a character code on its own. Kerning
// is added before each glyph, and tracking (an em fraction times pixelSize) after every advance,
// including the last glyph's. Coverage is added and capped at 1, so overlapping glyphs or repeated
// draws saturate.
float DrawText(Plane& dst, const std::string& text, Face face, float pixelSize, float x, float baselineY,
               float tracking) {
  FT_Face f = Sized(face, pixelSize);
  float pen = x;
  FT_UInt previous = 0;
  for (unsigned char ch : text) {
    FT_UInt index = FT_Get_Char_Index(f, ch);
    // Kerning needs both glyphs. An unmapped character (index 0) neither receives kerning nor
    // passes it on, because previous becomes 0 as well.
    if (previous && index) {
      FT_Vector kern;
      if (FT_Get_Kerning(f, previous, index, FT_KERNING_UNFITTED, &kern) == 0) pen += kern.x / 64.0f;
    }
    previous = index;
    // Sub-pixel pen position: shift the outline so glyphs sit where the layout puts them.
    float fraction = pen - std::floor(pen), fy = baselineY - std::floor(baselineY);
    // The fractions go in as 26.6 units, and y is negated because FreeType's y axis points up
    // while the plane's rows go down. Example: pen 10.25 gives delta.x 16, so the outline moves a
    // quarter pixel right and the bitmap is placed at the whole pixel 10.
    FT_Vector delta = {FT_Pos(std::lround(fraction * 64)), FT_Pos(-std::lround(fy * 64))};
    FT_Set_Transform(f, nullptr, &delta);
    // A glyph that fails to load is skipped and advances the pen by nothing.
    if (FT_Load_Glyph(f, index, kLoadFlags | FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot g = f->glyph;
    // bitmap_left and bitmap_top place the bitmap relative to the whole-pixel pen and baseline;
    // top is subtracted because rows grow downward.
    int ox = int(std::floor(pen)) + g->bitmap_left, oy = int(std::floor(baselineY)) - g->bitmap_top;
    for (unsigned row = 0; row < g->bitmap.rows; ++row)
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        int px = ox + int(col), py = oy + int(row);
        if (px < 0 || py < 0 || px >= dst.width || py >= dst.height) continue;
        // pitch is the byte stride of a bitmap row, which can differ from its width; each byte is
        // a grey coverage value from 0 to 255.
        float c = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0f;
        dst.at(px, py) = std::min(1.0f, dst.at(px, py) + c);
      }
    pen += g->advance.x / 64.0f + tracking * pixelSize;
  }
  // Clears the translation so the cached face does not carry this call's shift into later loads.
  FT_Set_Transform(f, nullptr, nullptr);
  return pen - x;
}

// Follows DrawText's pen arithmetic without rendering, but adds tracking only between glyphs.
// Example: two glyphs with advances 10 and 12, no kerning and tracking 0.1 at 20 px give 10 + 2 +
// 12 = 24.
float TextWidth(const std::string& text, Face face, float pixelSize, float tracking) {
  FT_Face f = Sized(face, pixelSize);
  FT_Set_Transform(f, nullptr, nullptr);
  float pen = 0;
  FT_UInt previous = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    FT_UInt index = FT_Get_Char_Index(f, (unsigned char)text[i]);
    if (previous && index) {
      FT_Vector kern;
      if (FT_Get_Kerning(f, previous, index, FT_KERNING_UNFITTED, &kern) == 0) pen += kern.x / 64.0f;
    }
    previous = index;
    if (FT_Load_Glyph(f, index, kLoadFlags) != 0) continue;
    pen += f->glyph->advance.x / 64.0f;
    if (i + 1 < text.size()) pen += tracking * pixelSize;
  }
  return pen;
}

float CapHeight(Face face, float pixelSize) {
  FT_Face f = Sized(face, pixelSize);
  FT_Set_Transform(f, nullptr, nullptr);
  // If 'H' cannot be loaded, the cap height falls back to 0.73 of the pixel size; otherwise the
  // outline height is converted from 26.6 units to pixels.
  if (FT_Load_Char(f, 'H', kLoadFlags) != 0) return pixelSize * 0.73f;
  return f->glyph->metrics.height / 64.0f;
}

void DrawTextCentred(Plane& dst, const std::string& text, Face face, float pixelSize, float cx, float cy,
                     float tracking) {
  float w = TextWidth(text, face, pixelSize, tracking);
  // Puts the baseline half a cap height below cy, so the capitals straddle cy.
  DrawText(dst, text, face, pixelSize, cx - w / 2, cy + CapHeight(face, pixelSize) / 2, tracking);
}

void DrawTextFitted(Plane& dst, const std::string& text, Face face, float cx, float cy, float maxWidth,
                    float maxCapHeight, float tracking) {
  // Measures once at a 100 px probe and scales, relying on width and cap height growing in
  // proportion to size. Example: width 400 and cap height 73 at 100 px, with maxWidth 200 and
  // maxCapHeight 50, give min(0.5, 0.685) × 100 = 50 px.
  const float probe = 100;
  float size =
      std::min(maxWidth / TextWidth(text, face, probe, tracking), maxCapHeight / CapHeight(face, probe)) * probe;
  DrawTextCentred(dst, text, face, size, cx, cy, tracking);
}
