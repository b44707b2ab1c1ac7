// The 2.0 method: LZ77 over the window with Huffman-coded literals, lengths and distances, and a
// multimedia mode that predicts up to four interleaved audio channels.
#include <cstdlib>
#include <cstring>

#include "pack/unpacker.h"

namespace {

// Slot 9 gives 10 plus one extra bit, so 10 or 11, and a new match adds 3 for 13 or 14.
constexpr uint8_t kLengthBase[28] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10,  12,  14,  16,  20,
                                     24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224};
constexpr uint8_t kLengthExtra[28] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                                      2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
// Slot 47 reaches 983040 + 65535 + 1 = 1048576, the window size.
constexpr uint32_t kDistanceBase[48] = {0,      1,      2,      3,      4,      6,      8,      12,     16,     24,
                                        32,     48,     64,     96,     128,    192,    256,    384,    512,    768,
                                        1024,   1536,   2048,   3072,   4096,   6144,   8192,   12288,  16384,  24576,
                                        32768,  49152,  65536,  98304,  131072, 196608, 262144, 327680, 393216, 458752,
                                        524288, 589824, 655360, 720896, 786432, 851968, 917504, 983040};
constexpr uint8_t kDistanceExtra[48] = {0,  0,  0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                        7,  7,  8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 13, 13, 14, 14,
                                        15, 15, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
// Symbols 261 to 268 use these: slot 2 gives 8 plus three bits plus 1, so 9 to 16.
constexpr uint8_t kShortBase[8] = {0, 4, 8, 16, 32, 64, 128, 192};
constexpr uint8_t kShortExtra[8] = {2, 2, 3, 4, 5, 6, 6, 6};

constexpr uint32_t kFlushAt = Unpacker::kWindowSize / 2;

// Extra bits after a slot (0 to 16 of them).
uint32_t TakeBits(BitInput& in, unsigned bits) { return bits ? in.Take(bits) : 0; }

}  // namespace

void Unpacker::CopyString20(uint32_t length, uint32_t distance) {
  // Every match, repeats included, enters the ring of four old distances; only the pointer's low
  // two bits are used, so it may grow freely.
  lastDistance_ = oldDistances_[oldDistancePointer_++ & 3] = distance;
  lastLength_ = length;
  CopyMatch(length, distance);
}

bool Unpacker::Unpack20(BitInput& in, bool solid) {
  // Non-solid entries clear the predictors and old lengths, so the first table's deltas start from
  // zero; an empty entry reads no tables.
  if (!solid) {
    audioBlock_ = false;
    channelDelta_ = currentChannel_ = 0;
    channels_ = 1;
    std::memset(audio_, 0, sizeof audio_);
    std::memset(oldLengths20_, 0, sizeof oldLengths20_);
    if (target_ > 0 && !ReadTables20(in)) return false;
  }
  while (produced_ < target_) {
    if (in.Exhausted() || corrupt_) return false;
    if (((position_ - flushed_) & kWindowMask) >= kFlushAt) Flush();
    // Each channel has its own table and channels take turns byte by byte; symbol 256 reads new
    // tables.
    if (audioBlock_) {
      int symbol = audioTables_[currentChannel_].Decode(in);
      if (symbol < 0) return false;
      if (symbol == 256) {
        if (!ReadTables20(in)) return false;
        continue;
      }
      PutByte(DecodeAudio(symbol));
      if (++currentChannel_ == channels_) currentChannel_ = 0;
      continue;
    }
    int symbol = mainTable_.Decode(in);
    if (symbol < 0) return false;
    // Main symbols: below 256 a literal, 256 the last match again, 257 to 260 an old distance, 261
    // to 268 a length-2 match, 269 new tables, 270 and above a new match.
    if (symbol < 256) {
      PutByte(uint8_t(symbol));
    } else if (symbol > 269) {
      int slot = symbol - 270;
      uint32_t length = kLengthBase[slot] + 3 + TakeBits(in, kLengthExtra[slot]);
      int distanceSlot = distanceTable_.Decode(in);
      if (distanceSlot < 0) return false;
      uint32_t distance = kDistanceBase[distanceSlot] + 1 + TakeBits(in, kDistanceExtra[distanceSlot]);
      // Distances from 0x2000 add one to the length, from 0x40000 two.
      if (distance >= 0x2000) {
        ++length;
        if (distance >= 0x40000) ++length;
      }
      CopyString20(length, distance);
    } else if (symbol == 269) {
      if (!ReadTables20(in)) return false;
    } else if (symbol == 256) {
      CopyString20(lastLength_, lastDistance_);
    } else if (symbol < 261) {
      // Symbol 257 takes the latest distance, one before the pointer, and 260 the oldest of the
      // four.
      uint32_t distance = oldDistances_[(oldDistancePointer_ - (symbol - 256)) & 3];
      int slot = repeatTable_.Decode(in);
      if (slot < 0) return false;
      // Old distances add 2 and lengthen from 0x101 as well: slot 0 at distance 0x101 gives 3.
      uint32_t length = kLengthBase[slot] + 2 + TakeBits(in, kLengthExtra[slot]);
      if (distance >= 0x101) {
        ++length;
        if (distance >= 0x2000) {
          ++length;
          if (distance >= 0x40000) ++length;
        }
      }
      CopyString20(length, distance);
    } else {
      int slot = symbol - 261;
      uint32_t distance = kShortBase[slot] + 1 + TakeBits(in, kShortExtra[slot]);
      CopyString20(2, distance);
    }
  }
  if (in.Exhausted()) return false;
  // A table switch written right after the last match belongs to the next entry of a solid archive.
  if (in.RemainingBytes() >= 5) {
    if (audioBlock_) {
      if (audioTables_[currentChannel_].Decode(in) == 256) ReadTables20(in);
    } else if (mainTable_.Decode(in) == 269) {
      ReadTables20(in);
    }
  }
  return true;
}

bool Unpacker::ReadTables20(BitInput& in) {
  // Bit 15 selects audio tables; bit 14 keeps the old lengths as the base for deltas, else they
  // restart from zero.
  uint32_t header = in.Peek16();
  audioBlock_ = header & 0x8000;
  if (!(header & 0x4000)) std::memset(oldLengths20_, 0, sizeof oldLengths20_);
  in.Skip(2);
  int tableSize;
  if (audioBlock_) {
    // Bits 12 and 13 give 1 to 4 channels, so up to 4 times 257 = 1028 lengths, the size of
    // lengths.
    channels_ = int((header >> 12) & 3) + 1;
    if (currentChannel_ >= channels_) currentChannel_ = 0;
    in.Skip(2);
    tableSize = kAudioSymbols * channels_;
  } else {
    tableSize = kMainSymbols + kDistanceSymbols + kRepeatSymbols;
  }
  uint8_t lengthLengths[kLengthSymbols];
  // Nineteen 4-bit lengths build the code for the length alphabet itself.
  for (auto& l : lengthLengths) l = uint8_t(in.Take(4));
  HuffmanTable lengthTable;
  lengthTable.Build(lengthLengths, kLengthSymbols);

  uint8_t lengths[kAudioSymbols * 4] = {};
  int i = 0;
  while (i < tableSize) {
    if (in.Exhausted()) return false;
    int symbol = lengthTable.Decode(in);
    if (symbol < 0) return false;
    if (symbol < 16) {
      // Lengths are sent as deltas mod 16 from the previous table: old 14 with symbol 5 gives 3.
      lengths[i] = uint8_t((symbol + oldLengths20_[i]) & 15);
      ++i;
    } else if (symbol == 16) {
      // Symbol 16 repeats the previous length 3 to 6 times; at index 0 its bits are read and
      // nothing is written.
      int count = int(in.Take(2)) + 3;
      if (i > 0)
        for (; count > 0 && i < tableSize; --count, ++i) lengths[i] = lengths[i - 1];
    } else {
      // Symbol 17 writes 3 to 10 zeros and 18 writes 11 to 138; runs stop at the table end.
      int count = symbol == 17 ? int(in.Take(3)) + 3 : int(in.Take(7)) + 11;
      for (; count > 0 && i < tableSize; --count) lengths[i++] = 0;
    }
  }
  if (in.Exhausted()) return false;
  if (audioBlock_) {
    for (int c = 0; c < channels_; ++c) audioTables_[c].Build(lengths + c * kAudioSymbols, kAudioSymbols);
  } else {
    mainTable_.Build(lengths, kMainSymbols);
    distanceTable_.Build(lengths + kMainSymbols, kDistanceSymbols);
    repeatTable_.Build(lengths + kMainSymbols + kDistanceSymbols, kRepeatSymbols);
  }
  std::memcpy(oldLengths20_, lengths, size_t(tableSize));
  return true;
}

uint8_t Unpacker::DecodeAudio(int delta) {
  AudioChannel& v = audio_[currentChannel_];
  v.byteCount++;
  v.d[3] = v.d[2];
  v.d[2] = v.d[1];
  v.d[1] = v.lastDelta - v.d[0];
  v.d[0] = v.lastDelta;
  int predicted =
      8 * v.lastChar + v.k[0] * v.d[0] + v.k[1] * v.d[1] + v.k[2] * v.d[2] + v.k[3] * v.d[3] + v.k[4] * channelDelta_;
  // The sum is scaled by 8; the shift and mask bring the prediction into 0 to 255.
  predicted = (predicted >> 3) & 0xFF;
  // A fresh channel predicts 0, so delta 5 gives -5, returned as 0xfb.
  int value = predicted - delta;
  int scaled = int(int8_t(uint8_t(delta))) * 8;
  // Error sums for each predictor weight nudged down or up; the best one is applied every 32 bytes.
  v.dif[0] += unsigned(std::abs(scaled));
  // dif[1 + 2j] and dif[2 + 2j] pair with weight k[j], dif[9] and dif[10] with k[4].
  for (int j = 0; j < 4; ++j) {
    v.dif[1 + 2 * j] += unsigned(std::abs(scaled - v.d[j]));
    v.dif[2 + 2 * j] += unsigned(std::abs(scaled + v.d[j]));
  }
  v.dif[9] += unsigned(std::abs(scaled - channelDelta_));
  v.dif[10] += unsigned(std::abs(scaled + channelDelta_));
  // channelDelta_ is shared, so the next channel's prediction uses this channel's delta through
  // k[4].
  channelDelta_ = v.lastDelta = int8_t(uint8_t(value - v.lastChar));
  v.lastChar = value;
  if ((v.byteCount & 0x1F) == 0) {
    unsigned minDif = v.dif[0];
    int best = 0;
    v.dif[0] = 0;
    for (int j = 1; j < 11; ++j) {
      if (v.dif[j] < minDif) {
        minDif = v.dif[j];
        best = j;
      }
      v.dif[j] = 0;
    }
    // An odd winner lowers its weight and an even one raises it, keeping weights within -17 to 16;
    // dif[0] winning leaves all weights as they are.
    if (best > 0) {
      int& k = v.k[(best - 1) / 2];
      if (best % 2 == 1) {
        if (k >= -16) --k;
      } else if (k < 16) {
        ++k;
      }
    }
  }
  return uint8_t(value);
}
