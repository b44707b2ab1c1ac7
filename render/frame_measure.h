#pragma once
// The arithmetic of the overlay's per-frame measurement, apart from its drawing.
#include <cstdint>
#include <limits>

#include "core/program_state.h"

// Measured by the overlay, one entry per scene (index k in scene order): frames counted inside the
// scene's measuring windows, and the lowest and highest smoothed frame rate among them. Program-wide,
// zeroed at start-up with the other benchmark numbers.
struct SceneFrameStats {
  int32_t frames = 0;
  int32_t lowest = 0;
  int32_t highest = 0;
};
extern SceneFrameStats FrameStats[SceneCount];

// Where a scene's benchmark frames count: inside either open span (from, to) of ms since its first frame.
struct MeasuringSpan {
  double from, to;
};
struct MeasuringWindow {
  MeasuringSpan span[2];
  bool Contains(double t) const {
    for (const MeasuringSpan& s : span)
      if (t > s.from && t < s.to) return true;
    return false;
  }
};
constexpr double Endless = std::numeric_limits<double>::infinity();
constexpr MeasuringSpan NoSpan{0, 0};

// trunc(1000 / frameMs). A 0 ms frame has no finite rate and gives the most negative int, so the shown
// rate falls by its largest step instead of jumping.
int TargetFrameRate(int frameMs);

// Moves the shown rate toward the target by 10 (more than 100 apart), 2 (more than 50) or 1.
int SmoothedFrameRate(int shownRate, int targetRate);

// The refresh counter after a frame shown at `rate`: it wraps every rate / 5 + 1 frames, so the printed
// number changes about five times a second. Where that period is zero (rates -9..-5) the counter
// restarts at 0 and the number is refreshed every frame.
int NextRefreshCounter(int counter, int rate);

// The label's glow: rises while frames are counted, fades back to 0.25 otherwise.
float NextGlow(float glow, bool measuring);

// Counts one measured frame at `rate`; the first one sets both lowest and highest.
void CountMeasuredFrame(SceneFrameStats& stats, int rate);
