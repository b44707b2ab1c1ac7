/*
 * Encodes a stereo float buffer to a constant-bit-rate MP3 byte vector with LAME, feeding it in
 * chunks of 8192 frames. After the flush, the info frame reserved at the start is overwritten with
 * its final contents. Any settings or encode failure is reported on stderr and returns an empty
 * vector.
 */
#include "tools/forge/sound/mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>

std::vector<uint8_t> EncodeMp3(const StereoBuffer& audio, int kbps) {
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, SampleRate);
  lame_set_out_samplerate(lame, SampleRate);
  lame_set_num_channels(lame, 2);
  lame_set_mode(lame, JOINT_STEREO);
  lame_set_VBR(lame, vbr_off);
  lame_set_brate(lame, kbps);
  lame_set_quality(lame, 5);
  lame_set_write_id3tag_automatic(lame, 0);
  lame_set_bWriteVbrTag(lame, 1);
  std::vector<uint8_t> out;
  if (lame_init_params(lame) < 0) {
    std::fprintf(stderr, "talvora-forge: LAME rejected its settings\n");
    lame_close(lame);
    return out;
  }
  const int chunk = 8192;
  // This follows LAME's worst-case output size for a chunk: 1.25 times the samples plus 7200
  // bytes. The same buffer is reused for the flush and the tag frame.
  std::vector<unsigned char> buffer(chunk * 5 / 4 + 7200);
  for (size_t at = 0; at < audio.Frames(); at += chunk) {
    int count = static_cast<int>(std::min<size_t>(chunk, audio.Frames() - at));
    int written = lame_encode_buffer_ieee_float(lame, audio.left.data() + at, audio.right.data() + at, count,
                                                buffer.data(), static_cast<int>(buffer.size()));
    // A negative count is a LAME error code. The bytes gathered so far are dropped, not returned
    // partly encoded.
    if (written < 0) {
      std::fprintf(stderr, "talvora-forge: LAME failed (%d)\n", written);
      lame_close(lame);
      return {};
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);
  }
  int written = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
  if (written > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + written);
  // The first frame was reserved for the info frame; fill it in now that the length is known.
  size_t tagSize = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
  // The tag replaces the placeholder frame at the start of the output. It is skipped if LAME gives
  // none or the output is too short to hold it.
  if (tagSize > 0 && tagSize <= out.size()) std::copy(buffer.begin(), buffer.begin() + tagSize, out.begin());
  lame_close(lame);
  return out;
}
