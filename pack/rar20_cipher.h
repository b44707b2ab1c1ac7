#pragma once
#include <cstddef>
#include <cstdint>

// The archive format's 2.0 file cipher: a 16-byte block cipher of 32 rounds whose four key words change
// after every block, so blocks must be processed in order from the start of an entry.
class Rar20Cipher {
 public:
  static constexpr size_t kBlockSize = 16;

  // Sets up keys and substitution table from the password (no terminating NUL needed).
  void SetPassword(const char* password, size_t length);
  void EncryptBlock(uint8_t* block);
  void DecryptBlock(uint8_t* block);
  // Decrypts `count` consecutive blocks; the same as DecryptBlock on each in turn, only faster.
  void DecryptBlocks(uint8_t* blocks, size_t count);
  // Wipes the key material.
  void Clear();

 private:
  uint32_t Substitute(uint32_t word) const {
    return spread_[0][word & 0xFF] | spread_[1][(word >> 8) & 0xFF] | spread_[2][(word >> 16) & 0xFF] |
           spread_[3][word >> 24];
  }
  static void UpdateKeys(uint32_t* keys, const uint8_t* cipherText);
  void Rounds(uint8_t* block, const uint32_t* keys, bool decrypt) const;
  void SpreadSubstitution();

  uint32_t keys_[4] = {};
  uint8_t substitution_[256] = {};
  uint32_t spread_[4][256] = {};  // substitution_ shifted into each byte of a word
};

// Overwrites memory in a way the optimiser may not drop (used for passwords and keys).
void WipeMemory(void* data, size_t size);
