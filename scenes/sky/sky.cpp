// SKY, the end-credits scene: dusk turning into night over a landscape. A sun sets with a chain of flare
// rings, the sky darkens and its horizon glow cools, two shooting stars cross, lightning flickers twice with
// thunder, then a starry night with a rising moon; sparks drift along an arc and the credits scroll at the
// right. It opens with a white flash and ends in a fade to black. This file holds the set-up, the clock,
// the veils, the thunder and the hand-over; the drawing is in sky_layers.cpp, the arithmetic in
// sky_timeline.cpp.
#include <GL/gl.h>

#include "audio/audio_handles.h"
#include "core/program_state.h"
#include "core/random.h"
#include "render/rgb_texture.h"
#include "render/veils.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"
#include "scenes/sky/sky_scene.h"

using namespace sky_scene;

namespace {

constexpr int SkyScene = 10;
constexpr float FlashEnd = 0.075f;
constexpr float Thunder1At = 1.32f;
constexpr float Thunder2At = 1.48f;

// The shooting stars' and strokes' picture, uploaded by the scene itself (no mipmaps).
GLuint tailTexture = 0;
SkyStar stars[StarCount];
HorizonColour horizon;
float starVisibility = 0;
bool firstFrame = true;
bool thunder1Pending = false;
bool thunder2Pending = false;
// False until Init has run: a Draw before it hands over at once.
bool ready = false;

void DeleteTailTexture() {
  if (tailTexture) glDeleteTextures(1, &tailTexture);
  tailTexture = 0;
}

// False when the picture is missing or cannot be decoded: the tails then show the checker.
bool LoadTailTexture() {
  DeleteTailTexture();
  glGenTextures(1, &tailTexture);
  return LoadLinearBmpTexture(tailTexture, "Data\\tail.bmp");
}

// Thunder plays once per run, each sample three times at once for weight.
void PlayThunder(bool& pending, EffectSampleIndex sample) {
  pending = false;
  for (int i = 0; i < 3; ++i) Audio.PlaySample(EffectSample[sample]);
}

void EndSky() {
  SkyRelease();
  EndScene();
}

}  // namespace

int SkyInit() {
  ready = false;
  firstFrame = true;
  thunder1Pending = thunder2Pending = false;
  OpenSceneMusic(SkyScene);
  LoadSkyTextures();
  SetScenePerspective(150.0);
  ready = true;
  // Without its tail picture the scene plays on degraded: the GL state, the horizon, the stars and the
  // thunder stay as they were.
  if (!LoadTailTexture()) return 0;

  SetCommonSceneState();
  glDepthFunc(GL_LEQUAL);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_BLEND);
  glEnable(GL_POINT_SMOOTH);

  horizon = HorizonColour{};
  starVisibility = 0;
  for (SkyStar& star : stars) star = SeedStar(Rand);
  thunder1Pending = thunder2Pending = true;
  return 1;
}

void SkyDraw() {
  const auto startClock = [] {
    StartSceneClock();
    SceneClockOffset = int32_t(SceneClockMs());
  };
  if (!BeginSceneFrame(firstFrame, ready, startClock, EndSky)) return;
  const float t = SkyTime(SceneElapsedMs(), Settings.benchmark);

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (t > 0) {
    const SkyFrame frame{t, starVisibility, horizon, tailTexture, !Settings.benchmark};
    if (t < NightStart)
      DrawDuskPhase(frame);
    else
      DrawNightPhase(frame);
    DrawCommonSteps(frame, stars, int32_t(SceneClockMs()));
    CoolHorizon(horizon, t);
    glClearColor(0.07f - t / 5, 0.1f - t / 5, 0.25f - t / 5, 0);
    starVisibility = NextStarVisibility(starVisibility, t);
  }
  // The veils cover the whole screen up to 2 : 1: a square of 1.2 at z = -1 would leave the sides of a
  // display wider than 1.45 : 1 out of the flash and the fade.
  if (t < FlashEnd) DrawFlash(FlashAlpha(t));
  if (t > FadeStart) DrawFadeToBlack(FadeAlpha(t));
  if (t > End) EndSky();
  // Both may fire in one frame when a slow frame jumps past both moments.
  if (t > Thunder1At && thunder1Pending) PlayThunder(thunder1Pending, Th1Sample);
  if (t > Thunder2At && thunder2Pending) PlayThunder(thunder2Pending, Th2Sample);
}

// Frees everything the scene made, its own BMP texture too: nothing draws with it after the scene. Safe
// to call any number of times, also before Init.
void SkyRelease() {
  DeleteSkyTextures();
  DeleteTailTexture();
  ready = false;
}
