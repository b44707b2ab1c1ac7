/*
 * Implements the floating-point picture primitives: interpolation, bilinear sampling with clamped
 * or wrapped edges, separable box-based blurs, resizing, flipping, additive light, luminance and
 * dilation. Resize calls Blur before shrinking, and both samplers share the Edge helper that
 * decides how indices past the border are handled. Pixels are stored row by row, so per-index
 * loops such as AddLight need both operands to have the same size.
 */
#include "tools/forge/pictures/image.h"

#include <algorithm>
#include <cmath>

Rgb Mix(Rgb a, Rgb b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)}; }
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float SmoothStep(float edge0, float edge1, float v) {
  // Edges may come in either order: SmoothStep(0.9, 0.86, r) is 1 inside 0.86 and falls to 0 by
  // 0.9.
  float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

namespace {

// The second modulo keeps negative indices in range: Wrap(-1, 5) = 4.
int Wrap(int i, int n) { return ((i % n) + n) % n; }
int Edge(int i, int n, bool wrap) { return wrap ? Wrap(i, n) : std::clamp(i, 0, n - 1); }

// One box pass of half-width r along a line of n samples spaced `stride` apart.
void BoxLine(float* data, int n, size_t stride, int r, bool wrap, std::vector<float>& scratch) {
  scratch.resize(n);
  // The line is copied first because results are written back in place while the running sum still
  // needs the original samples.
  for (int i = 0; i < n; ++i) scratch[i] = data[i * stride];
  double sum = 0;
  // Output i averages samples i - r .. i + r; after each write the next sample enters the sum and
  // the oldest leaves, so a pass costs one add and one subtract per sample.
  for (int k = -r; k <= r; ++k) sum += scratch[Edge(k, n, wrap)];
  float inv = 1.0f / float(2 * r + 1);
  for (int i = 0; i < n; ++i) {
    data[i * stride] = float(sum) * inv;
    sum += scratch[Edge(i + r + 1, n, wrap)] - scratch[Edge(i - r, n, wrap)];
  }
}

// Three box passes of these radii approximate a Gaussian of the given radius (about 2 sigma).
void BlurChannel(float* data, int w, int h, size_t pixelStride, float rx, float ry, bool wrap) {
  std::vector<float> scratch;
  // Box half-width is radius / 1.7 rounded: radius 6 gives 4, a 9-sample box; an axis that rounds
  // to 0 is left unblurred.
  int bx = int(std::lround(rx / 1.7f)), by = int(std::lround(ry / 1.7f));
  for (int pass = 0; pass < 3; ++pass) {
    if (bx > 0)
      for (int y = 0; y < h; ++y) BoxLine(data + size_t(y) * w * pixelStride, w, pixelStride, bx, wrap, scratch);
    if (by > 0)
      for (int x = 0; x < w; ++x) BoxLine(data + x * pixelStride, h, size_t(w) * pixelStride, by, wrap, scratch);
  }
}

}  // namespace

float Plane::Sample(float x, float y, bool wrap) const {
  // Shifting by half a pixel puts pixel centres on whole indices: x = 2.5 gives x0 = 2, fx = 0, so
  // pixel 2 exactly.
  x -= 0.5f;
  y -= 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  auto get = [&](int xi, int yi) { return at(Edge(xi, width, wrap), Edge(yi, height, wrap)); };
  return Lerp(Lerp(get(x0, y0), get(x0 + 1, y0), fx), Lerp(get(x0, y0 + 1), get(x0 + 1, y0 + 1), fx), fy);
}

Rgb Image::Sample(float x, float y, bool wrap) const {
  x -= 0.5f;
  y -= 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  auto get = [&](int xi, int yi) { return at(Edge(xi, width, wrap), Edge(yi, height, wrap)); };
  return Mix(Mix(get(x0, y0), get(x0 + 1, y0), fx), Mix(get(x0, y0 + 1), get(x0 + 1, y0 + 1), fx), fy);
}

void Blur(Plane& p, float radiusX, float radiusY, bool wrap) {
  BlurChannel(p.v.data(), p.width, p.height, 1, radiusX, radiusY, wrap);
}

void Blur(Image& img, float radiusX, float radiusY, bool wrap) {
  // The three floats of each Rgb are blurred as interleaved channels with a stride of 3.
  float* base = &img.px[0].r;
  for (int c = 0; c < 3; ++c) BlurChannel(base + c, img.width, img.height, 3, radiusX, radiusY, wrap);
}

Plane Resize(const Plane& p, int w, int h) {
  Plane src = p;
  // sx is source pixels per output pixel: shrinking 512 to 128 gives 4 and a pre-blur of radius
  // 2.4, and output pixel 0 samples source x = 2.0, between the centres of pixels 1 and 2.
  float sx = float(p.width) / w, sy = float(p.height) / h;
  if (sx > 1 || sy > 1) Blur(src, sx > 1 ? sx * 0.6f : 0, sy > 1 ? sy * 0.6f : 0);
  Plane out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.at(x, y) = src.Sample((x + 0.5f) * sx, (y + 0.5f) * sy);
  return out;
}

Image Resize(const Image& img, int w, int h) {
  Image src = img;
  float sx = float(img.width) / w, sy = float(img.height) / h;
  if (sx > 1 || sy > 1) Blur(src, sx > 1 ? sx * 0.6f : 0, sy > 1 ? sy * 0.6f : 0);
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.at(x, y) = src.Sample((x + 0.5f) * sx, (y + 0.5f) * sy);
  return out;
}

void FlipVertical(Image& img) {
  // Only the top half swaps with its mirror row; an odd middle row stays in place.
  for (int y = 0; y < img.height / 2; ++y)
    std::swap_ranges(img.px.begin() + size_t(y) * img.width, img.px.begin() + size_t(y + 1) * img.width,
                     img.px.begin() + size_t(img.height - 1 - y) * img.width);
}

void FlipVertical(Plane& p) {
  for (int y = 0; y < p.height / 2; ++y)
    std::swap_ranges(p.v.begin() + size_t(y) * p.width, p.v.begin() + size_t(y + 1) * p.width,
                     p.v.begin() + size_t(p.height - 1 - y) * p.width);
}

void AddLight(Image& img, const Plane& coverage, Rgb colour) {
  for (size_t i = 0; i < img.px.size(); ++i) img.px[i] = img.px[i] + colour * coverage.v[i];
}

Image FromPlane(const Plane& p, Rgb colour) {
  Image img(p.width, p.height);
  for (size_t i = 0; i < p.v.size(); ++i) img.px[i] = colour * p.v[i];
  return img;
}

Plane Luminance(const Image& img) {
  Plane p(img.width, img.height);
  for (size_t i = 0; i < p.v.size(); ++i) p.v[i] = 0.299f * img.px[i].r + 0.587f * img.px[i].g + 0.114f * img.px[i].b;
  return p;
}

Plane Dilate(const Plane& p, int radius) {
  Plane tmp(p.width, p.height), out(p.width, p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      float m = 0;
      // A row max into tmp followed by a column max over tmp gives the square window; windows are
      // clipped at the border.
      for (int k = std::max(0, x - radius); k <= std::min(p.width - 1, x + radius); ++k) m = std::max(m, p.at(k, y));
      tmp.at(x, y) = m;
    }
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      float m = 0;
      for (int k = std::max(0, y - radius); k <= std::min(p.height - 1, y + radius); ++k) m = std::max(m, tmp.at(x, k));
      out.at(x, y) = m;
    }
  return out;
}
