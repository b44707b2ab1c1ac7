// CUBESHOW's arithmetic: the cube table, the clock, the flare's fades, the burst and the washes.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/data_path.h"
#include "core/random.h"
#include "core/text_mode.h"
#include "render/gl_maths.h"
#include "scenes/cubeshow/cubeshow_scene.h"
#include "scenes/scene_timing.h"

namespace cubeshow_scene {

namespace {

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// The dark windows of u, in which the flare fades out.
constexpr float DarkWindows[][2] = {{0.0f, 0.9f},   {2.2f, 3.5f},   {4.75f, 6.05f}, {7.6f, 8.3f},  {10.0f, 10.8f},
                                    {12.7f, 13.0f}, {15.3f, 15.6f}, {20.3f, 20.5f}, {22.2f, 23.5f}};

}  // namespace

// Record n starts at byte 4n. For example, the bytes "1203" give size 120 (an edge of 1/6) and
// axis code 3, which spins about yz.
CubeTable ParseCubeTable(const std::vector<uint8_t>& bytes) {
  CubeTable table{};
  for (int n = 0; n < CellCount; ++n) {
    const size_t at = size_t(n) * CubeRecordBytes;
    // Each later record starts further on, so once one is cut short none of the rest can be
    // complete.
    if (at + CubeRecordBytes > bytes.size()) break;  // the rest stay empty
    const uint8_t* r = bytes.data() + at;
    // Skipping leaves the value-initialised cell, with size 0 and NoSpin.
    if (!std::all_of(r, r + CubeRecordBytes, IsDigit)) continue;
    table[n].size = float((r[0] - '0') * 100 + (r[1] - '0') * 10 + (r[2] - '0'));
    table[n].axisCode = r[3] - '0';
  }
  return table;
}

bool ReadCubeTable(const char* fileName, CubeTable& table) {
  // Cleared before opening, so a failed open does not leave the caller's earlier table in place.
  table = CubeTable{};
  std::FILE* file = std::fopen(ResolveDataPath(fileName).c_str(), "rb");
  if (!file) return false;
  std::vector<uint8_t> raw;
  uint8_t buffer[4096];
  // Reads in 4096-byte chunks until fread returns 0, at end of file or on a read error.
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) raw.insert(raw.end(), buffer, buffer + got);
  std::fclose(file);
  // The file was written for a text-mode read: CR LF counts as LF and byte 0x1A ends it.
  table = ParseCubeTable(TextModeBytes(raw));
  return true;
}

bool SpinAxis(int axisCode, float axis[3]) {
  static constexpr float Axes[7][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};
  // Codes index the table directly. The diagonal axes are left unnormalised, so code 5 gives (1,
  // 1, 0).
  if (axisCode < 0 || axisCode > 6) return false;
  std::copy(Axes[axisCode], Axes[axisCode] + 3, axis);
  return true;
}

float SceneTimeAt(double elapsedMs, bool benchmark) {
  return float(elapsedMs / (benchmark ? SceneTiming::CubeshowMsPerUnitBenchmark : SceneTiming::CubeshowMsPerUnit));
}

float ProgressAt(float t) {
  constexpr float FlightStart = float(SceneTiming::CubeshowFlightStart);
  // At t = 0 this gives -15, and at t = 1.4 the sine reaches 1, giving 0. For example, t = 0.7
  // gives 15 sin(π/4) - 15 ≈ -4.39.
  if (t < FlightStart) return 15.0f * std::sin(t * Pi / 2.8f) - 15.0f;
  return (t - FlightStart) / float(SceneTiming::CubeshowUnitsPerProgress);
}

// Forty frames before t = 1 give a factor of 0.5; zero frames give 20.
float FrameRateFactor(int framesBeforeOne) { return 20.0f / float(std::max(framesBeforeOne, 1)); }

bool InDarkWindow(float u) {
  for (const auto& w : DarkWindows)
    if (u > w[0] && u < w[1]) return true;
  return false;
}

void StepFlare(Flare& flare, float u, float& factor) {
  // The ceiling stays at its last value until flying. At u = 20 it is 255 sin(0.75π) ≈ 180. Past u
  // ≈ 26.67 the sine goes negative.
  if (u > 0) flare.max = int(255.0f * std::sin(u / 40.0f * 1.5f * Pi));
  if (InDarkWindow(u)) {
    if (u > 10.0f && u < 10.8f) factor /= 4.5f;
    // Both the fade and the rise move by whole steps of int(20 · factor), so a factor below 0.05
    // leaves the alpha where it is.
    flare.alpha = std::max(flare.alpha - int(20.0f * factor), 0);
    flare.glow = std::max(flare.glow - int(30.0f * factor), 0);
  } else {
    if (u > 10.8f && u < 12.7f) factor /= 2.0f;
    // Capped by the ceiling, so a negative ceiling drags the alpha below 0.
    flare.alpha = std::min(flare.alpha + int(20.0f * factor), flare.max);
    if (u > 0) flare.glow += int(40.0f * factor);
    flare.glow = std::min(flare.glow, 255);
  }
}

// The alpha is an integer; divided as one it would give every fragment the same 0.1, and the size would not
// vary with the brightness as the expression means it to.
float FragmentEdge(unsigned alpha) { return float(alpha) / 128.0f * 0.5f + 0.1f; }

bool WhiteFlash(float t, float* alpha) {
  if (t < 1.0f) {
    *alpha = 1.0f - 2.0f * t;
  } else if (t > 2.1f && t < 3.1f) {
    *alpha = 0.45f * (1.0f - std::cos(2.0f * Pi * (t - 2.1f)));
  } else if (t > 12.25f && t < 13.25f) {
    *alpha = 0.45f * (1.0f - std::cos(2.0f * Pi * (t - 12.25f)));
  } else {
    return false;
  }
  return true;
}

float FieldOfView(float t) {
  if (t < 23.3f) return 45.0f + 25.0f * (1.0f - std::cos((t - 22.3f) * Pi));
  // Both branches give 95 at t = 23.3, so the widening joins smoothly. At t = 28.3 the cosine is
  // -1, giving 45.
  return 45.0f + 25.0f * (std::cos((t - 23.3f) * Pi / 5.0f) + 1.0f);
}

// 0.025 at the wash's start, rising to 0.03375 by u = 33.
float FogDensityAt(float u) { return ((u - WashFrom) / 10.0f + 1.0f) * 0.025f; }
// Reaches 1 at u = 32.5, exactly when the grey takes over.
float WashAlpha(float u) { return (u - WashFrom) / 3.0f; }
// Falls from 1 at u = 32.5 to 0 at u = 33, which is EndProgress.
float GreyLevel(float u) { return 1.0f - 2.0f * (u - GreyFrom); }

void SpawnSpark(Spark& spark, int nowMs) {
  spark.offset = RandomUnit();
  spark.angle = unsigned(Rand() % 360);
  spark.brightness = RandomUnit();
  spark.speed = RandomUnit(0.00075f);
  // Resetting the birth makes the spark's travel start again from 0.
  spark.birth = nowMs;
  spark.size = RandomUnit(0.00035f) + 0.05f;
}

float SparkTravel(const Spark& spark, int nowMs) {
  const float age = float(nowMs - spark.birth);
  // Grows with the square of age. For example, an age of 1000 ms at speed 0.0005 gives 0.00075.
  return age * age * spark.speed * 1.5f / 1000000.0f;
}

void SeedFragment(Fragment& fragment) {
  fragment.dist = 0.0f;
  fragment.angle = unsigned(Rand() % 360);
  fragment.alpha = unsigned(Rand() % 128);
  // Rand() % 10000 times 7.5e-7 gives a spin from 0 up to just under 0.0075.
  fragment.spin = float(Rand() % 10000) * 7.5e-7f;
}

}  // namespace cubeshow_scene
