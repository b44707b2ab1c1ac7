// WAVER: the logo lies on a sheet that floats in space while the camera swings around and over it; a sun
// circles above, throwing coloured sparks, and from the middle of the scene on ripples spread over the
// sheet and bend the picture. The colour buffer is never cleared: each frame darkens the last one, which
// leaves trails. One white frame opens the scene and it fades to white at the end. This file holds the
// set-up, clock, camera, sparks, sun and light; the sheet is in waver_sheet.cpp.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/program_state.h"
#include "core/random.h"
#include "platform/display_swap.h"
#include "render/gl_maths.h"
#include "render/quads.h"
#include "render/texture_set.h"
#include "render/veils.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_timing.h"
#include "scenes/scenes.h"
#include "scenes/waver/waver_scene.h"

namespace waver_scene {

namespace {
float SinSquared(float x) {
  const float s = std::sin(x);
  return s * s;
}
}  // namespace

Camera CameraAt(float t, const Camera& previous) {
  Camera camera = previous;
  if (t < 10.0f) {
    const float swing = std::cos((t / 10.0f + 1.0f) * 1.57075f);
    camera.distance = swing * 25.0f;
    camera.tilt = swing * -45.0f;
  } else {
    const float u = t - 10.0f;
    camera.tilt = 45.0f - 30.0f * SinSquared(u / 20.0f);
    camera.spin = 360.0f * SinSquared(u / 50.0f);
    camera.distance = 5.0f * SinSquared(u / 10.0f) - 25.0f;
  }
  if (t > 90.0f) camera.distance = (1.0f - std::cos((t - 90.0f) * Pi / 10.0f)) * 10.0f - 20.0f;
  camera.distance = std::min(camera.distance, -2.5f);
  return camera;
}

float TrailDarkness(float distance) {
  if (distance <= -20.0f) return 0.25f;
  return std::max(0.25f - (distance + 20.0f) / 40.0f, 0.0f);
}

float CameraLift(float t) {
  if (t > 30.0f) return 1.5f;
  return (1.0f - std::cos((t - 2.0f) * Pi / 28.0f)) * 0.5f + 0.5f;
}

void SunPosition(float S, float out[3]) {
  out[0] = std::sin(4.0f * S * 3.14f / 360.0f) * 10.0f;
  out[1] = std::sin(2.0f * S * 3.14f / 360.0f) * 10.0f;
  out[2] = 3.0f - std::cos(8.0f * S * 3.14f / 360.0f) * 2.5f;
}

// A spark is reborn once its alpha falls below 3, but a late frame can carry it well past 0 first; taken
// as a byte, that negative alpha would light the spark at nearly full strength for its last frame. It
// stays at 0 instead.
int SparkAlpha(int alphaBase, float ageMs, float t) {
  const int left = alphaBase - int(ageMs / 8.0f);
  const int alpha = t >= 20.0f ? left : int(float(left) * (t - 6.0f) / 14.0f);
  return std::clamp(alpha, 0, 255);
}

float SceneTimeAt(double elapsedMs, bool benchmark) {
  const double msPerUnit = benchmark ? SceneTiming::WaverMsPerUnitBenchmark : SceneTiming::WaverMsPerUnit;
  return float(elapsedMs / msPerUnit + SceneTiming::WaverStart);
}

}  // namespace waver_scene

namespace {

using namespace waver_scene;

enum WaverTexture { Logo, SunGlow, SunCore, SparkPicture, WaverTextureCount };
TextureSet<WaverTextureCount> textures({{
    {"data\\logotalvora.jpg"},
    {"data\\white.jpg"},
    {"data\\sun2.jpg"},
    {"data\\star.jpg"},
}});

struct Spark {
  float position[3];
  float travelled;
  float speed;
  float startSpeed;
  int red, green, blue;  // 128..255
  int alphaBase;         // -1 until the first frame gives it a life
  int angle;             // degrees, 0..89
  int birthMs;           // clock reading at its birth
};
constexpr int SparkCount = 200;
Spark sparks[SparkCount];

Sheet sheet;
Camera camera;
float waverTime = 0.0f;     // computed at the end of a frame, drawn with by the next
float rippleClock = -1.0f;  // set from t = 34 on, used from the frame after
bool firstFrame = true;
// False until Init has run: a Draw before it hands over at once. A picture that cannot be had is drawn
// as the checker; the scene plays on.
bool ready = false;

constexpr float RipplesFrom = 34.0f;
constexpr float FadeToWhiteFrom = 95.0f;
constexpr float SparksFrom = 6.0f;

// The benchmark draws this scene in a 640 x 480 area on every display, so that its frame rate does not
// depend on the display mode. Both sides are compared: a display of 640 pixels' width but another height
// would otherwise draw a picture of another size.
bool UsesCentredViewport() { return Settings.benchmark && (Settings.width != 640 || Settings.height != 480); }

// The clock reading the sparks' ages are measured on: whole ms of the timer or the stream.
int ClockNowMs() { return int(SceneClockMs()); }

void SetSheetMaterial() {
  const GLfloat diffuse[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  const GLfloat ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  const GLfloat specular[4] = {0.75f, 0.75f, 0.75f, 1.0f};
  glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
  glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  glMateriali(GL_FRONT, GL_SHININESS, 10);
}

void SetUpLight() {
  const GLfloat grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  const GLfloat position[4] = {0.0f, 8.0f, -20.0f, 1.0f};
  glEnable(GL_LIGHTING);
  glLightfv(GL_LIGHT1, GL_AMBIENT, grey);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, grey);
  glLightfv(GL_LIGHT1, GL_SPECULAR, grey);
  glLightfv(GL_LIGHT1, GL_POSITION, position);
  glEnable(GL_LIGHT1);
}

float SparkSpeedDraw() { return RandomUnit(0.0001f) + 0.005f; }
int SparkColourDraw() { return Rand() % 128 + 128; }

void SeedSparks() {
  for (Spark& spark : sparks) {
    spark = Spark{};
    spark.startSpeed = spark.speed = SparkSpeedDraw();
    spark.red = SparkColourDraw();
    spark.green = SparkColourDraw();
    spark.blue = SparkColourDraw();
    spark.alphaBase = -1;
    spark.angle = Rand() % 90;
  }
}

void RebirthSpark(Spark& spark, const float sun[3], int nowMs) {
  std::copy(sun, sun + 3, spark.position);
  spark.red = SparkColourDraw();
  spark.green = SparkColourDraw();
  spark.blue = SparkColourDraw();
  spark.alphaBase = Rand() % 255;
  spark.travelled = 0.0f;
  spark.startSpeed = spark.speed = SparkSpeedDraw();
  spark.birthMs = nowMs;
}

// Darkens the last picture (the trails), or whitens it on the first frame and in the closing fade.
void DrawVeils(float t) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(0.0f, 0.0f, 0.0f, TrailDarkness(camera.distance));
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  DrawScreenCover();
  if (t < 0.01f) {
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawScreenCover();
    glEnable(GL_BLEND);
  }
  if (t > FadeToWhiteFrom) {
    glColor4f(1.0f, 1.0f, 1.0f, (t - FadeToWhiteFrom) / 1.5f);
    DrawScreenCover();
  }
  glEnable(GL_TEXTURE_2D);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_LIGHTING);
}

void ApplyCameraFrame(float t) {
  glLoadIdentity();
  glTranslatef(0.0f, CameraLift(t), camera.distance);
  glRotatef(2.0f * camera.tilt - 90.0f, 1.0f, 0.0f, 0.0f);
  glRotatef(camera.spin, 0.0f, 0.0f, 1.0f);
}

// Undoes the camera's turn, so that a square drawn next faces the viewer.
void FaceTheCamera() {
  glRotatef(-camera.spin, 0.0f, 0.0f, 1.0f);
  glRotatef(90.0f - 2.0f * camera.tilt, 1.0f, 0.0f, 0.0f);
}

void DrawLogoSheet() {
  textures.Bind(Logo);
  SetSheetMaterial();
  glPushMatrix();
  glEnable(GL_LIGHTING);
  glScalef(-1.0f, -1.0f, 1.0f);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glPushMatrix();
  glTranslatef(-12.8f, 12.8f, 0.0f);
  glScalef(1.0f, -1.0f, 1.0f);
  glFrontFace(GL_CCW);
  DrawSheet(sheet);
  glPopMatrix();
  glPopMatrix();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
}

void DrawSparks(float t, const float sun[3]) {
  textures.Bind(SparkPicture);
  const int nowMs = ClockNowMs();
  for (int k = 0; k < SparkCount; ++k) {
    Spark& spark = sparks[k];
    const float age = float(nowMs - spark.birthMs);
    glPushMatrix();
    glTranslatef(spark.position[0], spark.position[1], spark.position[2]);
    FaceTheCamera();
    glRotatef(float(spark.angle - 135), 0.0f, 0.0f, 1.0f);
    glTranslatef(spark.travelled, 0.0f, 0.0f);
    glColor4ub(GLubyte(spark.red), GLubyte(spark.green), GLubyte(spark.blue),
               GLubyte(SparkAlpha(spark.alphaBase, age, t)));
    if (t > SparksFrom) DrawQuadTransposed(1.125f - float(k) * 0.75f / 200.0f);
    spark.travelled = age * spark.speed / 35.0f;
    spark.speed = std::max(spark.startSpeed - age / 2500000.0f, 0.005f);
    if (spark.alphaBase - int(age / 8.0f) < 3) RebirthSpark(spark, sun, nowMs);
    glPopMatrix();
  }
}

void DrawSun(float S, const float sun[3]) {
  glPushMatrix();
  glTranslatef(sun[0], sun[1], sun[2]);
  FaceTheCamera();
  glColor4ub(128, 192, 255, 255);
  glRotatef(2.0f * S, 0.0f, 0.0f, 1.0f);
  textures.Bind(SunGlow);
  DrawQuadTransposed(std::sin(12.0f * S * Pi / 360.0f) + 2.57075f);
  textures.Bind(SunCore);
  DrawQuadTransposed(2.0f * std::sin(6.0f * S * Pi / 360.0f) + 3.0f);
  glPopMatrix();
}

// The light goes where the sun is, offset once more by the sun's position; it lights the next frame's sheet.
void MoveLightToTheSun(const float sun[3]) {
  const GLfloat position[4] = {sun[0], sun[1], sun[2], 1.0f};
  glTranslatef(sun[0], sun[1], sun[2]);
  glEnable(GL_LIGHTING);
  glLightfv(GL_LIGHT1, GL_POSITION, position);
}

// The sparks are born with the scene's first frame.
void StartWaverClock() {
  ContinueSceneClock();
  const int nowMs = ClockNowMs();
  for (Spark& spark : sparks) spark.birthMs = nowMs;
}

void EndWaver() {
  EndScene();
  WaverRelease();
  if (UsesCentredViewport()) glViewport(0, 0, GLsizei(Settings.width), GLsizei(Settings.height));
}

}  // namespace

int WaverInit() {
  ready = false;
  waverTime = 0.0f;
  firstFrame = true;
  rippleClock = -1.0f;
  camera = Camera{};

  if (UsesCentredViewport()) {
    // Nothing is drawn outside the centred area: both buffers start black there.
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    for (int i = 0; i < 2; ++i) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      SwapDisplayBuffers();
    }
    glViewport(int(Settings.width) / 2 - 320, int(Settings.height) / 2 - 240, 640, 480);
  }
  SetScenePerspective(100.0);

  SetCommonSceneState();
  glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  SetUpLight();
  SetSheetMaterial();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDisable(GL_DEPTH_TEST);

  textures.LoadAll();
  ResetSheet(sheet);
  SeedSparks();
  ready = true;
  return 1;
}

void WaverDraw() {
  if (!BeginSceneFrame(firstFrame, ready, StartWaverClock, EndWaver)) return;
  const float t = waverTime;
  camera = CameraAt(t, camera);
  DrawVeils(t);
  ApplyCameraFrame(t);

  UpdateSheet(sheet, rippleClock);
  if (t > RipplesFrom) rippleClock = (t - RipplesFrom) / 1.5f + 2.0f;
  DrawLogoSheet();

  const float S = 10.0f * t;
  float sun[3];
  SunPosition(S, sun);
  DrawSparks(t, sun);
  DrawSun(S, sun);
  MoveLightToTheSun(sun);

  waverTime = SceneTimeAt(SceneElapsedMs(), Settings.benchmark);
  if (waverTime > SceneTiming::WaverEnd) EndWaver();
}

// Frees what the scene made: its four pictures. Safe any number of times, also before Init.
void WaverRelease() {
  textures.DeleteAll();
  ready = false;
}
