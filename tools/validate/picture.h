#pragma once
// RGB pictures as the validator reads, shrinks and writes them: rows top first, 3 bytes a pixel.
#include <cstdint>
#include <string>
#include <vector>

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  uint8_t* Pixel(int x, int y) { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
  const uint8_t* Pixel(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

// False when the file is missing or not a PNG; any PNG colour type is read as RGB.
bool ReadPng(const std::string& path, Picture& picture);
bool WritePng(const std::string& path, const Picture& picture);

// The picture shrunk to width x height by averaging the source pixels each target pixel covers (the
// source must be at least as large in both directions).
Picture Shrink(const Picture& source, int width, int height);
