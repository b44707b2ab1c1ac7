// LASERSHOW: a sentence of seven words, one at a time, each swept by a coloured laser fan from the centre
// while the word is cut dark into the picture and its glow slides along with the sweep in two halves. At
// the centre a tiny sphere-mapped dodecahedron tumbles inside a pulsing flare, a hundred thin beams turn
// out of it and two cloud layers turn slowly over everything. It fades in from black, flashes white early
// on, flashes again near the end while the words fly past once more as receding echoes, and fades to
// black. This file holds the set-up, clock and drawing; the arithmetic is in lasershow_timeline.cpp.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/program_state.h"
#include "core/random.h"
#include "render/quads.h"
#include "render/solids.h"
#include "render/texture_coordinate_generation.h"
#include "render/texture_set.h"
#include "render/veils.h"
#include "scenes/lasershow/lasershow_scene.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_timing.h"
#include "scenes/scenes.h"

namespace {

using namespace lasershow_scene;

constexpr int LasershowIndex = 9;

TextureSet<LasershowTextureCount> textures({{
    {"Data\\you.jpg"},         {"Data\\youglow.jpg"}, {"Data\\gotta.jpg"},       {"Data\\gottaglow.jpg"},
    {"Data\\say.jpg"},         {"Data\\sayglow.jpg"}, {"Data\\yes.jpg"},         {"Data\\yesglow.jpg"},
    {"Data\\cl.jpg"},          {"Data\\text1.jpg"},   {"Data\\xp10.jpg"},        {"Data\\basic2.jpg"},
    {"Data\\cl2.jpg"},         {"Data\\talvora.jpg"}, {"Data\\talvoraglow.jpg"}, {"Data\\another.jpg"},
    {"Data\\anotherglow.jpg"}, {"Data\\to.jpg"},      {"Data\\toglow.jpg"},      {"Data\\esaflr.jpg"},
}});

// Everything is placed from the scene's origin, this far in front of the eye.
constexpr float Distance = 4.6f;
// The origin lies on the far plane at 4.6, and with it the words, the flare, the clouds and the back half
// of the dodecahedron: exactly on the plane they are clipped or not by rounding, and the dodecahedron
// loses its far side. A plane a little further keeps all of them; nothing else is drawn there except the
// first tenth of the beams that point away, under the flare.
constexpr double FarPlane = 4.7;

float sweeps[WordCount];
LaserBeam beams[BeamCount];
float sceneTime = 0.0f;     // computed after the clouds of a frame: the clouds use the previous frame's
float cloudAngle = 180.0f;  // degrees; 10 T once the first frame has computed T
int32_t clockMs = 0;        // the scene's clock, sampled at the end of every frame
bool firstFrame = true;
// False until Init has run: a Draw before it hands over at once. A picture that cannot be had is drawn
// as the checker; the scene plays on.
bool ready = false;

void SetEyeLinearMode() {
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
}

// The default eye planes, s = x and t = y in eye space: set under the identity, so a plane an earlier
// scene left does not slant the laser light.
void SetDefaultEyePlanes() {
  const GLfloat s[4] = {1, 0, 0, 0};
  const GLfloat t[4] = {0, 1, 0, 0};
  glPushMatrix();
  glLoadIdentity();
  glTexGenfv(GL_S, GL_EYE_PLANE, s);
  glTexGenfv(GL_T, GL_EYE_PLANE, t);
  glPopMatrix();
}

void LoadBaseMatrix() {
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -Distance);
}

void DrawDodecahedron(float T) {
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  TextureCoordinateGenerationOn();
  textures.Bind(Dodecahedron);
  glPushMatrix();
  const float* s = sweeps;
  glRotatef((s[0] + s[1]) * 45.0f, 1.0f, 0.0f, 0.0f);
  glRotatef((s[1] + s[2]) * 45.0f + 10.0f * T, 0.0f, 1.0f, 0.0f);
  glRotatef((s[2] + s[3]) * 45.0f, 0.0f, 0.0f, 1.0f);
  glRotatef((s[3] + s[4]) * 45.0f, 1.0f, 0.0f, 1.0f);
  glRotatef((s[4] + s[5]) * 45.0f, 1.0f, 1.0f, 0.0f);
  glRotatef((s[5] + s[6]) * 45.0f, 0.0f, 1.0f, 1.0f);
  glScalef(0.05f, 0.05f, 0.05f);
  glColor4ub(255, 255, 255, GLubyte(192 + Rand() % 63));
  DrawSolidDodecahedron();
  glPopMatrix();
}

void DrawFlare() {
  TextureCoordinateGenerationOff();
  float colour[3];
  FlareColour(sweeps, colour);
  float sum = 0.0f;
  for (float s : sweeps) sum += s;
  glColor4f(colour[0], colour[1], colour[2], 0.75f);
  glPushMatrix();
  textures.Bind(FlareGlow);
  DrawQuad(0.5f * std::cos(2.0f * sum) + 0.75f);
  glRotatef(10.0f * sum, 0.0f, 0.0f, 1.0f);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  textures.Bind(Flare);
  DrawQuad(0.25f * std::sin(sum) + 0.5f);
  glPopMatrix();
}

float FanAlpha(float f) { return (0.625f + 0.0025f * float(Rand() % 100)) * f; }
float FanJitter() { return 0.00025f * float(Rand() % 100); }

// The laser fan of a word: from the centre to three points toward the viewer, turned about Y with the
// sweep; lit with the eye-linear laser picture.
void DrawFan(const WordBlock& block, float s, float f) {
  glPushMatrix();
  LoadBaseMatrix();  // every fan leaves from the centre, whatever row its word is on
  glRotatef(s * block.fan.turn, 0.0f, 1.0f, 0.0f);
  TextureCoordinateGenerationOn();
  textures.Bind(LaserLight);
  glBegin(GL_TRIANGLE_FAN);
  glColor4f(block.fan.centre[0], block.fan.centre[1], block.fan.centre[2], FanAlpha(f));
  glVertex3f(0.0f, 0.0f, 0.0f);
  glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, block.fan.y1 + FanJitter(), block.fan.z);
  glColor4f(block.fan.outer[0], block.fan.outer[1], block.fan.outer[2], FanAlpha(f));
  glVertex3f(0.0f, block.fan.y2, block.fan.z);
  glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, block.fan.y3 + FanJitter(), block.fan.z);
  glEnd();
  TextureCoordinateGenerationOff();
  glPopMatrix();
}

void ClampPicture() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
}

void DrawWord(const WordBlock& block, float s, float f) {
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glPushMatrix();
  glTranslatef(block.placement.drift * s, 0.0f, block.placement.z);
  glScalef(block.placement.width, block.h, 1.0f);
  const GLubyte g = GLubyte(WordGrey(f));
  glColor4ub(g, g, g, 255);
  textures.Bind(block.word);
  if (block.clamped) ClampPicture();
  DrawQuad(1.0f);
  glPopMatrix();
}

// One half of a glow picture, the unit square showing half the picture's width from S offset o: lit in
// the glow colour along its left edge (white-ish at the top left corner) and dark on the right.
// Its corner colours are not a plane, so how a quad is cut into triangles would change the shading from
// driver to driver: the two triangles are given, cut from bottom right to top left as most drivers cut.
void DrawGlowQuadLeftLit(float o, GLubyte a, const GLubyte rgb[3]) {
  const auto corner = [&](int k) {
    const float x = k == 1 || k == 2 ? 0.5f : -0.5f, y = k >= 2 ? 0.5f : -0.5f;
    if (k == 0)
      glColor4ub(rgb[0], rgb[1], rgb[2], a);
    else if (k == 3)
      glColor4ub(a, a, a, a);
    else
      glColor4ub(0, 0, 0, 0);
    glTexCoord2f(x < 0.0f ? o : o + 0.5f, y < 0.0f ? 0.0f : 1.0f);
    glVertex2f(x, y);
  };
  glBegin(GL_TRIANGLES);
  for (int k : {0, 1, 3, 1, 2, 3}) corner(k);
  glEnd();
}

// The same square lit along its right edge.
void DrawGlowQuadRightLit(float o, GLubyte a, const GLubyte rgb[3]) {
  glBegin(GL_QUADS);
  glColor4ub(0, 0, 0, 0);
  glTexCoord2f(o, 0.0f);
  glVertex2f(-0.5f, -0.5f);
  glColor4ub(rgb[0], rgb[1], rgb[2], a);
  glTexCoord2f(o + 0.5f, 0.0f);
  glVertex2f(0.5f, -0.5f);
  glTexCoord2f(o + 0.5f, 1.0f);
  glVertex2f(0.5f, 0.5f);
  glColor4ub(0, 0, 0, 0);
  glTexCoord2f(o, 1.0f);
  glVertex2f(-0.5f, 0.5f);
  glEnd();
}

// Ten layers of each half, stepping toward the viewer; the halves meet at the sweep line x = 2.5 s.
void DrawGlow(const WordBlock& block, float s, float f) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  textures.Bind(block.glow);
  if (block.clamped) ClampPicture();
  const GlowAlphas alpha = GlowAlphaBytes(s, f);
  const float line = 2.5f * s;
  for (int side = 0; side < 2; ++side) {
    const bool ahead = side == 0;
    const float x = ahead ? line + block.glowLayers.width / 2 : line - block.glowLayers.width / 2;
    for (int j = 0; j < 10; ++j) {
      glPushMatrix();
      glTranslatef(x, 0.0f, block.glowLayers.z + float(j) * block.glowLayers.spread / 10.0f);
      glScalef(block.glowLayers.width, block.h, 1.0f);
      if (ahead)
        DrawGlowQuadLeftLit(0.5f * s + 0.5f, GLubyte(alpha.leftLit), block.glowLayers.colour);
      else
        DrawGlowQuadRightLit(0.5f * s, GLubyte(alpha.rightLit), block.glowLayers.colour);
      glPopMatrix();
    }
  }
}

// The seven words in their drawing order. The row steps are taken for hidden words too, so every word
// keeps its row whichever others are showing.
void DrawWordBlocks() {
  for (const WordBlock& block : WordBlocks) {
    const float s = sweeps[block.sweep];
    const bool visible = SweepVisible(s);
    const float f = SweepFade(s);
    if (visible) DrawFan(block, s, f);
    glTranslatef(0.0f, block.dy, 0.0f);
    if (!visible) continue;
    DrawWord(block, s, f);
    DrawGlow(block, s, f);
  }
}

void DrawLaserBeam(float r, float g, float b, float a, float w) {
  glBegin(GL_TRIANGLE_FAN);
  glColor4f(r / 2, g / 2, b / 2, a);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, w / 2, 7.0f);
  glColor4f(r, g, b, a);
  glVertex3f(0.0f, 0.0f, 7.0f);
  glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, -w / 2, 7.0f);
  glEnd();
}

void DrawBeams() {
  // A clamped glow bound last goes back to repeating; the product name's word picture stays clamped.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  SetEyeLinearMode();
  TextureCoordinateGenerationOn();
  textures.Bind(LaserLight);
  for (int i = 0; i < BeamCount; ++i) {
    LaserBeam& beam = beams[i];
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    glPushMatrix();
    glRotatef(sign * beam.angleBase + sign * beam.angleX, 1.0f, 0.0f, 0.0f);
    glRotatef(sign * beam.angleBase + sign * beam.angleY, 0.0f, 1.0f, 0.0f);
    DrawLaserBeam(beam.red, beam.green, beam.blue, beam.alpha + RandomUnit(0.00005f), beam.width);
    glPopMatrix();
    AgeBeam(beam, clockMs);
  }
  TextureCoordinateGenerationOff();
}

void DrawClouds(float T, float angle) {
  glPushMatrix();
  textures.Bind(Clouds);
  glColor4f(1.0f, 1.0f, 1.0f, 0.15f);
  const float swell = std::cos(T / 2.5f) * 3.0f;
  glPushMatrix();
  glScalef(3.0f - swell + 3.0f, 3.0f - swell + 3.0f, 1.0f);
  glRotatef(angle, 0.0f, 0.0f, 1.0f);
  DrawQuad(1.0f);
  glPopMatrix();
  glPushMatrix();
  glScalef(3.0f + swell + 3.0f, 3.0f + swell + 3.0f, 1.0f);
  glRotatef(-angle, 0.0f, 0.0f, 1.0f);
  DrawQuad(1.0f);
  glPopMatrix();
  glPopMatrix();
}

void DrawVeils(float T) {
  if (const float darkness = FadeDarkness(T); darkness > 0.0f) {
    DrawFadeToBlack(darkness);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  }
  if (const float flash = FlashAlpha(T); flash > 0.0f) DrawFlash(flash);
}

// The words fly past once more, four receding copies each, each row opening with a flash of its own.
void DrawEchoes(float T) {
  if (T <= 95.5f) return;
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  for (const EchoRow& row : EchoRows) {
    const float e = EchoStrength(row, T);
    if (e < 0.0f) continue;
    textures.Bind(row.word);
    for (int i = 1; i <= 4; ++i) {
      glLoadIdentity();
      glTranslatef(0.0f, row.y, EchoDepth(row, i, T));
      glColor4f(1.0f, 1.0f, 1.0f, e / float(i));
      glScalef(row.sx, row.sy, 1.0f);
      DrawQuad(1.0f);
    }
    DrawFlash(e / 2.0f);
  }
}

// The end of the time line: the offset is the scene's own clock, which in benchmark mode runs at twice the
// timer's speed.
void EndLasershow() {
  SceneClockOffset = clockMs;
  ++SceneState;
}

}  // namespace

int LasershowInit() {
  ready = false;
  OpenSceneMusic(LasershowIndex);
  SetScenePerspective(FarPlane);
  SetCommonSceneState();
  glDisable(GL_DEPTH_TEST);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POINT_SMOOTH);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
  glEnable(GL_BLEND);
  // Colours are drawn as given: nothing an earlier scene of a benchmark selection lit or fogged.
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  SetDefaultEyePlanes();

  textures.LoadAll();
  clockMs = 0;
  sceneTime = 0.0f;
  cloudAngle = 180.0f;
  firstFrame = true;
  std::fill(std::begin(sweeps), std::end(sweeps), SweepFrom);
  for (LaserBeam& beam : beams) SeedBeam(beam, clockMs);
  ready = true;
  return 1;
}

void LasershowDraw() {
  if (!BeginSceneFrame(firstFrame, ready, StartSceneClock, EndScene)) return;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  LoadBaseMatrix();

  DrawDodecahedron(sceneTime);
  DrawFlare();
  SetEyeLinearMode();
  DrawWordBlocks();
  DrawBeams();
  DrawClouds(sceneTime, cloudAngle);

  const float T = SceneTime(clockMs, SceneClockOffset);
  sceneTime = T;
  cloudAngle = 10.0f * T;
  DrawVeils(T);
  DrawEchoes(T);

  UpdateSweeps(sweeps, clockMs - SceneClockOffset);
  if (T > float(SceneTiming::LasershowEnd)) EndLasershow();
  clockMs = ClockFromReading(SceneClockMs(), Settings.benchmark);
}

// Frees what the scene made: its twenty pictures. Safe any number of times, also before Init.
void LasershowRelease() {
  textures.DeleteAll();
  ready = false;
}
