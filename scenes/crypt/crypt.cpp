// CRYPT: a slow walk down a fogged corridor of torches to a room with an embossed plate, a moving lamp and
// two arch bands; near the end the camera looks up and the picture fades to white. This file holds the
// set-up, the clock, the camera, the end room and the fades; the corridor is in crypt_corridor.cpp.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "audio/audio_handles.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "render/bmp_reader.h"
#include "render/picture_log.h"
#include "render/texture_coordinate_generation.h"
#include "render/texture_set.h"
#include "render/veils.h"
#include "scenes/crypt/crypt_scene.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_timing.h"
#include "scenes/scenes.h"

namespace crypt_scene {

namespace {

constexpr float BenchmarkUnitsPerMs = float(SceneTiming::CryptUnitsPerMsBenchmark);

TextureSet<static_cast<int>(CryptTexture::Count)> textures({{
    {"data\\star.jpg"},
    {"data\\esaflr.jpg"},
    {"data\\rusty3.jpg"},
    {"data\\noise1.jpg"},
    {"data\\lightmask.jpg"},
    {"data\\text.jpg"},
    {"data\\spot.jpg"},
    {"data\\envmap.jpg"},
    {"data\\sh1.jpg"},
    {"data\\floor1.jpg"},
    {"data\\mamor.jpg"},
}});

// The plate's relief: its colour, and the height map twice (h/2 and (255 - h)/2).
GLuint baseTexture = 0;
GLuint bumpTexture = 0;
GLuint invertedBumpTexture = 0;
const GLfloat GrayBorder[4] = {0.5f, 0.5f, 0.5f, 1.0f};

// u, v, x, y, z of the plate's square, in drawing order.
const float EmbossVertices[4][5] = {{0, 0, -1, -1, 1}, {1, 0, 1, -1, 1}, {1, 1, 1, 1, 1}, {0, 1, -1, 1, 1}};

GLUquadric* quadric = nullptr;

CryptView view;
FrameRateCalibration calibration;
// The lamp in the plate's frame; only its first three values change. Not reset by Init: the scene plays
// once per run.
GLfloat lightPos[4] = {0.0f, 8.0f, -20.0f, 1.0f};
float lampVisibility = 1.0f;
bool embossOnly = false;
bool firstFrame = true;
// False when the relief pictures could not be read: then the scene has nothing to draw with.
bool ready = false;

void SetMipmapFilters() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

GLuint UploadRelief(const RgbImage& image) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  SetMipmapFilters();
  gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB8, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.data);
  return name;
}

void SetTransferScale(float scale) {
  glPixelTransferf(GL_RED_SCALE, scale);
  glPixelTransferf(GL_GREEN_SCALE, scale);
  glPixelTransferf(GL_BLUE_SCALE, scale);
}

void DeleteReliefTextures() {
  for (GLuint* name : {&baseTexture, &bumpTexture, &invertedBumpTexture}) {
    if (*name) glDeleteTextures(1, name);
    *name = 0;
  }
}

// True only when both pictures were read.
// The relief is what the end room is drawn from: without it the scene is skipped (Init fails), and says so.
RgbImage* ReadReliefPicture(const char* fileName) {
  RecordPictureRequest(fileName);
  RgbImage* picture = ReadBmpFile(fileName);
  if (!picture) ReportPictureFallback(fileName, PictureFaultText(BmpFault(fileName)), "CRYPT is skipped");
  return picture;
}

bool LoadBumpTextures() {
  bool result = false;
  if (RgbImage* base = ReadReliefPicture("Data\\rustyzz.bmp")) {
    baseTexture = UploadRelief(*base);
    result = true;
    FreeRgbImage(base);
  }
  if (RgbImage* bump = ReadReliefPicture("Data\\bump5.bmp")) {
    // Halved, so that a height and its inverse add up to mid grey.
    SetTransferScale(0.5f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, GrayBorder);
    bumpTexture = UploadRelief(*bump);
    size_t bytes = static_cast<size_t>(bump->width) * bump->height * 3;
    for (size_t i = 0; i < bytes; ++i) bump->data[i] = static_cast<unsigned char>(255 - bump->data[i]);
    invertedBumpTexture = UploadRelief(*bump);
    SetTransferScale(1.0f);
    FreeRgbImage(bump);
  } else {
    result = false;
  }
  return result;
}

void SetUpCryptLight() {
  const GLfloat ambient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  const GLfloat diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT1, GL_POSITION, lightPos);
  glEnable(GL_LIGHT1);
}

void SampleClock() {
  if (Settings.benchmark) {
    view.cryptTime = static_cast<float>((GlobalTimer.ElapsedMs() - SceneClockOffset) * -BenchmarkUnitsPerMs);
  } else {
    int ms = Audio.StreamTimeMs(CurrentStream) - SceneClockOffset;
    view.cryptTime = static_cast<float>(ms * -SceneTiming::CryptUnitsPerMs);
  }
}

// Hands over to the next scene, which may continue this scene's stream from where it stands now.
void EndCrypt() {
  CryptRelease();
  EndScene();
}

// The wall, sill, panel and steps around and below the plate.
void DrawPlateSurroundings() {
  glPushMatrix();
  glScalef(2, 1, 1);
  BindCryptTexture(CryptTexture::Mamor);
  glTranslatef(0, -0.5f, -0.4f);
  DrawTiledQuad(2, 1, 1);
  glPopMatrix();

  glPushMatrix();
  glScalef(2, 1, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  TextureCoordinateGenerationOn();
  BindCryptTexture(CryptTexture::Spot);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTranslatef(0, -0.5f, -0.4f);
  DrawGradientQuad(2, 2, 2, 255, 0);
  TextureCoordinateGenerationOff();
  glDisable(GL_BLEND);
  glPopMatrix();

  glPushMatrix();
  BindCryptTexture(CryptTexture::Mamor);
  glTranslatef(0, -1.5f, -0.4f);
  glRotatef(90, 1, 0, 0);
  glPushMatrix();
  glScalef(4, 0.1f, 1);
  glTranslatef(0, -0.5f, 0);
  glRotatef(180, 1, 0, 0);
  DrawGradientQuad(1, 1, 0.05f, 255, 0.5f);
  glDisable(GL_DEPTH_TEST);
  TextureCoordinateGenerationOn();
  glEnable(GL_BLEND);
  BindCryptTexture(CryptTexture::Spot);
  DrawGradientQuad(1, 1, 0.05f, 192, 0.5f);
  TextureCoordinateGenerationOff();
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glPopMatrix();
  glPopMatrix();

  glPushMatrix();
  BindCryptTexture(CryptTexture::Mamor);
  glTranslatef(0, -1.5f, -0.5f);
  glRotatef(60, 1, 0, 0);
  glPushMatrix();
  glScalef(4, 1.25f, 1);
  glTranslatef(0, -0.5f, 0);
  glRotatef(180, 1, 0, 0);
  DrawGradientQuad(1, 1, 0.5f, 255, 0);
  TextureCoordinateGenerationOn();
  glEnable(GL_BLEND);
  BindCryptTexture(CryptTexture::Text);
  DrawGradientQuad(1, 2, 1, 128, 0);
  TextureCoordinateGenerationOff();
  glDisable(GL_BLEND);
  glPopMatrix();
  glScalef(4, 0.2f, 1.5f);
  glTranslatef(0, -5.5f, 0);
  for (int i = 0; i < 3; ++i) {
    glTranslatef(0, -0.5f, 0.5f);
    glRotatef(90, 1, 0, 0);
    BindCryptTexture(CryptTexture::Mamor);
    glPushMatrix();
    glRotatef(180, 1, 0, 0);
    DrawGradientQuad(1, 1, 0.25f, 255, i / 4.0f);
    glPopMatrix();

    TextureCoordinateGenerationOn();
    glEnable(GL_BLEND);
    BindCryptTexture(CryptTexture::Floor1);
    glPushMatrix();
    glRotatef(180, 1, 0, 0);
    DrawGradientQuad(1, 1, 0.25f, 160, 0);
    glPopMatrix();
    TextureCoordinateGenerationOff();
    glDisable(GL_BLEND);

    glTranslatef(0, 0.5f, 0.5f);
    glRotatef(-90, 1, 0, 0);
    BindCryptTexture(CryptTexture::Mamor);
    glPushMatrix();
    glRotatef(180, 1, 0, 0);
    DrawGradientQuad(1, 1, 0.125f, 228, i / 4.0f);
    glPopMatrix();
  }
  glPopMatrix();
}

}  // namespace

void DrawReliefHeight() {
  glEnable(GL_DEPTH_TEST);
  glBindTexture(GL_TEXTURE_2D, bumpTexture);
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
  DrawDisc(30, 1);
}

void DrawReliefLight(const float l[4]) {
  const float s[3] = {1, 0, 0};
  const float t[3] = {0, 1, 0};
  // Pass 2: add the inverted height, shifted toward the lamp.
  glColor4ub(255, 255, 255, 255);
  glDisable(GL_DEPTH_TEST);
  glBindTexture(GL_TEXTURE_2D, invertedBumpTexture);
  glBlendFunc(GL_ONE, GL_ONE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  glBegin(GL_QUADS);
  for (const float* vertex : EmbossVertices) {
    float q[3] = {vertex[2], vertex[3], vertex[4]};
    ComputeEmbossOffset(q, l, s, t);
    glTexCoord2f(vertex[0] + q[0], vertex[1] + q[1]);
    glVertex3f(vertex[2], vertex[3], 0);
  }
  glEnd();

  // Pass 3: times twice the colour.
  if (!embossOnly) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, baseTexture);
    glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);
    DrawDisc(30, 1);
  }
  glEnable(GL_DEPTH_TEST);
}

namespace {

// Two half rings around the plate; from T = 130 the translucent one swings open and shortens.
void DrawArchBands() {
  float T = view.T();
  glPushMatrix();
  BindCryptTexture(CryptTexture::Rusty3);
  glDisable(GL_BLEND);
  glTranslatef(0, 0, -0.2f);
  glRotatef(90, 0, 1, 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glTranslatef(0.35f, 0, 0);
  glScalef(-1, 1, 1);
  glColor4ub(255, 255, 255, 96);
  glPushMatrix();
  if (T >= 130) {
    glRotatef(90 + 3.5f * (T - 130), 1, 0, 0);
    DrawArcStrip(30, 0.15f, 5 - (T - 130) / 35, 180 - 7 * (T - 130));
  } else {
    glRotatef(90, 1, 0, 0);
    DrawArcStrip(30, 0.15f, 5, 180);
  }
  glPopMatrix();
  glRotatef(90, 1, 0, 0);
  glScalef(-1, 1, 1);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glTranslatef(-0.35f, 0, 0);
  glColor4ub(160, 160, 160, 255);
  DrawArcStrip(30, 0.2f, 5, 180);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glPopMatrix();
}

// The lamp darkens what is around it and shows a bright core that hides behind the structures above.
void DrawLamp() {
  float g = 2 * (view.advance - 9.5f);
  glPushMatrix();
  glTranslatef(lightPos[0] / 2, lightPos[1] / 2, 0);
  BindCryptTexture(CryptTexture::LightMask);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glColor4f(g, g, g, g);
  glDisable(GL_DEPTH_TEST);
  glRotatef(60 - 5 * view.camPitch, 1, 0, 0);
  DrawQuad(7.6f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  BindCryptTexture(CryptTexture::Star);
  glColor4f(1, 1, 1, g);
  DrawQuad(0.5f);
  glTranslatef(0, -0.5f, 0);
  lampVisibility = NextLampVisibility(lampVisibility, lightPos[0], lightPos[1], view.speedFactor);
  glColor4f(1, 1, 1, (view.advance - 9.5f) * lampVisibility);
  DrawQuad(0.35f);
  glPopMatrix();
  glPushMatrix();
  glEnable(GL_LIGHT1);
  glEnable(GL_LIGHTING);
  glLightfv(GL_LIGHT1, GL_POSITION, lightPos);
  glPopMatrix();
}

void DrawEndRoom() {
  glColor4ub(255, 255, 255, 255);
  // The view's rotation undone, to carry the lamp into the frame the emboss offsets are measured in.
  glLoadIdentity();
  glRotatef(-view.camYaw, 0, 1, 0);
  glRotatef(-view.camPitch, 1, 0, 0);
  glTranslatef(0, 0, -0.1f);
  float M[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, M);

  ApplyCryptCamera(view);
  glTranslatef(0, 4.5f, 8.22f * view.advance - 88);
  glRotatef(-60, 1, 0, 0);
  float l[4] = {lightPos[0], lightPos[1], lightPos[2], 1};
  TransformByMatrix(M, l);
  DrawReliefHeight();
  DrawPlateSurroundings();
  DrawReliefLight(l);

  // Where the lamp goes next; drawn there from now on, lighting the relief from the next frame on.
  lightPos[0] = 2 * std::cos(view.cryptTime / 3);
  lightPos[1] = 2 * std::sin(2 * view.cryptTime / 3);
  lightPos[2] = 0.1f;
  DrawArchBands();
  if (view.advance > 9.5f) DrawLamp();
  glDisable(GL_LIGHTING);
}

void DrawFadeAndFlashes() {
  float T = view.T();
  if (view.fadeToWhite) DrawFlash((T - 140) / 3);
  if ((29.4f < T && T < 31.4f) || (108.5f < T && T < 110.5f)) {
    float T0 = T >= 31.4f ? 108.5f : 29.4f;
    DrawFlash(0.5f - 0.5f * std::cos(Pi * (T - T0)));
  }
}

}  // namespace

void UpdateCryptCamera(CryptView& v) {
  const float T = v.T();
  auto ease = [](float x) { return 1 - std::cos(x); };  // 0 .. 2 over half a turn

  if (T < 108.15f) {
    v.advance = (T - 20) * 0.095f + 1.5f;
  } else if (T < 113.15f) {
    v.advance = 9.575f + 0.3f * ease(Pi * (T - 108.15f) / 10 + 1.57075f);
  }

  if (T < 10) {
    v.camPitch = -2 - 7 * (std::cos(Pi * T / 10) + 1);
    v.camYaw = -10;
    v.camRoll = -3;
    v.advance = 1;
  } else if (T < 15) {
    v.camYaw = 3.5f * ease(Pi * (T - 10) / 5) - 10;
    v.camRoll = -3 - 0.5f * ease(Pi * (T - 10) / 5);
    v.advance = 1;
  } else if (T < 20) {
    v.camPitch = ease(Pi * (T - 15) / 5) - 2;
    v.camRoll = 2 * ease(Pi * (T - 15) / 5) - 4;
    v.advance = 1 + 0.5f * ease(Pi * (T - 15) / 10);
  } else if (T < 30) {
    v.camPitch = std::cos(Pi * (T - 20) / 5) - 1;
    v.camYaw = 4 * ease(Pi * (T - 20) / 5) - 3 - 2.5f * ease(Pi * (T - 20) / 10);
  } else if (T < 40) {
    v.camPitch = 2 - 2 * std::cos(Pi * (T - 30) / 5);
    v.camYaw = 3 * ease(Pi * (T - 30) / 5) - 8 + 4 * ease(Pi * (T - 30) / 10);
  } else if (T < 90) {
    v.camPitch = ease(Pi * (T - 40) / 12.5f) - 0.5f * ease(Pi * (T - 40) / 6.25f);
    float swing = std::sin(Pi * (T - 40) / 20);
    v.camYaw = swing * swing * 1.5f * (std::cos(Pi * (T - 65) / 25) + 1);
  }

  if (35 < T && T < 75) v.camRoll = 0.5f * ease(Pi * (T - 35) / 10) - ease(Pi * (T - 35) / 5);

  if (130 < T && T < 150) {
    v.camPitch = 9 * ease(Pi * (T - 130) / 40);
    v.advance = 10.1745f + 0.5f * ease(Pi * (T - 130) / 40);
    v.fadeToWhite = true;
  }
}

float NextLampVisibility(float visibility, float x, float y, float speedFactor) {
  const float slowStep = 30 * speedFactor / 255;
  const float fastStep = 50 * speedFactor / 255;
  const float full = 220.0f / 255;
  const bool outside = x >= 1.5f || x <= -1.5f;
  // Outside, the structures reach down to y = 0.1; between them, to y = -1.7, and the core fades faster.
  const bool hidden = outside ? y >= 0.1f : y >= -1.7f;
  if (hidden) {
    const float lastStep = (outside ? 30.0f : 50.0f) / 255;
    if (visibility <= lastStep) return 0;
    return visibility - (outside ? slowStep : fastStep);
  }
  return visibility < full ? visibility + slowStep : visibility;
}

void ComputeEmbossOffset(float q[3], const float l[4], const float s[3], const float t[3]) {
  float d[3] = {l[0] - q[0], l[1] - q[1], l[2] - q[2]};
  float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // A light sitting exactly on the vertex has no direction: no shift rather than a NaN coordinate.
  if (length > 0) {
    for (float& c : d) c /= length;
  }
  q[0] = (d[0] * s[0] + d[1] * s[1] + d[2] * s[2]) * 0.01f;
  q[1] = (d[0] * t[0] + d[1] * t[1] + d[2] * t[2]) * 0.01f;
}

void ApplyCryptCamera(const CryptView& v) {
  glLoadIdentity();
  glTranslatef(0, 0.015f * std::sin(v.cryptTime) - 5 + 0.015f * std::sin(30 * v.advance), 0);
  glRotatef(5 * v.camPitch, 1, 0, 0);
  glRotatef(5 * v.camYaw, 0, 1, 0);
  glRotatef(5 * v.camRoll + 0.5f * std::sin(0.5f * v.cryptTime), 0, 0, 1);
}

void BindCryptTexture(CryptTexture texture) { textures.Bind(static_cast<int>(texture)); }

GLUquadric* CryptQuadric() { return quadric; }

}  // namespace crypt_scene

using namespace crypt_scene;

int CryptInit() {
  ready = false;
  ResetDust();
  calibration = FrameRateCalibration{};
  embossOnly = false;
  firstFrame = true;
  view = CryptView{};
  OpenSceneMusic(4);

  SetScenePerspective(30.0);
  textures.LoadAll();
  if (!LoadBumpTextures()) return 0;

  SetCommonSceneState();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT1);
  CreateFlames();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogf(GL_FOG_START, 9);
  glFogf(GL_FOG_END, 28);
  glFogf(GL_FOG_DENSITY, 0.075f);
  const GLfloat fogColour[4] = {0, 0, 0, 1};
  glFogfv(GL_FOG_COLOR, fogColour);
  glEnable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  SeedParticles();
  BindCryptTexture(CryptTexture::Star);
  if (!quadric) quadric = gluNewQuadric();
  gluQuadricNormals(quadric, GLU_SMOOTH);
  gluQuadricTexture(quadric, GL_TRUE);
  SetUpCryptLight();
  SetLargeDustGlows();
  ready = true;
  return 1;
}

void CryptDraw() {
  // Without its relief Init is not ready: nothing to draw with, so the scene hands over at once.
  if (!BeginSceneFrame(firstFrame, ready, StartSceneClock, EndCrypt)) return;
  calibration.Step(view.T(), view.speedFactor);
  UpdateCryptCamera(view);

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_FOG);
  if (TorchStage(9) > 1) DrawEndRoom();
  DrawCorridorFloor(view);
  DrawTorches(view);
  DrawDust(view);
  DrawStarGlow(view);
  DrawFadeAndFlashes();

  SampleClock();
  if (view.T() > SceneTiming::CryptEnd) EndCrypt();
}

// Frees everything the scene made, not only its pictures: nothing reads them after the scene. Safe to call
// any number of times, also before Init.
void CryptRelease() {
  textures.DeleteAll();
  DeleteReliefTextures();
  if (quadric) gluDeleteQuadric(quadric);
  quadric = nullptr;
  FreeFlames();
  ready = false;
}
