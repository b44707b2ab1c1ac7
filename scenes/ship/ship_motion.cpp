// SHIP's time line as numbers: the clock, the camera moves, the travel, the field of view, the fog, the
// lights' pulse and the ship's path.
#include <cmath>

#include "render/gl_maths.h"
#include "scenes/scene_timing.h"
#include "scenes/ship/ship_scene.h"

namespace ship_scene {

namespace {
// Strictly inside (from, to): at a bound the value keeps what the frame before left.
bool Inside(float T, float from, float to) { return from < T && T < to; }
}  // namespace

float ShipTimeAt(double elapsedMs, bool benchmark) {
  const double msPerUnit = benchmark ? SceneTiming::ShipMsPerUnitBenchmark : SceneTiming::ShipMsPerUnit;
  // For example, 6600 ms gives T = 6600 / 3300 − 2 = 0; in benchmark mode the same 6600 ms gives
  // 6600 / 1650 − 2 = 2.
  return float(elapsedMs / msPerUnit + SceneTiming::ShipStart);
}

// Each move writes its value only strictly inside its own interval; elsewhere the value keeps what
// an earlier frame left. Because cos − 1 is 0 at the interval's start, each move begins from 0.
void ApplyCameraMoves(float T, ShipMotion& m) {
  // At T = 8: (cos π − 1) · (6 − 3) = −6; by T = 10 the factor is cos 2π − 1 = 0 again.
  if (Inside(T, 6, 10)) m.shipPitch = (std::cos((T - 6) * Pi / 2) - 1) * (6 - 1.5f * (T - 6));
  if (Inside(T, 10, 12)) m.shipPitch = (std::cos((T - 10) * Pi) - 1) * -(6 - 3 * (T - 10));
  if (Inside(T, 12, 14)) m.shipPitch = (std::cos((T - 12) * Pi) - 1) * (6 - 3 * (T - 12));

  if (Inside(T, 5, 9)) m.shipYaw = (std::cos((T - 5) * Pi / 2) - 1) * (36 - 9 * (T - 5));
  if (Inside(T, 9, 13)) m.shipYaw = (std::cos((T - 9) * Pi / 2) - 1) * -(6 - 1.5f * (T - 9));

  if (Inside(T, 2, 6)) m.shipRoll = (std::cos((T - 2) * Pi / 2) - 1) * -(9 - 4.5f * (T - 2));
  if (Inside(T, 6, 10)) m.shipRoll = (std::cos((T - 6) * Pi / 2) - 1) * -(16 - 4 * (T - 6));
  if (Inside(T, 10, 16)) m.shipRoll = (std::cos((T - 10) * Pi / 3) - 1) * (6 - (T - 10));
  if (Inside(T, 16, 20)) m.shipRoll = (std::cos((T - 16) * Pi / 3) - 1) * (9 - 4.5f * (T - 16));

  // Rises from 0 at T = 13.5 to 1 at T = 15.
  if (Inside(T, 13.5f, 15)) m.fogLevel = (std::cos((T - 13.5f) * Pi / 1.5f + Pi) + 1) / 2;
  // Goes from 0.125 at T = 13.25 up to 0.165 at T = 17.25, then back down to 0.125 at T = 19.25.
  if (Inside(T, 13.25f, 19.25f)) m.travelSpeed = (std::cos((T - 13.25f) * Pi / 4 + Pi) + 1) / 50 + 0.125f;
  // Goes from 0 at T = 16 to 40 at T = 18 and back to 0 at T = 20.
  if (T > 16) m.tunnelShift = (std::cos((T - 16) * Pi / 2 + Pi) + 1) * 20;
}

void ApplyOpeningFog(float T, ShipMotion& m) {
  if (T < 0) {
    m.fogLevel = std::cos(T * Pi / 2 - 1.57075f) + 1;
  } else if (T < 1) {
    m.fogLevel = std::cos(T * Pi / 2 + 1.57075f) + 1;
  }
}

void AdvanceTravel(float T, ShipMotion& m) {
  if (Inside(T, 1, 2)) m.travelSpeed = 0.125f * std::sin((T - 1) * 1.57075f);
  // Travel is recomputed from T each frame, not accumulated: at T = 2 with speed 0.125 it is 1 ·
  // 0.125 · 174 = 21.75.
  m.travel = (T - 1) * m.travelSpeed * 174;
}

bool FieldOfViewAt(float T, float& fov) {
  if (Inside(T, 6.5f, 9.5f)) {
    // Widens from 45° at T = 6.5 to 95° at T = 8, then back to 45° at T = 9.5.
    fov = 45 + 50 * (0.5f - 0.5f * std::cos((T - 6.5f) * 2 * Pi / 3));
    return true;
  }
  if (Inside(T, 13, 15)) {
    // Widens from 45° to 60° at T = 15. After that the last projection set stays in place.
    fov = 45 + 15 * (0.5f - 0.5f * std::cos((T - 13) * Pi / 2));
    return true;
  }
  return false;
}

float FogDensityAt(float T) {
  // At T = 17: 3 · 0.25 + 0.075 = 0.825.
  if (T > 16.5f) return 3 * (T - 16.5f) * (T - 16.5f) + 0.075f;
  return 0.075f;
}

// The bounds are inclusive, unlike Inside.
bool LeavesTrails(float T) { return 4.75f <= T && T <= 6.75f; }

// Kept fraction of the last picture: 0 at T = 4.75, 1 at T = 5.75, 0 again at T = 6.75.
float TrailKeep(float T) { return 0.5f - 0.5f * std::cos((T - 4.75f) * Pi); }

LightPulse LightsAt(float T) {
  LightPulse lights{};
  lights.on = Inside(T, 1, 15);
  // One pulse: 0 at T = 3, 1 at T = 3.2, 0 at T = 3.4, so blockAlpha runs from 0.25 to 1 and back.
  const float e = Inside(T, 3, 3.4f) ? 0.5f - 0.5f * std::cos((T - 3) * Pi * 5) : 0.0f;
  lights.blockAlpha = 0.75f * e + 0.25f;
  if (T > 3) {
    lights.glare = true;
    lights.glareSize = 1.5f * e + 0.75f;
  } else if (T > 2.625f) {
    lights.glare = true;
    // Grows from 0 at T = 2.625 to 0.75 at T = 3, which meets the 1.5e + 0.75 branch with e = 0.
    lights.glareSize = (T - 2.625f) * 2;
  }
  return lights;
}

void ShipPathAt(float T, float out[3]) {
  if (T >= 11) {
    out[0] = 0.5f - 0.5f * std::sin(T);
    out[1] = 1 - 0.25f * (T - 12) * (T - 12);
    // z goes from 4 at T = 11 to 0 at T = 12 and −4 at T = 13.
    out[2] = -4 * (T - 12) * (T - 12) * (T - 12);
    return;
  }
  out[0] = -0.25f - 0.5f * std::sin(T);
  out[1] = 0.5f - 0.5f * std::cos(T);
  if (T < 7.7f) {
    // z is 16 at T = 5 and −0.2 at T = 7.7. Braking adds up to 4, giving −2.2 at T = 8.7, where
    // the next branch also starts at 50 − 52.2 = −2.2.
    out[2] = 46 - 6 * T;
  } else if (T < 8.7f) {
    // It brakes and hangs just in front of the camera...
    out[2] = 4 * (0.5f - 0.5f * std::cos((T - 7.7f) * Pi)) + 46 - 6 * T;
  } else {
    // ...then shoots off into the distance.
    const float d = T - 8.7f;
    // At d = 0.1, x gains 0.01, y drops 0.05 and z drops another 0.25.
    out[0] += d * d;
    out[1] -= 5 * d * d;
    out[2] = 50 - 6 * T - 250 * d * d * d;
  }
}

float ShipSpinAt(float T) {
  if (T >= 11) return -70 - 120 * std::sin((T - 11.7f) * 4);
  return 60 * std::sin(2.5f * T) * std::sin(1.5f * T);
}

// The two passes match ShipPathAt's two branches: before T = 11 and from T = 11 on.
bool ShipInView(float T) { return Inside(T, 5, 9.75f) || Inside(T, 12, 14.1f); }

}  // namespace ship_scene
