/*
 * Owns one malloc'd pixel buffer per Image, sized from width, height and whole bytes per pixel.
 */
#include "render/image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

Image::~Image() { FreePixels(); }

void Image::FreePixels() {
  std::free(pixels);
  pixels = nullptr;
}

bool Image::Allocate(int newWidth, int newHeight, int newBitsPerPixel) {
  if (newWidth <= 0 || newHeight <= 0 || newBitsPerPixel <= 0) return false;
  FreePixels();
  // Depth rounds up to whole bytes: 12 bits take 2, so a 10 x 10 picture needs 200 bytes.
  const uint64_t bytes = uint64_t(newWidth) * uint64_t(newHeight) * uint64_t((newBitsPerPixel + 7) / 8);
  if (bytes > SIZE_MAX) return false;
  pixels = static_cast<unsigned char*>(std::malloc(size_t(bytes)));
  if (!pixels) return false;
  rowLength = newWidth;
  width = newWidth;
  height = newHeight;
  bitsPerPixel = newBitsPerPixel;
  return true;
}
