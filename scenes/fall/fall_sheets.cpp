// FALL: the curling sheets of foam and spray that scroll over the lip, and the two layers of the pool.
#include <GL/gl.h>

#include <cmath>

#include "render/gl_maths.h"
#include "scenes/fall/fall_scene.h"

namespace fall_scene {

int SheetArc(SheetKind kind, int n, float L, float s0, float flow, std::span<SheetVertex> out) {
  const float slide = kind == SheetKind::Drifting ? flow / 5.0f : 0.0f;
  // The flaring sheet always spans its whole texture across.
  const float left = kind == SheetKind::Flaring ? 0.0f : s0 + slide;
  int written = 0;
  for (int i = 1; i < n && written + 2 <= int(out.size()); ++i) {
    // A quarter arc in n steps, so the last pair stops one step short of z = 3. The step is a real
    // division: 90 / 20 taken as whole degrees would stop the curl at 76 degrees.
    const float theta = float(i) * (90.0f / float(n)) * 2.0f * Pi / 360.0f;
    const float y = 3.0f * std::cos(theta);
    const float z = 3.0f * std::sin(theta);
    const float v = float(i) * L / float(n) + flow;
    const float w =
        kind == SheetKind::Flaring ? 0.25f + 0.0025f * float(n) / float(i) : 0.25f - 0.01f * float(n) / float(i);
    out[written++] = {w, y, z, left + 1.0f, v};
    out[written++] = {-w, y, z, left, v};
  }
  return written;
}

std::array<PoolVertex, 6> PoolStrip(PoolFade fade, float e, float A, float flow) {
  std::array<PoolVertex, 6> strip{};
  // The fade-in layer swings its texture on a small ellipse; the fade-out layer slides it diagonally and
  // repeats it twice across.
  const float su = fade == PoolFade::In ? -0.5f * std::cos(0.75f * flow) : flow / 2.5f;
  const float sv = fade == PoolFade::In ? 0.35f * std::sin(1.5f * flow) : flow / 2.0f;
  const float across = fade == PoolFade::In ? 1.0f : 2.0f;
  const int clearRow = fade == PoolFade::In ? 0 : 2;
  for (int k = 0; k < 3; ++k) {
    const float y = (float(k) - 1.0f) * e / 2.0f;
    const float c = k == clearRow ? 0.0f : 1.0f;
    const float a = k == clearRow ? 0.0f : A;
    strip[2 * k] = {-e / 2.0f, y, su, float(k) + sv, c, c, c, a};
    strip[2 * k + 1] = {e / 2.0f, y, su + across, float(k) + sv, c, c, c, a};
  }
  return strip;
}

namespace {

void DrawSheet(SheetKind kind, int n, float L, int A, float s0, float flow) {
  SheetVertex arc[SheetVertexCount];
  const int count = SheetArc(kind, n, L, s0, flow, arc);
  glColor4ub(255, 255, 255, GLubyte(A));
  glBegin(GL_QUAD_STRIP);
  for (int k = 0; k < count; ++k) {
    glTexCoord2f(arc[k].s, arc[k].t);
    glVertex3f(arc[k].x, arc[k].y, arc[k].z);
  }
  glEnd();
}

void DrawPool(const std::array<PoolVertex, 6>& strip) {
  glBegin(GL_QUAD_STRIP);
  for (const PoolVertex& p : strip) {
    glColor4f(p.r, p.g, p.b, p.a);
    glTexCoord2f(p.s, p.t);
    glVertex3f(p.x, p.y, 0.0f);
  }
  glEnd();
}

}  // namespace

void DrawFallSheet(int n, float L, int A, float s0, float flow) { DrawSheet(SheetKind::Narrowing, n, L, A, s0, flow); }

void DrawFallSheetDrifting(int n, float L, int A, float s0, float flow) {
  DrawSheet(SheetKind::Drifting, n, L, A, s0, flow);
}

void DrawFallSheetFlaring(int n, float L, int A, float flow) { DrawSheet(SheetKind::Flaring, n, L, A, 0.0f, flow); }

void DrawPoolFadeIn(float e, float A, float flow) { DrawPool(PoolStrip(PoolFade::In, e, A, flow)); }

void DrawPoolFadeOut(float e, float A, float flow) { DrawPool(PoolStrip(PoolFade::Out, e, A, flow)); }

}  // namespace fall_scene
