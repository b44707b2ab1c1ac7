/*
 * Does the rate overlay's per-frame arithmetic: the raw rate from a frame time, the smoothed shown
 * value, the pacing of its refresh, the label's glow, and per-scene counts in FrameStats.
 */
#include "render/frame_measure.h"

#include <climits>
#include <cstdint>

int TargetFrameRate(int frameMs) {
  if (frameMs == 0) return INT_MIN;
  // Truncates: a 3 ms frame gives 333.
  return int(1000.0 / double(frameMs));
}

int SmoothedFrameRate(int shownRate, int targetRate) {
  // The target may be INT_MIN: take the difference in 64 bits.
  const int64_t d = int64_t(targetRate) - int64_t(shownRate);
  const int step = (d > 100 || d < -100) ? 10 : (d > 50 || d < -50) ? 2 : 1;
  if (targetRate > shownRate) return shownRate + step;
  if (targetRate < shownRate) return shownRate - step;
  return targetRate;
}

int NextRefreshCounter(int counter, int rate) {
  // For example, rate 60 gives a period of 13 frames.
  const unsigned period = unsigned(rate / 5 + 1);
  if (period == 0) return 0;
  return int((unsigned(counter) + 1u) % period);
}

float NextGlow(float glow, bool measuring) {
  if (measuring && glow < 1.0f) return glow + 0.01f;
  if (!measuring && glow > 0.25f) return glow - 0.005f;
  return glow;
}

void CountMeasuredFrame(SceneFrameStats& stats, int rate) {
  ++stats.frames;
  // A highest of 0 marks an unused entry, so a frame at rate 0 leaves the next one to set both
  // again.
  if (stats.highest == 0) stats.highest = stats.lowest = rate;
  if (rate > stats.highest)
    stats.highest = rate;
  else if (rate < stats.lowest)
    stats.lowest = rate;
}

SceneFrameStats FrameStats[SceneCount];
