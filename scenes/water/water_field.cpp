// WATER's arithmetic: the sea's height field and the leapfrog of its two patches, the clock, the phases and
// their time lines, the veils, and the seeding of the plume and the glints.
#include <cmath>

#include "core/random.h"
#include "render/gl_maths.h"
#include "scenes/scene_timing.h"
#include "scenes/water/water_scene.h"

namespace water_scene {

void SeedHeightField(HeightField& field, int (*draw)()) {
  for (int x = 0; x < FieldSize; ++x) {
    for (int y = 0; y < FieldSize - 1; ++y) {
      field.phase[x][y] = int32_t(double(draw() % 5000) * 0.001);
      field.speed[x][y] = uint32_t(double(draw() % 10000) * 0.001 + 0.1);
    }
    field.phase[x][FieldSize - 1] = field.phase[x][0];
    field.speed[x][FieldSize - 1] = field.speed[x][0];
  }
}

void UpdateHeights(HeightField& field, float t) {
  for (int y = 0; y < FieldSize; ++y)
    for (int x = 0; x < FieldSize; ++x)
      field.height[x][y] = std::sin(float(field.speed[x][y]) * t + float(field.phase[x][y])) * 0.025f;
}

// Every step the travel has reached is taken, not only the next one: a frame in which F gains 64 or more
// (a slow machine, a stalled clock) would otherwise leave `next` behind for good, and the sea would run out
// ahead of the camera. While F grows by less than 64 a frame this is one step at a time, as before.
void Leapfrog::Follow(float F) {
  while (int(F) / 64 >= next) {
    if (next % 2 == 1)
      ++a;
    else
      ++b;
    ++next;
  }
}

int32_t ClockFromTimerMs(double timerMs) {
  constexpr double speedUp = SceneTiming::WaterMsPerUnit / SceneTiming::WaterMsPerUnitBenchmark;
  return int32_t(speedUp * timerMs);
}

float PhaseTime(int32_t elapsedMs) {
  return float(elapsedMs) / float(SceneTiming::WaterMsPerUnit) + float(SceneTiming::WaterStart);
}

bool PhaseOver(int phase, float t) { return t > float(SceneTiming::WaterPhaseEnd[phase]); }

bool PhaseTimeline::TakeSwitch() {
  if ((phase == 1 && pending == 2) || (phase == 2 && pending == 1)) {
    --pending;
    return true;
  }
  return false;
}

bool PhaseTimeline::Advance(float t) {
  if (phase < 2 && PhaseOver(phase, t)) {
    ++phase;
    return false;
  }
  return phase == 2 && pending == 0 && PhaseOver(phase, t);
}

float CameraTravel(int phase, int32_t elapsedMs, float t) {
  const float ms = float(elapsedMs);
  if (phase == 0) {
    const float u = ms / 13000.0f;
    return 45.0f * u * u + 66.0f;
  }
  float F = ms / 1500.0f * 25.0f + 15.0f;
  if (phase == 2 && t >= 3.0f) F -= (1.0f - std::cos((t - 3.0f) / 5.0f * Pi)) * 30.0f;
  return F;
}

float SkyTilt(float F) { return (F - 1.0f) / 15.0f + 1.5f; }

float JetPath(float F) { return (F - 20.0f) * (F - 20.0f) / 2000.0f - 6.0f; }

bool JetOnScreen(float p) { return p > -6.0f && p < 3.0f; }

namespace {
// A flash that rises from nothing to full white over 1 / speed time units from `from`.
float RisingFlash(float t, float from, float speed) { return (std::cos((t - from) * speed * Pi - Pi) + 1.0f) / 2.0f; }
}  // namespace

Veil VeilAt(int phase, float t) {
  Veil veil;
  veil.drawn = t < 1.0f || (phase == 0 && t > 9.2f) || (phase == 1 && t > 5.7f) || (phase == 2 && t > 4.0f);
  veil.darkens = phase == 0 && t < 1.0f;
  veil.alpha = 1.0f;
  if (t >= 0.0f && t < 1.0f) veil.alpha = (std::cos(Pi * t) + 1.0f) / 2.0f;
  if (t > 9.2f) veil.alpha = RisingFlash(t, 9.2f, 4.0f);
  if (phase == 1 && t > 5.7f) veil.alpha = RisingFlash(t, 5.7f, 4.0f);
  if (phase == 2 && t > 4.0f) veil.alpha = RisingFlash(t, 4.0f, 1.0f);
  return veil;
}

void SeedSmoke(SmokeParticle& smoke) {
  smoke.size = RandomUnit();
  Rand();  // a first draw for the speed that is thrown away
  smoke.speed = RandomUnit(0.0005f);
  smoke.distance = 0.0f;
  smoke.unused = RandomUnit(0.00025f);
  smoke.brightness = RandomUnit(0.0005f) + 0.5f;
  smoke.alpha = RandomUnit();
}

void SeedGlint(GlintParticle& glint, int32_t clockMs) {
  glint.size = RandomUnit();
  glint.spinRate = RandomUnit(0.00025f) + 0.25f;
  glint.birthMs = clockMs;
  glint.spread = RandomUnit();
  glint.brightness = RandomUnit(0.0005f) + 0.5f;
  glint.opacity = RandomUnit();
}

float GlintAngle(const GlintParticle& glint, int32_t clockMs, bool benchmark) {
  const float age = float(clockMs - glint.birthMs) / (benchmark ? 2000.0f : 1000.0f);
  return 50.0f * glint.spinRate * age;
}

}  // namespace water_scene
