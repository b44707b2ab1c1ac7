/*
 * Implements the two packed-data sources and the refill of BitInput's buffer. FileSource reads at
 * most the entry's remaining packed size; with a cipher it reads only whole 16-byte blocks and
 * decrypts them in place. Refill keeps the unread tail, tops the buffer up until it is full or the
 * source is done, and pads with zeros after the end so that Peek16 can always read three bytes.
 */
#include "pack/packed_input.h"

#include <algorithm>
#include <cstring>

size_t MemorySource::Read(uint8_t* destination, size_t count) {
  size_t n = std::min(count, size_ - offset_);
  std::memcpy(destination, data_ + offset_, n);
  offset_ += n;
  return n;
}

size_t FileSource::Read(uint8_t* destination, size_t count) {
  uint64_t want = std::min<uint64_t>(count, remaining_);
  // Rounding down to whole blocks means a trailing partial block is never read.
  if (cipher_) want -= want % Rar20Cipher::kBlockSize;
  if (want == 0) return 0;
  size_t got = std::fread(destination, 1, size_t(want), file_);
  if (got < want) truncated_ = true;
  remaining_ -= got;
  if (cipher_) {
    got -= got % Rar20Cipher::kBlockSize;
    cipher_->DecryptBlocks(destination, got / Rar20Cipher::kBlockSize);
  }
  // After a short read the source reports no more data.
  if (truncated_) remaining_ = 0;
  return got;
}

BitInput::BitInput(PackedSource& source) : source_(source), buffer_(kBufferSize + 8, 0) {}

void BitInput::Refill() {
  // Keep the unread tail, then top the buffer up from the source, padding with zeros past its end.
  size_t keep = filled_ > position_ ? filled_ - position_ : 0;
  std::memmove(buffer_.data(), buffer_.data() + position_, keep);
  base_ += position_;
  position_ = 0;
  filled_ = keep;
  while (!sourceDone_ && filled_ < kBufferSize) {
    size_t got = source_.Read(buffer_.data() + filled_, kBufferSize - filled_);
    if (got == 0) {
      sourceDone_ = true;
      dataEnd_ = base_ + filled_;
    }
    filled_ += got;
  }
  if (sourceDone_ && filled_ < position_ + 4) {
    std::fill(buffer_.begin() + filled_, buffer_.end(), 0);
    filled_ = buffer_.size();
  }
}

uint64_t BitInput::RemainingBytes() const {
  if (!sourceDone_) return filled_ - position_;
  return dataEnd_ > consumed() ? dataEnd_ - consumed() : 0;
}
