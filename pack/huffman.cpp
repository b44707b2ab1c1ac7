/*
 * Builds a canonical code's decoding tables and decodes codes longer than the quick-lookup width.
 * Build turns the count of codes of each length into upper bounds on left-aligned 16-bit code
 * values. It sorts the symbols by length, then by symbol, and fills a 1024-entry table for codes
 * of up to 10 bits. Decode uses that table first and falls back to DecodeSlow, which compares the
 * peeked 16 bits with the bounds.
 */
#include "pack/huffman.h"

bool HuffmanTable::Build(const uint8_t* lengths, int count) {
  int lengthCount[16] = {};
  for (int i = 0; i < count; ++i) lengthCount[lengths[i] & 15]++;
  lengthCount[0] = 0;
  uint32_t bound = 0;
  uint16_t index = 0;
  limit_[0] = 0;
  firstIndex_[0] = 0;
  for (int length = 1; length < 16; ++length) {
    bound += uint32_t(lengthCount[length]) << (16 - length);
    limit_[length] = bound;
    firstIndex_[length] = index;
    index += uint16_t(lengthCount[length]);
  }
  for (auto& q : quick_) q = {0, 0};
  // A bound above 0x10000 means the lengths ask for more codes than 16 bits hold. The zeroed
  // limits and quick table then make every decode return -1.
  if (bound > 0x10000) {
    for (auto& l : limit_) l = 0;
    return false;
  }
  uint16_t next[16];
  for (int length = 0; length < 16; ++length) next[length] = firstIndex_[length];
  for (int symbol = 0; symbol < count; ++symbol) {
    int length = lengths[symbol] & 15;
    if (length) symbols_[next[length]++] = uint16_t(symbol);
  }
  for (uint32_t prefix = 0; prefix < (1u << kQuickBits); ++prefix) {
    uint32_t bits = prefix << (16 - kQuickBits);
    for (int length = 1; length <= kQuickBits; ++length) {
      if (bits < limit_[length]) {
        uint32_t offset = (bits - limit_[length - 1]) >> (16 - length);
        quick_[prefix] = {symbols_[firstIndex_[length] + offset], uint8_t(length)};
        break;
      }
    }
  }
  return true;
}

int HuffmanTable::DecodeSlow(BitInput& in, uint32_t bits) const {
  for (int length = kQuickBits + 1; length < 16; ++length) {
    if (bits < limit_[length]) {
      uint32_t offset = (bits - limit_[length - 1]) >> (16 - length);
      in.Skip(length);
      return symbols_[firstIndex_[length] + offset];
    }
  }
  return -1;
}
