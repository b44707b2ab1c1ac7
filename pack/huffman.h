#pragma once
#include <cstdint>

#include "pack/packed_input.h"

// A canonical prefix code given by its code lengths (0 = unused, 1..15), codes assigned in order of
// length and then of symbol, read most significant bit first.
class HuffmanTable {
 public:
  static constexpr int kMaxSymbols = 298;

  // Returns false for lengths that over-fill the code space; the table then decodes nothing.
  bool Build(const uint8_t* lengths, int count);
  // The next symbol, or -1 for a bit pattern that no code starts with.
  int Decode(BitInput& in) const {
    uint32_t bits = in.Peek16();
    const QuickEntry& quick = quick_[bits >> (16 - kQuickBits)];
    if (quick.length) {
      in.Skip(quick.length);
      return quick.symbol;
    }
    return DecodeSlow(in, bits);
  }

 private:
  static constexpr int kQuickBits = 10;
  struct QuickEntry {
    uint16_t symbol;
    uint8_t length;
  };
  int DecodeSlow(BitInput& in, uint32_t bits) const;

  uint32_t limit_[16] = {};       // left-aligned 16-bit bound of the codes up to each length
  uint16_t firstIndex_[16] = {};  // index into symbols_ of the first code of each length
  uint16_t symbols_[kMaxSymbols] = {};
  QuickEntry quick_[1 << kQuickBits] = {};
};
