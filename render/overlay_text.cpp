// The overlay's bitmap-font text and its number formatting.
#include <GL/gl.h>

#include "render/overlay.h"
#include "render/overlay_textures.h"

namespace {

constexpr int GlyphCount = 96;
constexpr int FirstGlyphCode = 32;
GLuint glyphBase = 0;

}  // namespace

std::string ToDecimal(int v) {
  static const char digits[] = "0123456789";
  if (v == 0) return "0";
  // Work in the unsigned domain so the most negative int has a magnitude too.
  unsigned magnitude = v < 0 ? 0u - unsigned(v) : unsigned(v);
  std::string reversed;
  while (magnitude > 0) {
    reversed.push_back(digits[magnitude % 10]);
    magnitude /= 10;
  }
  if (v < 0) reversed.push_back('-');
  return std::string(reversed.rbegin(), reversed.rend());
}

void BuildGlyphLists() {
  DeleteGlyphLists();
  glyphBase = glGenLists(GlyphCount);
  for (int i = 0; i < GlyphCount; ++i) {
    // The sheet is a 16 x 8 grid counted from its T = 1 edge; T runs past 1 and wraps (the texture repeats).
    const float a = float(i % 16) / 16.0f;
    const float b = 1.0f - float(i / 16) / 16.0f;
    glNewList(glyphBase + GLuint(i), GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(a, 2.0f * (b - 0.0625f));
    glVertex2i(0, 0);
    glTexCoord2f(a + 0.0625f, 2.0f * (b - 0.0625f));
    glVertex2i(16, 0);
    glTexCoord2f(a + 0.0625f, 2.0f * b);
    glVertex2i(16, 16);
    glTexCoord2f(a, 2.0f * b);
    glVertex2i(0, 16);
    glEnd();
    glTranslatef(14.0f, 0.0f, 0.0f);
    glEndList();
  }
}

void DeleteGlyphLists() {
  if (glyphBase != 0) glDeleteLists(glyphBase, GlyphCount);
  glyphBase = 0;
}

void DrawText(int x, int y, float scale, const std::string& text) {
  if (glyphBase == 0) return;
  const int length = int(text.size());
  OverlayFontTexture.Bind();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, 640.0, 0.0, 480.0, -10.0, 10.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(float(x + (4 - length) * 14), float(y), 0.0f);
  glScalef(scale, scale, scale);
  // Only printable ASCII has a glyph: other bytes would name lists that are not the font's.
  std::string printable;
  for (char c : text)
    if (c >= FirstGlyphCode && c < FirstGlyphCode + GlyphCount) printable.push_back(c);
  glListBase(glyphBase - FirstGlyphCode);
  glCallLists(GLsizei(printable.size()), GL_BYTE, printable.data());
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void DrawNumber(int x, int y, float scale, int v) {
  glPushMatrix();
  DrawText(x, y, scale, ToDecimal(v));
  glPopMatrix();
}
