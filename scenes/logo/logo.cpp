// LOGO: the product logo fills the background while eleven explosions go off, ten on an ellipse around the
// centre and a larger last one in the middle; each is a scorch mark, two flash rings, four layers of fire
// and smoke sprites and a cloud of environment-mapped shards, with its own sounds. The scene counts frames:
// 400 of them, each followed by a 20 ms pause in the demo, while the logo and the music fade out.
// The records and their arithmetic are in logo_explosions.cpp.
#include <GL/gl.h>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "core/random.h"
#include "render/quads.h"
#include "render/texture_coordinate_generation.h"
#include "render/texture_set.h"
#include "scenes/logo/logo_scene.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_timing.h"
#include "scenes/scenes.h"

using namespace logo_scene;

namespace {

enum LogoTexture { EnvMap, FireXp1, FireXp2, Ring, FireXp4, SmokeXp8, Background, Scorch, LogoTextureCount };
TextureSet<LogoTextureCount> textures({{
    {"Data\\envmap1.jpg"},
    {"Data\\xp1.jpg"},
    {"Data\\xp2.jpg"},
    {"Data\\xp9.jpg"},
    {"Data\\xp4.jpg"},
    {"Data\\xp8.jpg"},
    {"Data\\logocol.jpg"},
    {"Data\\smoke.jpg"},
}});
// The picture each fire layer draws.
constexpr LogoTexture FireTexture[FireLayerCount] = {FireXp4, FireXp2, FireXp1, SmokeXp8};

// LOGO's own six samples, loaded by its Init beside the eleven that the loading screen loads, and freed
// with them when the audio component closes at exit.
const char* const SoundFile[LogoSoundCount] = {"data/xp1.mp3", "data/xp2.mp3", "data/xp3.mp3",
                                               "data/xp4.mp3", "data/xp5.mp3", "data/crash.mp3"};
SampleHandle sounds[LogoSoundCount];

LogoCounters counters;
Explosion explosions[ExplosionCount];
bool firstFrame = true;
// Set by Init, cleared by Release: a Draw without its pictures hands over at once.
bool ready = false;

float RandomFraction() { return RandomUnit(); }

void DrawBackground() {
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0, 0, -15);
  glScalef(2, 1, 1);
  textures.Bind(Background);
  glDisable(GL_BLEND);
  const GLubyte grey = GLubyte(LogoGrey(counters.frame));
  glColor4ub(grey, grey, grey, 225);
  DrawQuad(5);
  glEnable(GL_BLEND);
  glPopMatrix();
}

void PlaceExplosion(int k) {
  if (k != LastExplosion) {
    float x, y;
    ExplosionPlace(k, x, y);
    glTranslatef(x, y, 0);
  }
  glScalef(explosions[k].scale, explosions[k].scale, 1);
}

void DrawScorchAndRings(const Explosion& e) {
  const float a = e.age;
  glColor4f(1, 1, 1, 1);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  textures.Bind(Scorch);
  glPushMatrix();
  glRotatef(4 * a, 0, 0, 1);
  DrawQuad(a / 4);  // mirrored while the age is negative: still counter-clockwise, so not culled
  glPopMatrix();

  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  textures.Bind(Ring);
  const float fade = 1 - a / 2.5f;
  if (fade > 0) {
    glColor4f(0.95f, 0.9f, 0.75f, fade);
    DrawQuad(5 * a + 4);
  }
  glRotatef(20 * a, 0, 0, 1);
  if (fade / 2 > 0) {
    glColor4f(0.95f, 0.9f, 0.75f, fade / 2);
    DrawQuad(8 * a + 4);
  }
}

void PlaySounds(int k) {
  const SoundList list = ExplosionSounds(k, RandomFraction);
  for (int i = 0; i < list.count; ++i) Audio.PlaySample(sounds[list.sound[i]]);
}

void DrawFireLayer(Explosion& e, int layer) {
  RaiseFireSlots(counters, layer);
  textures.Bind(FireTexture[layer]);
  for (int n = 0; n < counters.fireSlots[layer]; ++n) {
    FireParticle& p = e.fire[layer][n];
    if (p.alpha <= 0) continue;
    glPushMatrix();
    glColor4ub(GLubyte(p.r), GLubyte(p.g), GLubyte(p.b), GLubyte(p.alpha));
    glRotatef(FireAngleTerm(layer, n, p), 0, 0, 1);
    glTranslatef(p.distance, 0, 0);
    glRotatef(FireSpinTerm(layer, n, p), 0, 0, 1);
    DrawQuad(p.size);
    UpdateFire(layer, n, p);
    glPopMatrix();
  }
}

void DrawShard(const Shard& s, int n, float ax, float ay, float az) {
  glRotatef(ax * s.distance, 1, 0, 0);
  glRotatef(ay * s.distance, 0, 1, 0);
  glRotatef(az * s.distance, 0, 0, 1);
  float c[6];
  ShardCorners(n, s.size, c);
  glBegin(GL_TRIANGLES);
  glVertex2f(c[0], c[1]);
  glVertex2f(c[2], c[3]);
  glVertex2f(c[4], c[5]);
  glEnd();
}

void DrawDebris(Explosion& e) {
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  TextureCoordinateGenerationOn();
  textures.Bind(EnvMap);
  glDisable(GL_CULL_FACE);
  RaiseDebrisSlots(counters);
  for (int n = 0; n < counters.debrisSlots; ++n) {
    Shard& s = e.debris[n];
    if (s.alpha <= 0) continue;
    glPushMatrix();
    glColor4ub(255, 224, 208, GLubyte(s.alpha));
    glRotatef(s.angle, 0, 0, 1);
    glTranslatef(s.distance / 2, 0, s.distance);
    float ax, ay;
    ShardTumble(n, s.spin, ax, ay);
    DrawShard(s, n, ax, ay, 0);
    UpdateShard(s);
    glPopMatrix();
  }
  TextureCoordinateGenerationOff();
  glEnable(GL_CULL_FACE);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glPolygonMode(GL_FRONT, GL_FILL);
}

void DrawExplosion(int k) {
  Explosion& e = explosions[k];
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glPushMatrix();
  PlaceExplosion(k);
  DrawScorchAndRings(e);
  glPopMatrix();
  if (e.age > 0) {
    if (e.soundPending) {
      PlaySounds(k);
      e.soundPending = false;
    }
    glPushMatrix();
    PlaceExplosion(k);
    for (int layer = 0; layer < FireLayerCount; ++layer) DrawFireLayer(e, layer);
    DrawDebris(e);
    glPopMatrix();
  }
  e.age += 0.25f;
}

void EndLogo() {
  LogoRelease();
  EndScene();
}

}  // namespace

int LogoInit() {
  // LOGO opens no stream: with music on, INTRO's plays on and fades out here; with music off the silent one
  // has nothing left to time.
  if (!Settings.benchmark && !Settings.music) Audio.StopStream(CurrentStream);
  counters = LogoCounters{};
  firstFrame = true;
  for (SampleHandle& sound : sounds) sound = {};
  if (Settings.soundEffects) {
    for (int i = 0; i < LogoSoundCount; ++i) sounds[i] = Audio.LoadSample(SoundFile[i]);
  }
  SetScenePerspective(90.0);
  textures.LoadAll();

  SetCommonSceneState();
  glShadeModel(GL_FLAT);
  glDisable(GL_DEPTH_TEST);
  glPolygonMode(GL_FRONT, GL_FILL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);

  for (int k = 0; k < ExplosionCount; ++k) FillExplosion(explosions[k], k);
  ready = true;
  return 1;
}

void LogoDraw() {
  if (!BeginSceneFrame(firstFrame, ready, [] { GlobalTimer.Restart(); }, EndLogo)) return;
  CountFrame(counters);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glTranslatef(0, 0, -15);
  DrawBackground();
  for (int k = 0; k < counters.started; ++k) DrawExplosion(k);

  if (Settings.music) Audio.SetChannelVolume(CurrentMusicChannel, MusicVolume(counters.frame));
  if (counters.frame > SceneTiming::LogoFrames) EndLogo();
  if (!Settings.benchmark) SleepProgramMs(SceneTiming::LogoFramePauseMs);
}

void LogoRelease() {
  textures.DeleteAll();
  ready = false;
}
