/*
 * Wraps libmpg123 to decode an MP3 file into interleaved signed 16-bit stereo at a chosen rate.
 * The library is initialised once per process. Open fixes the output format before opening the
 * file. Read then pulls frames until the request is met or decoding stops, and Rewind seeks back
 * to the start.
 */
#include "audio/audio_mp3.h"

#include <mpg123.h>

#include <mutex>

namespace {

mpg123_handle* AsHandle(void* handle) { return static_cast<mpg123_handle*>(handle); }

void InitialiseLibraryOnce() {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

Mp3Decoder::~Mp3Decoder() {
  if (!handle) return;
  mpg123_close(AsHandle(handle));
  mpg123_delete(AsHandle(handle));
}

bool Mp3Decoder::Open(const std::string& path, int sampleRate) {
  InitialiseLibraryOnce();
  mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
  if (!decoder) return false;
  // Stored at once so the destructor frees the handle even when a later step fails.
  handle = decoder;
  // Quiet: a broken file is reported by the result, never by noise on the terminal.
  mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0.0);
  mpg123_param(decoder, MPG123_RESYNC_LIMIT, 4096, 0.0);
  // Every output format is cleared, so the one set next is the only one the decoder may produce.
  mpg123_format_none(decoder);
  if (mpg123_format(decoder, sampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK) return false;
  if (mpg123_open(decoder, path.c_str()) != MPG123_OK) return false;
  long rate = 0;
  int channels = 0, encoding = 0;
  // Checked again after opening, so a file delivered in any other format is refused.
  return mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK && rate == sampleRate && channels == 2 &&
         encoding == MPG123_ENC_SIGNED_16;
}

// Returns whole frames, 4 bytes each. Example: asking 1024 frames wants 4096 bytes; 3000 bytes and
// then the end give 750.
size_t Mp3Decoder::Read(int16_t* out, size_t frames) {
  if (!handle || ended) return 0;
  unsigned char* bytes = reinterpret_cast<unsigned char*>(out);
  size_t wanted = frames * 4, got = 0;
  while (got < wanted) {
    size_t done = 0;
    int result = mpg123_read(AsHandle(handle), bytes + got, wanted - got, &done);
    got += done;
    if (result == MPG123_OK || result == MPG123_NEW_FORMAT) {
      if (done > 0 || result == MPG123_NEW_FORMAT) continue;
    }
    // MPG123_DONE, an error in the data or no progress at all: what was decoded so far still plays.
    ended = true;
    break;
  }
  return got / 4;
}

// Clears ended so reading resumes; false when the seek to the start fails.
bool Mp3Decoder::Rewind() {
  if (!handle) return false;
  ended = false;
  return mpg123_seek(AsHandle(handle), 0, SEEK_SET) >= 0;
}
