// INTRO: title words fly over a turning, breathing background, each with a dark shadow, four fading echoes
// and a diagonal split before it fades; film grain, dust, two light beams and a white flash close it. It
// also prepares the benchmark overlay, which is why every run calls IntroInit.
#include <GL/gl.h>

#include <cmath>

#include "audio/audio_handles.h"
#include "core/program_state.h"
#include "core/random.h"
#include "render/overlay.h"
#include "render/quads.h"
#include "render/texture_set.h"
#include "render/veils.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_timing.h"
#include "scenes/scenes.h"

namespace {

enum IntroTexture {
  Introducing,
  IntroducingShadow,
  OpenGl,
  OpenGlShadow,
  Logo,
  LogoShadow,
  WholeNew,
  WholeNewShadow,
  Experience,
  ExperienceShadow,
  Featuring,
  FeaturingShadow,
  Background,
  LineNoise,
  DustA,
  DustB,
  Beam,
  IntroTextureCount
};
TextureSet<IntroTextureCount> texture({{
    {"data\\introducing.jpg"},
    {"data\\introducings.jpg"},
    {"data\\opengl.jpg"},
    {"data\\openglb.jpg"},
    {"data\\talvora.jpg"},
    {"data\\talvoras.jpg"},
    {"data\\wholenew.jpg"},
    {"data\\wholenews.jpg"},
    {"data\\experience.jpg"},
    {"data\\experiences.jpg"},
    {"data\\featuring.jpg"},
    {"data\\featurings.jpg"},
    {"data\\back.jpg"},
    {"data\\linenoise.jpg"},
    {"data\\dust1.jpg"},
    {"data\\dust2.jpg"},
    {"data\\sh1.jpg"},
}});

// Scene time: a fraction of the time line, 50 s per unit with the music, 20 s in benchmark mode.
constexpr float MsPerUnitWithMusic = float(SceneTiming::IntroMsPerUnit);
constexpr float MsPerUnitBenchmark = float(SceneTiming::IntroMsPerUnitBenchmark);
constexpr float FlashStart = float(SceneTiming::IntroFlashStart);
constexpr float BeamStart = float(SceneTiming::IntroBeamsStart);

float introTime = 0.0f;  // computed at the end of a frame, drawn with by the next
bool firstFrame = true;
bool soundPending = true;
int dustStep = 1;
int dustHold = 0;
float dustParam = 0.0f;

// One of the words that fly across with shadow, echoes and split (all but "OpenGL").
struct FlyingWord {
  IntroTexture picture, shadow;
  float start;
  float shadowFactor;
  float shadowX, shadowY, shadowW, shadowH;
  float pieceHalfHeight;
  bool trailAlongY;
  float trailBase, trailRate;
};
const FlyingWord Words[] = {
    {Introducing, IntroducingShadow, 0.1f, 0.375f, 0.05f, 0.0f, 1.3f, 0.4f, 0.1f, false, 50.0f, 135.0f},
    {WholeNew, WholeNewShadow, 0.2f, 0.5f, -0.05f, -0.025f, 1.1f, 0.35f, 0.09f, true, 50.0f, 150.0f},
    {Experience, ExperienceShadow, 0.3f, 0.5f, 0.05f, 0.0f, 1.2f, 0.35f, 0.09f, false, 50.0f, 135.0f},
    {Featuring, FeaturingShadow, 0.4f, 0.45f, 0.05f, 0.01f, 1.3f, 0.4f, 0.1f, false, 50.0f, 135.0f},
    {Logo, LogoShadow, 0.7f, 0.45f, 0.0f, 0.0f, 1.2f, 0.6f, 0.15f, false, 100.0f, 350.0f},
};
constexpr float OpenGlStart = 0.5f;

// A word is on screen for one period of 1 - cos(25u) after its start.
bool WordVisible(float u) { return 0.0f < u && 25.0f * u < 6.283f; }

void PlaceWord(IntroTexture picture, float u) {
  switch (picture) {
    case Introducing: glTranslatef(0.75f - 2.0f * u, -0.5f, -3.0f); break;
    case WholeNew: glTranslatef(-0.35f, 0.5f - u, -2.0f); break;
    case Experience:
      glScalef(1.0f, -1.0f, 1.0f);
      glTranslatef(1.5f * u - 0.5f, 0.25f, -2.5f);
      break;
    case Featuring:
      glScalef(1.0f, -1.0f, 1.0f);
      glTranslatef(0.25f - 2.0f * u, -0.5f, -3.0f);
      break;
    default: glTranslatef(0.05f - u / 2.0f, 0.0f, -1.5f); break;
  }
}

// What a word does after its shadow and before its echoes: the mirrored artwork is turned upright.
void WordExtraTransform(IntroTexture picture, float u) {
  if (picture == WholeNew) {
    glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(-0.5f * u, 0.0f, 0.0f);
  } else if (picture == Experience) {
    glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
  }
}

// A light beam standing on the X axis, fading from the current colour at its foot to nothing at height h.
// Leaves the current colour at (0, 0, 0, 0).
void DrawBeam(float w, float h) {
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.9f);
  glVertex3f(-w / 2, 0.0f, 0.0f);
  glTexCoord2f(1.0f, 0.9f);
  glVertex3f(w / 2, 0.0f, 0.0f);
  glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(w / 2, h, 0.0f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(-w / 2, h, 0.0f);
  glEnd();
}

// A 2a x 2b word picture in two pieces cut along its diagonal: each piece is stretched by c along the cut
// and slid d away from the other along it.
void DrawSplitWord(float a, float b, float c, float d) {
  glPushMatrix();
  glTranslatef(-d, -d * b / a, 0.0f);
  glBegin(GL_TRIANGLE_FAN);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(a, b);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(-a, b);
  glTexCoord2f(0.0f, 0.125f);
  glVertex2f(-a, -0.75f * b);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(-a - c, -b - b * c / a);
  glEnd();
  glTranslatef(2.0f * d, 2.0f * d * b / a, 0.0f);
  glBegin(GL_TRIANGLE_FAN);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(-a, -b);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(a, -b);
  glTexCoord2f(1.0f, 0.825f);
  glVertex2f(a, 0.75f * b);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(a + c, b + b * c / a);
  glEnd();
  glPopMatrix();
}

void SetColour(float g, float alpha) { glColor4f(g, g, g, alpha); }

void DrawBackground(float t) {
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_BLEND);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  texture[Background].Bind();
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, std::sin(10.0f * t) * 0.1f - 1.0f);
  glRotatef(50.0f * t, 0.0f, 0.0f, 1.0f);
  DrawRect(1.0f, 1.0f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1.0f, 1.0f, 1.0f, 0.25f);
  glRotatef(-100.0f * t, 0.0f, 0.0f, 1.0f);
  DrawRect(1.0f, 1.0f);
}

void DrawFlyingWord(const FlyingWord& word, float t) {
  const float u = t - word.start;
  if (!WordVisible(u)) return;
  const float f = 1.0f - std::cos(25.0f * u);
  glLoadIdentity();
  PlaceWord(word.picture, u);

  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  texture[word.shadow].Bind();
  SetColour(f * word.shadowFactor, 1.0f);
  glPushMatrix();
  glTranslatef(word.shadowX, word.shadowY, 0.0f);
  DrawRect(word.shadowW, word.shadowH);
  glPopMatrix();

  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  texture[word.picture].Bind();
  WordExtraTransform(word.picture, u);
  const float split = u >= 0.1f ? (1.0f - std::cos(12.5f * (u - 0.1f))) * 0.05f : 0.0f;
  for (int i = 1; i <= 5; ++i) {
    const float alpha = i == 1 ? f * 0.5f : f / float(5 * i + 5);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    glPushMatrix();
    const float trail = float(i) / (word.trailBase - word.trailRate * u);
    if (word.trailAlongY)
      glTranslatef(0.0f, trail, 0.0f);
    else
      glTranslatef(trail, 0.0f, 0.0f);
    DrawSplitWord(0.5f, word.pieceHalfHeight, split, split);
    glPopMatrix();
  }
}

// "OpenGL" only pulses at the centre: no echoes, no split.
void DrawOpenGlWord(float t) {
  const float u = t - OpenGlStart;
  if (!WordVisible(u)) return;
  const float g = (1.0f - std::cos(25.0f * u)) * 0.5f;
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -0.9f);
  texture[OpenGlShadow].Bind();
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  SetColour(g, 1.0f);
  DrawRect(0.5f, 0.25f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
  texture[OpenGl].Bind();
  SetColour(g, g);
  DrawRect(0.5f, 0.25f);
}

void DrawWords(float t) {
  for (int i = 0; i < 4; ++i) DrawFlyingWord(Words[i], t);
  DrawOpenGlWord(t);
  DrawFlyingWord(Words[4], t);
}

void DrawOpeningFade(float t) {
  if (t >= 0.1f) return;
  DrawFadeToBlack(std::cos(31.415f * t) * 0.5f + 0.5f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void DrawFilmGrain(float t) {
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glTranslatef(0.0f, 0.0f, -1.5f);
  texture[LineNoise].Bind();
  const int r = Rand();
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  const float h = float(std::sin(100.0f * t) * 0.16f + 0.16f);
  const float n = float(r % 1000) * 0.00025f;
  SetColour(h + 0.33f + n, 1.0f);
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, std::cos(20.0f * t) * 0.25f + 0.25f);
  DrawRectScrolled(1.5f, 4.5f, 0.0f, 100.0f * t);
  glPopMatrix();
  SetColour(n + (0.33f - h), 1.0f);
  glScalef(-1.0f, 1.0f, 1.0f);
  glTranslatef(1.0f, 0.0f, -0.75f - std::sin(40.0f * t) * 0.75f);
  DrawRectScrolled(3.0f, 3.0f, 0.0f, -100.0f * t);
}

// Every 1/50 of the time line a speck shows for two or three frames, with a flicker of the whole picture.
// A frame that skips a whole step ends the dust for the rest of the scene.
void DrawDust(float t) {
  glLoadIdentity();
  if (int(50.0f * t) != dustStep) return;
  if (dustHold < 2) {
    dustHold += dustParam > 0.2f ? 1 : 2;
  } else {
    ++dustStep;
    dustHold = 0;
    dustParam = float(Rand() % 1000) * 0.001f;
  }
  const float p = dustParam;
  glRotatef(360.0f * p, 0.0f, 0.0f, 1.0f);
  glTranslatef(0.25f * p, 0.0f, -1.0f);
  texture[p > 0.5f ? DustA : DustB].Bind();
  glRotatef(360.0f * p * p, 0.0f, 0.0f, 1.0f);
  const float w = p / 3.0f + 0.1f;
  DrawRect(w, w);

  glColor4f(1.0f, 1.0f, 1.0f, float(Rand() % 1000) * 0.00005f);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
  DrawScreenCover();
}

float BeamAlpha() { return float(Rand() % 1000) * 0.00005f + 0.95f; }

void DrawBeams(float t) {
  if (soundPending) {
    Audio.PlaySample(EffectSample[IceRoomSample]);
    soundPending = false;
  }
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  texture[Beam].Bind();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glTranslatef(-0.05f, -0.0175f, -1.0f);
  glRotatef(16.0f, 0.0f, 0.0f, 1.0f);
  glRotatef(85.0f, 1.0f, 0.0f, 0.0f);
  const float opening = t - BeamStart;
  const float w = opening >= 0.0125f ? 0.75f : std::sin(opening * 80.0f * 3.1415f / 2.0f) * 0.75f;
  glColor4f(1.0f, 1.0f, 1.0f, BeamAlpha());
  DrawBeam(w, 1.5f);
  glRotatef(8.5f, 1.0f, 0.0f, 0.0f);
  glColor4f(1.0f, 1.0f, 1.0f, BeamAlpha());
  DrawBeam(w, 1.5f);
}

}  // namespace

int IntroInit() {
  InitOverlay();
  OpenSceneMusic(0);
  dustParam = float(Rand() % 1000) * 0.001f;
  firstFrame = true;
  soundPending = true;
  dustStep = 1;
  dustHold = 0;
  introTime = 0.0f;

  SetScenePerspective(100.0);
  texture.LoadAll();

  SetCommonSceneState();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT, GL_FILL);
  glFrontFace(GL_CCW);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  return 1;
}

void IntroDraw() {
  if (firstFrame) {
    StartSceneClock();
    firstFrame = false;
  }
  const float t = introTime;
  DrawBackground(t);
  DrawWords(t);
  DrawOpeningFade(t);
  DrawFilmGrain(t);
  DrawDust(t);
  if (t > FlashStart) {
    const float v = (t - FlashStart) * 75.0f;
    if (v > 1.0f) {
      EndScene();
      return;
    }
    DrawFlash(v);
  }
  if (t > BeamStart) DrawBeams(t);
  introTime = float(SceneClockMs()) / (Settings.benchmark ? MsPerUnitBenchmark : MsPerUnitWithMusic);
}

void IntroRelease() { texture.DeleteAll(); }
