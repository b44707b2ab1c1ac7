// The final level stage: loudness measurement and the peak limiter.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/forge/sound/dsp.h"
#include "tools/forge/sound/mastering.h"

namespace {

StereoBuffer Sine(double seconds, double hz, float amplitude) {
  StereoBuffer b(SecondsToFrames(seconds));
  for (size_t i = 0; i < b.Frames(); ++i) b.left[i] = b.right[i] = amplitude * std::sin(2 * Pi * hz * i / SampleRate);
  return b;
}

TEST(Loudness, GatedMeasureIgnoresSilence) {
  StereoBuffer full = Sine(4, 440, 1.0f);
  EXPECT_NEAR(GatedLoudnessDb(full), -3.01, 0.05);
  StereoBuffer half = Sine(8, 440, 1.0f);
  for (size_t i = half.Frames() / 2; i < half.Frames(); ++i) half.left[i] = half.right[i] = 0;
  EXPECT_NEAR(GatedLoudnessDb(half), -3.01, 0.2);  // a silent tail does not halve the figure (-6 dB)
  EXPECT_NEAR(GatedLoudnessDb(Sine(4, 440, 0.1f)), -23.01, 0.05);
}

TEST(Limiter, HoldsTheCeilingWithoutSteps) {
  StereoBuffer b = Sine(2, 220, 0.3f);
  size_t spike = b.Frames() / 2;
  for (size_t i = spike; i < spike + 200; ++i) b.left[i] *= 6;  // a burst far over the ceiling
  StereoBuffer before = b;
  LimitPeaks(b, -2.0);
  EXPECT_LE(b.Peak(), DbToGain(-2.0) + 1e-6);
  // Away from the burst the sound is untouched...
  EXPECT_FLOAT_EQ(b.left[1000], before.left[1000]);
  EXPECT_NEAR(b.left[b.Frames() - 100], before.left[b.Frames() - 100], 1e-6);
  // ...and the gain never jumps: the gain applied to the quiet right channel changes smoothly.
  double largestStep = 0, previous = 1;
  for (size_t i = spike - 2000; i < spike + 8000; ++i) {
    if (std::fabs(before.right[i]) < 0.05f) continue;
    double gain = b.right[i] / before.right[i];
    largestStep = std::max(largestStep, std::fabs(gain - previous));
    previous = gain;
  }
  EXPECT_LT(largestStep, 0.05);
}

}  // namespace
