// WAVER's logo sheet: its heights from the four ripples, its normals, and the texture coordinates that
// make the picture look bent by the rippling surface above it.
#include <GL/gl.h>

#include <cmath>

#include "scenes/waver/waver_scene.h"

namespace waver_scene {

namespace {

constexpr float GridStep = 2.5f;  // x = i / 2.5
constexpr float EyePoint[3] = {-12.8f, 12.8f, 5.0f};
constexpr float NormalWeight = 7.1f;
constexpr float PlaneDepth = 1.55f;
constexpr float PictureSize = 25.6f;

void Normalize(float v[3]) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int k = 0; k < 3; ++k) v[k] /= length;
}

// normalize((P[ia][ja] - P[i][j]) x (P[ib][jb] - P[i][j])), times sign.
void NormalFrom(Sheet& sheet, int i, int j, int ia, int ja, int ib, int jb, float sign) {
  const float* p = sheet.P[i][j];
  const float a[3] = {sheet.P[ia][ja][0] - p[0], sheet.P[ia][ja][1] - p[1], sheet.P[ia][ja][2] - p[2]};
  const float b[3] = {sheet.P[ib][jb][0] - p[0], sheet.P[ib][jb][1] - p[1], sheet.P[ib][jb][2] - p[2]};
  float* n = sheet.N[i][j];
  n[0] = a[1] * b[2] - a[2] * b[1];
  n[1] = a[2] * b[0] - a[0] * b[2];
  n[2] = a[0] * b[1] - a[1] * b[0];
  Normalize(n);
  for (int k = 0; k < 3; ++k) n[k] *= sign;
}

}  // namespace

// Term 4 shares term 1's source but only its rising half: phases below 0 add nothing.
const RippleTerm RippleTerms[RippleTermCount] = {
    {0.0f, 12.8f, 12.8f, 1.25f, 2.0f, 0.05f, -12.56f},
    {10.0f, 19.2f, 19.2f, 1.25f, 3.0f, 0.025f, -12.56f},
    {24.0f, 20.0f, 8.8f, 1.5f, 4.0f, 0.02f, -12.56f},
    {32.0f, 12.8f, 12.8f, 1.25f, 3.0f, 0.035f, 0.0f},
};

void ResetSheet(Sheet& sheet) {
  for (int i = 0; i < GridSize; ++i)
    for (int j = 0; j < GridSize; ++j) {
      sheet.P[i][j][0] = float(i) / GridStep;
      sheet.P[i][j][1] = float(j) / GridStep;
      sheet.P[i][j][2] = 0.0f;
      for (int k = 0; k < 3; ++k) sheet.N[i][j][k] = 0.0f;
      sheet.Tx[i][j][0] = sheet.Tx[i][j][1] = 0.0f;
    }
}

float RipplePhase(const RippleTerm& term, float d, float w) {
  return term.dScale * d - term.wScale * (w - term.start) + 30.0f;
}

float RippleAtPhase(const RippleTerm& term, float G) {
  if (G < term.lowestPhase || G > HighestPhase) return 0.0f;
  const float s = std::sin(G);
  return term.amplitude * s * s * std::exp(G / 7.0f);
}

float RippleTermHeight(const RippleTerm& term, float x, float y, float w) {
  if (!(w > term.start)) return 0.0f;
  const float dx = x - term.qx, dy = y - term.qy;
  const float d = std::sqrt(dx * dx + dy * dy);
  return RippleAtPhase(term, RipplePhase(term, d, w));
}

// Term 1 counts as active for the whole ripple time (w > 0), also where its own phase is out of range: then
// it sets the height to 0 before the others add theirs. Were the old height kept there instead, the other
// terms would be added onto it again every frame and the sheet would pile up without bound.
float RippledHeight(float x, float y, float z, float w) {
  if (!(w > RippleTerms[0].start)) return z;
  float height = 0.0f;
  for (const RippleTerm& term : RippleTerms) height += RippleTermHeight(term, x, y, w);
  return height;
}

// The steps run to the next vertex in j and i, and back to the previous ones on the last row or column.
// The corners (0, 63) and (63, 0) have a next vertex in one direction only: the backward rule would read
// a row or column before the first there, so they take one step forward and one back, turned to point the
// same way as all the other normals.
void ComputeNormals(Sheet& sheet) {
  constexpr int Last = GridSize - 1;
  for (int i = 0; i < GridSize; ++i)
    for (int j = 0; j < GridSize; ++j) {
      if (i == 0 && j == Last)
        NormalFrom(sheet, i, j, 0, Last - 1, 1, Last, -1.0f);
      else if (i == Last && j == 0)
        NormalFrom(sheet, i, j, Last - 1, 0, Last, 1, 1.0f);
      else if (i < Last && j < Last)
        NormalFrom(sheet, i, j, i, j + 1, i + 1, j, 1.0f);
      else
        NormalFrom(sheet, i, j, i, j - 1, i - 1, j, 1.0f);
    }
}

void RefractedTexCoord(const float V[3], const float n[3], float out[2]) {
  float v[3] = {EyePoint[0] - V[0], EyePoint[1] - V[1], EyePoint[2] - V[2]};
  Normalize(v);
  float r[3];
  for (int k = 0; k < 3; ++k) r[k] = -(v[k] + NormalWeight * n[k]);
  Normalize(r);
  const float m = (PlaneDepth + V[2]) / r[2];
  out[0] = -(r[0] * m + V[0]) / PictureSize;
  out[1] = (r[1] * m + V[1]) / PictureSize;
}

void UpdateSheet(Sheet& sheet, float w) {
  for (int i = 0; i < GridSize; ++i)
    for (int j = 0; j < GridSize; ++j) {
      float* p = sheet.P[i][j];
      p[2] = RippledHeight(p[0], p[1], p[2], w);
      if (i == 0 && j == 0) ComputeNormals(sheet);
      RefractedTexCoord(p, sheet.N[i][j], sheet.Tx[i][j]);
    }
}

void DrawSheet(const Sheet& sheet) {
  glBegin(GL_QUADS);
  for (int i = 0; i < GridSize - 1; ++i)
    for (int j = 0; j < GridSize - 1; ++j) {
      const int corners[4][2] = {{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}};
      for (const auto& c : corners) {
        glTexCoord2fv(sheet.Tx[c[0]][c[1]]);
        glVertex3fv(sheet.P[c[0]][c[1]]);
      }
    }
  glEnd();
}

}  // namespace waver_scene
