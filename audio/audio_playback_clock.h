#pragma once
#include <cstdint>

// Where a playing stream or song is, in milliseconds since its play began.
//
// With a real output device at normal speed the position follows what the mixer has consumed, interpolated
// between mixer callbacks from the monotonic clock so that it moves every frame. Otherwise (the dummy driver,
// which has no playback clock of its own, a sped-up program clock or the fixed-step clock) it follows the
// program clock since play began. Either way it never goes backwards and keeps rising after the sound's end.
//
// Not thread-safe by itself: the audio device calls it with its mixer lock held.
class PlaybackClock {
 public:
  explicit PlaybackClock(int sampleRate = 44100) : sampleRate(sampleRate) {}

  void Start(uint64_t programNs);
  // Freezes the position where it stands.
  void Stop(bool followProgramClock, uint64_t programNs, uint64_t monotonicNs);
  // The mixer consumed `frames` of this sound in the callback that ran at `monotonicNs`.
  void Mixed(uint64_t frames, uint64_t monotonicNs);

  double PositionMs(bool followProgramClock, uint64_t programNs, uint64_t monotonicNs);
  bool Running() const { return running; }

 private:
  double MixerPositionMs(uint64_t monotonicNs) const;

  int sampleRate;
  bool running = false;
  uint64_t programStartNs = 0;
  uint64_t mixedFrames = 0;  // all frames consumed, the latest callback's included
  uint64_t latestChunk = 0;  // frames consumed by the latest callback
  uint64_t latestCallbackNs = 0;
  double reportedMs = 0.0;  // the last answer, so the position never goes backwards
};
