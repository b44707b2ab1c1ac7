#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "pack/rar20_cipher.h"

// Where an entry's packed bytes come from. Read returns fewer bytes than asked only at the end.
class PackedSource {
 public:
  virtual ~PackedSource() = default;
  virtual size_t Read(uint8_t* destination, size_t count) = 0;
};

class MemorySource : public PackedSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t Read(uint8_t* destination, size_t count) override;

 private:
  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
};

// The packed data of one entry in an open archive, decrypted on the way when a cipher is given.
// Encrypted data comes in whole 16-byte blocks; a trailing partial block is not part of the data.
class FileSource : public PackedSource {
 public:
  FileSource(FILE* file, uint64_t packedSize, Rar20Cipher* cipher)
      : file_(file), remaining_(packedSize), cipher_(cipher) {}
  size_t Read(uint8_t* destination, size_t count) override;
  // True when the archive ended before the packed size was read.
  bool Truncated() const { return truncated_; }

 private:
  FILE* file_;
  uint64_t remaining_;
  Rar20Cipher* cipher_;
  bool truncated_ = false;
};

// Most-significant-bit-first reader over a source, with a buffer refilled as it drains. Reading past the
// end yields zero bits, and Exhausted() tells that a decoder used bits beyond the data, which a sound
// stream never makes it do.
class BitInput {
 public:
  explicit BitInput(PackedSource& source);

  // The next 16 bits, without consuming them.
  uint32_t Peek16() {
    if (position_ + 4 > filled_) Refill();
    uint32_t bits = uint32_t(buffer_[position_]) << 16 | uint32_t(buffer_[position_ + 1]) << 8 | buffer_[position_ + 2];
    return (bits >> (8 - bit_)) & 0xFFFF;
  }
  void Skip(unsigned bits) {
    bit_ += bits;
    position_ += bit_ >> 3;
    bit_ &= 7;
  }
  uint32_t Take(unsigned bits) {
    uint32_t value = Peek16() >> (16 - bits);
    Skip(bits);
    return value;
  }
  bool Exhausted() const { return sourceDone_ && consumed() + (bit_ ? 1 : 0) > dataEnd_; }
  // Bytes of real data not yet consumed (valid once the source is exhausted; otherwise a lower bound).
  uint64_t RemainingBytes() const;

 private:
  static constexpr size_t kBufferSize = 32768;
  void Refill();
  uint64_t consumed() const { return base_ + position_; }

  PackedSource& source_;
  std::vector<uint8_t> buffer_;
  size_t position_ = 0;   // byte index into buffer_
  unsigned bit_ = 0;      // bit index within that byte
  size_t filled_ = 0;     // valid bytes in buffer_ (zero padding past the end of data counts as valid)
  uint64_t base_ = 0;     // stream offset of buffer_[0]
  uint64_t dataEnd_ = 0;  // stream length, once the source is done
  bool sourceDone_ = false;
};
