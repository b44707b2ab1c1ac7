// The interval of several runs per side, against figures worked out by hand.
#include "tools/compare/change_interval.h"

#include <gtest/gtest.h>

#include <cmath>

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
  const double d = std::log(95.0 / 105), t = StudentT975(df);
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
  const double se = std::sqrt(4.0 / (100 * 100) / 2 + 4.0 / (98 * 98) / 2);
  EXPECT_NEAR(c.high, std::expm1(std::log(0.98) + 1.95996 * se), 1e-4);
  EXPECT_EQ(c.verdict, Verdict::NoDifference);
}

TEST(ChangeInterval, ASideOfOneRunBorrowsTheOtherSidesSpread) {
  const RunEstimate a[] = {Figure(100, 0.01), Figure(120, 0.01), Figure(110, 0.01)}, b[] = {Figure(80, 0.01)};
  const Change c = CompareSides(a, b);
  const double relative = 100.0 / (110 * 110);  // A's sample variance 100, relative to its mean
  const double va = relative / 3, vb = relative;
  const double df = (va + vb) * (va + vb) / (va * va / 2 + vb * vb / 2);
  const double d = std::log(80.0 / 110);
  EXPECT_NEAR(c.low, std::expm1(d - StudentT975(df) * std::sqrt(va + vb)), 1e-12);
  EXPECT_EQ(c.verdict, Verdict::NoDifference);  // -27% is inside what one run of B may stray by
}

TEST(ChangeInterval, ALargeChangeOutgrowsTheSpread) {
  const RunEstimate a[] = {Figure(100, 1), Figure(104, 1)}, b[] = {Figure(60, 1), Figure(62, 1)};
  EXPECT_EQ(CompareSides(a, b).verdict, Verdict::Slower);
  EXPECT_EQ(CompareSides(b, a).verdict, Verdict::Faster);
}

TEST(ChangeInterval, StudentQuantiles) {
  struct Case {
    double df, t;
  } cases[] = {{1, 12.7062}, {2, 4.3027}, {4, 2.7764}, {9, 2.2622}, {25, 2.0595}, {40, 2.0211}, {1e9, 1.95996}};
  for (const Case& c : cases) EXPECT_NEAR(StudentT975(c.df), c.t, 0.005 * c.t) << c.df;
}

}  // namespace
