#pragma once
// MP3 encoding through LAME, set up so the same audio always gives the same bytes: constant bit rate, no
// ID3 tag, and the encoder's info frame (which tells decoders the exact length) written last.
#include <cstdint>
#include <vector>

#include "tools/forge/sound/audio_buffer.h"

std::vector<uint8_t> EncodeMp3(const StereoBuffer& audio, int kbps);
