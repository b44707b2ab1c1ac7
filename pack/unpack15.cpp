// The 1.5 method: literals and distances are coded by their rank in self-organising tables, ranks by a
// handful of fixed variable-length codes chosen from running averages, and a flag stream tells literal
// from match. Every table index is kept within its table, whatever the input.
#include <cstring>

#include "pack/unpacker.h"

namespace {

// A fixed variable-length code: `bounds` are left-aligned limits of the codes of each length starting at
// `firstLength` bits, `offsets` the first value coded with each length.
struct FixedCode {
  // Code length in bits when the peeked bits lie below bounds[0]; each bound passed adds one bit.
  unsigned firstLength;
  // Each table below ends its bounds with 0xffff, above any masked peek (at most 0xfff0), so the
  // scan in DecodeFixed always stops there, at a length of at most 12.
  uint32_t bounds[12];
  uint32_t offsets[13];
};

constexpr FixedCode kLengthCode1 = {
    2,
    {0x8000, 0xa000, 0xc000, 0xd000, 0xe000, 0xea00, 0xee00, 0xf000, 0xf200, 0xf200, 0xffff},
    {0, 0, 0, 2, 3, 5, 7, 11, 16, 20, 24, 32, 32}};
constexpr FixedCode kLengthCode2 = {3,
                                    {0xa000, 0xc000, 0xd000, 0xe000, 0xea00, 0xee00, 0xf000, 0xf200, 0xf240, 0xffff},
                                    {0, 0, 0, 0, 5, 7, 9, 13, 18, 22, 26, 34, 36}};
constexpr FixedCode kPlaceCode0 = {4,
                                   {0x8000, 0xc000, 0xe000, 0xf200, 0xf200, 0xf200, 0xf200, 0xf200, 0xffff},
                                   {0, 0, 0, 0, 0, 8, 16, 24, 33, 33, 33, 33, 33}};
constexpr FixedCode kPlaceCode1 = {5,
                                   {0x2000, 0xc000, 0xe000, 0xf000, 0xf200, 0xf200, 0xf7e0, 0xffff},
                                   {0, 0, 0, 0, 0, 0, 4, 44, 60, 76, 80, 80, 127}};
// The largest codes of kPlaceCode1 and kPlaceCode2 decode to 256: here a peek of 0xfff0 passes
// five bounds, length 10, and (0xfff0 - 0xfa00) >> 6 = 23, plus 233.
constexpr FixedCode kPlaceCode2 = {
    5, {0x1000, 0x2400, 0x8000, 0xc000, 0xfa00, 0xffff, 0xffff, 0xffff}, {0, 0, 0, 0, 0, 0, 2, 7, 53, 117, 233, 0, 0}};
constexpr FixedCode kPlaceCode3 = {
    6, {0x800, 0x2400, 0xee00, 0xfe80, 0xffff, 0xffff, 0xffff}, {0, 0, 0, 0, 0, 0, 0, 2, 16, 218, 251, 0, 0}};
constexpr FixedCode kPlaceCode4 = {
    8, {0xff00, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0}};

uint32_t DecodeFixed(BitInput& in, const FixedCode& code) {
  uint32_t bits = in.Peek16() & 0xfff0;
  unsigned length = code.firstLength;
  int i = 0;
  while (code.bounds[i] <= bits) {
    ++length;
    ++i;
  }
  in.Skip(length);
  // Subtracting the last bound passed leaves the code's rank within its length: kPlaceCode2 with
  // bits 0x9000 passes three bounds, length 8, and (0x9000 - 0x8000) >> 8 = 16, plus offsets[8] =
  // 53, gives 69.
  return ((bits - (i ? code.bounds[i - 1] : 0)) >> (16 - length)) + code.offsets[length];
}

// Short match lengths: a prefix code given by the bit patterns and their lengths, in two variants.
constexpr uint32_t kShortLengths1[16] = {1, 3, 4, 4, 5, 6, 7, 8, 8, 4, 4, 5, 6, 6, 4, 0};
// Patterns are tried in slot order and the first whose top bits match wins; slot 0 of this variant
// is the one-bit code 0, taking every byte below 0x80.
constexpr uint32_t kShortPatterns1[16] = {0,    0xa0, 0xd0, 0xe0, 0xf0, 0xf8, 0xfc, 0xfe,
                                          0xff, 0xc0, 0x80, 0x90, 0x98, 0x9c, 0xb0, 0};
constexpr uint32_t kShortLengths2[16] = {2, 3, 3, 3, 4, 4, 5, 6, 6, 4, 4, 5, 6, 6, 4, 0};
constexpr uint32_t kShortPatterns2[16] = {0,    0x40, 0x60, 0xa0, 0xd0, 0xe0, 0xf0, 0xf8,
                                          0xfc, 0xc0, 0x80, 0x90, 0x98, 0x9c, 0xb0, 0};

// Resets the low-byte counters of a rank table into eight bands of 32 and restarts the band positions.
void Renormalise(uint32_t* ranks, uint32_t* counts) {
  // The first 32 entries get counter 7, the next 32 get 6, down to 0 for the last 32; the values
  // in the high bytes stay.
  for (int band = 7, k = 0; band >= 0; --band)
    for (int j = 0; j < 32; ++j, ++k) ranks[k] = (ranks[k] & ~0xffu) | uint32_t(band);
  std::memset(counts, 0, 256 * sizeof(uint32_t));
  // counts[b] becomes the first index of band b (band 7 at 0, band 6 at 32, band 0 at 224), the
  // slot an entry with counter b is next swapped into.
  for (int band = 6; band >= 0; --band) counts[band] = uint32_t(7 - band) * 32;
}

// Flushing once half the window is pending copies the bytes out before the write position can wrap
// round onto them.
constexpr uint32_t kFlushAt = Unpacker::kWindowSize / 2;

}  // namespace

void Unpacker::InitRanks15() {
  for (uint32_t i = 0; i < 256; ++i) {
    ranks_[i] = ranksB_[i] = i << 8;
    ranksA_[i] = i;
    ranksC_[i] = ((~i + 1) & 0xff) << 8;
  }
  std::memset(rankCount_, 0, sizeof rankCount_);
  std::memset(rankCountB_, 0, sizeof rankCountB_);
  std::memset(rankCountC_, 0, sizeof rankCountC_);
  Renormalise(ranksB_, rankCountB_);
}

void Unpacker::CopyString15(uint32_t distance, uint32_t length) { CopyMatch(length, distance); }

// A solid call keeps the rank tables and averages of the previous entry; flag state and literal
// mode restart on every call.
bool Unpacker::Unpack15(BitInput& in, bool solid) {
  if (!solid) {
    InitRanks15();
    avgPlaceB_ = avgLength1_ = avgLength2_ = avgLength3_ = literalRun_ = lengthBias_ = 0;
    avgPlace_ = 0x3500;
    maxDistance3_ = 0x2001;
    literalWeight_ = matchWeight_ = 0x80;
  }
  flagsLeft_ = 0;
  flagBits_ = 0;
  literalMode_ = false;
  repeatCount_ = 0;
  if (produced_ < target_) {
    ReadFlags15(in);
    flagsLeft_ = 8;
  }
  // Flags come from the top bit down; when a byte runs out the counter goes below zero, and the
  // new byte gives its first bit at once, leaving 7.
  auto nextFlag = [&]() {
    if (--flagsLeft_ < 0) {
      ReadFlags15(in);
      flagsLeft_ = 7;
    }
    bool set = flagBits_ & 0x80;
    flagBits_ <<= 1;
    return set;
  };
  while (produced_ < target_) {
    if (in.Exhausted() || corrupt_) return false;
    if (((position_ - flushed_) & kWindowMask) >= kFlushAt) Flush();
    if (literalMode_) {
      Literal15(in);
      continue;
    }
    // Flag 1 selects whichever of long match and literal weighs more, 01 the other, and 00 a short
    // match; on equal weights 1 means literal.
    if (nextFlag()) {
      if (matchWeight_ > literalWeight_)
        LongMatch15(in);
      else
        Literal15(in);
    } else if (nextFlag()) {
      if (matchWeight_ > literalWeight_)
        Literal15(in);
      else
        LongMatch15(in);
    } else {
      ShortMatch15(in);
    }
  }
  return !in.Exhausted();
}

void Unpacker::ShortMatch15(BitInput& in) {
  literalRun_ = 0;
  uint32_t bits = in.Peek16();
  // After two repeats in a row one bit decides: 1 repeats the last match again, 0 is shifted out
  // and normal decoding follows.
  if (repeatCount_ == 2) {
    in.Skip(1);
    if (bits >= 0x8000) {
      CopyString15(lastDistance_, lastLength_);
      return;
    }
    bits <<= 1;
    repeatCount_ = 0;
  }
  bits = (bits >> 8) & 0xff;
  const uint32_t* lengths = avgLength1_ < 37 ? kShortLengths1 : kShortLengths2;
  const uint32_t* patterns = avgLength1_ < 37 ? kShortPatterns1 : kShortPatterns2;
  const uint32_t biasedSlot = avgLength1_ < 37 ? 1 : 3;  // this code's length follows lengthBias_
  uint32_t length = 0;
  uint32_t codeLength = 0;
  for (; length < 15; ++length) {
    codeLength = length == biasedSlot ? lengthBias_ + 3 : lengths[length];
    // The mask keeps the top codeLength bits: for 3 it is 0xe0, so bits 0xa5 match pattern 0xa0.
    if (((bits ^ patterns[length]) & ~(0xffu >> codeLength) & 0xff) == 0) break;
  }
  if (length == 15) codeLength = 0;
  in.Skip(codeLength);

  if (length >= 9) {
    if (length == 9) {
      repeatCount_++;
      CopyString15(lastDistance_, lastLength_);
      return;
    }
    // Slot 14 reads a new length and a 15-bit distance from 0x8000 to 0xffff; it becomes the last
    // match but does not enter the old distances.
    if (length == 14) {
      repeatCount_ = 0;
      length = DecodeFixed(in, kLengthCode2) + 5;
      uint32_t distance = (in.Peek16() >> 1) | 0x8000;
      in.Skip(15);
      lastLength_ = length;
      lastDistance_ = distance;
      CopyString15(distance, length);
      return;
    }
    repeatCount_ = 0;
    uint32_t slot = length;
    // The pointer is one past the last write, so slot 10 takes the latest distance: with pointer
    // 2, slot 10 reads index 1 and slot 13 index 2.
    uint32_t distance = oldDistances_[(oldDistancePointer_ - (slot - 9)) & 3];
    length = DecodeFixed(in, kLengthCode1) + 2;
    // Length 0x101 under slot 10 copies nothing and toggles lengthBias_, which moves the code
    // length of the biased short slot between 3 and 4 bits.
    if (length == 0x101 && slot == 10) {
      lengthBias_ ^= 1;
      return;
    }
    if (distance > 256) ++length;
    if (distance >= maxDistance3_) ++length;
    oldDistances_[oldDistancePointer_++ & 3] = distance;
    oldDistancePointer_ &= 3;
    lastLength_ = length;
    lastDistance_ = distance;
    CopyString15(distance, length);
    return;
  }

  repeatCount_ = 0;
  avgLength1_ += length;
  // Decays by 1/16, so a steady slot value L settles near 15L, and the second variant takes over
  // once slot values average about 2.5.
  avgLength1_ -= avgLength1_ >> 4;
  // The mask turns the one code past the table, 256, into 0.
  uint32_t place = DecodeFixed(in, kPlaceCode2) & 0xff;
  uint32_t distance = ranksA_[place];
  if (place > 0) {
    // Move the distance one rank up.
    ranksA_[place] = ranksA_[place - 1];
    ranksA_[place - 1] = distance;
  }
  length += 2;
  ++distance;
  oldDistances_[oldDistancePointer_++ & 3] = distance;
  oldDistancePointer_ &= 3;
  lastLength_ = length;
  lastDistance_ = distance;
  CopyString15(distance, length);
}

void Unpacker::LongMatch15(BitInput& in) {
  literalRun_ = 0;
  // Passing 0xff resets this weight to 0x90 and halves the other, so the kind seen lately tends to
  // win in Unpack15.
  matchWeight_ += 16;
  if (matchWeight_ > 0xff) {
    matchWeight_ = 0x90;
    literalWeight_ >>= 1;
  }
  uint32_t oldAvg2 = avgLength2_;
  uint32_t length;
  uint32_t bits = in.Peek16();
  if (avgLength2_ >= 122) {
    length = DecodeFixed(in, kLengthCode2);
  } else if (avgLength2_ >= 64) {
    length = DecodeFixed(in, kLengthCode1);
  } else if (bits < 0x100) {
    length = bits;
    in.Skip(16);
  } else {
    // Unary length: leading zeros are counted and skipped with their closing 1, so bits 0x2000
    // give length 2 and consume 3 bits.
    for (length = 0; ((bits << length) & 0x8000) == 0; ++length) {
    }
    in.Skip(length + 1);
  }
  avgLength2_ += length;
  avgLength2_ -= avgLength2_ >> 5;

  uint32_t place;
  if (avgPlaceB_ > 0x28ff)
    place = DecodeFixed(in, kPlaceCode2);
  else if (avgPlaceB_ > 0x6ff)
    place = DecodeFixed(in, kPlaceCode1);
  else
    place = DecodeFixed(in, kPlaceCode0);
  if (place > 0xff) {  // one past the table: not a sound stream
    corrupt_ = true;
    return;
  }
  avgPlaceB_ += place;
  avgPlaceB_ -= avgPlaceB_ >> 8;

  uint32_t distance, newPlace;
  for (;;) {
    // The entry's counter picks the band start it is swapped to, which then advances; a counter
    // wrapping to 0 renormalises the table and retries.
    distance = ranksB_[place];
    newPlace = rankCountB_[distance & 0xff]++ & 0xff;
    ++distance;
    if (distance & 0xff) break;
    Renormalise(ranksB_, rankCountB_);
  }
  ranksB_[place] = ranksB_[newPlace];
  ranksB_[newPlace] = distance;

  // High byte from the rank entry, low byte from the next input bits, then halved: entry 0x0305
  // with bits 0xa4 gives (0x0300 | 0xa4) >> 1 = 0x1d2, consuming 7 bits.
  distance = ((distance & 0xff00) | (in.Peek16() >> 8)) >> 1;
  in.Skip(7);

  uint32_t oldAvg3 = avgLength3_;
  if (length != 1 && length != 4) {
    if (length == 0 && distance <= maxDistance3_) {
      avgLength3_++;
      avgLength3_ -= avgLength3_ >> 8;
    } else if (avgLength3_ > 0) {
      avgLength3_--;
    }
  }
  length += 3;
  if (distance >= maxDistance3_) ++length;
  if (distance <= 256) length += 8;
  // The bound for the next match uses the averages as they were before this match updated them.
  maxDistance3_ = (oldAvg3 > 0xb0 || (avgPlace_ >= 0x2a00 && oldAvg2 < 0x40)) ? 0x7f00 : 0x2001;
  oldDistances_[oldDistancePointer_++ & 3] = distance;
  oldDistancePointer_ &= 3;
  lastLength_ = length;
  lastDistance_ = distance;
  CopyString15(distance, length);
}

void Unpacker::Literal15(BitInput& in) {
  uint32_t bits = in.Peek16();
  uint32_t place;
  if (avgPlace_ > 0x75ff)
    place = DecodeFixed(in, kPlaceCode4);
  else if (avgPlace_ > 0x5dff)
    place = DecodeFixed(in, kPlaceCode3);
  else if (avgPlace_ > 0x35ff)
    place = DecodeFixed(in, kPlaceCode2);
  else if (avgPlace_ > 0x0dff)
    place = DecodeFixed(in, kPlaceCode1);
  else
    place = DecodeFixed(in, kPlaceCode0);
  place &= 0xff;
  if (literalMode_) {
    // In literal mode code 0 with a peek above 0xfff stands for rank 255, other codes sit one
    // above their rank, and code 0 with a lower peek is the escape.
    if (place == 0 && bits > 0xfff) place = 0x100;
    if (place == 0) {
      // Escape from the literal run: either back to flags, or a short match.
      uint32_t escape = in.Peek16();
      in.Skip(1);
      if (escape & 0x8000) {
        literalRun_ = 0;
        literalMode_ = false;
        return;
      }
      // The second bit picks length 4 or 3; the distance is a kPlaceCode2 value shifted left five
      // with five more bits below, and is not recorded as a last match.
      uint32_t length = (escape & 0x4000) ? 4 : 3;
      in.Skip(1);
      uint32_t distance = DecodeFixed(in, kPlaceCode2);
      distance = (distance << 5) | (in.Peek16() >> 11);
      in.Skip(5);
      CopyString15(distance, length);
      return;
    }
    --place;
  } else if (literalRun_++ >= 16 && flagsLeft_ == 0) {
    literalMode_ = true;
  }
  avgPlace_ += place;
  avgPlace_ -= avgPlace_ >> 8;
  literalWeight_ += 16;
  if (literalWeight_ > 0xff) {
    literalWeight_ = 0x90;
    matchWeight_ >>= 1;
  }
  PutByte(uint8_t(ranks_[place] >> 8));

  uint32_t current, newPlace;
  for (;;) {
    current = ranks_[place];
    newPlace = rankCount_[current & 0xff]++ & 0xff;
    ++current;
    // Byte counters renormalise once they would pass 0xa1, not only at wrap round.
    if ((current & 0xff) <= 0xa1) break;
    Renormalise(ranks_, rankCount_);
  }
  ranks_[place] = ranks_[newPlace];
  ranks_[newPlace] = current;
}

void Unpacker::ReadFlags15(BitInput& in) {
  uint32_t place = DecodeFixed(in, kPlaceCode2);
  if (place > 0xff) {  // the code reaches one past the table: not a sound stream
    corrupt_ = true;
    return;
  }
  uint32_t flags, newPlace;
  // Same band swapping as ranksB_; the flag byte is the entry's high byte.
  for (;;) {
    flags = ranksC_[place];
    flagBits_ = flags >> 8;
    newPlace = rankCountC_[flags & 0xff]++ & 0xff;
    ++flags;
    if (flags & 0xff) break;
    Renormalise(ranksC_, rankCountC_);
  }
  ranksC_[place] = ranksC_[newPlace];
  ranksC_[newPlace] = flags;
}
