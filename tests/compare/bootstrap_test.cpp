// The single-run comparison on synthetic frame logs: how often it cries wolf, whether it finds a real
// slowdown, and whether correlated frames widen the interval as they should.
#include <gtest/gtest.h>

#include "tests/compare/synthetic_runs.h"
#include "tools/compare/block_bootstrap.h"
#include "tools/compare/run_estimates.h"

namespace {

// Frame times around 8 ms with a mild likeness between neighbours, as a steady scene gives.
constexpr size_t Frames = 1500;
constexpr double MeanMs = 8.0, SdMs = 1.5, Phi = 0.6;

Change CompareOne(const std::vector<float>& a, const std::vector<float>& b, uint64_t seed) {
  const RunEstimate ea = EstimateFrameFigures(a, seed).averageFps;
  const RunEstimate eb = EstimateFrameFigures(b, seed + 1).averageFps;
  return CompareSides(std::span(&ea, 1), std::span(&eb, 1));
}

// A 95% interval calibrated as it should be says "no difference" for about 95% of pairs of runs from one
// distribution; much less would mean intervals too narrow for the frames' likeness.
TEST(CompareBootstrap, IdenticalDistributionsRarelyDiffer) {
  constexpr int Trials = 400;
  int noDifference = 0;
  for (int trial = 0; trial < Trials; ++trial) {
    const auto a = synthetic::FrameTimes(Frames, MeanMs, SdMs, Phi, 1000 + 2 * trial);
    const auto b = synthetic::FrameTimes(Frames, MeanMs, SdMs, Phi, 1001 + 2 * trial);
    noDifference += CompareOne(a, b, 77 + trial).verdict == Verdict::NoDifference;
  }
  EXPECT_GE(noDifference, Trials * 95 / 100);
}

// B draws its frames at 95% of A's rate (every frame takes 1 / 0.95 as long, on noise of its own): always
// found, and the true change inside the interval as often as a 95% interval should hold it.
TEST(CompareBootstrap, AFivePercentSlowdownIsFoundAndBracketed) {
  constexpr int Trials = 20;
  int bracketed = 0;
  for (int seed = 0; seed < Trials; ++seed) {
    SCOPED_TRACE(seed);
    const auto a = synthetic::FrameTimes(4000, MeanMs, SdMs, Phi, 500 + seed);
    auto b = synthetic::FrameTimes(4000, MeanMs, SdMs, Phi, 600 + seed);
    for (float& ms : b) ms = float(ms / 0.95);
    const Change c = CompareOne(a, b, seed);
    EXPECT_EQ(c.verdict, Verdict::Slower);
    EXPECT_NEAR(c.change, -0.05, 0.03);
    bracketed += c.low < -0.05 && c.high > -0.05;
  }
  EXPECT_GE(bracketed, 18);
}

// The same spread of frame times, once independent and once in long slow and fast stretches: the mean of
// the second is far less certain, and resampling single frames would miss that.
TEST(CompareBootstrap, CorrelatedFramesWidenTheInterval) {
  const auto independentA = synthetic::FrameTimes(3000, MeanMs, SdMs, 0.0, 5);
  const auto independentB = synthetic::FrameTimes(3000, MeanMs, SdMs, 0.0, 6);
  const auto correlatedA = synthetic::FrameTimes(3000, MeanMs, SdMs, 0.95, 5);
  const auto correlatedB = synthetic::FrameTimes(3000, MeanMs, SdMs, 0.95, 6);
  EXPECT_LE(ChooseBlocks(independentA).length, 2u);
  EXPECT_GE(ChooseBlocks(correlatedA).length, 20u);
  const Change independent = CompareOne(independentA, independentB, 3);
  const Change correlated = CompareOne(correlatedA, correlatedB, 3);
  // An AR(1) series with phi 0.95 has (1 + phi) / (1 - phi) = 39 times the variance of the mean, about six
  // times the width; the block bootstrap should find most of it.
  EXPECT_GT(correlated.high - correlated.low, 3 * (independent.high - independent.low));
}

TEST(CompareBootstrap, TheSameSeedGivesTheSameReplicates) {
  const auto ms = synthetic::FrameTimes(500, MeanMs, SdMs, Phi, 9);
  const FrameFigureEstimates first = EstimateFrameFigures(ms, 42), second = EstimateFrameFigures(ms, 42);
  EXPECT_EQ(first.averageFps.replicates, second.averageFps.replicates);
  EXPECT_EQ(first.low1PercentFps.replicates, second.low1PercentFps.replicates);
  EXPECT_NE(first.averageFps.replicates, EstimateFrameFigures(ms, 43).averageFps.replicates);
}

// Blocks are runs of consecutive frames that wrap around the end; a block of one is plain resampling.
TEST(CompareBootstrap, ResamplesAreBlocksOfConsecutiveFrames) {
  std::vector<float> series;
  for (int i = 0; i < 20; ++i) series.push_back(float(i));
  std::mt19937_64 random(1);
  std::vector<float> resample;
  ResampleBlocks(series, 5, random, resample);
  ASSERT_EQ(resample.size(), series.size());
  for (size_t block = 0; block < 4; ++block)
    for (size_t j = 1; j < 5; ++j)
      EXPECT_EQ(resample[block * 5 + j], float((int(resample[block * 5]) + int(j)) % 20)) << block << " " << j;
}

}  // namespace
