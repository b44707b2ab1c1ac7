// The interval of several runs per side, against figures worked out by hand.
#include "tools/compare/change_interval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A run's figure whose bootstrap replicates have the given sample variance: value - d and value + d have 2 d².
RunEstimate Figure(double value, double withinVariance) {
  const double d = std::sqrt(withinVariance / 2);
  return {value, {value - d, value + d}};
}

TEST(ChangeInterval, RunToRunSpreadCounts) {
  // A: 100 and 110, B: 90 and 100; each run sure of itself to 0.1 fps². The spread between runs rules.
  const RunEstimate a[] = {Figure(100, 0.01), Figure(110, 0.01)}, b[] = {Figure(90, 0.01), Figure(100, 0.01)};
  const Change c = CompareSides(a, b);
  const double va = 50.0 / (105 * 105) / 2, vb = 50.0 / (95 * 95) / 2;
  const double df = (va + vb) * (va + vb) / (va * va + vb * vb);
  const double d = std::log(95.0 / 105), t = StudentTQuantile(0.975, df);
  EXPECT_DOUBLE_EQ(c.a, 105);
  EXPECT_DOUBLE_EQ(c.b, 95);
  EXPECT_NEAR(c.change, 95.0 / 105 - 1, 1e-12);
  EXPECT_NEAR(c.low, std::expm1(d - t * std::sqrt(va + vb)), 1e-12);
  EXPECT_NEAR(c.high, std::expm1(d + t * std::sqrt(va + vb)), 1e-12);
  EXPECT_EQ(c.verdict, Verdict::NoDifference);  // two runs a side: about 1.9 degrees of freedom
}

TEST(ChangeInterval, RunsThatHappenToAgreeAreNoSurerThanTheirFrames) {
  // Both runs of each side give the same figure, but each run's own frames leave 4 fps² of doubt.
  const RunEstimate a[] = {Figure(100, 4), Figure(100, 4)}, b[] = {Figure(98, 4), Figure(98, 4)};
  const Change c = CompareSides(a, b);
  // The floor's width, on the runs' degrees of freedom (one a side): agreeing by chance, they tell little.
  const double va = 4.0 / (100 * 100) / 2, vb = 4.0 / (98 * 98) / 2;
  const double df = (va + vb) * (va + vb) / (va * va + vb * vb);
  EXPECT_NEAR(c.high, std::expm1(std::log(0.98) + StudentTQuantile(0.975, df) * std::sqrt(va + vb)), 1e-12);
  EXPECT_EQ(c.verdict, Verdict::NoDifference);
}

TEST(ChangeInterval, ASideOfOneRunBorrowsTheOtherSidesSpread) {
  const RunEstimate a[] = {Figure(100, 0.01), Figure(120, 0.01), Figure(110, 0.01)}, b[] = {Figure(80, 0.01)};
  const Change c = CompareSides(a, b);
  const double relative = 100.0 / (110 * 110);  // A's sample variance 100, relative to its mean
  const double va = relative / 3, vb = relative;
  const double df = (va + vb) * (va + vb) / (va * va / 2 + vb * vb / 2);
  const double d = std::log(80.0 / 110);
  EXPECT_NEAR(c.low, std::expm1(d - StudentTQuantile(0.975, df) * std::sqrt(va + vb)), 1e-12);
  EXPECT_EQ(c.verdict, Verdict::NoDifference);  // -27% is inside what one run of B may stray by
}

TEST(ChangeInterval, ALargeChangeOutgrowsTheSpread) {
  const RunEstimate a[] = {Figure(100, 1), Figure(104, 1)}, b[] = {Figure(60, 1), Figure(62, 1)};
  EXPECT_EQ(CompareSides(a, b).verdict, Verdict::Slower);
  EXPECT_EQ(CompareSides(b, a).verdict, Verdict::Faster);
}

TEST(ChangeInterval, AScenesRunsThatHappenToAgreeTakeTheSittingsSpread) {
  // Two scenes, two runs a side. Scene 1's runs differ, scene 2's agree; pooled, both carry the mean of
  // the scenes' relative variances, on 2 degrees of freedom a side.
  const std::vector<RunEstimate> scenesA[] = {{Figure(100, 1e-6), Figure(110, 1e-6)}, {Figure(50, 1e-6), Figure(50, 1e-6)}};
  const std::vector<RunEstimate> scenesB[] = {{Figure(90, 1e-6), Figure(100, 1e-6)}, {Figure(45, 1e-6), Figure(45, 1e-6)}};
  const PooledSpread pooled = PoolRunSpread(scenesA, scenesB);
  EXPECT_NEAR(pooled.varianceA, (50.0 / (105 * 105) + 0) / 2, 1e-12);
  EXPECT_NEAR(pooled.varianceB, (50.0 / (95 * 95) + 0) / 2, 1e-12);
  EXPECT_EQ(pooled.dfA, 2);
  EXPECT_EQ(pooled.dfB, 2);
  const Change c = CompareSides(scenesA[1], scenesB[1], &pooled);
  const double va = pooled.varianceA / 2, vb = pooled.varianceB / 2;
  const double df = (va + vb) * (va + vb) / (va * va / 2 + vb * vb / 2);
  EXPECT_NEAR(c.low, std::expm1(std::log(0.9) - StudentTQuantile(0.975, df) * std::sqrt(va + vb)), 1e-12);
  EXPECT_EQ(c.verdict, Verdict::NoDifference);  // alone, its agreeing runs would have called -10% sure
  EXPECT_EQ(CompareSides(scenesA[1], scenesB[1]).verdict, Verdict::Slower);
}

TEST(ChangeInterval, PooledOverASittingTwoRunsASideFindARealChangeAndNoFalseOne) {
  // Twelve scenes, two runs a side, each run's figure off by its own 10% (the machine's run-to-run noise).
  // Without a change about 5% of the scenes may be called different; halved, every scene is found slower,
  // which two runs of one scene alone (one degree of freedom a side) cannot promise.
  std::mt19937_64 random(20261213);
  std::normal_distribution<double> runNoise(0.0, 0.10);
  auto sitting = [&](double factorB, std::vector<std::vector<RunEstimate>>& a, std::vector<std::vector<RunEstimate>>& b) {
    a.assign(12, {});
    b.assign(12, {});
    for (int s = 0; s < 12; ++s)
      for (int r = 0; r < 2; ++r) {
        const double fps = 20.0 + 10 * s;
        a[s].push_back(Figure(fps * std::exp(runNoise(random)), 1e-6));
        b[s].push_back(Figure(factorB * fps * std::exp(runNoise(random)), 1e-6));
      }
  };
  int falseCalls = 0, foundEverywhere = 0, foundUnpooled = 0;
  const int trials = 200;
  for (int t = 0; t < trials; ++t) {
    std::vector<std::vector<RunEstimate>> a, b;
    sitting(1.0, a, b);
    PooledSpread pooled = PoolRunSpread(a, b);
    for (int s = 0; s < 12; ++s) falseCalls += CompareSides(a[s], b[s], &pooled).verdict != Verdict::NoDifference;
    sitting(0.5, a, b);
    pooled = PoolRunSpread(a, b);
    bool everywhere = true, everywhereUnpooled = true;
    for (int s = 0; s < 12; ++s) {
      everywhere &= CompareSides(a[s], b[s], &pooled).verdict == Verdict::Slower;
      everywhereUnpooled &= CompareSides(a[s], b[s]).verdict == Verdict::Slower;
    }
    foundEverywhere += everywhere;
    foundUnpooled += everywhereUnpooled;
  }
  EXPECT_LE(falseCalls, trials * 12 * 7 / 100);
  EXPECT_GE(foundEverywhere, trials * 95 / 100);
  EXPECT_LT(foundUnpooled, foundEverywhere);
}

TEST(ChangeInterval, ASpreadEveryScenesRunsShareRestsOnTheRunsAlone) {
  // Three scenes, two runs a side; every scene's second run is 10% above its first. Twelve scenes or three,
  // that is one machine that strayed once: one degree of freedom a side, not one per scene.
  std::vector<std::vector<RunEstimate>> together, apart;
  for (double fps : {50.0, 100.0, 150.0}) together.push_back({Figure(fps, 1e-9), Figure(fps * 1.1, 1e-9)});
  apart = together;
  std::swap(apart[1][0], apart[1][1]);  // scene 2 strays the other way: the runs share nothing overall
  const PooledSpread shared = PoolRunSpread(together, together), own = PoolRunSpread(apart, apart);
  const double relative = 2 * std::pow(0.1 / 2.1, 2);  // each scene's relative variance: (0.05 / 1.05)² · 2
  EXPECT_NEAR(shared.varianceA, relative, 1e-12);
  EXPECT_NEAR(own.varianceA, relative, 1e-12);
  EXPECT_NEAR(shared.dfA, 1, 1e-9);
  EXPECT_GT(own.dfA, 2);  // most of its spread is per scene, known from every scene's runs

  // Sittings of twelve scenes, two runs a side, where each run strays by 8% in all its scenes alike and by 1%
  // per scene. Pooled as if the scenes strayed apart, about one sitting in five called some scene different;
  // the shared spread keeps the false calls near one sitting in twenty. A halved rate is then found in about
  // two sittings of three: two runs a side that strayed 8% together cannot promise more.
  std::mt19937_64 random(20261214);
  std::normal_distribution<double> machine(0.0, 0.08), scene(0.0, 0.01);
  auto sitting = [&](double factorB, std::vector<std::vector<RunEstimate>>& a, std::vector<std::vector<RunEstimate>>& b) {
    a.assign(12, {});
    b.assign(12, {});
    for (auto* side : {&a, &b})
      for (int r = 0; r < 2; ++r) {
        const double run = machine(random);
        for (int s = 0; s < 12; ++s) {
          const double fps = (side == &b ? factorB : 1.0) * (20.0 + 10 * s);
          (*side)[s].push_back(Figure(fps * std::exp(run + scene(random)), 1e-6));
        }
      }
  };
  int sittingsWithAFalseCall = 0, foundEverywhere = 0;
  const int trials = 400;
  for (int t = 0; t < trials; ++t) {
    std::vector<std::vector<RunEstimate>> a, b;
    sitting(1.0, a, b);
    PooledSpread pooled = PoolRunSpread(a, b);
    bool called = false;
    for (int s = 0; s < 12; ++s) called |= CompareSides(a[s], b[s], &pooled).verdict != Verdict::NoDifference;
    sittingsWithAFalseCall += called;
    sitting(0.5, a, b);
    pooled = PoolRunSpread(a, b);
    bool everywhere = true;
    for (int s = 0; s < 12; ++s) everywhere &= CompareSides(a[s], b[s], &pooled).verdict == Verdict::Slower;
    foundEverywhere += everywhere;
  }
  EXPECT_LE(sittingsWithAFalseCall, trials * 10 / 100);
  EXPECT_GE(foundEverywhere, trials * 60 / 100);
}

TEST(ChangeInterval, StudentQuantiles) {
  // Table values, and fractional degrees of freedom and far tails worked out by numerical integration.
  struct Case {
    double p, df, t;
  } cases[] = {{0.975, 1, 12.7062},      {0.975, 2, 4.3027},       {0.975, 4, 2.7764},   {0.975, 9, 2.2622},
               {0.975, 25, 2.0595},      {0.975, 40, 2.0211},      {0.975, 1e9, 1.95996}, {0.995, 10, 3.16927},
               {0.9995, 10, 4.58689},    {0.975, 2.5, 3.57465},    {1 - 0.05 / 26, 2.5, 10.6037},
               {1 - 0.05 / 26, 12, 3.57088}, {1 - 0.05 / 26, 1, 165.519}, {0.025, 4, -2.7764}};
  for (const Case& c : cases) EXPECT_NEAR(StudentTQuantile(c.p, c.df), c.t, 2e-5 * std::fabs(c.t)) << c.p << " " << c.df;
}

}  // namespace
