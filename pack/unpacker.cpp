#include "pack/unpacker.h"

#include <algorithm>
#include <cstring>

Unpacker::Unpacker() : window_(new uint8_t[kWindowSize]()) {}

void Unpacker::ResetCommon() {
  std::memset(oldDistances_, 0, sizeof oldDistances_);
  oldDistancePointer_ = 0;
  lastDistance_ = lastLength_ = 0;
  position_ = flushed_ = 0;
  history_ = 0;
}

bool Unpacker::Unpack(int unpackVersion, BitInput& in, uint32_t size, bool solid, uint8_t* output) {
  if (!solid) ResetCommon();
  flushed_ = position_;
  produced_ = 0;
  target_ = size;
  output_ = output;
  written_ = 0;
  corrupt_ = false;
  bool ok = false;
  if (unpackVersion == 15) ok = Unpack15(in, solid);
  if (unpackVersion == 20) ok = Unpack20(in, solid);
  Flush();
  return ok && !corrupt_ && produced_ >= target_ && (!output || written_ == target_);
}

void Unpacker::Flush() {
  // Pending bytes are those between flushed_ and position_; only the entry's own size goes out.
  uint32_t pending = (position_ - flushed_) & kWindowMask;
  if (output_) {
    uint64_t room = target_ - written_;
    uint32_t n = uint32_t(std::min<uint64_t>(pending, room));
    uint32_t first = std::min(n, kWindowSize - flushed_);
    std::memcpy(output_ + written_, window_.get() + flushed_, first);
    std::memcpy(output_ + written_ + first, window_.get(), n - first);
    written_ += n;
  }
  flushed_ = position_;
}

void Unpacker::CopyMatch(uint32_t length, uint32_t distance) {
  // A match reaching back before the first byte of the data can only come from a corrupt stream.
  if (distance == 0 || distance > history_) {
    corrupt_ = true;
    return;
  }
  uint32_t from = (position_ - distance) & kWindowMask;
  // Fast path when neither end wraps and the source does not overlap the target closely.
  if (distance >= length && from + length < kWindowSize && position_ + length < kWindowSize) {
    std::memmove(window_.get() + position_, window_.get() + from, length);
    position_ += length;
  } else {
    for (uint32_t i = 0; i < length; ++i) {
      window_[position_] = window_[from];
      position_ = (position_ + 1) & kWindowMask;
      from = (from + 1) & kWindowMask;
    }
  }
  produced_ += length;
  history_ += length;
}
