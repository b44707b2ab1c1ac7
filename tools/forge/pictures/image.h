#pragma once
// Pictures are built in floating point (0..1 per channel) and quantised only when written, so layered
// glows and blurs never band.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
  float r = 0, g = 0, b = 0;
};
inline Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgb Mix(Rgb a, Rgb b, float t);

float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float v);
float Lerp(float a, float b, float t);

// One channel: coverage, heights, noise fields, masks.
struct Plane {
  int width = 0, height = 0;
  std::vector<float> v;
  Plane() = default;
  Plane(int w, int h, float fill = 0) : width(w), height(h), v(size_t(w) * h, fill) {}
  float& at(int x, int y) { return v[size_t(y) * width + x]; }
  float at(int x, int y) const { return v[size_t(y) * width + x]; }
  // Bilinear sample at pixel coordinates (pixel centres at integer + 0.5); edges clamp or wrap.
  float Sample(float x, float y, bool wrap = false) const;
};

// RGB, row 0 is the top of the picture.
struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> px;
  Image() = default;
  Image(int w, int h, Rgb fill = {}) : width(w), height(h), px(size_t(w) * h, fill) {}
  Rgb& at(int x, int y) { return px[size_t(y) * width + x]; }
  const Rgb& at(int x, int y) const { return px[size_t(y) * width + x]; }
  Rgb Sample(float x, float y, bool wrap = false) const;
};

// Gaussian-like blur (three box passes per axis) of the given radius in pixels, per axis.
void Blur(Plane& p, float radiusX, float radiusY, bool wrap = false);
void Blur(Image& img, float radiusX, float radiusY, bool wrap = false);

// Resampling to a new size; shrinking averages (blurs first) so thin strokes survive.
Plane Resize(const Plane& p, int w, int h);
Image Resize(const Image& img, int w, int h);

void FlipVertical(Image& img);
void FlipVertical(Plane& p);

// Adds `coverage * colour` to the picture (additive light).
void AddLight(Image& img, const Plane& coverage, Rgb colour);
Image FromPlane(const Plane& p, Rgb colour = {1, 1, 1});
Plane Luminance(const Image& img);

// Grows bright areas by `radius` pixels (max filter, square window).
Plane Dilate(const Plane& p, int radius);
