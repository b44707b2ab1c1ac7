/*
 * Implements the in-place buffer operations: mixing in another buffer at a frame offset, uniform
 * scaling, and peak measurement.
 */
#include "tools/forge/sound/audio_buffer.h"

#include <algorithm>
#include <cmath>

void StereoBuffer::MixIn(const StereoBuffer& source, size_t at, float gain) {
  if (at >= Frames()) return;
  // The copy stops at whichever buffer ends first: a 100-frame source mixed in at frame 95 of a
  // 100-frame buffer adds 5 frames.
  size_t n = std::min(source.Frames(), Frames() - at);
  for (size_t i = 0; i < n; ++i) {
    left[at + i] += source.left[i] * gain;
    right[at + i] += source.right[i] * gain;
  }
}

void StereoBuffer::Scale(float gain) {
  for (float& s : left) s *= gain;
  for (float& s : right) s *= gain;
}

float StereoBuffer::Peak() const {
  float peak = 0.0f;
  for (float s : left) peak = std::max(peak, std::fabs(s));
  for (float s : right) peak = std::max(peak, std::fabs(s));
  return peak;
}
