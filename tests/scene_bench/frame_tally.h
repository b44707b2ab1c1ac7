#pragma once
// What the scene bench counts while a scene runs: its frames and their wall-clock span, the frames of each
// stretch of its time line with the span they took, and the fewest frames finished in one whole second of
// wall time (the scene's heaviest moment).
#include <optional>
#include <span>
#include <vector>

#include "tests/scene_bench/scene_stretches.h"

class FrameTally {
 public:
  explicit FrameTally(std::span<const BenchStretch> stretches);

  // One frame: the scene timer's reading before it was drawn (0 for the first frame, whose Draw restarts
  // the timer), and the wall clock in ms when the frame began and when it was swapped, both counted from
  // the first frame's start.
  void Add(double timerMs, double beganMs, double swappedMs);

  int Frames() const { return frames; }
  double Seconds() const { return lastSwapMs / 1000; }
  // Frames over the wall-clock span from the first of them to the swap of the last; none for a stretch
  // that no frame fell into.
  std::optional<double> StretchRate(size_t i) const;
  // The frames finished in the slowest whole second of wall time; all frames when no second was completed.
  int SlowestSecondFrames() const;

 private:
  struct Span {
    int frames = 0;
    double fromMs = 0, toMs = 0;
  };
  std::span<const BenchStretch> stretches;
  std::vector<Span> spans;
  int frames = 0;
  double lastSwapMs = 0;
  int second = 0, framesThisSecond = 0;
  std::optional<int> slowestSecond;
};
