#include "tools/compare/block_bootstrap.h"

#include <algorithm>
#include <cmath>

namespace {

// The flat-top lag window: full weight up to half the bandwidth, falling linearly to 0 at the bandwidth.
double FlatTop(double t) {
  t = std::abs(t);
  return t <= 0.5 ? 1.0 : t <= 1.0 ? 2.0 * (1.0 - t) : 0.0;
}

}  // namespace

BlockChoice ChooseBlocks(std::span<const float> series) {
  const size_t n = series.size();
  if (n < 8) return {};
  double mean = 0;
  for (float x : series) mean += x;
  mean /= double(n);
  const size_t maxLag = std::min(n - 1, size_t(std::ceil(std::sqrt(double(n)))) + 5);
  std::vector<double> covariance(maxLag + 1);
  for (size_t k = 0; k <= maxLag; ++k) {
    double sum = 0;
    for (size_t i = k; i < n; ++i) sum += (series[i] - mean) * (series[i - k] - mean);
    covariance[k] = sum / double(n);
  }
  if (covariance[0] <= 0) return {};  // every frame the same: nothing to keep together

  // The bandwidth: twice the first lag m after which Kn autocorrelations in a row are insignificant.
  const double bound = 2.0 * std::sqrt(std::log10(double(n)) / double(n));
  const size_t kn = std::max<size_t>(5, size_t(std::sqrt(std::log10(double(n)))));
  size_t m = maxLag;
  for (size_t lag = 0; lag + kn <= maxLag; ++lag) {
    bool quiet = true;
    for (size_t j = 1; j <= kn && quiet; ++j) quiet = std::abs(covariance[lag + j] / covariance[0]) < bound;
    if (quiet) {
      m = lag;
      break;
    }
  }
  const size_t bandwidth = std::min(std::max<size_t>(2 * m, 1), maxLag);

  double g = 0, spectrum0 = covariance[0];
  for (size_t k = 1; k <= bandwidth; ++k) {
    const double w = FlatTop(double(k) / double(bandwidth));
    g += 2.0 * w * double(k) * covariance[k];
    spectrum0 += 2.0 * w * covariance[k];
  }
  if (spectrum0 <= 0) return {};
  const double d = 4.0 / 3.0 * spectrum0 * spectrum0;
  BlockChoice choice;
  // Twice the length that is best for the variance alone: for an interval's coverage the blocks' bias
  // matters more than the noise that longer blocks add (at 1x, pairs of runs of one distribution were
  // called different about 5.5% of the time instead of 5%).
  const double best = std::cbrt(2.0 * g * g / d) * std::cbrt(double(n));
  choice.length = std::clamp<size_t>(size_t(std::lround(2 * best)), 1, std::max<size_t>(1, n / 3));
  double blocksVariance = covariance[0];
  for (size_t k = 1; k < std::min(choice.length, maxLag + 1); ++k)
    blocksVariance += 2.0 * (1.0 - double(k) / double(choice.length)) * covariance[k];
  if (blocksVariance > 0) choice.widening = std::sqrt(std::max(1.0, spectrum0 / blocksVariance));
  return choice;
}

void ResampleBlocks(std::span<const float> series, size_t blockLength, std::mt19937_64& random,
                    std::vector<float>& resample) {
  const size_t n = series.size();
  resample.resize(n);
  for (size_t filled = 0; filled < n;) {
    // The modulo's bias is below n / 2^64: nothing next to the noise being measured.
    size_t from = size_t(random() % n);
    for (size_t j = 0; j < blockLength && filled < n; ++j) {
      resample[filled++] = series[from];
      if (++from == n) from = 0;
    }
  }
}
