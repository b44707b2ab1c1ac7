#pragma once
// A scene's pictures: one texture slot per row of a file table, loaded and deleted together.
#include <array>
#include <cstddef>

#include "render/texture_slot.h"

struct TextureFile {
  const char* file;
  const char* mask = nullptr;  // a second JPEG whose grey becomes the alpha channel
};

template <std::size_t N>
class TextureSet {
 public:
  explicit constexpr TextureSet(const std::array<TextureFile, N>& files) : files(files) {}

  // Loads every picture in table order; false when any of them fell back to the checker.
  bool LoadAll() {
    bool all = true;
    for (std::size_t i = 0; i < N; ++i) all = slots[i].Load(files[i].file, files[i].mask) && all;
    return all;
  }
  // Harmless on slots that are empty or were deleted before.
  void DeleteAll() {
    for (TextureSlot& slot : slots) slot.Delete();
  }
  void Bind(std::size_t i) const { slots[i].Bind(); }
  TextureSlot& operator[](std::size_t i) { return slots[i]; }
  const TextureSlot& operator[](std::size_t i) const { return slots[i]; }
  static constexpr std::size_t size() { return N; }

 private:
  std::array<TextureFile, N> files;
  std::array<TextureSlot, N> slots;
};
