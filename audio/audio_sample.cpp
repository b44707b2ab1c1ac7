/*
 * Reads the decoder dry in 16384-frame chunks into one interleaved buffer, then frees the decoder
 * and publishes the data to Ready() with a release store.
 */
#include "audio/audio_sample.h"

void AudioSample::Decode() {
  if (Ready()) return;
  constexpr size_t ChunkFrames = 16384;
  size_t total = 0;
  for (;;) {
    frames.resize((total + ChunkFrames) * 2);
    size_t got = decoder->Read(frames.data() + total * 2, ChunkFrames);
    total += got;
    if (got < ChunkFrames) break;
  }
  frames.resize(total * 2);
  frames.shrink_to_fit();
  decoder.reset();
  ready.store(true, std::memory_order_release);
}
