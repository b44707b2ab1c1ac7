#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "pack/archive_format.h"
#include "pack/crc32.h"
#include "pack/pack.h"
#include "pack/packed_input.h"
#include "pack/rar20_cipher.h"
#include "pack/unpacker.h"

using namespace archive_format;

namespace {

// Names match with both folder separators alike and case ignored.
bool SameEntryName(const std::string& stored, const char* requested) {
  size_t n = std::strlen(requested);
  if (stored.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char a = static_cast<unsigned char>(stored[i]);
    unsigned char b = static_cast<unsigned char>(requested[i]);
    if (a == '\\') a = '/';
    if (b == '\\') b = '/';
    if (std::tolower(a) != std::tolower(b)) return false;
  }
  return true;
}

// No compressed stream turns one packed byte into more than a few hundred bytes (a one-bit code for a
// repeated match of at most a few hundred bytes). A claimed size beyond this bound cannot be produced, so
// it fails before anything is allocated for it.
constexpr uint64_t kMaxExpansionPerByte = 4096;

bool PlausibleSize(const FileHeader& header) {
  if (header.method == kMethodStored) return header.unpackedSize <= header.packedSize;
  return header.unpackedSize <= uint64_t(header.packedSize) * kMaxExpansionPerByte + 4096;
}

// What one extraction holds: the password copy, the cipher and the decoder, all wiped and freed on return.
struct Extraction {
  char password[256] = {};
  size_t passwordLength = 0;
  Rar20Cipher cipher;
  std::unique_ptr<Unpacker> unpacker;
  ~Extraction() {
    WipeMemory(password, sizeof password);
    cipher.Clear();
  }
};

// Decodes one entry's data from the archive's current position. `output` is null for entries passed over
// on the way through a solid archive.
bool DecodeEntry(ArchiveFile& archive, const FileHeader& header, Extraction& x, uint8_t* output) {
  if (header.flags & (kFileSplitBefore | kFileSplitAfter)) return false;  // part of a multi-volume set
  bool encrypted = header.flags & kFileEncrypted;
  Rar20Cipher* cipher = nullptr;
  if (encrypted) {
    // Only the 2.0 cipher is known; without a password the data cannot be read at all.
    if (x.passwordLength == 0 || header.unpackVersion < 20) return false;
    x.cipher.SetPassword(x.password, x.passwordLength);
    cipher = &x.cipher;
  }
  FileSource source(archive.file, header.packedSize, cipher);
  if (header.method == kMethodStored) {
    if (header.unpackedSize > header.packedSize) return false;
    uint8_t chunk[65536];
    uint64_t done = 0;
    while (done < header.unpackedSize) {
      size_t got = source.Read(chunk, sizeof chunk);
      if (got == 0) break;
      size_t use = size_t(std::min<uint64_t>(got, header.unpackedSize - done));
      if (output) std::memcpy(output + done, chunk, use);
      done += use;
    }
    return done == header.unpackedSize;
  }
  if (!x.unpacker) x.unpacker = std::make_unique<Unpacker>();
  BitInput input(source);
  return x.unpacker->Unpack(header.unpackVersion, input, header.unpackedSize, header.flags & kFileSolid, output);
}

int Extract(uint8_t** buffer, uint32_t* size, const char* entryName, const char* archiveName, Extraction& x) {
  ArchiveFile archive;
  if (!OpenArchive(archiveName, archive)) return 0;
  bool solidArchive = archive.mainFlags & kMainSolid;
  FileHeader header;
  while (NextFileHeader(archive, header)) {
    bool wanted = SameEntryName(header.name, entryName);
    bool isFolder = (header.flags & 0x00E0) == 0x00E0;
    if (wanted || (solidArchive && !isFolder)) {
      if (header.unpackVersion < 13 || header.unpackVersion > 20) return 0;
      if (header.method != kMethodStored && !Unpacker::Supports(header.unpackVersion)) return 0;
      uint8_t* output = nullptr;
      // Packed data beyond the end of the file: a truncated archive, known before anything is allocated.
      if (header.dataOffset + header.packedSize > archive.size) return 0;
      if (wanted) {
        if (!PlausibleSize(header)) return 0;
        output = static_cast<uint8_t*>(std::malloc(header.unpackedSize ? header.unpackedSize : 1));
        if (!output) return 0;
      }
      bool ok = DecodeEntry(archive, header, x, output);
      if (wanted) {
        if (ok && Crc32(output, header.unpackedSize) == header.fileCrc) {
          *buffer = output;
          *size = header.unpackedSize;
          return 1;
        }
        std::free(output);
        return 0;
      }
      if (!ok) return 0;  // a solid archive cannot go on past an entry it could not decode
    }
    if (fseeko(archive.file, off_t(header.nextBlock), SEEK_SET) != 0) return 0;
  }
  return 0;
}

}  // namespace

int ListPack(const char* archiveName, ArchiveEntry** first) {
  *first = nullptr;
  ArchiveFile archive;
  if (!OpenArchive(archiveName, archive)) return 0;
  ArchiveEntry** tail = first;
  int count = 0;
  FileHeader header;
  while (NextFileHeader(archive, header)) {
    auto* entry = static_cast<ArchiveEntry*>(std::calloc(1, sizeof(ArchiveEntry)));
    char* name = static_cast<char*>(std::malloc(header.name.size() + 1));
    if (!entry || !name) {
      std::free(entry);
      std::free(name);
      break;
    }
    std::memcpy(name, header.name.c_str(), header.name.size() + 1);
    entry->name = name;
    entry->nameSize = header.nameSize;
    entry->packedSize = header.packedSize;
    entry->unpackedSize = header.unpackedSize;
    entry->hostSystem = header.hostSystem;
    entry->fileCrc = header.fileCrc;
    entry->fileTime = header.fileTime;
    entry->unpackVersion = header.unpackVersion;
    entry->method = header.method;
    entry->attributes = header.attributes;
    entry->flags = header.flags;
    *tail = entry;
    tail = &entry->next;
    ++count;
    if (fseeko(archive.file, off_t(header.nextBlock), SEEK_SET) != 0) break;
  }
  return count;
}

void FreePackList(ArchiveEntry* first) {
  while (first) {
    ArchiveEntry* next = first->next;
    std::free(first->name);
    std::free(first);
    first = next;
  }
}

int ExtractPackEntry(uint8_t** buffer, uint32_t* size, const char* entryName, const char* archiveName,
                     const char* password) {
  *buffer = nullptr;
  *size = 0;
  if (!entryName || !archiveName) return 0;
  Extraction x;
  if (password) {
    x.passwordLength = strnlen(password, sizeof x.password - 1);
    std::memcpy(x.password, password, x.passwordLength);
  }
  return Extract(buffer, size, entryName, archiveName, x);
}
