#pragma once
// Smoothness figures of a list of frame times (ms), as the run log reports them for each scene's measured
// frames:
//   percentile p    nearest rank: with the n times sorted ascending, the one at rank ceil(p * n) (at least 1);
//                   the median is the 50th percentile, so of an even count the lower middle one.
//   x% low FPS      1000 / the mean of the slowest ceil(x% of n) frame times (at least one frame): the frame
//                   rate of the worst x% of the frames (0 if they took no time at all).
//   stutter         a frame longer than twice the median.
#include <cstddef>
#include <span>

struct FrameTimeFigures {
  size_t frames = 0;  // with none, every other figure is 0
  double p50Ms = 0, p90Ms = 0, p99Ms = 0, p999Ms = 0;
  double low1PercentFps = 0, low01PercentFps = 0;
  size_t stutters = 0;
};

FrameTimeFigures FigureFrameTimes(std::span<const float> frameMs);

// The nearest-rank percentile of ascending `sorted` (not empty), p given in thousandths (500 = median).
double NearestRankPercentile(std::span<const float> sorted, int permille);
// 1000 / the mean of the slowest ceil(permille / 1000 * n) of ascending `sorted` (not empty).
double LowFps(std::span<const float> sorted, int permille);
// The same figure of `frameMs` (not empty) in any order; reorders it.
double LowFpsReordering(std::span<float> frameMs, int permille);
