#pragma once
#include <cstdint>
#include <vector>

struct SystemDisplayMode {
  uint32_t width;
  uint32_t height;
  uint32_t bitsPerPixel;  // storage bits of the pixel format: XRGB8888 counts as 32, RGB565 as 16
  uint32_t refreshRate;
};

// The modes of display 0 in the system's order, at most maxCount; empty when there is no display.
std::vector<SystemDisplayMode> QuerySystemDisplayModes(int maxCount);
