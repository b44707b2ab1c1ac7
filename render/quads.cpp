/*
 * Draws flat textured shapes in immediate mode, most of them as one quad through DrawRectTextured
 * with chosen texture corners. The disc, arc band and billboard build their own geometry or
 * matrix. Each call is a complete glBegin/glEnd pair.
 */
#include "render/quads.h"

#include <GL/gl.h>

#include <cmath>

#include "render/gl_maths.h"

void DrawRectTextured(float w, float h, float s0, float t0, float s1, float t1) {
  glBegin(GL_QUADS);
  glTexCoord2f(s0, t0);
  glVertex3f(-w / 2, -h / 2, 0.0f);
  glTexCoord2f(s1, t0);
  glVertex3f(w / 2, -h / 2, 0.0f);
  glTexCoord2f(s1, t1);
  glVertex3f(w / 2, h / 2, 0.0f);
  glTexCoord2f(s0, t1);
  glVertex3f(-w / 2, h / 2, 0.0f);
  glEnd();
}

void DrawRect(float w, float h) { DrawRectTextured(w, h, 0.0f, 0.0f, 1.0f, 1.0f); }

void DrawQuad(float s) { DrawRect(s, s); }

void DrawQuadFlipped(float s) { DrawRectTextured(s, s, 0.0f, 1.0f, 1.0f, 0.0f); }

// s runs from 0 to w, so a bar 3 wide repeats its texture three times and a bar 0.5 wide shows
// half of it.
void DrawRectTiled(float w, float h) { DrawRectTextured(w, h, 0.0f, 0.0f, w, 1.0f); }

void DrawTiledQuad(float s, float su, float tv) { DrawRectTextured(s, s, 0.0f, 0.0f, su, tv); }

void DrawRectScrolled(float w, float h, float s0, float t0) { DrawRectTextured(w, h, s0, t0, s0 + 1.0f, t0 + 1.0f); }

void DrawQuadTransposed(float s) {
  const float h = s / 2.0f;
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(-h, -h, 0.0f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(-h, h, 0.0f);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(h, h, 0.0f);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(h, -h, 0.0f);
  glEnd();
}

void DrawGradientQuad(float s, float su, float tv, int g, float row) {
  const float h = s / 2;
  const GLubyte grey = static_cast<GLubyte>(g);
  glBegin(GL_QUADS);
  // Grey is set before the two bottom vertices and black before the two top ones, so black is the
  // current colour after the quad.
  glColor4ub(grey, grey, grey, grey);
  glTexCoord2f(0, row);
  glVertex3f(-h, -h, 0);
  glTexCoord2f(su, row);
  glVertex3f(h, -h, 0);
  glColor4ub(0, 0, 0, 255);
  glTexCoord2f(su, row + tv);
  glVertex3f(h, h, 0);
  glTexCoord2f(0, row + tv);
  glVertex3f(-h, h, 0);
  glEnd();
}

void DrawDisc(int n, float r) {
  glBegin(GL_TRIANGLE_FAN);
  glTexCoord2f(0.5f, 0.5f);
  glVertex3f(0, 0, 0);
  for (int i = 0; i <= n; ++i) {
    // Segment i sits at angle 2 Pi i / n, so n 4 gives 0, 90, 180 and 270 degrees.
    const float a = (360.0f / n) * i * 2 * Pi / 360;
    glTexCoord2f(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
    glVertex3f(r * std::cos(a), r * std::sin(a), 0);
  }
  glEnd();
}

void DrawArcStrip(int n, float w, float rep, float deg) {
  glBegin(GL_QUAD_STRIP);
  for (int i = 0; i <= n; ++i) {
    const float v = i * rep / n;
    // With deg 90 and n 2, the rows sit at 0, 45 and 90 degrees, from (y, z) = (1, 0) to (0, 1),
    // while v climbs 0, rep/2, rep.
    const float a = i * (deg / n) * 2 * Pi / 360;
    glTexCoord2f(1, v);
    glVertex3f(w, std::cos(a), std::sin(a));
    glTexCoord2f(0, v);
    glVertex3f(-w, std::cos(a), std::sin(a));
  }
  glEnd();
}

void DrawBillboard(float s) {
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  // Keep each axis's length (the scale) and the translation; the axes themselves line up with the eye's.
  const float sx = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
  const float sy = std::sqrt(m[4] * m[4] + m[5] * m[5] + m[6] * m[6]);
  const float sz = std::sqrt(m[8] * m[8] + m[9] * m[9] + m[10] * m[10]);
  // m is column-major, so m[12..14] is the translation. The diagonal keeps each axis's length and
  // every other entry is zeroed, so a uniform scale of 2 stays 2.
  const GLfloat facing[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, m[12], m[13], m[14], m[15]};
  glPushMatrix();
  glLoadMatrixf(facing);
  DrawQuad(s);
  glPopMatrix();
}
