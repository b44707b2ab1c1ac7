#pragma once
#include <cstdint>
#include <vector>

struct SystemDisplayMode {
  uint32_t width;
  uint32_t height;
  uint32_t bitsPerPixel;  // storage bits of the pixel format: XRGB8888 counts as 32, RGB565 as 16
  uint32_t refreshRate;
};

// What an off-screen run lists: the size a run draws at unless told otherwise.
constexpr SystemDisplayMode OffscreenDefaultMode{640, 480, 32, 0};

// The modes of display 0 in the system's order, at most maxCount; empty when video cannot start at all.
// Off-screen, the one mode OffscreenDefaultMode.
std::vector<SystemDisplayMode> QuerySystemDisplayModes(int maxCount);
