#include "tools/validate/compare.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using Plane = std::vector<double>;

Plane Luminance(const Picture& p) {
  Plane y(size_t(p.width) * size_t(p.height));
  for (size_t i = 0; i < y.size(); ++i) {
    const uint8_t* px = &p.rgb[i * 3];
    y[i] = 0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2];
  }
  return y;
}

// Separable Gaussian blur, 11 taps, sigma 1.5, over the windows that fit wholly inside the picture: the
// result is (w - 10) x (h - 10).
Plane Blur(const Plane& in, int w, int h) {
  constexpr int Radius = 5;
  double kernel[2 * Radius + 1];
  double total = 0;
  for (int i = -Radius; i <= Radius; ++i) total += kernel[i + Radius] = std::exp(-(i * i) / (2 * 1.5 * 1.5));
  for (double& k : kernel) k /= total;
  const int ow = w - 2 * Radius, oh = h - 2 * Radius;
  Plane rows(size_t(ow) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < ow; ++x) {
      double s = 0;
      for (int k = 0; k <= 2 * Radius; ++k) s += kernel[k] * in[size_t(y) * w + x + k];
      rows[size_t(y) * ow + x] = s;
    }
  Plane out(size_t(ow) * size_t(oh));
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      double s = 0;
      for (int k = 0; k <= 2 * Radius; ++k) s += kernel[k] * rows[size_t(y + k) * ow + x];
      out[size_t(y) * ow + x] = s;
    }
  return out;
}

// The structural similarity without its luminance term, averaged over each cell of a Columns x Rows grid;
// the lowest of them. A fault that touches a small part of the picture (a relief turned inside out, one
// sprite missing) shows in its cell instead of vanishing in the mean of the whole picture. The luminance
// term is left out because it weighs a difference of brightness against the brightness itself: in a
// nearly black cell one level of rounding counted as much as a missing layer. Brightness is the colour
// figure's, in absolute levels.
double WorstCellStructuralSimilarity(const Picture& a, const Picture& b) {
  constexpr int Columns = 8, Rows = 6;
  const int w = a.width, h = a.height;
  if (w < 11 + Columns || h < 11 + Rows) return a.rgb == b.rgb ? 1.0 : 0.0;
  const Plane x = Luminance(a), y = Luminance(b);
  Plane xx(x.size()), yy(x.size()), xy(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    xx[i] = x[i] * x[i];
    yy[i] = y[i] * y[i];
    xy[i] = x[i] * y[i];
  }
  const Plane mx = Blur(x, w, h), my = Blur(y, w, h), sxx = Blur(xx, w, h), syy = Blur(yy, w, h), sxy = Blur(xy, w, h);
  constexpr double C2 = (0.03 * 255) * (0.03 * 255);
  const int mw = w - 10, mh = h - 10;
  double cellSum[Rows][Columns] = {};
  int cellCount[Rows][Columns] = {};
  for (int j = 0; j < mh; ++j)
    for (int i = 0; i < mw; ++i) {
      const size_t k = size_t(j) * mw + i;
      const double vx = sxx[k] - mx[k] * mx[k], vy = syy[k] - my[k] * my[k], cov = sxy[k] - mx[k] * my[k];
      cellSum[j * Rows / mh][i * Columns / mw] += (2 * cov + C2) / (vx + vy + C2);
      ++cellCount[j * Rows / mh][i * Columns / mw];
    }
  double worst = 1.0;
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Columns; ++c) worst = std::min(worst, cellSum[r][c] / cellCount[r][c]);
  return worst;
}

double LargestCellColourDifference(const Picture& a, const Picture& b) {
  constexpr int Columns = 8, Rows = 6;
  double largest = 0;
  for (int cy = 0; cy < Rows; ++cy)
    for (int cx = 0; cx < Columns; ++cx) {
      const int x0 = cx * a.width / Columns, x1 = (cx + 1) * a.width / Columns;
      const int y0 = cy * a.height / Rows, y1 = (cy + 1) * a.height / Rows;
      double sa[3] = {}, sb[3] = {};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          for (int c = 0; c < 3; ++c) {
            sa[c] += a.Pixel(x, y)[c];
            sb[c] += b.Pixel(x, y)[c];
          }
      const double n = double((x1 - x0) * (y1 - y0));
      if (n <= 0) continue;
      for (int c = 0; c < 3; ++c) largest = std::max(largest, std::fabs(sa[c] - sb[c]) / n);
    }
  return largest;
}

}  // namespace

Comparison ComparePictures(const Picture& captured, const Picture& reference) {
  return {WorstCellStructuralSimilarity(captured, reference), LargestCellColourDifference(captured, reference)};
}

namespace {

// The 8-bit values a channel of `bits` bits reads back as. Drivers widen a level by repeating its top
// bits, by rounding to 255ths or by shifting alone; any of them will do.
std::array<bool, 256> WidenedLevels(int bits) {
  std::array<bool, 256> widened{};
  const int top = (1 << bits) - 1;
  for (int k = 0; k <= top; ++k) {
    widened[size_t((k << (8 - bits)) | (k >> (2 * bits - 8)))] = true;
    widened[size_t((k * 255 + top / 2) / top)] = true;
    widened[size_t(k << (8 - bits))] = true;
  }
  return widened;
}

}  // namespace

bool DrawnInSixteenBits(const Picture& frame) {
  static const std::array<bool, 256> five = WidenedLevels(5), six = WidenedLevels(6);
  for (size_t i = 0; i + 2 < frame.rgb.size(); i += 3)
    if (!five[frame.rgb[i]] || !six[frame.rgb[i + 1]] || !five[frame.rgb[i + 2]]) return false;
  return true;
}

const Thresholds& ThresholdsFor(const Picture& captured) {
  return DrawnInSixteenBits(captured) ? SixteenBitThresholds : FullColourThresholds;
}

Picture DifferencePicture(const Picture& a, const Picture& b) {
  Picture d = a;
  for (size_t i = 0; i < d.rgb.size(); ++i)
    d.rgb[i] = uint8_t(std::min(255, 4 * std::abs(int(a.rgb[i]) - int(b.rgb[i]))));
  return d;
}
