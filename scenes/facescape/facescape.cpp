// FACESCAPE: a face rises out of a flat plane, first as line segments whose relief grows while the camera
// circles it, then, behind a white flash, as a solid textured surface that the camera sweeps over, tumbles
// around and backs away from. Words fly over it, flashes mark the cuts, and at the end the picture leaves
// trails while two title cards slide in and the logo fades in. This file holds the set-up, clock, camera,
// face, flashes and trails; the relief is in facescape_map.cpp, the pictures over it in facescape_words.cpp.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "core/program_state.h"
#include "render/gl_maths.h"
#include "render/quads.h"
#include "render/texture_set.h"
#include "render/veils.h"
#include "scenes/facescape/facescape_scene.h"
#include "scenes/overlay_state.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_timing.h"
#include "scenes/scenes.h"

namespace facescape_scene {

namespace {
float Squared(float x) { return x * x; }
}  // namespace

float SceneTimeAt(double d, float previousT, bool benchmark) {
  using namespace SceneTiming;
  if (benchmark) return float(d / FacescapeMsPerUnitBenchmark + FacescapeStart);
  if (previousT < FacescapeBreak1) return float(d / FacescapeMsPerUnit1 + FacescapeStart);
  if (previousT < FacescapeBreak2) return float((d - FacescapeBreak1Ms) / FacescapeMsPerUnit2 + FacescapeBreak1);
  return float((d - FacescapeBreak2Ms) / FacescapeMsPerUnit3 + FacescapeBreak2);
}

CameraRow CameraRowAt(float T) {
  if (T < 6) return CameraRow::Circling;
  if (T < 37) return CameraRow::Sweep;
  if (T < 80) return CameraRow::Tumble;
  return CameraRow::BackAway;
}

LookAt CirclingLookAt(float T) {
  return {{13 * std::sin(T / 10), 2 - Squared(T + 2) / 50, 10 * std::cos(T / 10) - 9},
          {13 * std::sin(T / 10 + 0.5f), 1.5f, 10 * std::cos(T / 10 + 0.5f) - 9}};
}

LookAt SweepLookAt(float T) {
  return {{3 * std::cos((T - 7.5f) / 4), Squared(std::cos((T - 8.5f) / 6)) + 1, T - 22.5f},
          {3 * std::cos(T / 4.8f) - 1, -2, 3}};
}

Orbit TumbleOrbit(float T) { return {3 * std::cos(T / 6) - 13, 100, 5 * T}; }

Orbit BackAwayOrbit(float T) {
  const float u = T - 80;
  float z = std::cos(T / 6) * (0.3f * u * u + 3) - 13;
  // The camera bounces three times as it backs away.
  if (T - 81.8f > 0 && T - 81.8f < 1)
    z += 0.5f * (1 - std::cos(2 * Pi * (T - 81.8f)));
  else if (T - 84.4f > 0 && T - 84.4f < 0.35f)
    z += 0.25f * (1 - std::cos(Pi * 5.714f * (T - 84.4f)));
  else if (T - 84.75f > 0 && T - 84.75f < 1.5f)
    z += 1.5f * (1 - std::cos(Pi * 1.33f * (T - 84.75f)));
  const float spin = T >= 88.4f ? 90 : 400 + 8.9f * u * std::cos(u / 10);
  return {z, 100 + 80 * Squared(std::sin(u / 7)), spin};
}

std::optional<float> FlashAlpha(float T) {
  auto within = [T](float from, float to) { return T > from && T < to; };
  if (T < -9) return -T - 9;
  if (within(-3.5f, -2.5f)) return std::sin((T - 2.5f) * Pi);
  if (within(5.5f, 6.5f)) return std::sin((T - 5.5f) * Pi);
  if (within(36, 38)) return 0.5f * (1 - std::cos((T - 36) * Pi));
  if (within(47.35f, 48.35f)) return 0.85f * std::sin((T - 47.35f) * Pi);
  if (within(58.35f, 60.35f)) return std::sin((T - 58.35f) * Pi / 2);
  if (within(86.35f, 87.35f)) return 1 - (T - 86.35f);
  return std::nullopt;
}

// Full from T = -5.2 on, rather than whatever the last frame before -5.2 left: the face's grey follows this
// angle for the rest of the scene, so one slow frame across -5.2 would leave the face dim to the end.
float ReliefAngleAt(float T) { return 18 * (std::min(T, -5.2f) - SceneTiming::FacescapeStart); }

float TrailKeep(float T) {
  if (T < 94.5f) return 0.375f * (1 - std::cos((T - 92.5f) * Pi / 2));
  if (T <= 98) return 0.75f;
  return 0.375f * (std::cos((T - 98) * Pi / 2) + 1);
}

}  // namespace facescape_scene

namespace {

using namespace facescape_scene;

TextureSet<FaceTextureCount> textures({{
    {"data\\face.jpg"},
    {"data\\glglow.jpg"},
    {"data\\talvora1.jpg"},
    {"data\\logocol.jpg"},
    {"data\\art.jpg"},
    {"data\\g1.jpg"},
    {"data\\trilogy1.jpg"},
    {"data\\s.jpg"},
    {"data\\t.jpg"},
    {"data\\y.jpg"},
    {"data\\l.jpg"},
    {"data\\e.jpg"},
    {"data\\design.jpg"},
    {"data\\designs.jpg"},
    {"data\\technique.jpg"},
    {"data\\techniques.jpg"},
}});

float faceTime = SceneTiming::FacescapeStart;  // sampled in the middle of a frame; the next frame starts with it
float reliefAngle = 0;                         // degrees: 0 flat, 90 full relief
bool firstFrame = true;
bool faceLinesMode = true;
// False until Init has run: a Draw before it hands over at once. A picture that cannot be had is drawn
// as the checker; the scene plays on.
bool ready = false;

constexpr float TrailsFrom = 92.5f;
constexpr float TrailsTo = 100;
constexpr float SolidFaceFrom = -3;

// The scene continues the stream INTRO opened; with music on its time line starts 1250 ms after where WAVER
// ended, so its first 1250 ms read below T = -10.2.
void StartClock() {
  SceneClockOffset += int32_t(SceneTiming::FacescapeOffsetShiftMs);
  ContinueSceneClock();
}

void SampleClock() { faceTime = SceneTimeAt(SceneElapsedMs(), faceTime, Settings.benchmark); }

void EndFacescape() {
  FacescapeRelease();
  // A scene that hands over before its camera's first cut leaves the winding as the next scenes expect it.
  if (FrontFacePending) {
    glFrontFace(GL_CCW);
    FrontFacePending = false;
  }
  EndScene();
}

// From T = 92.5 to 100 the colour buffer is not cleared but darkened, so the picture leaves trails.
void Clear(float T) {
  if (T <= TrailsFrom || T >= TrailsTo) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(0, 0, 0, 1 - TrailKeep(T));
  // The whole screen, also on a display wider than 4:3, where a 4:3 square would leave the sides to
  // brighten without end.
  DrawScreenCover();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // blending stays on
}

void LookFrom(const LookAt& view) {
  gluLookAt(view.eye[0], view.eye[1], view.eye[2], view.centre[0], view.centre[1], view.centre[2], 0, 1, 0);
}

void OrbitFrom(const Orbit& orbit) {
  glTranslatef(0, 1, orbit.z);
  glRotatef(orbit.tilt, 1, 0, 0);
  glRotatef(orbit.spin, 0, 0, 1);
}

void ApplyCamera(float T) {
  glLoadIdentity();
  switch (CameraRowAt(T)) {
    case CameraRow::Circling:
      LookFrom(CirclingLookAt(T));
      glRotatef(-90, 1, 0, 0);
      glRotatef(-90, 0, 0, 1);
      break;
    case CameraRow::Sweep:
      // From here on the face is seen from its other side: the winding turns with it.
      if (FrontFacePending) {
        glFrontFace(GL_CCW);
        FrontFacePending = false;
      }
      LookFrom(SweepLookAt(T));
      glRotatef(180, 0, 0, 1);
      glRotatef(10 * std::cos(T / 2), 0, 0, 1);
      glRotatef(-90, 1, 0, 0);
      glRotatef(-90, 0, 0, 1);
      break;
    case CameraRow::Tumble: OrbitFrom(TumbleOrbit(T)); break;
    case CameraRow::BackAway: OrbitFrom(BackAwayOrbit(T)); break;
  }
}

// The face as a picture that recedes and fades, under the title cards.
void DrawFacePicture(float T) {
  glLoadIdentity();
  glFrontFace(GL_CW);
  glScalef(-1, 1, 1);
  glDisable(GL_DEPTH_TEST);
  glTranslatef(-0.001f, 0.028f, -(T - 91) / 3.5f - 1.2f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor4f(1, 1, 1, 1 - (T - TrailsFrom) / 5.5f);
  glRotatef(-90, 0, 0, 1);
  DrawRect(0.66f, 0.649f);
  glEnable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
}

void DrawFace(float T) {
  if (T >= 98) return;
  const float a = reliefAngle / 90;
  glColor4f(a, a, a, 0);
  BindFaceTexture(FacePicture);
  if (T >= TrailsFrom)
    DrawFacePicture(T);
  else if (faceLinesMode)
    DrawFaceLines(std::sin(2 * reliefAngle * 3.14f / 360));
  else
    glCallList(FaceListName());
}

// The white flashes that mark the cuts.
void DrawCutFlash(float T) {
  const std::optional<float> alpha = FlashAlpha(T);
  if (!alpha) return;
  glEnable(GL_BLEND);
  // Whichever way the front faces wind, the flash must not be culled; and it covers the whole screen.
  glDisable(GL_CULL_FACE);
  DrawFlash(*alpha);
  glEnable(GL_CULL_FACE);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void DrawLogo(float T) {
  if (T <= 100) return;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glLoadIdentity();
  glTranslatef(0, 0, -15);
  BindFaceTexture(EndLogo);
  glColor4f(1, 1, 1, (T - 100) / 10);
  DrawRect(10, 5);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

}  // namespace

void facescape_scene::BindFaceTexture(FaceTexture texture) { textures.Bind(texture); }

int FacescapeInit() {
  ready = false;
  faceTime = SceneTiming::FacescapeStart;
  reliefAngle = 0;
  firstFrame = true;
  FrontFacePending = true;
  faceLinesMode = true;

  SetScenePerspective(100.0);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogf(GL_FOG_START, 40);
  glFogf(GL_FOG_END, 55);
  glFogf(GL_FOG_DENSITY, 0.175f);
  SetCommonSceneState();
  glShadeModel(GL_FLAT);
  glClearColor(0, 0, 0, 0.5f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT, GL_FILL);
  glFrontFace(GL_CW);
  glDisable(GL_LIGHTING);

  textures.LoadAll();
  ready = true;
  return 1;
}

void FacescapeDraw() {
  if (!BeginSceneFrame(firstFrame, ready, StartClock, EndFacescape)) return;
  float T = faceTime;
  Clear(T);
  ApplyCamera(T);
  DrawOpeningTitle(T);
  DrawFace(T);
  reliefAngle = ReliefAngleAt(T);
  DrawCutFlash(T);
  DrawEndCards(T);
  DrawLogo(T);

  SampleClock();
  T = faceTime;
  if (T > SceneTiming::FacescapeEnd) {
    EndFacescape();
    return;
  }
  DrawEmblem(T);
  DrawDesignWord(T);
  DrawLetters(T);
  DrawTechniqueWord(T);
  if (faceLinesMode && T > SolidFaceFrom) faceLinesMode = false;
}

// Frees what the scene made: its sixteen pictures (the relief lives until exit). Safe any number of times,
// also before Init.
void FacescapeRelease() {
  textures.DeleteAll();
  ready = false;
}
