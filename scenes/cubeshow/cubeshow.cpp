// CUBESHOW: a flight through a fogged 10 x 10 x 10 grid of spinning, sphere-mapped cubes inside a textured
// sky sphere, with a lens flare that breathes with the music; midway one cube becomes a glowing core that
// draws in sparks, near the end the grid contracts under a burst of fragments, the fog thickens and the
// picture washes out to white and fades to black. The arithmetic is in cubeshow_timeline.cpp.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>

#include "audio/audio_handles.h"
#include "core/program_state.h"
#include "render/gl_maths.h"
#include "render/quads.h"
#include "render/solids.h"
#include "render/texture_coordinate_generation.h"
#include "render/texture_set.h"
#include "scenes/cubeshow/cubeshow_scene.h"

#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

using namespace cubeshow_scene;

namespace {

constexpr int CubeshowScene = 6;
constexpr int CoreCell = CellIndex(3, 3, 4);
constexpr float CoreFrom = 12.75f;
constexpr float CoreUntil = 17.0f;
constexpr float PbyAt = 12.2f;
constexpr float BaseFogDensity = 0.025f;

enum Picture { Text, White, Circle, CircleEmpty, CircleFill, PictureCount };
TextureSet<PictureCount> textures({{
    {"Data\\text.jpg"},
    {"Data\\white.jpg"},
    {"Data\\circle.jpg"},
    {"Data\\circleempty.jpg"},
    {"Data\\circlefill.jpg"},
}});
// The wide flare glow. Release leaves it alone: the slot deletes it at program end with every other slot.
TextureSlot glow;

CubeTable cubes;
Spark sparks[SparkCount];
Fragment fragments[FragmentCount];

SceneClock sceneClock;
Flare flare;
bool firstFrame = true;
bool bangPending = true;
bool bangRevPending = true;
bool pbyPending = true;
float angle = 0.0f;
float factor = 1.0f;
int frameCount = 0;
float spacing = 1.0f;
float fogDensity = BaseFogDensity;
// False until Init has run: a Draw before it hands over at once. A picture that cannot be had is drawn
// as the checker; the scene plays on.
bool ready = false;

int ClockNowMs() { return int(SceneElapsedMs()); }

void PlayOnce(bool& pending, EffectSampleIndex sample) {
  if (!pending) return;
  pending = false;
  Audio.PlaySample(EffectSample[sample]);
}

void ColourBytes(int r, int g, int b, int a) { glColor4ub(GLubyte(r), GLubyte(g), GLubyte(b), GLubyte(a)); }

void SetSphereMapModes(GLint tMode) {
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, tMode);
}

void StartFrame() {
  StartSceneClock();
  sceneClock.t = SceneTimeAt(SceneElapsedMs(), false);  // the first frame reads the music's scale in either mode
  const int now = ClockNowMs();
  for (Spark& spark : sparks) SpawnSpark(spark, now);
}

void DrawSky() {
  glPushMatrix();
  glTranslatef(10, 10, 10);
  textures.Bind(Text);
  SetSphereMapModes(GL_EYE_LINEAR);
  glScalef(30, 30, 30);
  glFrontFace(GL_CW);  // seen from inside
  glColor3ub(128, 160, 192);
  glPushMatrix();
  glRotatef(angle, 1, 0, 0);
  DrawSolidSphere(1, 50, 50);
  glPopMatrix();
  glPopMatrix();
  glFrontFace(GL_CCW);
}

void DrawSparks() {
  const int now = ClockNowMs();
  for (Spark& spark : sparks) {
    const float d = SparkTravel(spark, now);
    const float radius = SparkRadius(spark, d);
    glPushMatrix();
    glRotatef(float(spark.angle), 0, 0, 1);
    glTranslatef(radius, 0, 0);
    glColor4f(0.5f, 0.5f, 0.5f, 3.5f * d * spark.brightness);
    DrawQuadTransposed(spark.size / 8 + d / 10);
    glPopMatrix();
    if (radius < 0) SpawnSpark(spark, now);
  }
}

// The core cell: layered orange cubes, the sparks it draws in and its pulsing centre.
void DrawCore(const CubeCell& cell, float t) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  for (int n = 0; n < 5; ++n) {
    glColor4f(1, 0.65f, 0.35f, 0.5f - 0.1f * n);
    DrawSolidCube(cell.size / 720 + 0.007f * n);
  }
  TextureCoordinateGenerationOff();
  textures.Bind(CircleFill);
  glColor4f(1, 1, 1, 1);
  glRotatef(-70, 0, 1, 0);
  glRotatef(45, 1, 0, 0);
  DrawSparks();
  glColor4f(1, 1, 1, 1);
  DrawQuadTransposed(0.1f * std::sin(t) + 0.2f);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  ColourBytes(255, 255, 255, 128);
  // The cells drawn after the core need their own picture and sphere map back: left as the core leaves
  // them, they would take one texel of the disc at the last quad's corner and show as flat black blocks.
  textures.Bind(Text);
  TextureCoordinateGenerationOn();
}

void DrawCubes(float t) {
  textures.Bind(Text);
  SetSphereMapModes(GL_SPHERE_MAP);
  ColourBytes(255, 255, 255, 128);
  const bool coreOn = t > CoreFrom && t < CoreUntil;
  for (int i = GridSize - 1; i >= 0; --i) {
    for (int j = GridSize - 1; j >= 0; --j) {
      for (int k = GridSize - 1; k >= 0; --k) {
        const int n = CellIndex(i, j, k);
        const CubeCell& cell = cubes[n];
        glPushMatrix();
        glTranslatef(2 * i / spacing, 2 * j / spacing, 2 * k / spacing);
        float axis[3];
        if (SpinAxis(cell.axisCode, axis)) glRotatef(angle, axis[0], axis[1], axis[2]);
        if (coreOn && n == CoreCell) {
          DrawCore(cell, t);
        } else {
          DrawSolidCube(cell.size / 720);
        }
        glPopMatrix();
      }
    }
  }
}

void DrawFlareGroups(float u) {
  const int a = FlareByte(flare.alpha);
  glPushMatrix();
  glRotatef(30, 0, 0, 1);
  glTranslatef(-0.2f * u, 0, 0);
  textures.Bind(CircleFill);
  ColourBytes(128, 96, 64, a);
  DrawQuadTransposed(1.75f);
  ColourBytes(255, 255, 255, a);
  DrawQuadTransposed(1);
  textures.Bind(CircleEmpty);
  glTranslatef(-0.1f * u, 0, 0);
  ColourBytes(192, 64, 64, a);
  DrawQuadTransposed(2.75f);
  textures.Bind(CircleFill);
  glTranslatef(-0.15f * u, 0, 0);
  ColourBytes(128, 212, 64, a);
  DrawQuadTransposed(0.5f);
  textures.Bind(Circle);
  glTranslatef(0.35f * u, 0, 0);
  ColourBytes(128, 128, 128, a / 2);
  DrawQuadTransposed(0.5f);
  glTranslatef(-0.025f * u, 0, 0);
  ColourBytes(96, 128, 192, a / 2);
  DrawQuadTransposed(1);
  glPopMatrix();

  glPushMatrix();
  glRotatef(30, 0, 0, 1);
  glTranslatef(0.15f * u, 0, 0);
  ColourBytes(128, 128, 128, a / 2);
  DrawQuadTransposed(1.75f);
  glTranslatef(0.05f * u, 0, 0);
  DrawQuadTransposed(1.25f);
  textures.Bind(CircleFill);
  glTranslatef(0.1f * u, 0, 0);
  ColourBytes(64, 64, 192, a);
  DrawQuadTransposed(1);
  ColourBytes(64, 128, 64, a);
  DrawQuadTransposed(0.8f);
  ColourBytes(64, 64, 128, a);
  DrawQuadTransposed(0.6f);
  glPopMatrix();
}

void DrawGlow() {
  const float c = std::cos(angle / 10);
  const float s = std::sin(angle / 10);
  glow.Bind();
  ColourBytes(255, 255, 255, int(flare.glow / 1.5f));
  glPushMatrix();
  glRotatef(3 * angle, 0, 0, 1);
  DrawQuadTransposed(10 * c * c + 5);
  textures.Bind(White);
  ColourBytes(255, 255, 255, flare.glow);
  DrawQuadTransposed(5 * c * c + 5);
  glRotatef(angle, 0, 0, 1);
  DrawQuadTransposed(5 * s * s + 2);
  textures.Bind(CircleFill);
  ColourBytes(255, 255, 255, FlareByte(flare.alpha) / 2);
  glPopMatrix();
  DrawQuadTransposed(30);
}

void DrawFlare(float u) {
  glFrontFace(GL_CW);
  glLoadIdentity();
  glTranslatef(0, 0, -15);
  glEnable(GL_BLEND);
  TextureCoordinateGenerationOff();
  glDisable(GL_DEPTH_TEST);
  StepFlare(flare, u, factor);
  glRotatef(-100 * std::sqrt(std::fabs(u)), 0, 0, 1);
  DrawFlareGroups(u);
  DrawGlow();
}

void DrawBurst(float u) {
  PlayOnce(bangPending, BangSample);
  for (int n = 0; n < FragmentCount; ++n) {
    Fragment& fragment = fragments[n];
    glPushMatrix();
    glRotatef((100 * fragment.spin + 1) * fragment.dist * 10, 0, 0, 1);
    glRotatef(float(fragment.angle), 0, 0, 1);
    glTranslatef((2 * (u - 28.5f) + 1) * n / 500.0f + fragment.dist, 0, 0);
    ColourBytes(n / 2, n / 2, n / 2, int(fragment.alpha));
    if (u > 28.5f) DrawQuadTransposed(FragmentEdge(fragment.alpha));
    glPopMatrix();
    fragment.dist = (u - 28.5f) * (u - 28.5f) / 1.2f;
    spacing += factor * 5e-6f;  // the grid draws together while the burst lasts
  }
}

// An untextured white square in front of the eye, added to the picture. It is wound clockwise like the
// flare's squares and drawn while clockwise faces are the front ones.
void DrawWhiteSquare(float z, float edge, float alpha) {
  glLoadIdentity();
  glTranslatef(0, 0, z);
  glColor4f(1, 1, 1, alpha);
  glDisable(GL_TEXTURE_2D);
  DrawQuadTransposed(edge);
  glEnable(GL_TEXTURE_2D);
}

void DrawWash(float u) {
  PlayOnce(bangRevPending, BangRevSample);
  fogDensity = FogDensityAt(u);
  glFogf(GL_FOG_DENSITY, fogDensity);
  DrawWhiteSquare(-1, 1.5f, WashAlpha(u));
}

void DrawWhiteFlash(float t) {
  float alpha;
  if (!WhiteFlash(t, &alpha)) return;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  DrawWhiteSquare(-0.35f, 0.5f, alpha);
}

void EndCubeshow() {
  CubeshowRelease();
  EndScene();  // WATER continues this stream from here
}

}  // namespace

int CubeshowInit() {
  OpenSceneMusic(CubeshowScene);

  sceneClock = SceneClock{};
  flare = Flare{};
  firstFrame = true;
  bangPending = bangRevPending = pbyPending = true;
  angle = 0.0f;
  factor = 1.0f;
  frameCount = 0;
  spacing = 1.0f;
  fogDensity = BaseFogDensity;

  SetScenePerspective(100.0);

  textures.LoadAll();
  glow.Load("Data\\sground.jpg");

  SetCommonSceneState();
  glShadeModel(GL_FLAT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  TextureCoordinateGenerationOn();
  SetSphereMapModes(GL_SPHERE_MAP);
  const GLfloat fogColour[4] = {0, 0, 0, 1};
  glEnable(GL_FOG);
  glFogi(GL_FOG_MODE, GL_EXP2);
  glFogf(GL_FOG_DENSITY, fogDensity);
  glFogfv(GL_FOG_COLOR, fogColour);

  // Without its table every cell is empty: the scene plays on without cubes, and says so.
  if (!ReadCubeTable("Data\\data", cubes)) std::fputs("Talvora: Data/data could not be read; CUBESHOW draws no cubes\n", stderr);
  for (Fragment& fragment : fragments) SeedFragment(fragment);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);

  ready = true;
  return 1;
}

void CubeshowDraw() {
  // The clock starts before anything reads it, so the first frame draws t = 0 and the sparks are born then.
  if (!BeginSceneFrame(firstFrame, ready, StartFrame, EndCubeshow)) return;
  const float t = sceneClock.t;
  const float u = sceneClock.u;

  if (u >= GreyFrom) {
    const float g = GreyLevel(u);
    glClearColor(g, g, g, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  } else {
    if (t >= 1) {
      factor = FrameRateFactor(frameCount);
    } else {
      ++frameCount;
    }

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    TextureCoordinateGenerationOn();
    glLoadIdentity();
    gluLookAt(5, 5, u - 3, 10, 10, 10, 0, 1, 0);
    DrawSky();
    DrawCubes(t);
    DrawFlare(u);
    if (BurstOn(flare, u)) DrawBurst(u);
    angle = 15 * t;
    if (u > WashFrom) DrawWash(u);
  }

  DrawWhiteFlash(t);
  if (WidensView(t)) SetSceneProjection(FieldOfView(t), 100.0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  if (t > PbyAt) PlayOnce(pbyPending, PbySample);

  sceneClock.Advance(SceneTimeAt(SceneElapsedMs(), Settings.benchmark));
  if (sceneClock.u > EndProgress) EndCubeshow();
}

// Frees what the scene made: five of its six pictures. Safe any number of times, also before Init.
void CubeshowRelease() {
  textures.DeleteAll();
  ready = false;
}
