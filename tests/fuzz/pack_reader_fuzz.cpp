// Fuzz target for the pack reader. The first byte picks what the rest is:
//   0: a whole archive, listed and then every entry extracted (with and without a password);
//   1, 2: a raw compressed stream of method 1.5 or 2.0, two bytes of unpacked size (little-endian) first.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pack/pack.h"
#include "pack/packed_input.h"
#include "pack/unpacker.h"

namespace {

// Names match with either separator and case ignored; the first entry so named is the one extracted.
bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(*a)));
    char y = *b == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(*b)));
    if (x != y) return false;
  }
  return *a == *b;
}

void FuzzArchive(const uint8_t* data, size_t size) {
  static const std::string path = "/dev/shm/pack_reader_fuzz_" + std::to_string(getpid()) + ".rar";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  ArchiveEntry* list = nullptr;
  ListPack(path.c_str(), &list);
  int n = 0;
  for (ArchiveEntry* e = list; e && n < 8; e = e->next, ++n) {
    for (const char* password : {"vembrask", ""}) {
      uint8_t* out = nullptr;
      uint32_t outSize = 0;
      if (ExtractPackEntry(&out, &outSize, e->name, path.c_str(), password)) {
        const ArchiveEntry* first = list;
        while (!SameName(first->name, e->name)) first = first->next;
        if (outSize != first->unpackedSize) std::abort();
        std::free(out);
      } else if (out || outSize) {
        std::abort();
      }
    }
  }
  FreePackList(list);
}

void FuzzStream(int version, const uint8_t* data, size_t size) {
  if (size < 2) return;
  uint32_t unpacked = data[0] | data[1] << 8;
  static Unpacker unpacker;
  MemorySource source(data + 2, size - 2);
  BitInput input(source);
  std::vector<uint8_t> out(unpacked);
  unpacker.Unpack(version, input, unpacked, false, out.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  switch (data[0] % 3) {
    case 0: FuzzArchive(data + 1, size - 1); break;
    case 1: FuzzStream(15, data + 1, size - 1); break;
    default: FuzzStream(20, data + 1, size - 1); break;
  }
  return 0;
}
