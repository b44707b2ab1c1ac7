// CRYPT's corridor: a floor that stays in front of the camera while its texture scrolls, ten wall torches
// recycled 30 units further on once passed, their flame particles, the dust around the camera's path and
// the star glow late in the walk.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/random.h"
#include "render/gl_maths.h"
#include "render/quads.h"
#include "render/solids.h"
#include "render/texture_coordinate_generation.h"
#include "render/turns.h"
#include "scenes/crypt/crypt_scene.h"

namespace crypt_scene {

namespace {

constexpr int TorchCount = 10;
constexpr int FlamesPerTorch = 50;
constexpr int DustRecords = 100;
// The last dust record is never drawn.
constexpr int MaxDustCount = 99;

// One record type for flames and dust; the comments give the flame use, then the dust use.
struct CryptParticle {
  float size;      // sprite size factor
  float phase;     // sway phase / orbit phase
  float freq;      // sway rate / orbit rate
  float amp;       // sway amplitude / orbit radius addition
  float speed;     // rise speed / spin, fade and drift rate
  float pos;       // height above the torch / depth offset
  bool firstLife;  // flames only: a small flame's first life
  int red, green, blue;
  int alpha;  // flames: remaining life; dust: negative means dead
};

std::vector<CryptParticle> flames[TorchCount];
CryptParticle dust[DustRecords];
int torchStage[TorchCount] = {};
int dustCount = 0;
float dustFade = 1.0f;

void SpawnFlame(CryptParticle& p, float speedScale, int alphaRange) {
  p.size = RandomUnit(0.0005f);
  p.phase = RandomUnit(0.001f) + Pi;
  p.freq = RandomUnit(0.001f);
  p.speed = RandomUnit(speedScale);
  p.amp = RandomUnit(0.001f);
  p.pos = 0;
  p.red = Rand() % 128 + 128;
  p.green = Rand() % 64 + 64;
  p.blue = Rand() % 32 + 32;
  p.alpha = Rand() % alphaRange;
  p.firstLife = true;
}

void SeedDust(CryptParticle& p) {
  p.size = RandomUnit(0.001f);
  p.phase = RandomUnit(0.002f) + Pi;
  p.freq = RandomUnit(0.001f);
  p.speed = RandomUnit(0.001f);
  p.amp = RandomUnit(0.001f);
  p.pos = 0;
  p.red = Rand() % 15 + 192;
  p.green = Rand() % 15 + 192;
  p.blue = Rand() % 31 + 224;
  p.alpha = Rand() % 63 + 192;
}

// A dead mote comes back somewhere else; it keeps its speed.
void RespawnDust(CryptParticle& p) {
  p.size = RandomUnit(0.001f);
  p.phase = RandomUnit(0.002f) + Pi;
  p.freq = RandomUnit(0.001f);
  p.amp = RandomUnit(0.001f);
  p.red = Rand() % 15 + 192;
  p.green = Rand() % 15 + 192;
  p.blue = Rand() % 31 + 224;
  p.alpha = Rand() % 63 + 192;
  p.pos = 0;
}

// The whole picture on a trapezoid. Its mapping is not affine, so how a quad is cut into triangles would bend
// the picture differently from driver to driver: the two triangles are given, cut from bottom right to top left
// as most drivers cut.
void DrawTrapezoid(float top, float bottom, float h) {
  const float corners[4][4] = {
      {0, 0, -bottom / 2, -h / 2}, {1, 0, bottom / 2, -h / 2}, {1, 1, top / 2, h / 2}, {0, 1, -top / 2, h / 2}};
  glPushMatrix();
  glTranslatef(0, -h / 2, 0);
  glBegin(GL_TRIANGLES);
  for (int k : {0, 1, 3, 1, 2, 3}) {
    glTexCoord2f(corners[k][0], corners[k][1]);
    glVertex3f(corners[k][2], corners[k][3], 0);
  }
  glEnd();
  glPopMatrix();
}

// The torch's light on the wall: a quarter-pipe of half-width w, bright at its foot.
void DrawLightCone(int n, float w) {
  glBegin(GL_QUAD_STRIP);
  glTexCoord2f(1, 0);
  glVertex3f(w, 3, -1.75f);
  glTexCoord2f(0, 0);
  glVertex3f(-w, 3, -1.75f);
  for (int i = 0; i <= n; ++i) {
    float v = 0.5f + 0.5f * i / n;
    float a = i * (75.0f / n) * 2 * Pi / 360;
    glTexCoord2f(1, v);
    glVertex3f(w, 3 * std::cos(a), 1.75f * std::sin(a));
    glTexCoord2f(0, v);
    glVertex3f(-w, 3 * std::cos(a), 1.75f * std::sin(a));
  }
  glEnd();
}

// Dark at the far edge; the texture slides one repeat per unit of advance.
void DrawScrollingFloor(float s, float tv, float advance) {
  float h = s / 2;
  glBegin(GL_QUADS);
  glColor4f(0.25f, 0.25f, 0.25f, 1);
  glTexCoord2f(0, -advance);
  glVertex3f(-h, -h, 0);
  glTexCoord2f(1, -advance);
  glVertex3f(h, -h, 0);
  glColor4f(1, 1, 1, 1);
  glTexCoord2f(1, tv - advance);
  glVertex3f(h, h, 0);
  glTexCoord2f(0, tv - advance);
  glVertex3f(-h, h, 0);
  glEnd();
}

void FaceViewer(const CryptView& view) { TurnRollYawPitch(-5 * view.camRoll, -5 * view.camYaw, -5 * view.camPitch); }

// The camera's turn without its sway: what the dust and the star glow are seen through.
void TurnWithCamera(const CryptView& view) { TurnRollYawPitch(5 * view.camRoll, 5 * view.camYaw, 5 * view.camPitch); }

// Ring, handle, cone and cup, all sphere-mapped; leaves depth testing off.
void DrawTorch(const CryptView& view, int side, float level) {
  glEnable(GL_DEPTH_TEST);
  glColor4f(level + 0.2f, level + 0.2f, level + 0.2f, 1);
  glPushMatrix();
  glScalef(0.5f, 1, 1);
  glTranslatef(0.75f * side, -0.1f, 0);
  glRotatef(90, 0, 1, 0);
  TextureCoordinateGenerationOn();
  BindCryptTexture(CryptTexture::EnvMap);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glRotatef(8 * view.cryptTime, 0, 0, 1);
  DrawSolidTorus(0.1, 0.05, 4, 20);
  glPopMatrix();

  glColor4f(level / 2 + 0.5f, level / 2 + 0.5f, level / 2 + 0.5f, 1);
  glPushMatrix();
  glTranslatef(side == 1 ? 0.075f : -0.4f, -0.1f, 0);
  glRotatef(90, 0, 1, 0);
  gluCylinder(CryptQuadric(), 0.03, 0.03, 0.35, 10, 1);
  glPopMatrix();

  glPushMatrix();
  glRotatef(30.0f * side, 0, 0, 1);
  glRotatef(90, 0, 0, 1);
  glRotatef(-90, 0, 1, 0);
  glColor4ub(255, 255, 255, 255);
  BindCryptTexture(CryptTexture::Noise1);
  DrawSolidCone(0.05, 0.5, 4, 4);
  glTranslatef(0, 0, 0.07f);
  gluCylinder(CryptQuadric(), 0.06, 0.05, 0.1, 10, 1);
  TextureCoordinateGenerationOff();
  glPopMatrix();
  glDisable(GL_DEPTH_TEST);
}

// Two pairs of swinging shadow wedges cast by the torch on the wall; heightB is the second wedge's height.
void DrawTorchShadows(int side, int live, float swing1, float swing2, float heightB) {
  glPushMatrix();
  glTranslatef(0.4f * side, -0.1f, 0);
  glRotatef(90, 0, 1, 0);
  glColor4ub(255, 255, 255, 96);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glDisable(GL_DEPTH_TEST);
  BindCryptTexture(CryptTexture::Sh1);
  glRotatef(swing1 * live * 10 / 50, 0, 0, 1);
  DrawTrapezoid(0.35f, 0.15f, live * 1.5f / 50 - 0.5f);
  DrawTrapezoid(0.05f, 0.2f, heightB);
  glColor4ub(255, 255, 255, 96);
  glRotatef(swing2 * live * 7.5f / 50, 0, 0, 1);
  DrawTrapezoid(0.35f, 0.15f, live * 1.5f / 50 - 0.5f);
  DrawTrapezoid(0.05f, 0.2f, heightB);
  glEnable(GL_DEPTH_TEST);
  glPopMatrix();
}

// The torch's 50 flames, each from the current frame; they move per frame, not per unit of scene time.
void DrawFlames(const CryptView& view, std::vector<CryptParticle>& plume) {
  for (CryptParticle& p : plume) {
    glPushMatrix();
    glTranslatef(0.1f * p.amp * std::sin(view.cryptTime * p.freq + p.phase), p.pos, 0);
    glColor4ub(static_cast<GLubyte>(p.red), static_cast<GLubyte>(p.green), static_cast<GLubyte>(p.blue),
               static_cast<GLubyte>(p.alpha));
    FaceViewer(view);
    DrawQuad(1.2f * p.size);
    p.pos += p.speed / 80;
    if (p.size >= 0.2f) {
      p.alpha -= 1;
    } else {
      p.alpha -= p.firstLife ? 2 : 5;
    }
    if (p.alpha < 0) {
      if (p.size < 0.2f && p.firstLife) {
        // A small flame lives twice: brighter again, half as fast.
        p.alpha = Rand() % 128 + 128;
        p.speed = p.speed / 2;
        p.firstLife = false;
      } else {
        SpawnFlame(p, 0.0005f, 255);
      }
    }
    glPopMatrix();
  }
}

// How many of the torch's flames are still low: how brightly it burns.
int LiveFlames(const std::vector<CryptParticle>& plume) {
  return static_cast<int>(
      std::count_if(plume.begin(), plume.end(), [](const CryptParticle& p) { return p.pos < 0.25f; }));
}

// The torch, opaque; then the frame turns to face the viewer and blends its glow on at half strength, with
// depth testing off.
void DrawTorchThenFaceViewer(const CryptView& view, int side, int live) {
  glEnable(GL_TEXTURE_2D);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDisable(GL_BLEND);
  DrawTorch(view, side, live / 50.0f);
  FaceViewer(view);
  glColor4ub(255, 255, 255, 128);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

void DrawWallTorch(const CryptView& view, int q, int side) {
  std::vector<CryptParticle>& plume = flames[q];
  const int live = LiveFlames(plume);
  glPushMatrix();
  glScalef(static_cast<float>(-side), 1, 1);
  glTranslatef(2.6f, 0.25f, 0);
  glRotatef(90, 0, 1, 0);
  glRotatef(-90, 1, 0, 0);
  glColor4ub(255, 255, 255, static_cast<GLubyte>(live * 255 / 50));
  BindCryptTexture(CryptTexture::Spot);
  DrawLightCone(10, 2.75f);
  glPopMatrix();

  glPushMatrix();
  DrawTorchShadows(side, live, std::sin(view.cryptTime / 3), std::sin(view.cryptTime / 5), live * 2.0f / 50);
  DrawTorchThenFaceViewer(view, side, live);
  glRotatef(10.0f * q + 5 * view.cryptTime, 0, 0, 1);
  BindCryptTexture(CryptTexture::Esaflr);
  DrawQuad(live * 2.0f / 50 - 0.25f);
  glPopMatrix();

  BindCryptTexture(CryptTexture::Star);
  DrawFlames(view, plume);
}

// Torches 0 and 1 after their second passing: at double size beside the end room's door.
void DrawEndRoomTorch(const CryptView& view, int q, int side) {
  std::vector<CryptParticle>& plume = flames[q];
  const int live = LiveFlames(plume);
  glScalef(2, 2, 2);
  glTranslatef(0.75f * side, 3, 4.11f * view.advance - 44);
  glEnable(GL_DEPTH_TEST);

  glPushMatrix();
  glScalef(static_cast<float>(side), 1, 1);
  glTranslatef(0, -0.25f, -0.4f);
  glColor4ub(255, 255, 255, static_cast<GLubyte>(live * 255 / 50));
  BindCryptTexture(CryptTexture::Spot);
  DrawQuad(1);
  glPopMatrix();

  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glPushMatrix();
  glRotatef(90.0f * side, 0, 1, 0);
  DrawTorchShadows(side, live, std::sin(view.cryptTime / 3 + 2 * q), std::sin(view.cryptTime / 5 + 2 * q),
                   live / 50.0f);
  DrawTorchThenFaceViewer(view, side, live);
  glPushMatrix();
  glRotatef(10.0f * q + 5 * side * view.cryptTime, 1, 0, 0);
  BindCryptTexture(CryptTexture::Esaflr);
  glRotatef(90, 0, 1, 0);
  DrawQuad(live * 2.0f / 50 - 0.25f);
  glPopMatrix();
  glPopMatrix();

  BindCryptTexture(CryptTexture::Star);
  DrawFlames(view, plume);
}

float DustSize(int n, const CryptParticle& p, float cryptTime) {
  switch (n % 3) {
    case 1: return p.size / 2 + (p.size / 4) * std::sin(cryptTime * p.speed * 7.5f);
    case 2: return p.size / 2 + (p.size / 4) * std::sin(cryptTime * p.speed * 15);
    default: return p.size / 2;
  }
}

void TranslateToOrbit(const CryptView& view, const CryptParticle& p) {
  float radius = 1 - view.advance / 5 + p.amp;
  float angle = 2 * view.cryptTime * p.freq + p.phase;
  glTranslatef(radius * std::cos(angle), radius * std::sin(angle), view.advance + p.pos);
}

// Dust while the walk is young: spinning sprites facing the viewer that fade, drift and come back.
void DrawLivelyDust(const CryptView& view) {
  const float T = view.T();
  glDisable(GL_DEPTH_TEST);
  BindCryptTexture(CryptTexture::Star);
  if (dustCount <= 97) dustCount = std::min(3 * static_cast<int>(T - 36), MaxDustCount);
  if (30 < T && T < 38) dustCount = T >= 33 ? 2 : 1;
  for (int n = 0; n < dustCount; ++n) {
    CryptParticle& p = dust[n];
    glLoadIdentity();
    glRotatef(5 * view.camYaw, 0, 1, 0);
    glRotatef(5 * view.camPitch, 1, 0, 0);
    TranslateToOrbit(view, p);
    if (p.alpha >= 0) p.alpha = static_cast<int>((p.alpha / 255.0f - p.speed * 0.01f * view.speedFactor) * 255);
    glColor4f(p.red / 255.0f, p.green / 255.0f, p.blue / 255.0f, p.alpha / 255.0f);
    glRotatef(-5 * view.camPitch, 1, 0, 0);
    glRotatef(-5 * view.camYaw, 0, 1, 0);
    glRotatef(75 * view.cryptTime * p.speed, 0, 0, 1);
    DrawQuad(DustSize(n, p, view.cryptTime));
    if (30 < T && T < 45) {
      glPushMatrix();
      glRotatef(-75 * view.cryptTime * p.speed, 0, 0, 1);
      if (n == 1) DrawQuad(p.size / 4);
      if (n == 0) DrawQuad(p.size / 4 + (p.size / 4) * std::sin(view.cryptTime * p.speed * 7.5f));
      glPopMatrix();
    }
    p.pos -= view.speedFactor * p.speed / 2;
    if (p.alpha < 0) RespawnDust(p);
  }
}

// Near the room: the dust freezes, drifts away at half speed and fades out.
void DrawSettlingDust(const CryptView& view) {
  for (int n = 0; n < dustCount; ++n) {
    CryptParticle& p = dust[n];
    if (view.advance > 9) dustFade = 1 - (view.advance - 9);
    glLoadIdentity();
    TurnWithCamera(view);
    TranslateToOrbit(view, p);
    glColor4f(p.red / 255.0f, p.green / 255.0f, p.blue / 255.0f, p.alpha * dustFade / 255.0f);
    if (p.alpha > 0) DrawQuad(p.size / 2);
    p.pos -= view.speedFactor * p.speed / 4;
  }
}

}  // namespace

void ResetDust() {
  dustCount = 0;
  dustFade = 1.0f;
}

void CreateFlames() {
  for (std::vector<CryptParticle>& plume : flames) plume.assign(FlamesPerTorch, CryptParticle{});
}

void SeedParticles() {
  for (int k = 0; k < TorchCount; ++k) {
    for (int j = 0; j < FlamesPerTorch; ++j) {
      if (k < 2) SeedDust(dust[50 * k + j]);
      SpawnFlame(flames[k][j], 0.001f, 128);
    }
    torchStage[k] = 0;
  }
}

void SetLargeDustGlows() {
  const float phases[2] = {3.4905555f, -3.9268749f};
  for (int i = 0; i < 2; ++i) {
    dust[i].size = 1.75f;
    dust[i].phase = phases[i];
    dust[i].freq = -0.5f;
    dust[i].alpha = 255;
    dust[i].speed = 0.25f;
  }
}

void FreeFlames() {
  for (std::vector<CryptParticle>& plume : flames) std::vector<CryptParticle>().swap(plume);
}

int TorchStage(int torch) { return torchStage[torch]; }

void DrawCorridorFloor(const CryptView& view) {
  glEnable(GL_DEPTH_TEST);
  ApplyCryptCamera(view);
  glPushMatrix();
  BindCryptTexture(CryptTexture::Floor1);
  glTranslatef(0, 1.5f, -35);
  glScalef(6, 3, 40);
  glRotatef(90, 1, 0, 0);
  glTranslatef(0, 0.5f, 0);
  glColor4ub(255, 255, 255, 255);
  DrawScrollingFloor(1, 5, view.advance);
  glPopMatrix();

  // The dark patch before the end room's steps.
  glPushMatrix();
  glTranslatef(0, 1.5f, 8.22f * view.advance - 81.07f);
  glScalef(5.5f, 1, 3);
  glRotatef(90, 1, 0, 0);
  BindCryptTexture(CryptTexture::Sh1);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glColor4f(0.7f, 0.7f, 0.7f, 1);
  glRotatef(180, 1, 0, 0);
  DrawQuad(1);
  glPopMatrix();

  glEnable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void DrawTorches(const CryptView& view) {
  for (int q = 0; q < TorchCount; ++q) {
    const int side = q % 2 == 0 ? 1 : -1;
    ApplyCryptCamera(view);
    // Once the camera has passed a torch it moves 30 units further down the corridor.
    const float limit = q % 2 == 1 ? 1.07f : 0.98f;
    if (8.22f * view.advance / (30.0f * torchStage[q] + 30 - 3 * q) > limit) torchStage[q] += 1;
    if (torchStage[q] < 2) glTranslatef(2.0f * side, 5, 3.0f * q - 30 - 30.0f * torchStage[q] + 8.22f * view.advance);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    if (torchStage[q] < 2) {
      DrawWallTorch(view, q, side);
    } else if (q < 2) {
      DrawEndRoomTorch(view, q, side);
    }
  }
}

void DrawDust(const CryptView& view) {
  if (view.advance < 8) {
    DrawLivelyDust(view);
  } else if (view.advance < 10) {
    DrawSettlingDust(view);
  }
}

void DrawStarGlow(const CryptView& view) {
  if (!(5 < view.advance && view.advance < 10)) return;
  BindCryptTexture(CryptTexture::Star);
  glLoadIdentity();
  TurnWithCamera(view);
  glTranslatef(0, 0, -5);
  float a = view.advance >= 9 ? 1 - 2 * (view.advance - 9) : (view.advance - 5) / 3;
  glColor4f(1, 1, 1, a);
  for (int i = 1; i <= 4; ++i) {
    glRotatef(i * view.cryptTime, 0, 0, 1);
    DrawQuad((std::sin(view.cryptTime) * (view.advance - 5) / 10 + (view.advance - 5) / 10) * i / 2);
  }
}

}  // namespace crypt_scene
