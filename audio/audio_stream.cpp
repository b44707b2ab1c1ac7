/*
 * Keeps a one-second ring (sampleRate frames) that DecodeAhead fills in 4096-frame chunks, Read
 * drains and Rewind empties. Both methods that take both locks take decoderLock before ringLock,
 * and decoding runs with only decoderLock held, so the mixer never waits on a decode.
 */
#include "audio/audio_stream.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t DecodeChunkFrames = 4096;
}

AudioStream::AudioStream(std::unique_ptr<Mp3Decoder> mp3, bool looping, int sampleRate)
    : clock(sampleRate), decoder(std::move(mp3)), loop(looping), ringFrames(size_t(sampleRate)) {
  ring.resize(ringFrames * 2);
  chunk.resize(DecodeChunkFrames * 2);
}

void AudioStream::DecodeAhead() {
  for (;;) {
    std::lock_guard decoding(decoderLock);
    {
      std::lock_guard guard(ringLock);
      // Stops once a whole chunk no longer fits, so the copy never overwrites unread frames; at
      // 44100 an undrained ring takes ten chunks (40960 frames) before this returns.
      if (decoderFinished || ringFrames - storedFrames < DecodeChunkFrames) return;
    }
    size_t got = decoder->Read(chunk.data(), DecodeChunkFrames);
    bool finished = false;
    if (got == 0 && decoder->Ended()) {
      // A looping stream starts over; one that yields nothing even from its start is finished for good.
      finished = !loop || !decoder->Rewind() || (got = decoder->Read(chunk.data(), DecodeChunkFrames)) == 0;
    }
    std::lock_guard guard(ringLock);
    // Frames the mixer already played as silence are dropped from the chunk's head.
    size_t skip = size_t(std::min<uint64_t>(lateFrames, got));
    lateFrames -= skip;
    for (size_t i = skip; i < got; ++i) {
      size_t at = (readFrame + storedFrames) % ringFrames;
      ring[at * 2] = chunk[i * 2];
      ring[at * 2 + 1] = chunk[i * 2 + 1];
      ++storedFrames;
    }
    if (finished) decoderFinished = true;
  }
}

void AudioStream::Read(int16_t* out, size_t frames) {
  std::lock_guard guard(ringLock);
  size_t take = std::min(frames, storedFrames);
  for (size_t i = 0; i < take; ++i) {
    out[i * 2] = ring[readFrame * 2];
    out[i * 2 + 1] = ring[readFrame * 2 + 1];
    readFrame = (readFrame + 1) % ringFrames;
  }
  storedFrames -= take;
  std::memset(out + take * 2, 0, (frames - take) * 4);
  // After the decoder finished, missing frames are the real end and are not owed.
  if (!decoderFinished) lateFrames += frames - take;
}

void AudioStream::Rewind() {
  std::lock_guard decoding(decoderLock);
  decoder->Rewind();
  std::lock_guard guard(ringLock);
  readFrame = storedFrames = 0;
  lateFrames = 0;
  decoderFinished = false;
  rewound = true;
}
