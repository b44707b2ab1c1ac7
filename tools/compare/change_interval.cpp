#include "tools/compare/change_interval.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// Beyond, t is the normal distribution to 7 digits, and the incomplete beta's fraction converges slowly.
constexpr double LargestDf = 1e7;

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

ChangeEstimate PercentileEstimate(const RunEstimate& a, const RunEstimate& b) {
  ChangeEstimate e;
  e.a = a.value;
  e.b = b.value;
  e.logRatio = std::log(b.value / a.value);
  const size_t n = std::min(a.replicates.size(), b.replicates.size());
  for (size_t i = 0; i < n; ++i) e.bootstrapLogRatios.push_back(std::log(b.replicates[i] / a.replicates[i]));
  std::sort(e.bootstrapLogRatios.begin(), e.bootstrapLogRatios.end());
  return e;
}

ChangeEstimate RunToRunEstimate(std::span<const RunEstimate> a, std::span<const RunEstimate> b,
                                const PooledSpread* pooled) {
  SideSpread sa = SpreadOf(a), sb = SpreadOf(b);
  double dfA = double(sa.runs - 1), dfB = double(sb.runs - 1);
  if (pooled && sa.runs > 1) sa.runVariance = pooled->varianceA, dfA = pooled->dfA;
  if (pooled && sb.runs > 1) sb.runVariance = pooled->varianceB, dfB = pooled->dfB;
  // A side of one run has no spread of its own: it borrows the other side's.
  if (sa.runs == 1) sa.runVariance = sb.runVariance, dfA = dfB;
  if (sb.runs == 1) sb.runVariance = sa.runVariance, dfB = dfA;
  const double va = std::max(sa.runVariance, sa.withinVariance) / double(sa.runs);
  const double vb = std::max(sb.runVariance, sb.withinVariance) / double(sb.runs);
  ChangeEstimate e;
  e.a = sa.mean;
  e.b = sb.mean;
  e.logRatio = std::log(sb.mean / sa.mean);
  e.standardError = std::sqrt(va + vb);
  // Welch-Satterthwaite on the runs' degrees of freedom, also where the bootstrap floor gave the variance:
  // runs that agreed by chance tell little of how far the next one may stray.
  const double denominator = va * va / dfA + vb * vb / dfB;
  e.df = std::max(1.0, denominator > 0 ? (va + vb) * (va + vb) / denominator : 1e9);
  return e;
}

// P(|T| > t) for Student's t with `df` degrees of freedom: I_x(df / 2, 1 / 2) with x = df / (df + t²).
double StudentTwoSidedTail(double t, double df) {
  df = std::min(df, LargestDf);
  return RegularizedIncompleteBeta(df / (df + t * t), df / 2, 0.5);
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
  df = std::min(df, LargestDf);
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

ChangeEstimate EstimateChange(std::span<const RunEstimate> a, std::span<const RunEstimate> b,
                              const PooledSpread* pooled) {
  return a.size() == 1 && b.size() == 1 ? PercentileEstimate(a[0], b[0]) : RunToRunEstimate(a, b, pooled);
}

double NoChangePValue(const ChangeEstimate& e) {
  if (!e.bootstrapLogRatios.empty()) {
    // The percentile interval holds 0 until either tail's share of the replicates beyond 0 runs out.
    const auto& r = e.bootstrapLogRatios;
    const double below = double(std::upper_bound(r.begin(), r.end(), 0.0) - r.begin());
    const double above = double(r.end() - std::lower_bound(r.begin(), r.end(), 0.0));
    return std::min(1.0, 2 * std::min(below, above) / double(r.size()));
  }
  if (e.standardError <= 0) return e.logRatio == 0 ? 1.0 : 0.0;
  return StudentTwoSidedTail(std::fabs(e.logRatio) / e.standardError, e.df);
}

Change ChangeAtLevel(const ChangeEstimate& e, double level) {
  Change c;
  c.a = e.a;
  c.b = e.b;
  c.change = c.b / c.a - 1;
  c.level = level;
  const double tail = (1 - level) / 2;
  if (!e.bootstrapLogRatios.empty()) {
    c.low = std::expm1(Quantile(e.bootstrapLogRatios, tail));
    c.high = std::expm1(Quantile(e.bootstrapLogRatios, 1 - tail));
  } else {
    const double t = StudentTQuantile(1 - tail, e.df);
    c.low = std::expm1(e.logRatio - t * e.standardError);
    c.high = std::expm1(e.logRatio + t * e.standardError);
  }
  c.verdict = c.low > 0 ? Verdict::Faster : c.high < 0 ? Verdict::Slower : Verdict::NoDifference;
  return c;
}

Change CompareSides(std::span<const RunEstimate> a, std::span<const RunEstimate> b, const PooledSpread* pooled) {
  return ChangeAtLevel(EstimateChange(a, b, pooled), 0.95);
}

size_t CountDiscoveries(std::span<const double> pValues, double q) {
  std::vector<double> sorted(pValues.begin(), pValues.end());
  std::sort(sorted.begin(), sorted.end());
  const double m = double(sorted.size());
  size_t discoveries = 0;
  for (size_t rank = 1; rank <= sorted.size(); ++rank)
    if (sorted[rank - 1] <= double(rank) * q / m) discoveries = rank;
  return discoveries;
}

std::vector<Change> CompareTogether(std::span<const ChangeEstimate> figures, double q) {
  std::vector<double> pValues;
  for (const ChangeEstimate& e : figures) pValues.push_back(NoChangePValue(e));
  const size_t discoveries = std::max<size_t>(1, CountDiscoveries(pValues, q));
  const double level = 1 - double(discoveries) * q / double(std::max<size_t>(1, figures.size()));
  std::vector<Change> changes;
  for (const ChangeEstimate& e : figures) changes.push_back(ChangeAtLevel(e, level));
  return changes;
}

std::string LevelPercentText(double level) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 100 * level);
  std::string s = text;
  if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
  return s + "%";
}
