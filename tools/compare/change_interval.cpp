#include "tools/compare/change_interval.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

double Mean(std::span<const double> values) {
  double sum = 0;
  for (double v : values) sum += v;
  return sum / double(values.size());
}

double SampleVariance(std::span<const double> values) {
  if (values.size() < 2) return 0;
  const double mean = Mean(values);
  double sum = 0;
  for (double v : values) sum += (v - mean) * (v - mean);
  return sum / double(values.size() - 1);
}

// The empirical quantile q of ascending `sorted`, linear between ranks.
double Quantile(std::span<const double> sorted, double q) {
  const double at = q * double(sorted.size() - 1);
  const size_t below = size_t(at);
  if (below + 1 >= sorted.size()) return sorted.back();
  return sorted[below] + (at - double(below)) * (sorted[below + 1] - sorted[below]);
}

// The continued fraction of the incomplete beta function (modified Lentz), good for x < (a + 1) / (a + b + 2).
double BetaContinuedFraction(double x, double a, double b) {
  constexpr double Tiny = 1e-300;
  auto guard = [](double v) { return std::fabs(v) < Tiny ? Tiny : v; };
  double c = 1, d = 1 / guard(1 - (a + b) * x / (a + 1)), fraction = d;
  for (int m = 1; m <= 500; ++m) {
    const double even = m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m));
    d = 1 / guard(1 + even * d);
    c = guard(1 + even / c);
    fraction *= d * c;
    const double odd = -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1));
    d = 1 / guard(1 + odd * d);
    c = guard(1 + odd / c);
    const double step = d * c;
    fraction *= step;
    if (std::fabs(step - 1) < 1e-15) break;
  }
  return fraction;
}

// I_x(a, b), the regularized incomplete beta function.
double RegularizedIncompleteBeta(double x, double a, double b) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  const double front =
      std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x));
  if (x < (a + 1) / (a + b + 2)) return front * BetaContinuedFraction(x, a, b) / a;
  return 1 - front * BetaContinuedFraction(1 - x, b, a) / b;
}

struct SideSpread {
  double mean = 0;
  double runVariance = 0;  // the sample variance of its runs' figures, relative (divided by mean²); 0 for one run
  double withinVariance = 0;  // the mean bootstrap variance of one run's figure, relative
  size_t runs = 0;
};

SideSpread SpreadOf(std::span<const RunEstimate> side) {
  SideSpread s;
  s.runs = side.size();
  std::vector<double> values;
  double within = 0;
  for (const RunEstimate& run : side) {
    values.push_back(run.value);
    within += SampleVariance(run.replicates);
  }
  s.mean = Mean(values);
  s.runVariance = SampleVariance(values) / (s.mean * s.mean);
  s.withinVariance = within / double(side.size()) / (s.mean * s.mean);
  return s;
}

Change PercentileChange(const RunEstimate& a, const RunEstimate& b) {
  std::vector<double> logRatios;
  const size_t n = std::min(a.replicates.size(), b.replicates.size());
  for (size_t i = 0; i < n; ++i) logRatios.push_back(std::log(b.replicates[i] / a.replicates[i]));
  std::sort(logRatios.begin(), logRatios.end());
  Change c;
  c.a = a.value;
  c.b = b.value;
  c.low = std::expm1(Quantile(logRatios, 0.025));
  c.high = std::expm1(Quantile(logRatios, 0.975));
  return c;
}

Change RunToRunChange(std::span<const RunEstimate> a, std::span<const RunEstimate> b, const PooledSpread* pooled) {
  SideSpread sa = SpreadOf(a), sb = SpreadOf(b);
  double dfA = double(sa.runs - 1), dfB = double(sb.runs - 1);
  if (pooled && sa.runs > 1) sa.runVariance = pooled->varianceA, dfA = pooled->dfA;
  if (pooled && sb.runs > 1) sb.runVariance = pooled->varianceB, dfB = pooled->dfB;
  // A side of one run has no spread of its own: it borrows the other side's.
  if (sa.runs == 1) sa.runVariance = sb.runVariance, dfA = dfB;
  if (sb.runs == 1) sb.runVariance = sa.runVariance, dfB = dfA;
  const double va = std::max(sa.runVariance, sa.withinVariance) / double(sa.runs);
  const double vb = std::max(sb.runVariance, sb.withinVariance) / double(sb.runs);
  const double se = std::sqrt(va + vb);
  // Welch-Satterthwaite on the runs' degrees of freedom, also where the bootstrap floor gave the variance:
  // runs that agreed by chance tell little of how far the next one may stray.
  const double denominator = va * va / dfA + vb * vb / dfB;
  const double df = denominator > 0 ? (va + vb) * (va + vb) / denominator : 1e9;
  const double t = StudentTQuantile(0.975, std::max(1.0, df));
  Change c;
  c.a = sa.mean;
  c.b = sb.mean;
  const double d = std::log(sb.mean / sa.mean);
  c.low = std::expm1(d - t * se);
  c.high = std::expm1(d + t * se);
  return c;
}

}  // namespace

const char* VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Faster: return "faster";
    case Verdict::Slower: return "slower";
    case Verdict::NoDifference: break;
  }
  return "no difference detected";
}

double StudentTQuantile(double p, double df) {
  if (p < 0.5) return -StudentTQuantile(1 - p, df);
  df = std::min(df, 1e7);  // beyond, t is the normal quantile to 7 digits, and the fraction converges slowly
  // P(T > t) = I_x(df / 2, 1 / 2) / 2 with x = df / (df + t²), which grows as t falls: halve the range of x.
  const double tail = 2 * (1 - p);
  double low = 0, high = 1;
  for (int i = 0; i < 200 && high - low > 0; ++i) {
    const double x = (low + high) / 2;
    (RegularizedIncompleteBeta(x, df / 2, 0.5) < tail ? low : high) = x;
  }
  const double x = (low + high) / 2;
  return std::sqrt(df * (1 - x) / x);
}

PooledSpread PoolRunSpread(std::span<const std::vector<RunEstimate>> scenesA,
                           std::span<const std::vector<RunEstimate>> scenesB) {
  auto pool = [](std::span<const std::vector<RunEstimate>> scenes, double& variance, double& df) {
    variance = df = 0;
    // Each run's figures relative to their scene's mean: the part a run shares with every scene of it (the
    // machine's) and what is left per scene.
    std::vector<std::vector<double>> relative;
    for (const std::vector<RunEstimate>& runs : scenes) {
      if (runs.size() < 2) continue;
      const double mean = SpreadOf(runs).mean;
      std::vector<double> z;
      for (const RunEstimate& run : runs) z.push_back(run.value / mean - 1);
      relative.push_back(std::move(z));
    }
    if (relative.empty()) return;
    const size_t sceneCount = relative.size(), runs = relative[0].size();
    std::vector<double> shared(runs, 0.0);
    for (const std::vector<double>& z : relative)
      for (size_t r = 0; r < runs; ++r) shared[r] += z[r] / double(sceneCount);
    double sharedSquares = 0, restSquares = 0;
    for (size_t r = 0; r < runs; ++r) sharedSquares += shared[r] * shared[r];
    for (const std::vector<double>& z : relative)
      for (size_t r = 0; r < runs; ++r) restSquares += (z[r] - shared[r]) * (z[r] - shared[r]);
    const double sharedDf = double(runs - 1), restDf = double((runs - 1) * (sceneCount - 1));
    // Their sum is the mean of the scenes' relative variances.
    const double sharedPart = sharedSquares / sharedDf;
    const double restPart = restDf > 0 ? restSquares / restDf * double(sceneCount - 1) / double(sceneCount) : 0;
    variance = sharedPart + restPart;
    // The shared part rests on the runs alone, however many scenes there are; Satterthwaite weighs the two.
    double denominator = sharedPart * sharedPart / sharedDf;
    if (restDf > 0) denominator += restPart * restPart / restDf;
    df = denominator > 0 ? variance * variance / denominator : double(sceneCount * (runs - 1));
  };
  PooledSpread p;
  pool(scenesA, p.varianceA, p.dfA);
  pool(scenesB, p.varianceB, p.dfB);
  return p;
}

Change CompareSides(std::span<const RunEstimate> a, std::span<const RunEstimate> b, const PooledSpread* pooled) {
  Change c = a.size() == 1 && b.size() == 1 ? PercentileChange(a[0], b[0]) : RunToRunChange(a, b, pooled);
  c.change = c.b / c.a - 1;
  c.verdict = c.low > 0 ? Verdict::Faster : c.high < 0 ? Verdict::Slower : Verdict::NoDifference;
  return c;
}
