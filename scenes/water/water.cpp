// WATER: the camera skims low over an endless rippling sea that mirrors an environment map, under a large
// sky plane; a band lies on the horizon, glints twinkle below a moon or a sun. Three phases (moonlit night,
// day with a turning sun flare, sunset) each have their own sky and sea, and white flashes join them; in
// the last one a jet with coloured trails, an exhaust plume and a shadow crosses the screen. The scene
// fades in from black and ends on a white flash. It continues the previous scene's stream and opens none.
// This file holds the set-up, the clock, the sea, the sky, the horizon band and the veils; the glints, the
// sun and the jet are in water_sprites.cpp, the arithmetic in water_field.cpp.
#include <GL/gl.h>
#include <GL/glu.h>

#include "audio/audio_handles.h"
#include "core/program_state.h"
#include "core/random.h"
#include "render/quads.h"
#include "render/texture_coordinate_generation.h"
#include "render/texture_set.h"
#include "render/veils.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/water/water_scene.h"

namespace {

using namespace water_scene;

TextureSet<WaterTextureCount> textures({{
    {"data\\esaflr.jpg"},
    {"data\\senv36.jpg"},
    {"data\\sky7.jpg"},
    {"data\\env26.jpg"},
    {"data\\sky27.jpg"},
    {"data\\env17.jpg"},
    {"data\\sky17.jpg"},
    {"data\\basic2.jpg"},
    {"data\\white.jpg"},
    {"data\\moon1.jpg"},
    {"data\\f16.jpg"},
    {"data\\f16mask.jpg"},
    {"data\\basic2.jpg"},
    {"data\\sun2.jpg"},
    {"data\\trail.jpg"},
    {"data\\trailleft.jpg"},
    {"data\\trailright.jpg"},
    {"data\\floodmask.jpg"},
}});

constexpr WaterTexture SeaOfPhase[3] = {SeaNight, SeaDay, SeaSunset};
constexpr WaterTexture SkyOfPhase[3] = {SkyNight, SkyDay, SkySunset};

// Where the horizon band lies in each phase, on a plane 1 in front of the eye, and its size there.
struct Band {
  float x, y, width, height;
};
constexpr Band HorizonBandOfPhase[3] = {
    {0.15f, -0.11f, 2.0f, 0.07f}, {0.0f, -0.1075f, 1.5f, 0.07f}, {0.0f, -0.095f, 2.5f, 0.05f}};

HeightField field;
PhaseTimeline timeline;
Leapfrog patches;
int32_t clockMs = 0;     // sampled at the end of every frame; what the next frame's steps all use
float phaseTime = 0.0f;  // t
float travel = 1.0f;     // F
float skyTilt = 1.5f;    // degrees
float jetPath = -6.0f;   // p
bool jetSoundPending = true;
bool firstFrame = true;
// Set by Init, cleared by Release: a Draw without the scene set up has nothing to draw with and hands over.
bool ready = false;

int32_t ElapsedMs() { return clockMs - SceneClockOffset; }

int32_t SampleClock() {
  if (Settings.benchmark) return ClockFromTimerMs(SceneClockMs());
  return int32_t(SceneClockMs());
}

// The first frame starts the clock (it goes on with the previous scene's stream) and takes its reading at
// once, so that the first frame's travel and phase time belong to the scene's start in every mode. With
// music on the stored clock would otherwise still be 0 while the offset is where the previous scene ended:
// a travel of hundreds, which the patches must not follow.
void StartClock() {
  ContinueSceneClock();
  clockMs = SampleClock();
  travel = CameraTravel(0, ElapsedMs(), 0.0f);
  phaseTime = PhaseTime(ElapsedMs());
  skyTilt = SkyTilt(travel);
}

void PlaceCamera() {
  glLoadIdentity();
  glTranslatef(0.0f, -3.0f, travel - 5.0f);
  gluLookAt(16.0, 0.0, 0.05, 16.0, 16.0, 0.0, 0.0, 1.0, 0.0);
}

// One 42 x 63 patch of the sea, 63 x 63 cells, with the current heights. It sends no normals and no
// texture coordinates: the generated ones mirror the environment map in the current normal.
void DrawSeaPatch(float y0) {
  glPushMatrix();
  glTranslatef(-5.0f, y0, 0.0f);
  const auto& h = field.height;
  glBegin(GL_QUADS);
  for (int x = 0; x < FieldSize - 1; ++x) {
    const float x0 = float(x) / 1.5f;
    const float x1 = float(x + 1) / 1.5f;
    for (int y = 0; y < FieldSize - 1; ++y) {
      glVertex3f(x0, float(y), h[x][y]);
      glVertex3f(x1, float(y), h[x + 1][y]);
      glVertex3f(x1, float(y + 1), h[x + 1][y + 1]);
      glVertex3f(x0, float(y + 1), h[x][y + 1]);
    }
  }
  glEnd();
  glPopMatrix();
}

void DrawSea(bool switched) {
  BindWaterTexture(SeaOfPhase[timeline.phase]);
  TextureCoordinateGenerationOn();
  // The frame that begins a phase still carries the last phase's travel; the patches, just put back at
  // the start, wait for the new phase's own.
  if (!switched) patches.Follow(travel);
  // The sea mirrors the map in the normal of flat water, straight up, whatever an earlier draw left.
  glNormal3f(0.0f, 0.0f, 1.0f);
  DrawSeaPatch(126.0f * float(patches.a));
  DrawSeaPatch(126.0f * float(patches.b) + 63.0f);
}

void DrawSky() {
  glLoadIdentity();
  glTranslatef(0.0f, -3.0f, -40.0f);
  glDisable(GL_CULL_FACE);
  BindWaterTexture(SkyOfPhase[timeline.phase]);
  TextureCoordinateGenerationOff();
  glRotatef(skyTilt, 1.0f, 0.0f, 0.0f);
  const float halfHeight = skyTilt / 5.0f + 8.8f;
  glTranslatef(0.0f, halfHeight, 0.0f);
  glScalef(22.1f, halfHeight, 1.0f);
  DrawQuadFlipped(2.0f);
}

// The band darkens the horizon at night and by day and glows on it at sunset.
void DrawHorizonBand() {
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  BindWaterTexture(HorizonBand);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  if (timeline.phase == 2)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  const Band& band = HorizonBandOfPhase[timeline.phase];
  glLoadIdentity();
  glTranslatef(band.x, band.y, -1.0f);
  glScalef(band.width, band.height, 1.0f);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  DrawQuadFlipped(1.0f);
}

void DrawVeil() {
  const Veil veil = VeilAt(timeline.phase, phaseTime);
  if (veil.drawn) {
    glEnable(GL_BLEND);
    if (veil.darkens)
      DrawFadeToBlack(veil.alpha);
    else
      DrawFlash(veil.alpha);
  }
  glDisable(GL_BLEND);
}

}  // namespace

namespace water_scene {
void BindWaterTexture(WaterTexture texture) { textures.Bind(texture); }
}  // namespace water_scene

int WaterInit() {
  SetScenePerspective(40.0);
  SetCommonSceneState();
  glDisable(GL_FOG);
  glShadeModel(GL_FLAT);
  glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glFrontFace(GL_CCW);
  // T follows the eye's height through the default plane; an earlier scene may have set another.
  const GLfloat defaultPlane[4] = {0.0f, 1.0f, 0.0f, 0.0f};
  glTexGenfv(GL_T, GL_EYE_PLANE, defaultPlane);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  TextureCoordinateGenerationOn();
  glDisable(GL_BLEND);

  textures.LoadAll();  // a picture that is missing shows the checker; the scene plays on

  timeline = PhaseTimeline{};
  patches = Leapfrog{};
  clockMs = 0;
  phaseTime = 0.0f;
  travel = 1.0f;
  skyTilt = 1.5f;
  jetPath = -6.0f;
  jetSoundPending = true;
  firstFrame = true;
  SeedHeightField(field, Rand);
  UpdateHeights(field, 0.0f);
  SeedSprites(clockMs);
  ready = true;
  return 1;
}

void WaterDraw() {
  if (!BeginSceneFrame(firstFrame, ready, StartClock, EndScene)) return;
  const bool switched = timeline.TakeSwitch();
  if (switched) {
    SceneClockOffset = clockMs;
    patches = Leapfrog{};
  }

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  PlaceCamera();
  DrawSea(switched);
  DrawSky();
  UpdateHeights(field, phaseTime);  // drawn by the next frame
  DrawHorizonBand();

  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  phaseTime = PhaseTime(ElapsedMs());
  skyTilt = SkyTilt(travel);
  glEnable(GL_CULL_FACE);
  if (JetOnScreen(jetPath)) DrawJetGroup(jetPath);
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);

  const int phase = timeline.phase;
  travel = CameraTravel(phase, ElapsedMs(), phaseTime);
  if (phase == 2 && jetPath < 3.0f) jetPath = JetPath(travel);

  DrawGlints(phase, clockMs, Settings.benchmark);
  DrawSun(phase, phaseTime, ElapsedMs());
  // Depth testing stays off from here, so from the second frame on the sea and the sky are drawn without.
  DrawVeil();

  if (phase == 2 && phaseTime > 1.6f && jetSoundPending) {
    jetSoundPending = false;
    Audio.PlaySample(EffectSample[JetSample]);
  }
  if (timeline.Advance(phaseTime)) EndScene();
  clockMs = SampleClock();
}

// Frees what the scene made: its eighteen pictures. Safe any number of times, also before Init.
void WaterRelease() {
  textures.DeleteAll();
  ready = false;
}
