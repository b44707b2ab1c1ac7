// The OUTRO scene's arithmetic: its clock, the logo's path and fades, the credit strip and the veils.
#include <algorithm>
#include <cmath>

#include "render/gl_maths.h"
#include "scenes/outro/outro_scene.h"
#include "scenes/scene_timing.h"

namespace outro_scene {

namespace {
constexpr float FlashStart = 1.0f;
constexpr float FlashEnd = 1.1f;
constexpr float Settled = 2.5f;
// The base stops on its sine a little past the top: both branches give about -4 there.
constexpr float BaseHeld = 2.501f;
constexpr float FadeOutStart = 4.0f;

// The swing after the flash: 0 at t = 1.1 down to -1 at t = 2.5 (a quarter sine over 1.4 units).
float Swing(float t) { return std::sin((FlashEnd - t) * 0.5f * Pi / 1.4f); }
}  // namespace

float OutroTime(double elapsedMs, bool benchmark) {
  const float msPerUnit =
      float(benchmark ? SceneTiming::OutroMsPerUnitBenchmark : SceneTiming::OutroMsPerUnit);
  return float(elapsedMs) / msPerUnit + float(SceneTiming::OutroStart);
}

bool OutroOver(float t) { return t > float(SceneTiming::OutroEnd); }

float LogoBaseZ(float t) {
  if (t >= BaseHeld) return -4.0f;
  return 3.0f * std::sin(t * Pi * 0.5f / 2.5f) - 7.0f;
}

LogoCopy FirstLogoCopy(float t) {
  LogoCopy copy;
  if (t >= Settled) return copy;
  copy.drawn = true;
  if (t <= FlashStart) {
    copy.halo = true;
    copy.haloGrey = t;
    copy.alpha = t;
  } else if (t < FlashEnd) {
    // It leaps 1.5 units toward the viewer, which is where the swing below picks it up.
    const float f = t - FlashStart;
    copy.halo = true;
    copy.haloGrey = 1.0f - 10.0f * f;
    copy.alpha = 20.0f * f;
    copy.inFront = 15000.0f * f * f * f * f;
  } else {
    const float l = Swing(t);
    copy.inFront = 1.5f * (l + 1.0f);
    copy.alpha = l + 1.0f;
  }
  return copy;
}

LogoCopy SecondLogoCopy(float t) {
  LogoCopy copy;
  if (t < FlashStart) return copy;
  copy.drawn = true;
  if (t < FlashEnd) {
    copy.alpha = 1.0f - 10.0f * (t - FlashStart);
  } else if (t >= Settled) {
    copy.halo = true;
    copy.haloGrey = 2.0f * (t - Settled);
    copy.alpha = 1.0f;
  } else {
    copy.alpha = -Swing(t);
  }
  return copy;
}

float CreditAlpha(float t) { return t > Settled ? std::min(t - Settled, 0.75f) : 0.0f; }

float FadeInDarkness(float t) { return t < 0.0f ? -t : 0.0f; }

float FadeOutDarkness(float t) {
  const float length = float(SceneTiming::OutroEnd) - FadeOutStart;
  return t > FadeOutStart ? (t - FadeOutStart) / length : 0.0f;
}

}  // namespace outro_scene
