/*
 * Decodes a whole MP3 into float samples with libmpg123, recording its rate and channel count. ok
 * is set only when the decoder reports the end of the stream. Output is limited to 32-bit float at
 * 32, 44.1 or 48 kHz, so the read loop can treat its bytes as floats. Each frame's first sample
 * goes left and its last goes right, so mono fills both sides.
 */
#pragma once
// Decodes an MP3 file whole with libmpg123, as the program's audio component does, into float samples.
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/forge/sound/audio_buffer.h"

struct DecodedAudio {
  bool ok = false;
  long rate = 0;
  int channels = 0;
  StereoBuffer audio;
  // A rate of 0, left after a failed open, gives 0 seconds instead of dividing by zero.
  double Seconds() const { return rate ? double(audio.Frames()) / rate : 0; }
};

inline std::string SoundPath(const std::string& name) { return std::string(TALVORA_SOUND_DIR) + "/" + name; }

inline DecodedAudio DecodeMp3(const std::string& path) {
  DecodedAudio out;
  mpg123_handle* mh = mpg123_new(nullptr, nullptr);
  if (!mh) return out;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(mh);
  for (long rate : {32000L, 44100L, 48000L}) mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
    mpg123_delete(mh);
    return out;
  }
  int encoding = 0;
  mpg123_getformat(mh, &out.rate, &out.channels, &encoding);
  std::vector<float> samples;
  std::vector<unsigned char> chunk(1 << 16);
  for (;;) {
    size_t done = 0;
    int err = mpg123_read(mh, chunk.data(), chunk.size(), &done);
    const float* f = reinterpret_cast<const float*>(chunk.data());
    // done counts bytes. The last partial chunk is kept before the DONE check ends the loop.
    samples.insert(samples.end(), f, f + done / sizeof(float));
    if (err == MPG123_DONE) {
      out.ok = true;
      break;
    }
    // A format change keeps reading; any other error stops with ok still false.
    if (err != MPG123_OK && err != MPG123_NEW_FORMAT) break;
  }
  mpg123_close(mh);
  mpg123_delete(mh);
  size_t frames = out.channels ? samples.size() / out.channels : 0;
  out.audio.Resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    out.audio.left[i] = samples[i * out.channels];
    out.audio.right[i] = samples[i * out.channels + out.channels - 1];
  }
  return out;
}
