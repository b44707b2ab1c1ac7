#pragma once

// A decoded picture in memory: rows tightly packed, width × height × (bitsPerPixel / 8) bytes, owned here.
class Image {
 public:
  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  virtual ~Image();
  virtual void FreePixels();

  // False when a side or the depth is not positive or the memory cannot be had; otherwise the picture owns
  // a new buffer of width × height × ((bitsPerPixel + 7) / 8) bytes (any previous one is freed first).
  bool Allocate(int width, int height, int bitsPerPixel);

  int bitsPerPixel = 0;  // 8 grey, 24 RGB, 32 RGB and alpha
  int width = 0;
  int height = 0;
  int rowLength = 0;  // pixels per row, always the width
  unsigned char* pixels = nullptr;
};
