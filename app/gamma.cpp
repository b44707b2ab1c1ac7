/*
 * Keeps the display's original gamma ramp so it can be restored, and builds and sets the program's
 * ramp from a brightness exponent.
 */
#include "app/gamma.h"

#include <cmath>

namespace {

GammaRamp programRamp;
GammaRamp systemRamp;
// RestoreSystemGamma does nothing unless the earlier read succeeded.
bool systemRampSaved = false;

}  // namespace

float BrightnessExponent(uint8_t brightness) { return float(128 - int(brightness)) / 256.0f + 1.0f; }

void BuildGammaRamp(float exponent, GammaRamp* ramp) {
  for (int i = 0; i < 256; ++i) {
    double level = 255.0 * std::pow(double(i) / 255.0, double(exponent));
    // The level is truncated to an integer and moved into the high byte; i = 255 gives 255 << 8.
    uint16_t value = uint16_t(int(level) << 8);
    ramp->red[i] = ramp->green[i] = ramp->blue[i] = value;
  }
}

void ApplyGamma(float exponent) {
  BuildGammaRamp(exponent, &programRamp);
  SetDisplayGammaRamp(programRamp);
}

void SaveSystemGamma() { systemRampSaved = ReadDisplayGammaRamp(&systemRamp); }

void RestoreSystemGamma() {
  if (systemRampSaved) SetDisplayGammaRamp(systemRamp);
}
