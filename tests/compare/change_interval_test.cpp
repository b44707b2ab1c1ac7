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

TEST(ChangeInterval, DiscoveriesStepUpToTheLargestRankUnderItsShare) {
  // Of m p-values, the largest rank k whose sorted p-value is at most k · q / m; those below it count too.
  struct Case {
    std::vector<double> p;
    size_t discoveries;
  } cases[] = {
      {{0.01, 0.02, 0.03, 0.04}, 4},    // every one under its share: all four, the lowest under 0.0125 or not
      {{0.001, 0.3, 0.04, 0.9}, 1},     // 0.04 is over 2 · 0.0125
      {{0.02, 0.02, 0.9, 0.9}, 2},      // neither is under 0.0125, but both under 0.025: a step up
      {{0.013, 0.5, 0.6, 0.7}, 0},      // alone at 95% it would be called
      {{0.05}, 1},                      // a table of one is the 95% interval
      {{}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CountDiscoveries(c.p, 0.05), c.discoveries) << ::testing::PrintToString(c.p);
}

TEST(ChangeInterval, ScenesJudgedTogetherRarelyCallAnyWithoutAChangeAndFindOneThatHasOne) {
  // Sittings of twelve scenes, two runs a side, each run off by 3% in all its scenes alike and by 10% per
  // scene. Judged one by one at 95%, a sitting without a change calls some scene different about every other
  // time; judged together, about one in twenty. A change all scenes share is found as before, and one scene
  // 40% slower alone still stands out.
  std::mt19937_64 random(20261215);
  std::normal_distribution<double> machine(0.0, 0.03), scene(0.0, 0.10);
  auto sitting = [&](auto factorB) {
    std::vector<std::vector<RunEstimate>> a(12), b(12);
    for (auto* side : {&a, &b})
      for (int r = 0; r < 2; ++r) {
        const double run = machine(random);
        for (int s = 0; s < 12; ++s) {
          const double fps = (side == &b ? factorB(s) : 1.0) * (20.0 + 10 * s);
          (*side)[s].push_back(Figure(fps * std::exp(run + scene(random)), 1e-6));
        }
      }
    const PooledSpread pooled = PoolRunSpread(a, b);
    std::vector<ChangeEstimate> estimates;
    std::vector<Change> alone;
    for (int s = 0; s < 12; ++s) {
      estimates.push_back(EstimateChange(a[s], b[s], &pooled));
      alone.push_back(CompareSides(a[s], b[s], &pooled));
    }
    return std::pair(CompareTogether(estimates), alone);
  };
  auto called = [](const std::vector<Change>& changes, int except = -1) {
    int count = 0;
    for (int s = 0; s < int(changes.size()); ++s) count += s != except && changes[s].verdict != Verdict::NoDifference;
    return count;
  };
  int falseTogether = 0, falseAlone = 0, allFound = 0, oneFound = 0, othersCalled = 0;
  const int trials = 400;
  for (int t = 0; t < trials; ++t) {
    const auto [together, alone] = sitting([](int) { return 1.0; });
    falseTogether += called(together) > 0;
    falseAlone += called(alone) > 0;
    for (const Change& c : together) EXPECT_NEAR(c.level, 1 - std::max(1, called(together)) * 0.05 / 12, 1e-12);

    const auto [halved, halvedAlone] = sitting([](int) { return 0.5; });
    bool everyScene = true;
    for (int s = 0; s < 12; ++s) {
      everyScene &= halved[s].verdict == Verdict::Slower;
      if (halved[s].level == 0.95) {
        EXPECT_DOUBLE_EQ(halved[s].low, halvedAlone[s].low) << "all called: as alone";
      }
    }
    allFound += everyScene;

    const auto [one, oneAlone] = sitting([](int s) { return s == 5 ? 0.6 : 1.0; });
    oneFound += one[5].verdict == Verdict::Slower;
    othersCalled += called(one, 5);
  }
  EXPECT_GE(falseAlone, trials * 30 / 100);  // the fault this mends
  EXPECT_LE(falseTogether, trials * 8 / 100);
  EXPECT_GE(allFound, trials * 95 / 100);
  EXPECT_GE(oneFound, trials * 80 / 100);
  EXPECT_LE(othersCalled, trials * 11 * 2 / 100);
}

TEST(ChangeInterval, PValueAndIntervalAgreeAtEveryLevel) {
  // The interval at level 1 - p of a figure reaches 0 at its edge, on the t and on the bootstrap side.
  const RunEstimate a[] = {Figure(100, 0.01), Figure(108, 0.01)}, b[] = {Figure(90, 0.01), Figure(95, 0.01)};
  const ChangeEstimate t = EstimateChange(a, b);
  const double p = NoChangePValue(t);
  EXPECT_GT(p, 0.0);
  EXPECT_LT(p, 0.5);
  EXPECT_NEAR(ChangeAtLevel(t, 1 - p).high, 0.0, 1e-9);
  EXPECT_EQ(ChangeAtLevel(t, 1 - p * 1.01).verdict, Verdict::Slower);  // a little narrower
  EXPECT_EQ(ChangeAtLevel(t, 1 - p * 0.99).verdict, Verdict::NoDifference);

  RunEstimate one = {100, {}}, other = {97, {}};
  for (int i = 0; i < 1000; ++i) {
    one.replicates.push_back(100);
    other.replicates.push_back(100 * std::exp((i - 900) / 10000.0));  // 90 of 1000 above B = A
  }
  const ChangeEstimate bootstrap = EstimateChange(std::span(&one, 1), std::span(&other, 1));
  EXPECT_NEAR(NoChangePValue(bootstrap), 2 * 100 / 1000.0, 1e-12);  // 100 replicates at or above 0
  EXPECT_EQ(ChangeAtLevel(bootstrap, 0.75).verdict, Verdict::Slower);
  EXPECT_EQ(ChangeAtLevel(bootstrap, 0.85).verdict, Verdict::NoDifference);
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
