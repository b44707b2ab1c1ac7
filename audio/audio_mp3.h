#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One MP3 file opened for decoding into the mixer's format: interleaved stereo, signed 16-bit, at the
// mixer's rate (libmpg123 converts mono and other rates).
class Mp3Decoder {
 public:
  Mp3Decoder() = default;
  Mp3Decoder(const Mp3Decoder&) = delete;
  Mp3Decoder& operator=(const Mp3Decoder&) = delete;
  ~Mp3Decoder();

  // Opens the file and reads up to its first audio frame header (no decoding). False for a missing file or
  // one in which no MPEG audio is found.
  bool Open(const std::string& path, int sampleRate);
  // Decodes up to `frames` stereo frames; fewer only at the end of the data (0 once it is reached) or on a
  // decoding error, after which the decoder counts as ended.
  size_t Read(int16_t* out, size_t frames);
  // Back to the first frame; clears the end.
  bool Rewind();
  bool Ended() const { return ended; }

 private:
  void* handle = nullptr;  // mpg123_handle
  bool ended = false;
};
