// SKY's time line as numbers: the clock, the events' windows, the moon's path, the credits' scroll, the
// horizon's cooling, the stars' seeds and the sparks' drift. No GL here.
#include <algorithm>
#include <cmath>

#include "render/gl_maths.h"
#include "scenes/scene_timing.h"
#include "scenes/sky/sky_scene.h"

namespace sky_scene {

namespace {
int Byte(float v) { return std::clamp(int(v), 0, 255); }
}  // namespace

float SkyTime(double elapsedMs, bool benchmark) {
  const double msPerUnit = benchmark ? SceneTiming::SkyMsPerUnitBenchmark : SceneTiming::SkyMsPerUnit;
  return float(elapsedMs / msPerUnit + SceneTiming::SkyStart);
}

float FlashAlpha(float t) { return (std::cos(t * Pi / 0.075f) + 1) / 2; }

float FadeAlpha(float t) { return (1 - std::cos((t - FadeStart) * Pi / 0.5f)) / 2; }

bool FirstShootingStar(float t) { return -0.007f < t - 0.5f && t - 0.5f < 0.053f; }

bool SecondShootingStar(float t) { return 0.05f < t && t < 0.08f; }

bool SunShown(float t) { return t < 1.1f; }

bool FlareChainShown(float t) { return 3 * t < Pi; }

bool GlowPulseShown(float t) { return 0.8f < t && t < 1.115f; }

bool LightningFlicker(float t) {
  return (1.3f < t && t < 1.3025f) || (1.305f < t && t < 1.306f) || (1.482f < t && t < 1.484f) || t > 1.495f;
}

int DuskSkyAlpha(float t) { return t > 1.2f ? Byte(128 - (t - 1.2f) * 128 / 0.3f) : 128; }

int NightStarAlpha(float t) { return t > 2 ? 255 : int((t - NightStart) * 2 * 205 + 50); }

int NightNoiseAlpha(float t) { return t > 2 ? 192 : int((t - NightStart) * 2 * 192); }

Point3 MoonPosition(float t) {
  return {3 * std::cos(t / 2 + 0.35f) + 0.55f, 1.25f * std::sin(t / 2 + 0.35f) + 0.4f, -5};
}

int DuskMoonAlpha(float t) { return std::max(int((t - 0.35f) * 148), 0); }

int LandscapeGrey(float t) { return t >= 3.9f ? 4 : int(192 - 192 * t / 4); }

float CreditsStart(float t) { return t / 3.1f - 0.6f; }

void CreditsRows(float u, float d, float rows[4]) {
  rows[0] = u;
  rows[1] = u + 0.025f * d;
  rows[2] = u + 0.475f * d;
  rows[3] = u + 0.5f * d;
}

void CoolHorizon(HorizonColour& c, float t) {
  if (t <= 0.75f) return;
  const float cooled = t - 0.75f;
  if (c.r > 0.2f) c.r = 1 - cooled;
  if (c.g > 0.2f) c.g = 0.8f - cooled * 0.9f;
  if (c.b > 0.2f) c.b = 0.5f - cooled * 0.5f;
}

float NextStarVisibility(float w, float t) { return 0.5f < t && t < NightStart ? t - 0.5f : w; }

SkyStar SeedStar(int (*rand)()) {
  SkyStar s;
  s.x = float(rand() % 12000) * 0.001f;
  if (s.x > 6) s.x -= 12;
  s.depth = float(rand() % 5000) * 0.001f;
  s.size = float(rand() % 1000) * 0.005f + 0.5f;
  s.phase = float(rand() % 1000) * 0.002f * Pi;
  s.speed = float(rand() % 1000) * 0.0025f + 0.25f;
  s.spark = float(rand() % 1000) * 0.00044f;
  if (s.spark > 0.22f) s.spark -= 0.44f;
  s.grey = rand() % 128 + 128;
  s.alphaBase = int32_t(s.depth * 51);
  return s;
}

int StarAlpha(const SkyStar& s, int i, float t, float w) {
  return Byte((0.25f * std::sin(i * t + s.phase) + 0.75f) * w * w * float(s.alphaBase));
}

SparkLook StepSpark(SkyStar& s, int i, int32_t nowMs, float w, int (*rand)()) {
  const float f = float(nowMs - s.birthMs) / 250000;
  const float p = s.spark;
  // Sparks fade out over the last 0.02 of their arc at either end.
  float e = float(s.alphaBase);
  if (p > 0.2f)
    e *= 1 - (p - 0.2f) * 50;
  else if (p < -0.23f)
    e *= 1 - (-p - 0.23f) * 50;
  SparkLook look{128, 128, 128, Byte(std::max(e * w, 0.0f))};
  auto respawn = [&](float from) {
    s.speed = float(rand() % 1000) * 0.0025f + 0.25f;
    s.spark = from;
    s.birthMs = nowMs;
  };
  // A spark far past its end (an old birth time gives a large age) would wrap its colour as a byte; it is
  // invisible then (alpha 0), so its colour is only kept in range.
  if (i % 2 == 1) {
    if (p < 0) look = {Byte(128 - 508 * p), Byte(512 * p + 128), Byte(512 * p + 128), look.a};
    if (p >= -0.25f)
      s.spark = 0.22f - f * s.speed;
    else
      respawn(0.22f);
  } else {
    if (p > 0) look = {Byte(508 * p + 128), Byte(128 - 512 * p), Byte(128 - 512 * p), look.a};
    if (p > 0.22f)
      respawn(-0.25f);
    else
      s.spark = f * s.speed - 0.25f;
  }
  return look;
}

}  // namespace sky_scene
