#pragma once
#include "audio/audio_playback_clock.h"

#include <atomic>
#include <cstdint>
#include <string>

// A tracker module played through libxmp, rendered by the mixer as it goes (a module is cheap to render).
class AudioSong {
 public:
  explicit AudioSong(int sampleRate) : clock(sampleRate), sampleRate(sampleRate) {}
  AudioSong(const AudioSong&) = delete;
  AudioSong& operator=(const AudioSong&) = delete;
  ~AudioSong();

  // False for a missing file or one libxmp does not take.
  bool Load(const std::string& path);

  // Start (from the beginning) and End are called with the mixer lock held; Render by the mixer.
  bool Start();
  void End();
  bool Playing() const { return playing; }
  // Renders `frames` stereo frames; the module repeats forever.
  void Render(int16_t* out, size_t frames);

  std::atomic<int> volume{128};  // 0..128
  PlaybackClock clock;           // guarded by the mixer lock

 private:
  void* context = nullptr;  // xmp_context
  int sampleRate;
  bool loaded = false;
  bool playing = false;
};
