#pragma once
#include <cstdint>

// Red, green and blue tables of 256 entries each.
struct GammaRamp {
  uint16_t red[256];
  uint16_t green[256];
  uint16_t blue[256];
};

// Read and set the display's ramp through the program's window. Failures are not reported by callers.
// Off-screen there is no ramp: both fail, and setting says so once on standard error.
bool ReadDisplayGammaRamp(GammaRamp* ramp);
bool SetDisplayGammaRamp(const GammaRamp& ramp);
