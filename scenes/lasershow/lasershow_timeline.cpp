// LASERSHOW's arithmetic: the clock, the word sweeps and what they fade, the glow alphas, the flare's
// colour, the beams' lives, the flashes and fades, the closing echoes.
#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "render/gl_maths.h"
#include "scenes/lasershow/lasershow_scene.h"
#include "scenes/scene_timing.h"

namespace lasershow_scene {

// clang-format off
const WordBlock WordBlocks[WordCount] = {
    {.word = You, .glow = YouGlow, .sweep = 0, .dy = 1.25f, .h = 1.5f,
     .fan = {.turn = 60, .centre = {0.5f, 0.162f, 0.067f}, .outer = {1, 0.375f, 0.125f},
             .y1 = 2.25f, .y2 = 1.8f, .y3 = 0.9f, .z = 3},
     .placement = {.drift = 0.5f, .z = 0, .width = 4},
     .glowLayers = {.colour = {255, 160, 64}, .width = 2, .z = 0, .spread = 0.5f}},
    {.word = Gotta, .glow = GottaGlow, .sweep = 1, .dy = -1, .h = 1,
     .fan = {.turn = 60, .centre = {0.067f, 0.5f, 0.162f}, .outer = {0.125f, 1, 0.375f},
             .y1 = 1, .y2 = 0.5f, .y3 = -0.05f, .z = 5},
     .placement = {.drift = 0.5f, .z = 0, .width = 4},
     .glowLayers = {.colour = {64, 255, 160}, .width = 2, .z = 0, .spread = 0.5f}},
    {.word = Yes, .glow = YesGlow, .sweep = 3, .dy = -1.6f, .h = 1,
     .fan = {.turn = 60, .centre = {0.5f, 0.162f, 0.5f}, .outer = {1, 0.375f, 1},
             .y1 = -1, .y2 = -1.5f, .y3 = -2, .z = 3},
     .placement = {.drift = 0.5f, .z = 0, .width = 4},
     .glowLayers = {.colour = {255, 128, 255}, .width = 2, .z = 0, .spread = 0.5f}},
    {.word = Say, .glow = SayGlow, .sweep = 2, .dy = 0.85f, .h = 1,
     .fan = {.turn = 60, .centre = {0.067f, 0.162f, 0.5f}, .outer = {0.125f, 0.375f, 1},
             .y1 = -0.25f, .y2 = -0.7f, .y3 = -1.3f, .z = 4},
     .placement = {.drift = 0.5f, .z = 0, .width = 4},
     .glowLayers = {.colour = {64, 160, 255}, .width = 2, .z = 0, .spread = 0.5f}},
    {.word = To, .glow = ToGlow, .sweep = 4, .dy = 1.5f, .h = 1.5f,
     .fan = {.turn = 60, .centre = {0.5f, 0.162f, 0.067f}, .outer = {0.5f, 0.162f, 0.067f},
             .y1 = 2.5f, .y2 = 1.75f, .y3 = 1, .z = 4},
     .placement = {.drift = 0.5f, .z = 0, .width = 4},
     .glowLayers = {.colour = {255, 160, 64}, .width = 2, .z = 0, .spread = 0.5f}},
    {.word = Another, .glow = AnotherGlow, .sweep = 5, .dy = -2, .h = 0.5f,
     .fan = {.turn = 30, .centre = {0.5f, 0.162f, 0.067f}, .outer = {0.5f, 0.162f, 0.067f},
             .y1 = -0.25f, .y2 = -0.7f, .y3 = -1.3f, .z = 4},
     .placement = {.drift = 0.5f, .z = 0, .width = 4},
     .glowLayers = {.colour = {255, 96, 96}, .width = 2, .z = 0, .spread = 0.25f}},
    {.word = ProductName, .glow = ProductNameGlow, .sweep = 6, .dy = 1, .h = 2,
     .fan = {.turn = 30, .centre = {0.134f, 0.324f, 1}, .outer = {0.25f, 0.75f, 2},
             .y1 = 0.35f, .y2 = 0, .y3 = -0.35f, .z = 3},
     .placement = {.drift = -1.5f, .z = 0.5f, .width = 8},
     .glowLayers = {.colour = {96, 128, 255}, .width = 4, .z = 0.5f, .spread = 0.75f}, .clamped = true},
};

// Each row's d is twice its window's length, so EchoStrength falls from 1 at the start to 0 at the
// end; for You, T = 97 gives 1 - sin(π/4) ≈ 0.29.
const EchoRow EchoRows[EchoRowCount] = {
    // word, window start and end, d, y, sx, sy, depth base and rate, square-root recession
    {You, 96.5f, 97.5f, 2, 0.5f, 2, 0.75f, -1, 3, false},
    {Gotta, 97, 98, 2, 0.166f, 2, 0.5f, -1, 3, false},
    {Say, 97.7f, 98.7f, 2, -0.166f, 2, 0.55f, -1, 3, false},
    {Yes, 98.5f, 100.5f, 4, -0.5f, 2, 0.55f, -1.5f, 1.5f, false},
    {To, 101.5f, 102.5f, 2, 0.25f, 1.5f, 0.55f, -1, 3, false},
    {Another, 102.2f, 103.2f, 2, -0.25f, 2, 0.25f, -1, 3, false},
    {ProductName, 103.5f, 107.5f, 8, 0, 2, 0.65f, -1, 1.5f, true},
};
// clang-format on

int32_t ClockFromReading(double readingMs, bool benchmark) {
  // The ratio of the two ms-per-unit constants scales the timer reading; the int32_t conversion
  // truncates toward zero.
  constexpr double BenchmarkRate = SceneTiming::LasershowMsPerUnit / SceneTiming::LasershowMsPerUnitBenchmark;
  return int32_t(benchmark ? BenchmarkRate * readingMs : readingMs);
}

float SceneTime(int32_t clockMs, int32_t offsetMs) {
  return float(clockMs - offsetMs) / float(SceneTiming::LasershowMsPerUnit);
}

bool SweepVisible(float s) { return s > -SweepStop && s < SweepStop; }

float SweepFade(float s) {
  if (s < -1.0f) return (s + 1.0f) * 2.0f + 1.0f;
  if (s > 1.0f) return 1.0f - (s - 1.0f) * 2.0f;
  return 1.0f;
}

// Each sweep is recomputed from the elapsed time, not stepped, so frame rate adds no drift. Sweep
// 0 reaches 0 at 6000 ms, exactly when sweep 1's formula would give -1.5, so sweep 1 starts from
// rest without a jump.
void UpdateSweeps(float sweeps[WordCount], int32_t elapsedMs) {
  constexpr float MsPerUnit = 4000.0f;
  constexpr int32_t StartStepMs = 6000;
  // A sweep is frozen at whatever value first reaches SweepStop, which can lie a little above
  // 1.495 depending on the frame.
  if (sweeps[0] < SweepStop) sweeps[0] = float(elapsedMs) / MsPerUnit + SweepFrom;
  for (int k = 1; k < WordCount; ++k) {
    // Ascending k means sweeps[k - 1] has already been updated by this same call when it gates
    // sweep k.
    if (sweeps[k - 1] > 0.0f && sweeps[k] < SweepStop)
      sweeps[k] = float(elapsedMs - StartStepMs * k) / MsPerUnit + SweepFrom;
  }
}

GlowAlphas GlowAlphaBytes(float s, float f) {
  const int ahead = int(128.0f - (s + 1.0f) * 64.0f);
  const int behind = int((s + 1.0f) * 64.0f);
  return {std::clamp(int(float(ahead) * f), 0, 255), std::clamp(int(float(behind) * f), 0, 255)};
}

// While a word is visible f lies in (0, 1], so the byte stays within 0..255; f near 0.01 gives 2.
int WordGrey(float f) { return int(f * 255.0f); }

// cos² is 1 for a sweep at 0, but a sweep at rest at -1.5 still adds about 0.005. Sweep 4 feeds
// both red and green, and sweep 6 counts twice in blue.
void FlareColour(const float sweeps[WordCount], float out[3]) {
  float c[WordCount];
  for (int k = 0; k < WordCount; ++k) {
    const float v = std::cos(sweeps[k]);
    c[k] = v * v;
  }
  out[0] = c[0] + c[3] + c[4] + c[5];
  out[1] = c[1] + c[4];
  out[2] = c[2] + c[3] + 2.0f * c[6];
}

// The draws run in statement order, which fixes which random value feeds which field; reordering
// these lines changes every beam.
void SeedBeam(LaserBeam& beam, int32_t clockMs) {
  beam.birthMs = clockMs;
  beam.width = RandomUnit(0.0015f) + 0.25f;
  beam.angleBase = RandomUnit(0.18f);
  beam.turnX = RandomUnit(0.001f) + 0.1f;
  beam.turnY = RandomUnit(0.001f) + 0.1f;
  beam.angleX = beam.angleY = 0.0f;
  beam.red = RandomUnit(0.001f);
  beam.green = RandomUnit(0.001f);
  beam.blue = RandomUnit(0.001f);
  beam.peakAlpha = RandomUnit(0.0005f);
  beam.alpha = 0.0f;
}

// Age is counted in 25 ms steps, so 2500 ms of clock gives age 100.
void AgeBeam(LaserBeam& beam, int32_t clockMs) {
  const float age = float(clockMs - beam.birthMs) / 25.0f;
  beam.angleX = age * beam.turnX;
  beam.angleY = age * beam.turnY;
  // The life ends when the phase reaches 6.283. With angleBase 0 that takes 6.283 × 3000 / 10 ≈
  // 1885 steps, about 47 s; a larger angleBase shortens it.
  const float phase = age * (beam.angleBase + 10.0f) / 3000.0f;
  if (phase < 6.283f)
    beam.alpha = (1.0f - std::cos(phase)) * beam.peakAlpha / 2.0f;
  else
    SeedBeam(beam, clockMs);
}

// Each branch is a half-cosine ramp. The first rises from 3.5 and falls back by 6.5, reaching cos
// π = -1, so alpha 1, at T = 5. The second rises from 91.5 to 1 at 93.5, where the >= hands over
// to a slower fall that ends at 97.5.
float FlashAlpha(float T) {
  if (T > 3.5f && T < 6.5f) return 0.5f - 0.5f * std::cos((T - 3.5f) * Pi / 1.5f);
  if (T > 91.5f && T < 93.5f) return 0.5f - 0.5f * std::cos((T - 91.5f) * Pi / 2.0f);
  if (T >= 93.5f && T < 97.5f) return 0.5f + 0.5f * std::cos((T - 93.5f) * Pi / 4.0f);
  return 0.0f;
}

// T = 0 gives full darkness 1 and T = 2 gives 0.5; the fade-out reaches 1 at T = 108.
float FadeDarkness(float T) {
  if (T < 4.0f) return 1.0f - T / 4.0f;
  if (T > 102.0f) return (T - 102.0f) / 6.0f;
  return 0.0f;
}

// The negated test also rejects T exactly at start or end, returning -1, which DrawEchoes skips.
float EchoStrength(const EchoRow& row, float T) {
  if (!(T > row.start && T < row.end)) return -1.0f;
  return 1.0f - std::sin((T - row.start) * Pi / row.d);
}

// For You at T = 97, copy 1 lies at 0.2 - 1 + (96.5 - 97) × 3 = -2.3. For the product name at T =
// 107.5 it lies at -0.8 - 1.5 × sqrt(4) = -3.8.
float EchoDepth(const EchoRow& row, int i, float T) {
  const float front = float(i) / 5.0f + row.depthBase;
  if (row.recedesBySquareRoot) return front - row.depthRate * std::sqrt(T - row.start);
  return front + (row.start - T) * row.depthRate;
}

}  // namespace lasershow_scene
