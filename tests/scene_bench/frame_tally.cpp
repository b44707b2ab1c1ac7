/*
 * Each Add files one frame twice: under every stretch whose half-open time range holds the scene
 * timer's reading, and under the wall-clock second its swap lands in. StretchRate and
 * SlowestSecondFrames only read what Add has gathered, so they may be called at any time, and the
 * stretches span must outlive the tally.
 */
#include "tests/scene_bench/frame_tally.h"

#include <algorithm>

FrameTally::FrameTally(std::span<const BenchStretch> stretches) : stretches(stretches), spans(stretches.size()) {}

void FrameTally::Add(double timerMs, double beganMs, double swappedMs) {
  ++frames;
  lastSwapMs = swappedMs;
  for (size_t i = 0; i < stretches.size(); ++i) {
    // The range is half-open: a reading equal to toMs belongs to the next stretch, so back-to-back
    // stretches never count a frame twice.
    if (timerMs < stretches[i].fromMs || timerMs >= stretches[i].toMs) continue;
    Span& span = spans[i];
    // The first frame in a stretch fixes its start at that frame's begin time: frames at 0, 400
    // and 999 ms on the timer give the span 0..500 ms on the wall clock.
    if (span.frames++ == 0) span.fromMs = beganMs;
    span.toMs = swappedMs;
  }
  // The frame whose swap crosses into the next second still counts in the second it began in.
  ++framesThisSecond;
  const int now = int(swappedMs / 1000);
  if (now != second) {
    // A count is taken only when a swap moves into a new second. Swaps at 200, 500, 800 and 1050
    // ms close second 0 with 4 frames, and the frame swapped at 1050 counts there.
    slowestSecond = std::min(slowestSecond.value_or(framesThisSecond), framesThisSecond);
    framesThisSecond = 0;
    second = now;
  }
}

std::optional<double> FrameTally::StretchRate(size_t i) const {
  const Span& span = spans[i];
  if (span.frames == 0 || span.toMs <= span.fromMs) return std::nullopt;
  // Three frames over 0..500 ms give 3 / 0.5 = 6 fps.
  return span.frames / ((span.toMs - span.fromMs) / 1000);
}

// With no second completed, the slowest second is the whole run's frame count.
int FrameTally::SlowestSecondFrames() const { return slowestSecond.value_or(frames); }
