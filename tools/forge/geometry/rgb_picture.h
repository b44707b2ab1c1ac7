#pragma once
// An RGB picture as the geometry module paints it, and its JPEG encoding.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace forge_geometry {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // R, G, B per pixel, top row first, rows tightly packed

  RgbPicture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 3, 0) {}
  void Set(int x, int y, double r, double g, double b);  // components 0..1, clamped
};

// Baseline JPEG, 4:4:4, fixed quality: the same picture always gives the same bytes.
// Returns an empty vector when the encoder fails.
std::vector<uint8_t> EncodeJpeg(const RgbPicture& picture, int quality = 92);

}  // namespace forge_geometry
