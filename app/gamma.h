#pragma once
#include <cstdint>

#include "platform/gamma_ramp.h"

// The brightness byte of the run settings as a gamma exponent: 128 gives 1, 0 gives 1.5, 255 about 0.504.
float BrightnessExponent(uint8_t brightness);

// Entry i of every channel is trunc(255 * (i / 255)^exponent) << 8, so the top entry is 0xFF00.
void BuildGammaRamp(float exponent, GammaRamp* ramp);

// Builds the program's ramp and sets it on the display. Failures are not reported.
void ApplyGamma(float exponent);

// The display's ramp as it was before the program changed it.
void SaveSystemGamma();
void RestoreSystemGamma();
