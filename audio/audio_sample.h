#pragma once
#include "audio/audio_mp3.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// An effect sample: an MP3 decoded whole, on the audio component's worker thread right after it was
// loaded. A voice started before that waits (silent) at the sample's start until the data is there.
class AudioSample {
 public:
  explicit AudioSample(std::unique_ptr<Mp3Decoder> decoder) : decoder(std::move(decoder)) {}

  // Worker thread, once.
  void Decode();

  bool Ready() const { return ready.load(std::memory_order_acquire); }
  // Only once Ready().
  const std::vector<int16_t>& Frames() const { return frames; }
  size_t FrameCount() const { return frames.size() / 2; }

 private:
  std::unique_ptr<Mp3Decoder> decoder;
  std::vector<int16_t> frames;  // interleaved stereo
  std::atomic<bool> ready{false};
};
