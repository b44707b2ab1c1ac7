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
  // Welch-Satterthwaite; a variance that came from the bootstrap floor is known well, like infinite df.
  double denominator = 0;
  if (sa.runVariance >= sa.withinVariance) denominator += va * va / dfA;
  if (sb.runVariance >= sb.withinVariance) denominator += vb * vb / dfB;
  const double df = denominator > 0 ? (va + vb) * (va + vb) / denominator : 1e9;
  const double t = StudentT975(std::max(1.0, df));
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

double StudentT975(double df) {
  // Exact quantiles at these degrees of freedom, interpolated linearly in 1 / df between them (the
  // quantile is nearly linear in 1 / df), the normal quantile at infinity.
  static const struct {
    double df, t;
  } table[] = {{1, 12.7062}, {2, 4.3027}, {3, 3.1824}, {4, 2.7764}, {5, 2.5706}, {6, 2.4469}, {7, 2.3646},
               {8, 2.3060}, {10, 2.2281}, {12, 2.1788}, {15, 2.1314}, {20, 2.0860}, {30, 2.0423},
               {60, 2.0003}, {120, 1.9799}};
  if (df <= 1) return table[0].t;
  for (size_t i = 1; i < std::size(table); ++i)
    if (df <= table[i].df) {
      const double x0 = 1 / table[i - 1].df, x1 = 1 / table[i].df;
      return table[i - 1].t + (1 / df - x0) / (x1 - x0) * (table[i].t - table[i - 1].t);
    }
  // From the last entry to the normal quantile 1.95996 at 1 / df = 0.
  const auto& last = table[std::size(table) - 1];
  return 1.95996 + (1 / df) * last.df * (last.t - 1.95996);
}

PooledSpread PoolRunSpread(std::span<const std::vector<RunEstimate>> scenesA,
                           std::span<const std::vector<RunEstimate>> scenesB) {
  auto pool = [](std::span<const std::vector<RunEstimate>> scenes, double& variance, double& df) {
    double weighted = 0, total = 0;
    for (const std::vector<RunEstimate>& runs : scenes) {
      if (runs.size() < 2) continue;
      const double n = double(runs.size() - 1);
      weighted += n * SpreadOf(runs).runVariance;
      total += n;
    }
    variance = total > 0 ? weighted / total : 0;
    df = total;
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
