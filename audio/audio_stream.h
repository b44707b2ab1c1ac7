#pragma once
#include "audio/audio_mp3.h"
#include "audio/audio_playback_clock.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// An MP3 music stream. The audio component's worker thread decodes it about a second ahead into a ring;
// the mixer only copies out of the ring, so no decoding happens on the main thread or in the mixer.
class AudioStream {
 public:
  AudioStream(std::unique_ptr<Mp3Decoder> decoder, bool loop, int sampleRate);

  // Worker thread: decodes until the ring is full or the data has ended.
  void DecodeAhead();
  // Mixer: the next `frames` frames of the stream; silence where nothing is decoded. Frames the decoder
  // could not deliver in time are skipped once they arrive, so the sound stays at the reported position.
  void Read(int16_t* out, size_t frames);
  // Main thread: back to the first frame, dropping what was decoded ahead.
  void Rewind();

  // Guarded by the device's mixer lock.
  PlaybackClock clock;
  int channel = -1;     // the channel it plays on, -1 when stopped
  bool rewound = true;  // nothing consumed since the last rewind: a play can start at once

 private:
  std::mutex decoderLock;  // the decoder: worker decoding vs. main thread rewinding
  std::unique_ptr<Mp3Decoder> decoder;
  std::vector<int16_t> chunk;  // what the decoder just produced, on its way into the ring
  bool loop;
  bool decoderFinished = false;  // guarded by ringLock as well, read by the mixer

  std::mutex ringLock;        // the ring: worker filling vs. mixer draining vs. rewind
  std::vector<int16_t> ring;  // interleaved stereo
  size_t ringFrames;
  size_t readFrame = 0;
  size_t storedFrames = 0;
  uint64_t lateFrames = 0;  // consumed before they were decoded; skipped when they arrive
};
