#include "bench/frame_time_figures.h"

#include <algorithm>
#include <vector>

namespace {

// ceil(permille * n / 1000) in integers: a double would put 99.9% of 1000 at 999.0000000000001.
size_t RankOf(size_t n, int permille) { return std::max<size_t>(1, (n * size_t(permille) + 999) / 1000); }

// The rate of the last `slowest` times of `times`, which must be the slowest ones.
double RateOfLast(std::span<const float> times, size_t slowest) {
  double sum = 0;
  for (size_t i = times.size() - slowest; i < times.size(); ++i) sum += times[i];
  return sum > 0 ? 1000.0 * double(slowest) / sum : 0.0;
}

}  // namespace

double NearestRankPercentile(std::span<const float> sorted, int permille) {
  return sorted[RankOf(sorted.size(), permille) - 1];
}

double LowFps(std::span<const float> sorted, int permille) {
  return RateOfLast(sorted, RankOf(sorted.size(), permille));
}

double LowFpsReordering(std::span<float> frameMs, int permille) {
  const size_t slowest = RankOf(frameMs.size(), permille);
  // Moving the slowest to the end is all the figure needs; a full sort would cost far more per resample.
  std::nth_element(frameMs.begin(), frameMs.end() - std::ptrdiff_t(slowest), frameMs.end());
  return RateOfLast(frameMs, slowest);
}

FrameTimeFigures FigureFrameTimes(std::span<const float> frameMs) {
  FrameTimeFigures figures;
  figures.frames = frameMs.size();
  if (frameMs.empty()) return figures;
  std::vector<float> sorted(frameMs.begin(), frameMs.end());
  std::sort(sorted.begin(), sorted.end());
  figures.p50Ms = NearestRankPercentile(sorted, 500);
  figures.p90Ms = NearestRankPercentile(sorted, 900);
  figures.p99Ms = NearestRankPercentile(sorted, 990);
  figures.p999Ms = NearestRankPercentile(sorted, 999);
  figures.low1PercentFps = LowFps(sorted, 10);
  figures.low01PercentFps = LowFps(sorted, 1);
  const double stutterAbove = 2.0 * figures.p50Ms;
  figures.stutters = size_t(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), stutterAbove,
                                                            [](double limit, float t) { return limit < t; }));
  return figures;
}
