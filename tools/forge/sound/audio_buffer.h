#pragma once
// Stereo float audio at the one rate everything is rendered at.
#include <cstddef>
#include <vector>

inline constexpr int SampleRate = 44100;

struct StereoBuffer {
  std::vector<float> left, right;

  StereoBuffer() = default;
  explicit StereoBuffer(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t Frames() const { return left.size(); }
  void Resize(size_t frames) {
    left.resize(frames, 0.0f);
    right.resize(frames, 0.0f);
  }
  // Adds `source` scaled by `gain` starting at frame `at`; what falls beyond the end is dropped.
  void MixIn(const StereoBuffer& source, size_t at, float gain = 1.0f);
  void Scale(float gain);
  float Peak() const;
};

inline size_t SecondsToFrames(double seconds) {
  return seconds <= 0 ? 0 : static_cast<size_t>(seconds * SampleRate + 0.5);
}
