#include "tools/compare/run_estimates.h"

#include <algorithm>
#include <random>
#include <vector>

#include "bench/frame_time_figures.h"
#include "bench/scores.h"
#include "tools/compare/block_bootstrap.h"

double AverageFps(std::span<const float> frameMs) {
  double sum = 0;
  for (float ms : frameMs) sum += ms;
  return sum > 0 ? 1000.0 * double(frameMs.size()) / sum : 0.0;
}

FrameFigureEstimates EstimateFrameFigures(std::span<const float> frameMs, uint64_t seed, int replicates) {
  FrameFigureEstimates e;
  e.blockLength = ChooseBlockLength(frameMs);
  e.averageFps.value = AverageFps(frameMs);
  std::vector<float> resample(frameMs.begin(), frameMs.end());
  e.low1PercentFps.value = LowFpsReordering(resample, 10);
  std::mt19937_64 random(seed);
  for (int i = 0; i < replicates; ++i) {
    ResampleBlocks(frameMs, e.blockLength, random, resample);
    e.averageFps.replicates.push_back(AverageFps(resample));
    e.low1PercentFps.replicates.push_back(LowFpsReordering(resample, 10));
  }
  return e;
}

std::optional<RunEstimate> EstimateScore(const RunFolder& run, std::span<const FrameFigureEstimates> scenes) {
  auto score = [&](auto scale) {
    SceneRates rates[SceneCount];
    for (size_t s = 0; s < run.scenes.size(); ++s) {
      const RunScene& scene = run.scenes[s];
      const double f = scale(s);
      rates[scene.number - 1] = {scene.lowestFps * f, scene.averageFps * f, scene.highestFps * f};
    }
    return ScoreScenes(rates).finalScore;
  };
  RunEstimate e;
  e.value = score([](size_t) { return 1.0; });
  if (run.finalScore <= 0 || e.value <= 0) return std::nullopt;
  size_t replicates = 0;  // a scene without measured frames has none
  for (const FrameFigureEstimates& scene : scenes) replicates = std::max(replicates, scene.averageFps.replicates.size());
  for (size_t i = 0; i < replicates; ++i)
    e.replicates.push_back(score([&](size_t s) {
      const RunEstimate& average = scenes[s].averageFps;
      return average.value > 0 ? average.replicates[i] / average.value : 1.0;
    }));
  return e;
}
