#include "audio/audio_playback_clock.h"

#include <algorithm>

void PlaybackClock::Start(uint64_t programNs) {
  running = true;
  programStartNs = programNs;
  mixedFrames = latestChunk = latestCallbackNs = 0;
  reportedMs = 0.0;
}

void PlaybackClock::Stop(bool followProgramClock, uint64_t programNs, uint64_t monotonicNs) {
  if (!running) return;
  PositionMs(followProgramClock, programNs, monotonicNs);
  running = false;
}

void PlaybackClock::Mixed(uint64_t frames, uint64_t monotonicNs) {
  if (!running) return;
  mixedFrames += frames;
  latestChunk = frames;
  latestCallbackNs = monotonicNs;
}

double PlaybackClock::MixerPositionMs(uint64_t monotonicNs) const {
  // The latest callback's buffer plays from the moment it was handed over; count into it by the time that
  // passed since, but never beyond it (a late callback holds the position rather than guessing ahead).
  double intoChunk = 0.0;
  if (latestChunk > 0 && monotonicNs > latestCallbackNs)
    intoChunk = std::min(double(latestChunk), double(monotonicNs - latestCallbackNs) * 1e-9 * sampleRate);
  double frames = double(mixedFrames - latestChunk) + intoChunk;
  return frames * 1000.0 / sampleRate;
}

double PlaybackClock::PositionMs(bool followProgramClock, uint64_t programNs, uint64_t monotonicNs) {
  if (!running) return reportedMs;
  double now =
      followProgramClock ? double(programNs - std::min(programNs, programStartNs)) / 1e6 : MixerPositionMs(monotonicNs);
  reportedMs = std::max(reportedMs, now);
  return reportedMs;
}
