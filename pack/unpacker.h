#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "pack/huffman.h"
#include "pack/packed_input.h"

// Decodes compressed entries of unpack versions 15 and 20 through one 1 MB sliding window. The state
// lives on from one entry to the next, which is what solid archives need.
class Unpacker {
 public:
  static constexpr uint32_t kWindowSize = 0x100000;
  static constexpr uint32_t kWindowMask = kWindowSize - 1;

  Unpacker();
  static bool Supports(int unpackVersion) { return unpackVersion == 15 || unpackVersion == 20; }
  // Decodes `size` bytes from `in` into `output` (which holds `size` bytes), or only through the window
  // when `output` is null. `solid` continues the previous entry's window, tables and statistics.
  // Returns false on a malformed stream.
  bool Unpack(int unpackVersion, BitInput& in, uint32_t size, bool solid, uint8_t* output);

 private:
  // ---- shared by both methods
  void ResetCommon();
  void Flush();
  void PutByte(uint8_t byte) {
    window_[position_] = byte;
    position_ = (position_ + 1) & kWindowMask;
    ++produced_;
    ++history_;
  }
  void CopyMatch(uint32_t length, uint32_t distance);

  std::unique_ptr<uint8_t[]> window_;
  uint32_t position_ = 0;  // next byte to write in the window
  uint32_t flushed_ = 0;   // window position up to which bytes went to the output
  uint64_t produced_ = 0;  // bytes produced for the current entry
  uint64_t history_ = 0;   // bytes produced since the window was last reset
  bool corrupt_ = false;   // the stream asked for something no sound stream does
  uint64_t target_ = 0;
  uint8_t* output_ = nullptr;
  uint64_t written_ = 0;
  uint32_t oldDistances_[4] = {};
  unsigned oldDistancePointer_ = 0;
  uint32_t lastDistance_ = 0;
  uint32_t lastLength_ = 0;

  // ---- method 2.0
  static constexpr int kMainSymbols = 298, kDistanceSymbols = 48, kRepeatSymbols = 28, kLengthSymbols = 19,
                       kAudioSymbols = 257;
  struct AudioChannel {
    int k[5];
    int d[4];
    int lastDelta;
    unsigned dif[11];
    unsigned byteCount;
    int lastChar;
  };
  bool Unpack20(BitInput& in, bool solid);
  bool ReadTables20(BitInput& in);
  uint8_t DecodeAudio(int delta);
  void CopyString20(uint32_t length, uint32_t distance);

  HuffmanTable mainTable_, distanceTable_, repeatTable_;
  HuffmanTable audioTables_[4];
  uint8_t oldLengths20_[kAudioSymbols * 4] = {};
  bool audioBlock_ = false;
  int channels_ = 1, currentChannel_ = 0, channelDelta_ = 0;
  AudioChannel audio_[4] = {};

  // ---- method 1.5 (adaptive tables of byte and distance ranks)
  bool Unpack15(BitInput& in, bool solid);
  void InitRanks15();
  void ShortMatch15(BitInput& in);
  void LongMatch15(BitInput& in);
  void Literal15(BitInput& in);
  void ReadFlags15(BitInput& in);
  void CopyString15(uint32_t distance, uint32_t length);
  uint32_t ranks_[256], ranksA_[256], ranksB_[256], ranksC_[256];
  uint32_t rankCount_[256], rankCountB_[256], rankCountC_[256];
  uint32_t avgLength1_ = 0, avgLength2_ = 0, avgLength3_ = 0, avgPlace_ = 0, avgPlaceB_ = 0;
  uint32_t maxDistance3_ = 0, literalWeight_ = 0, matchWeight_ = 0, literalRun_ = 0, lengthBias_ = 0;
  uint32_t flagBits_ = 0, repeatCount_ = 0;
  int flagsLeft_ = 0;
  bool literalMode_ = false;
};
