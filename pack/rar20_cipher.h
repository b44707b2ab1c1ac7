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
  // Wipes the key material.
  void Clear();

 private:
  uint32_t Substitute(uint32_t word) const;
  void UpdateKeys(const uint8_t* cipherText);
  void Rounds(uint8_t* block, bool decrypt);

  uint32_t keys_[4] = {};
  uint8_t substitution_[256] = {};
};

// Overwrites memory in a way the optimiser may not drop (used for passwords and keys).
void WipeMemory(void* data, size_t size);
