#pragma once
#include <cstdint>
#include <vector>

#include "platform/system_display_modes.h"

struct DisplayMode {
  uint32_t width;
  uint32_t height;
  uint32_t bitsPerPixel;
};

constexpr int DisplayModeCapacity = 64;
constexpr int SystemModeQueryLimit = 512;

// The display modes a user may choose from, in the system's order; the configuration's mode index
// points into it.
struct DisplayModeTable {
  DisplayMode entries[DisplayModeCapacity] = {};
  uint32_t count = 0;
};
extern DisplayModeTable DisplayModeList;

// Fills DisplayModeList from the system's modes.
void BuildDisplayModeList();
// The filter itself: keeps modes at least 640 wide, of 16, 24 or 32 bits, with a 4:3-like aspect
// (1.24 < width / height < 1.34 in float), one entry per width x height x bits, at most 64 entries.
void BuildDisplayModeList(const std::vector<SystemDisplayMode>& systemModes, DisplayModeTable* list);
