// OUTRO: the last scene. Over three drifting cloud layers the product logo flies toward the viewer,
// flashes, settles with a dark halo behind it, a thin credit line fades in under it and the picture fades
// to black; in the demo the black then holds for four seconds before the run ends. Everything is a flat
// textured rectangle facing the viewer, blended, without the depth test. This file holds the set-up, clock
// and drawing; the arithmetic is in outro_timeline.cpp.
#include <GL/gl.h>

#include <cmath>

#include "core/clock.h"
#include "core/program_state.h"
#include "render/quads.h"
#include "render/texture_set.h"
#include "render/veils.h"
#include "scenes/outro/outro_scene.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_timing.h"
#include "scenes/scenes.h"

namespace {

using namespace outro_scene;

constexpr int OutroIndex = 11;

enum OutroTexture { Logo, Clouds, LogoShadow, Credit, LightMask, SecondClouds, OutroTextureCount };
TextureSet<OutroTextureCount> textures({{
    {"data\\talvora.jpg"},
    {"data\\cl.jpg"},
    {"data\\talvoras.jpg"},
    {"data\\crite.jpg"},
    {"data\\lightmask.jpg"},
    {"data\\cl2.jpg"},  // loaded with the others, never drawn
}});

bool firstFrame = true;
float outroTime = 0.0f;  // t of the frame being drawn
// False until Init has run: a Draw before it hands over at once. A picture that cannot be had is drawn
// as the checker; the scene plays on.
bool ready = false;

// DrawRect's corners with the texture repeated 1.5 times across and up and shifted by (s, u), done on the
// texture matrix so the quad itself stays the kit's.
void DrawCloudRect(float w, float h, float s, float u) {
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(s, u, 0.0f);
  glScalef(1.5f, 1.5f, 1.0f);
  glMatrixMode(GL_MODELVIEW);
  DrawRect(w, h);
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void DrawClouds(float t) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  textures.Bind(Clouds);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -5.0f);
  const float u = t + 3.0f;

  glPushMatrix();
  glColor4f(1.0f, 1.0f, 1.0f, 0.25f * std::sin(u / 13.0f) + 0.25f);
  glRotatef(20.0f * std::sin(2.0f * u), 1.0f, 0.0f, 0.0f);
  glRotatef(90.0f * std::sin(u), 0.0f, 0.0f, 1.0f);
  DrawCloudRect(8.5f, 8.5f, u / 10.0f, 0.25f - u / 5.0f);
  glPopMatrix();

  glPushMatrix();
  glRotatef(10.0f * u, 0.0f, 0.0f, 1.0f);
  glTranslatef(0.0f, 0.0f, 2.0f * std::sin(u));
  glColor4f(1.0f, 1.0f, 1.0f, 0.3f * std::cos(u / 9.0f) + 0.3f);
  DrawCloudRect(10.0f, 10.0f, 0.5f - u / 7.5f, u / 2.5f + 0.75f);
  glPopMatrix();

  // The darkening layer: the picture multiplied by the clouds' negative.
  glPushMatrix();
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glTranslatef(0.0f, 0.0f, 2.0f * std::sin(u));
  glRotatef(20.0f * u, 0.0f, 0.0f, 1.0f);
  glTranslatef(0.0f, 0.0f, std::sin(u) * 2.0f * std::sin(u / 2.0f) + 1.0f);
  DrawCloudRect(10.0f, 10.0f, 0.35f - u / 10.0f, u / 25.0f + 0.1f);
  glPopMatrix();
}

// The dark halo multiplied in behind the logo; the logo is bound and added again afterwards.
void DrawHalo(float grey) {
  glColor4f(grey, grey, grey, 1.0f);
  textures.Bind(LogoShadow);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  DrawRect(4.2f, 1.7f);
  textures.Bind(Logo);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void DrawLogoCopy(const LogoCopy& copy) {
  if (!copy.drawn) return;
  glPushMatrix();
  if (copy.halo) DrawHalo(copy.haloGrey);
  glColor4f(1.0f, 1.0f, 1.0f, copy.alpha);
  glTranslatef(0.0f, 0.0f, copy.inFront);
  DrawRect(3.5f, 1.0f);
  glPopMatrix();
}

void DrawLogo(float t) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  textures.Bind(Logo);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, LogoBaseZ(t));
  DrawLogoCopy(FirstLogoCopy(t));
  DrawLogoCopy(SecondLogoCopy(t));
}

// Darkens the whole picture by `darkness` (1: black). The cover reaches the edges of any display up to
// 2:1; a 1.2-unit square at z = -1 leaves bright bands at the sides of one wider than about 1.45:1 while
// the picture fades in and out, and through the demo's black hold.
void DrawBlackVeil(float darkness) {
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1.0f, 1.0f, 1.0f, darkness);
  DrawScreenCover();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

// The vignette: the picture multiplied by the mask's negative, darkest at the corners.
void DrawLightMask() {
  textures.Bind(LightMask);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -1.0f);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  DrawRect(1.85f, 1.25f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

// The thin credit line under the logo; its picture is stored the right way up, so it is turned over.
void DrawCredit(float alpha) {
  glLoadIdentity();
  glTranslatef(0.03f, -0.25f, -1.0f);
  textures.Bind(Credit);
  glColor4f(1.0f, 1.0f, 1.0f, alpha);
  glScalef(1.0f, -1.0f, 1.0f);
  DrawRect(1.0f, 0.03125f);
}

// The end of the run: the demo holds the black picture, then the scene frees itself and the sequencer
// reaches its end state.
void EndOutro() {
  if (!Settings.benchmark) SleepProgramMs(SceneTiming::OutroHoldMs);
  OutroRelease();
  EndScene();
}

}  // namespace

int OutroInit() {
  ready = false;
  OpenSceneMusic(OutroIndex);
  firstFrame = true;
  outroTime = float(SceneTiming::OutroStart);
  SetScenePerspective(100.0);
  textures.LoadAll();
  SetCommonSceneState();
  glShadeModel(GL_FLAT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT, GL_FILL);
  glFrontFace(GL_CCW);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  ready = true;
  return 1;
}

void OutroDraw() {
  if (!ready) {
    glClear(GL_COLOR_BUFFER_BIT);
    OutroRelease();
    EndScene();
    return;
  }
  if (firstFrame) {
    firstFrame = false;
    StartSceneClock();  // t starts at -1 whichever clock runs; the offset becomes 0
  }
  outroTime = OutroTime(SceneElapsedMs(), Settings.benchmark);
  const float t = outroTime;

  glClear(GL_COLOR_BUFFER_BIT);
  DrawClouds(t);
  DrawLogo(t);
  if (const float darkness = FadeInDarkness(t); darkness > 0.0f) DrawBlackVeil(darkness);
  DrawLightMask();
  if (const float alpha = CreditAlpha(t); alpha > 0.0f) DrawCredit(alpha);
  if (const float darkness = FadeOutDarkness(t); darkness > 0.0f) DrawBlackVeil(darkness);

  if (OutroOver(t)) EndOutro();
}

// Frees what the scene made: all six pictures. Safe any number of times, also before Init.
void OutroRelease() {
  textures.DeleteAll();
  ready = false;
}
