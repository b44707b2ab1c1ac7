#include "tools/compare/run_estimates.h"

#include <algorithm>
#include <cmath>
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
  const BlockChoice blocks = ChooseBlocks(frameMs);
  e.blockLength = blocks.length;
  e.averageFps.value = AverageFps(frameMs);
  std::vector<float> resample(frameMs.begin(), frameMs.end());
  e.low1PercentFps.value = LowFpsReordering(resample, 10);
  std::mt19937_64 random(seed);
  // Widened on the log scale about the figure, where the comparison works: by the blocks' shortfall, and
  // because the spread rests on only about n / b independent blocks, by Student's t for that many over the
  // normal quantile (nothing for a long run of independent frames, 1.5% for 80 blocks).
  const double blocksInRun = double(frameMs.size()) / double(e.blockLength);
  const double widening =
      blocks.widening * StudentTQuantile(0.975, std::max(1.0, blocksInRun - 1)) / StudentTQuantile(0.975, 1e9);
  auto widened = [&](double replicate, double value) {
    return replicate > 0 && value > 0 ? value * std::exp(widening * std::log(replicate / value)) : replicate;
  };
  for (int i = 0; i < replicates; ++i) {
    ResampleBlocks(frameMs, e.blockLength, random, resample);
    e.averageFps.replicates.push_back(widened(AverageFps(resample), e.averageFps.value));
    e.low1PercentFps.replicates.push_back(widened(LowFpsReordering(resample, 10), e.low1PercentFps.value));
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
