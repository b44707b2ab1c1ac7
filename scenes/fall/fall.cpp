// FALL: a waterfall seen from the front. The falling water fills the background; seven curling sheets of
// foam and spray scroll over the lip toward the viewer; two cliffs frame the picture and slide apart as the
// camera pushes in; a two-layer pool lies at the foot, where mist puffs rise and spin over two clusters of
// splash rings; droplets are thrown off the lip along parabolas. The scene opens from a white veil and ends
// in a fade to black. This file holds the set-up, the clock and the frame; the sheets and the pool are in
// fall_sheets.cpp, the droplets' and the puffs' life rules in fall_spray.cpp.
#include <GL/gl.h>

#include <cmath>
#include <cstdint>

#include "audio/audio_handles.h"
#include "core/program_state.h"
#include "core/random.h"
#include "render/gl_maths.h"
#include "render/quads.h"
#include "render/texture_set.h"
#include "render/veils.h"
#include "scenes/fall/fall_scene.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_timing.h"
#include "scenes/scenes.h"

namespace fall_scene {

float SceneTimeAt(double elapsedMs, bool benchmark) {
  const double msPerUnit = benchmark ? SceneTiming::FallMsPerUnitBenchmark : SceneTiming::FallMsPerUnit;
  return float(elapsedMs / msPerUnit);
}

float ZoomAt(float t) {
  if (t < 3.0f) return (1.0f - std::cos(t * Pi / 6.0f)) * 2.0f;
  return t - 1.0f;
}

float FlowAt(float t) { return -t / 10.0f; }

float VeilAlpha(float t) { return (std::cos(t * Pi / 4.0f) + 1.0f) / 2.0f; }

float FadeToBlackAt(float t) { return (1.0f - std::cos((t - FadeFrom) * Pi / 8.0f)) / 2.0f; }

}  // namespace fall_scene

namespace {

using namespace fall_scene;

constexpr int FallSceneIndex = 8;

enum FallTexture {
  FallFront,
  Water,
  FallLeft,
  Foam,
  FallLeftMask,
  FallRight,
  FallRightMask,
  FloodMask,
  Smoke,
  CircleFill,
  FineFoam,
  Noise,
  CircleEmpty,
  Spray,
  WaterTop,
  FallTextureCount
};
TextureSet<FallTextureCount> textures({{
    {"Data\\fallfront1.jpg"},
    {"Data\\water.jpg"},
    {"Data\\fallleft1.jpg"},
    {"Data\\cl.jpg"},
    {"Data\\fallleftmask.jpg"},
    {"Data\\fallright.jpg"},
    {"Data\\fallrightmask.jpg"},
    {"Data\\floodmask1.jpg"},
    {"Data\\smoke.jpg"},
    {"Data\\circlefill.jpg"},
    {"Data\\cl1.jpg"},
    {"Data\\noise1.jpg"},
    {"Data\\circleempty.jpg"},
    {"Data\\watpt.jpg"},
    {"Data\\water1.jpg"},
}});

Droplet droplets[DropletCount];
MistPuff mist[MistPuffCount];

float sceneTime = 0.0f;  // computed at the end of a frame, drawn with by the next
float zoom = 0.0f;       // computed from the previous frame's time, so a frame behind sceneTime
float flow = 0.0f;
bool firstFrame = true;
// False until Init has run: a Draw before it hands over at once. A picture that cannot be had is drawn
// as the checker; the scene plays on.
bool ready = false;

// The foam sheets in their drawing order: each is scaled, then moved to (x, y) and pushed in with the
// camera.
struct SheetPlacement {
  float scaleX, scaleY;
  float x, y;
  FallTexture texture;
  SheetKind kind;
  float length;
  int alpha;
  float s0;
};
constexpr SheetPlacement Sheets[] = {
    {1.75f, 2.0f, -0.8f, -1.72f, Foam, SheetKind::Drifting, 0.2f, 128, 0.7f},
    {1.0f, 2.0f, -2.1f, -1.71f, FineFoam, SheetKind::Narrowing, 0.3f, 128, 0.2f},
    {1.0f, 2.0f, 0.1f, -1.71f, FineFoam, SheetKind::Narrowing, 0.4f, 128, 0.2f},
    {3.0f, 2.0f, -0.15f, -1.71f, Foam, SheetKind::Drifting, 0.6f, 128, 0.5f},
    {4.5f, 2.0f, -0.24f, -1.725f, FineFoam, SheetKind::Flaring, 1.0f, 128, 0.0f},
    // The thin side streams.
    {0.5f, 2.2f, 4.0f, -1.5f, Noise, SheetKind::Narrowing, 0.2f, 192, 0.0f},
    {0.3f, 3.0f, -13.0f, -1.2f, Noise, SheetKind::Narrowing, 0.1f, 160, 0.3f},
};

void BindTexture(FallTexture texture) { textures.Bind(texture); }

// The first frame: the benchmark restarts its timer and the silent stream starts over; the song has
// played since Init, so the scene measures from where it stands now, a few ms in. Every droplet and puff
// is born at this moment, so they all start together.
void StartFallClock() {
  if (Settings.benchmark || !Settings.music) StartSceneClock();
  SceneClockOffset = int32_t(SceneClockMs());
  for (Droplet& droplet : droplets) droplet.birthMs = int32_t(SceneClockMs());
  for (MistPuff& puff : mist) puff.birthMs = int32_t(SceneClockMs());
}

// Droplets thrown off the lip: each grows to its size, drifts sideways and falls, fading toward the pool;
// below it they are born again at the lip. Every age reads the clock afresh.
void DrawDroplets() {
  glLoadIdentity();
  glTranslatef(0.0f, zoom / 175.0f + 1.9f, -10.0f);
  BindTexture(Spray);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
  for (int i = 0; i < DropletCount; ++i) {
    Droplet& droplet = droplets[i];
    const double now = SceneClockMs();
    const double age = now - droplet.birthMs;
    glPushMatrix();
    glTranslatef(DropletX(droplet, i), droplet.drop - 0.03f, float(i % 10) / 10.0f);
    glColor4ub(GLubyte(droplet.red), GLubyte(droplet.green), GLubyte(droplet.blue),
               GLubyte(DropletAlpha(droplet.drop)));
    glTranslatef(0.0f, -0.5f, 0.0f);
    if (i % 3 == 0) glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
    DrawQuad(droplet.size);
    glPopMatrix();
    if (AgeDroplet(droplet, age)) RespawnDroplet(droplet, int32_t(now), Rand);
  }
}

void DrawBackground() {
  glPushMatrix();
  glScalef(1.5f, 1.0f, 1.0f);
  glTranslatef(1.55f, 1.9f, zoom / 20.0f + 0.1f);
  glColor4ub(255, 255, 255, 255);
  BindTexture(FallFront);
  DrawQuad(10.2f);
  glPopMatrix();
}

void DrawSheets() {
  for (const SheetPlacement& sheet : Sheets) {
    glPushMatrix();
    glScalef(sheet.scaleX, sheet.scaleY, 1.0f);
    glTranslatef(sheet.x, sheet.y, zoom / 20.0f);
    BindTexture(sheet.texture);
    switch (sheet.kind) {
      case SheetKind::Narrowing: DrawFallSheet(SheetSteps, sheet.length, sheet.alpha, sheet.s0, flow); break;
      case SheetKind::Drifting: DrawFallSheetDrifting(SheetSteps, sheet.length, sheet.alpha, sheet.s0, flow); break;
      case SheetKind::Flaring: DrawFallSheetFlaring(SheetSteps, sheet.length, sheet.alpha, flow); break;
    }
    glPopMatrix();
  }
}

// Two layers lying flat at the foot, both fading out toward the back, their textures moving apart.
void DrawPool(float t) {
  glPushMatrix();
  BindTexture(Water);
  glColor4ub(255, 255, 255, 128);
  glTranslatef(-1.0f, -3.0f, 4.4f);
  glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
  glScalef(1.55f, 1.5f, 1.0f);
  DrawPoolFadeIn(7.0f, 0.1f * std::cos(t / 2.0f) + 0.25f, flow);
  glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
  BindTexture(WaterTop);
  DrawPoolFadeOut(7.0f, 0.1f * std::sin(t / 5.0f) + 0.25f, flow);
  glDisable(GL_FOG);
  glPopMatrix();
}

// Lying flat in front of the fall, where the mist rises.
void FlatAtTheFoot(float x, float y) {
  glLoadIdentity();
  glTranslatef(x, y, zoom / 55.0f - 5.0f);
  glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
}

// The rings of a cluster borrow the size and alpha of five mist puffs (as the previous frame left them),
// so they grow and fade with them.
void DrawRings(int firstPuff) {
  BindTexture(CircleEmpty);
  for (int k = firstPuff; k < firstPuff + 5; ++k) {
    glColor4f(1.0f, 1.0f, 1.0f, mist[k].alpha * 0.5f);
    DrawQuad(mist[k].size / 1.5f);
  }
}

void DrawSplashes() {
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0.0f, -1.0f, zoom / 55.0f - 5.0f);
  BindTexture(CircleFill);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
  glColor4ub(255, 255, 255, 255);
  DrawQuad(3.5f);
  glColor4ub(255, 255, 255, 128);
  DrawQuad(1.2f);
  glPopMatrix();

  glPushMatrix();
  FlatAtTheFoot(1.065f, -0.987f);
  glColor4ub(255, 255, 255, 128);
  DrawQuad(0.25f);  // the splash disc still bound
  DrawRings(0);
  glPopMatrix();

  glPushMatrix();
  FlatAtTheFoot(-1.03f, -1.027f);
  glColor4ub(255, 255, 255, 128);
  BindTexture(CircleFill);
  DrawQuad(0.15f);
  DrawRings(5);
  glPopMatrix();
}

// Puffs in a row across the foot, rising, growing and turning as they fade; a faded one is born again.
void DrawMist() {
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0.0f, -1.0f, zoom / 55.0f - 5.0f);
  BindTexture(Smoke);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  for (int i = 0; i < MistPuffCount; ++i) {
    MistPuff& puff = mist[i];
    const double now = SceneClockMs();
    const int32_t age = int32_t(now - puff.birthMs);
    glPushMatrix();
    glTranslatef(float(i) * 1.2f / 100.0f - 0.6f, puff.height, 0.0f);
    puff.alpha = MistAlpha(puff, age);
    glColor4f(1.0f, 1.0f, 1.0f, puff.alpha);
    glRotatef(MistSpin(puff, i, flow), 0.0f, 0.0f, 1.0f);
    DrawQuad(puff.size);
    glPopMatrix();
    if (AgeMistPuff(puff, age)) RespawnMistPuff(puff, int32_t(now), Rand);
  }
  glPopMatrix();
}

// The dark band across the foot: darkens the picture where the mask is bright.
void DrawFootBand() {
  glPushMatrix();
  glLoadIdentity();
  glScalef(2.0f, 0.58f, 1.0f);
  glTranslatef(0.0f, -2.32f, -5.4f);
  BindTexture(FloodMask);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  DrawQuad(3.0f);
  glPopMatrix();
}

// A cliff: its mask darkens the picture where the cliff stands, then its image is added there.
void DrawCliff(FallTexture mask, FallTexture image) {
  BindTexture(mask);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  DrawQuad(3.0f);
  BindTexture(image);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor4f(0.99f, 0.99f, 0.99f, 1.0f);
  DrawQuad(3.0f);
}

// The cliffs slide apart and toward the viewer as the camera pushes in.
void DrawCliffs() {
  glPushMatrix();
  glScalef(2.0f, 4.0f, 1.0f);
  glTranslatef(-3.0f - zoom / 30.0f, 0.0f, zoom / 10.0f + 2.5f);
  DrawCliff(FallLeftMask, FallLeft);
  glPopMatrix();

  glPushMatrix();
  glScalef(4.0f, 4.0f, 1.0f);
  glTranslatef(zoom / 25.0f + 0.35f, -0.2f, zoom / 10.0f + 2.0f);
  DrawCliff(FallRightMask, FallRight);
  glPopMatrix();
}

void SetFallState() {
  SetCommonSceneState();
  glDepthFunc(GL_LEQUAL);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // Set for the state it leaves behind, but never switched on: nothing in the scene is fogged.
  glFogi(GL_FOG_MODE, GL_EXP2);
  glFogf(GL_FOG_START, 8.5f);
  glFogf(GL_FOG_END, 9.0f);
  glFogf(GL_FOG_DENSITY, 0.175f);
  const GLfloat fogColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  glFogfv(GL_FOG_COLOR, fogColour);
  glDisable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
}

}  // namespace

int FallInit() {
  ready = false;
  sceneTime = 0.0f;
  zoom = 0.0f;
  flow = 0.0f;
  firstFrame = true;

  OpenSceneMusic(FallSceneIndex);
  // The song starts at once, not on the first frame: the first frame measures from where it then stands.
  if (!Settings.benchmark && Settings.music) Audio.PlayStream(CurrentStream);

  SetScenePerspective(25.0);
  SetFallState();
  textures.LoadAll();
  for (Droplet& droplet : droplets) SeedDroplet(droplet, Rand);
  for (MistPuff& puff : mist) SeedMistPuff(puff, Rand);
  ready = true;
  return 1;
}

void FallDraw() {
  if (!BeginSceneFrame(firstFrame, ready, StartFallClock, EndScene)) return;
  const float t = sceneTime;

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_BLEND);
  DrawDroplets();

  // The base of the background, the sheets, the pool and the cliffs.
  glLoadIdentity();
  glTranslatef(1.0f, 0.0f, -17.0f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  DrawBackground();
  DrawSheets();
  DrawPool(t);
  DrawSplashes();
  DrawMist();
  DrawFootBand();
  DrawCliffs();

  if (t < VeilUntil) DrawFlash(VeilAlpha(t));
  if (t > FadeFrom) DrawFadeToBlack(FadeToBlackAt(t));

  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  flow = FlowAt(t);
  zoom = ZoomAt(t);
  sceneTime = SceneTimeAt(SceneElapsedMs(), Settings.benchmark);
  // FALL keeps its pictures after its end; ReleaseCurrentScene or the exit frees them.
  if (sceneTime > SceneTiming::FallEnd) EndScene();
}

// Frees everything the scene made. Safe to call any number of times, also before Init.
void FallRelease() {
  textures.DeleteAll();
  ready = false;
}
