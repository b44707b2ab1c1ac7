/*
 * Implements the block cipher of encrypted entries. A password shuffles a fixed 256-byte
 * permutation and moves four 32-bit keys on. Each 16-byte block is then whitened with the keys and
 * put through 32 rounds, each mixing two words into the other two before the halves swap. After
 * every block the keys absorb CRC table entries of that block's cipher text, so blocks must be
 * handled in stream order. SetPassword always starts again from the fixed keys and permutation.
 */
#include "pack/rar20_cipher.h"

#include <cstring>

#include "pack/crc32.h"

namespace {

// The cipher's fixed starting permutation, which the password then shuffles.
constexpr uint8_t kInitialSubstitution[256] = {
    215, 19,  149, 35,  73,  197, 192, 205, 249, 28,  16,  119, 48,  221, 2,   42,  232, 1,   177, 233, 14,  88,
    219, 25,  223, 195, 244, 90,  87,  239, 153, 137, 255, 199, 147, 70,  92,  66,  246, 13,  216, 40,  62,  29,
    217, 230, 86,  6,   71,  24,  171, 196, 101, 113, 218, 123, 93,  91,  163, 178, 202, 67,  44,  235, 107, 250,
    75,  234, 49,  167, 125, 211, 83,  114, 157, 144, 32,  193, 143, 36,  158, 124, 247, 187, 89,  214, 141, 47,
    121, 228, 61,  130, 213, 194, 174, 251, 97,  110, 54,  229, 115, 57,  152, 94,  105, 243, 212, 55,  209, 245,
    63,  11,  164, 200, 31,  156, 81,  176, 227, 21,  76,  99,  139, 188, 127, 17,  248, 51,  207, 120, 189, 210,
    8,   226, 41,  72,  183, 203, 135, 165, 166, 60,  98,  7,   122, 38,  155, 170, 69,  172, 252, 238, 39,  134,
    59,  128, 236, 27,  240, 80,  131, 3,   85,  206, 145, 79,  154, 142, 159, 220, 201, 133, 74,  64,  20,  129,
    224, 185, 138, 103, 173, 182, 43,  34,  254, 82,  198, 151, 231, 180, 58,  10,  118, 26,  102, 12,  50,  132,
    22,  191, 136, 111, 162, 179, 45,  4,   148, 108, 161, 56,  78,  126, 242, 222, 15,  175, 146, 23,  33,  241,
    181, 190, 77,  225, 0,   46,  169, 186, 68,  95,  237, 65,  53,  208, 253, 168, 9,   18,  100, 52,  116, 184,
    160, 96,  109, 37,  30,  106, 140, 104, 150, 5,   204, 117, 112, 84};

constexpr uint32_t kInitialKeys[4] = {0xD3A3B879u, 0x3F6D12F7u, 0x7515A235u, 0xA4E7F123u};
constexpr int kRounds = 32;

// Callers pass only 11 and 17, so the shift by 32 - n stays in range.
uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

uint32_t LoadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreLe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

}  // namespace

// Writing through a volatile pointer keeps the compiler from dropping the zeroing as a dead store,
// even for a buffer about to go out of scope.
void WipeMemory(void* data, size_t size) {
  volatile uint8_t* bytes = static_cast<volatile uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) bytes[i] = 0;
}

void Rar20Cipher::SetPassword(const char* password, size_t length) {
  const uint32_t* crc = Crc32Table();
  std::memcpy(keys_, kInitialKeys, sizeof keys_);
  std::memcpy(substitution_, kInitialSubstitution, sizeof substitution_);
  // The password is taken in pairs of bytes; an odd last byte pairs with a zero.
  auto byteAt = [&](size_t i) -> uint8_t { return i < length ? uint8_t(password[i]) : 0; };
  for (unsigned j = 0; j < 256; ++j) {
    for (size_t i = 0; i < length; i += 2) {
      // The low bytes of two CRC table entries, indexed by the pair's bytes shifted by the pass
      // number j, pick a start and an end position in the permutation.
      unsigned n1 = uint8_t(crc[(byteAt(i) - j) & 0xFF]);
      unsigned n2 = uint8_t(crc[(byteAt(i + 1) + j) & 0xFF]);
      // Swaps run from n1 upward, wrapping at 256, until n1 reaches n2. For example, n1 = 250 and
      // n2 = 2 give eight swaps, at 250..255, 0 and 1, each with the entry at (n1 + i + k) & 0xFF.
      for (unsigned k = 1; n1 != n2; n1 = (n1 + 1) & 0xFF, ++k) {
        uint8_t& a = substitution_[n1];
        uint8_t& b = substitution_[(n1 + i + k) & 0xFF];
        uint8_t t = a;
        a = b;
        b = t;
      }
    }
  }
  // spread_ holds each permutation byte pre-shifted into each of the four byte positions of a
  // word. It is rebuilt here because the permutation has just changed.
  SpreadSubstitution();
  // Encrypting the zero-padded password itself moves the keys on.
  uint8_t block[kBlockSize];
  // A 20-byte password is encrypted as two blocks: bytes 0..15, then bytes 16..19 followed by
  // twelve zeros. An empty password encrypts nothing and leaves the initial keys in place.
  for (size_t i = 0; i < length; i += kBlockSize) {
    for (size_t k = 0; k < kBlockSize; ++k) block[k] = byteAt(i + k);
    EncryptBlock(block);
  }
  // The block holds password-derived cipher text, so it is wiped before the function returns.
  WipeMemory(block, sizeof block);
}

void Rar20Cipher::SpreadSubstitution() {
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 4; ++k) spread_[k][i] = uint32_t(substitution_[i]) << (8 * k);
}

void Rar20Cipher::UpdateKeys(uint32_t* keys, const uint8_t* cipherText) {
  const uint32_t* crc = Crc32Table();
  // Key k folds in the CRC table entries of cipher-text bytes k, k+4, k+8 and k+12.
  for (int i = 0; i < 16; i += 4) {
    keys[0] ^= crc[cipherText[i]];
    keys[1] ^= crc[cipherText[i + 1]];
    keys[2] ^= crc[cipherText[i + 2]];
    keys[3] ^= crc[cipherText[i + 3]];
  }
}

// The output words are written with the halves swapped. Running the rounds again with the round
// keys in reverse order therefore undoes them, which is how decryption works.
void Rar20Cipher::Rounds(uint8_t* block, const uint32_t* keys, bool decrypt) const {
  uint32_t a = LoadLe32(block) ^ keys[0];
  uint32_t b = LoadLe32(block + 4) ^ keys[1];
  uint32_t c = LoadLe32(block + 8) ^ keys[2];
  uint32_t d = LoadLe32(block + 12) ^ keys[3];
  for (int n = 0; n < kRounds; ++n) {
    // For example, round n = 5 uses keys[1] when encrypting and keys[26 & 3] = keys[2] when
    // decrypting, matching encryption round 26.
    uint32_t key = keys[(decrypt ? kRounds - 1 - n : n) & 3];
    uint32_t ta = a ^ Substitute((c + RotateLeft(d, 11)) ^ key);
    uint32_t tb = b ^ Substitute((d ^ RotateLeft(c, 17)) + key);
    a = c;
    b = d;
    c = ta;
    d = tb;
  }
  StoreLe32(block, c ^ keys[0]);
  StoreLe32(block + 4, d ^ keys[1]);
  StoreLe32(block + 8, a ^ keys[2]);
  StoreLe32(block + 12, b ^ keys[3]);
}

void Rar20Cipher::EncryptBlock(uint8_t* block) {
  Rounds(block, keys_, false);
  // The keys move on with the block just produced, which is cipher text.
  UpdateKeys(keys_, block);
}

void Rar20Cipher::DecryptBlock(uint8_t* block) {
  uint8_t cipherText[kBlockSize];
  // The cipher text is copied first because Rounds overwrites the block with plain text, while the
  // keys must move on with the cipher text.
  std::memcpy(cipherText, block, kBlockSize);
  Rounds(block, keys_, true);
  UpdateKeys(keys_, cipherText);
}

void Rar20Cipher::DecryptBlocks(uint8_t* blocks, size_t count) {
  // The keys of each block follow from the cipher text before it, which is all at hand when decrypting,
  // so groups of blocks get their keys first and are then decrypted side by side.
  constexpr size_t kGroup = 4;
  size_t i = 0;
  for (; i + kGroup <= count; i += kGroup) {
    uint8_t* group = blocks + i * kBlockSize;
    uint32_t keys[kGroup][4];
    // keys[0] is the current key set, and each keys[g] follows from keys[g-1] and block g-1's
    // cipher text. All four are read before any block of the group is overwritten.
    std::memcpy(keys[0], keys_, sizeof keys_);
    for (size_t g = 1; g < kGroup; ++g) {
      std::memcpy(keys[g], keys[g - 1], sizeof keys_);
      UpdateKeys(keys[g], group + (g - 1) * kBlockSize);
    }
    // keys_ moves past the whole group and ends where four DecryptBlock calls would leave it.
    std::memcpy(keys_, keys[kGroup - 1], sizeof keys_);
    UpdateKeys(keys_, group + (kGroup - 1) * kBlockSize);
    uint32_t a[kGroup], b[kGroup], c[kGroup], d[kGroup];
    for (size_t g = 0; g < kGroup; ++g) {
      const uint8_t* p = group + g * kBlockSize;
      a[g] = LoadLe32(p) ^ keys[g][0];
      b[g] = LoadLe32(p + 4) ^ keys[g][1];
      c[g] = LoadLe32(p + 8) ^ keys[g][2];
      d[g] = LoadLe32(p + 12) ^ keys[g][3];
    }
    // n counts down, so keys[g][n & 3] follows the same reversed order as Rounds with decrypt set.
    for (int n = kRounds - 1; n >= 0; --n) {
      for (size_t g = 0; g < kGroup; ++g) {
        uint32_t key = keys[g][n & 3];
        uint32_t ta = a[g] ^ Substitute((c[g] + RotateLeft(d[g], 11)) ^ key);
        uint32_t tb = b[g] ^ Substitute((d[g] ^ RotateLeft(c[g], 17)) + key);
        a[g] = c[g];
        b[g] = d[g];
        c[g] = ta;
        d[g] = tb;
      }
    }
    for (size_t g = 0; g < kGroup; ++g) {
      uint8_t* p = group + g * kBlockSize;
      StoreLe32(p, c[g] ^ keys[g][0]);
      StoreLe32(p + 4, d[g] ^ keys[g][1]);
      StoreLe32(p + 8, a[g] ^ keys[g][2]);
      StoreLe32(p + 12, b[g] ^ keys[g][3]);
    }
  }
  // Fewer than four remaining blocks are decrypted one at a time, continuing from the advanced
  // keys.
  for (; i < count; ++i) DecryptBlock(blocks + i * kBlockSize);
}

void Rar20Cipher::Clear() {
  WipeMemory(keys_, sizeof keys_);
  WipeMemory(substitution_, sizeof substitution_);
  WipeMemory(spread_, sizeof spread_);
}
