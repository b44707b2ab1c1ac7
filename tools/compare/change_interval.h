#pragma once
// How much side B's figure differs from side A's, with a confidence interval and a verdict.
//
// One run per side: the interval is the percentile interval of ln(B* / A*) over paired bootstrap replicates
// of the two runs; it knows only the frame-to-frame noise within each run.
// Several runs on a side: a side's figure is the mean of its runs' figures, and its variance is the larger
// of (a) the sample variance of those figures, which holds the run-to-run noise, and (b) the mean of the
// runs' bootstrap variances, so that a few runs that happen to agree cannot make the side surer than its
// frames allow. The relative variances of both sides add up on the log scale, and the interval is
// ln(B / A) ± t · SE with Student's t at the Welch-Satterthwaite degrees of freedom of the runs, also where
// (b) is larger (1 to 2 for two runs a side, which makes intervals wide: that is the price of few runs). A
// side of one run takes the other side's relative run-to-run variance as its own.
// Pooled over scenes: a comparison of several scenes may pool each side's relative run-to-run variance over
// them, the mean of the scenes' relative variances. How sure that is depends on where the spread comes from.
// What the machine does to a whole run (other load, clocks, caches) moves every scene of the run alike and is
// known only from the number of runs, however many scenes share it; what strays per scene is known from
// every scene's runs. So the variance is split into the part the scenes of a run share and the rest, and its
// degrees of freedom are Satterthwaite's for the two: from runs - 1 (all of the spread shared) up to
// scenes · (runs - 1) (none of it).
#include <span>
#include <string>
#include <vector>

// A figure of one run and its bootstrap replicates (the same count for every run of a comparison).
struct RunEstimate {
  double value = 0;
  std::vector<double> replicates;
};

enum class Verdict { Faster, Slower, NoDifference };
const char* VerdictText(Verdict verdict);

struct Change {
  double a = 0, b = 0;                 // each side's figure: the mean over its runs
  double change = 0, low = 0, high = 0;  // B / A - 1 and its interval, as fractions (-0.05 is 5% less)
  double level = 0.95;                 // the interval's confidence level
  Verdict verdict = Verdict::NoDifference;  // faster or slower only when the interval leaves out 0
};

// Each side's relative run-to-run variance pooled over figures, and the degrees of freedom it rests on; 0
// and 0 for a side of one run. The figures of one run are assumed to come from one run of the program.
struct PooledSpread {
  double varianceA = 0, varianceB = 0;
  double dfA = 0, dfB = 0;
};
// `sceneA[s]` and `sceneB[s]` hold the runs of each side for figure s; every figure has the same number of
// runs on a side.
PooledSpread PoolRunSpread(std::span<const std::vector<RunEstimate>> scenesA,
                           std::span<const std::vector<RunEstimate>> scenesB);

// What an interval of ln(B / A) is read from: Student's t about the observed log ratio, with its standard
// error and degrees of freedom (several runs on a side), or the paired bootstrap replicates (one run a side).
struct ChangeEstimate {
  double a = 0, b = 0;
  double logRatio = 0, standardError = 0, df = 0;
  std::vector<double> bootstrapLogRatios;  // ascending; only for one run a side
};

// Both sides hold at least one run, and every figure is above 0. With `pooled`, a side of several runs
// takes the pooled run-to-run variance instead of that of these runs alone.
ChangeEstimate EstimateChange(std::span<const RunEstimate> a, std::span<const RunEstimate> b,
                              const PooledSpread* pooled = nullptr);
// The two-sided p-value of "no change": the largest 1 - level at which the interval still holds 0.
double NoChangePValue(const ChangeEstimate& estimate);
Change ChangeAtLevel(const ChangeEstimate& estimate, double level);

// One figure alone: its 95% interval.
Change CompareSides(std::span<const RunEstimate> a, std::span<const RunEstimate> b,
                    const PooledSpread* pooled = nullptr);

// Figures judged together, the scenes of one table. Each at 95% alone, a sitting of twelve scenes without
// any change would call one of them different about every other time. Benjamini and Hochberg's step-up
// keeps that chance at `q` without giving up the power to find a change that many of them share: the R
// figures with the smallest p-values, R the largest rank whose p-value is at most R · q / m of m figures, are
// called different. Every figure's interval is drawn at level 1 - max(R, 1) · q / m (Benjamini and
// Yekutieli's intervals for the selected), which leaves out 0 for those called: 95% when all of them are,
// 1 - q / m when none is.
std::vector<Change> CompareTogether(std::span<const ChangeEstimate> figures, double q = 0.05);
// R of the step-up above.
size_t CountDiscoveries(std::span<const double> pValues, double q);

// A level as people read it: 0.99583 as "99.6%", 0.95 as "95%".
std::string LevelPercentText(double level);

// The p quantile of Student's t with `df` degrees of freedom (0 < p < 1, df > 0, not necessarily whole).
double StudentTQuantile(double p, double df);
