#pragma once
#include <cstdint>

// One entry of a pack listing, in archive order. The program uses `name` and `next`; the other fields are
// the header values the reader keeps.
struct ArchiveEntry {
  char* name;  // as stored (NUL-terminated heap copy), "\" as the folder separator
  int nameSize;
  uint32_t packedSize;
  uint32_t unpackedSize;
  uint32_t hostSystem;
  uint32_t fileCrc;
  uint32_t fileTime;
  uint8_t unpackVersion;
  uint8_t method;
  uint32_t attributes;
  ArchiveEntry* next;
  uint16_t flags;  // header flags: 0x0004 encrypted, 0x0010 solid, 0x00E0 == 0x00E0 a folder
};

// Lists the entries of an archive into a new list (*first; none when empty). Returns the entry count,
// 0 when the archive cannot be opened or is not an archive.
int ListPack(const char* archiveName, ArchiveEntry** first);

// Frees a list made by ListPack.
void FreePackList(ArchiveEntry* first);

// Unpacks the entry named `entryName` ("\" and "/" alike, case ignored) completely into memory, decrypting
// with `password` (empty: no decryption). On success returns 1 with *buffer a malloc'd block of *size bytes
// that the caller frees; on any failure returns 0 with *buffer null and *size 0.
int ExtractPackEntry(uint8_t** buffer, uint32_t* size, const char* entryName, const char* archiveName,
                     const char* password);

// True for an entry that is a folder rather than a file.
inline bool IsFolderEntry(const ArchiveEntry& entry) { return (entry.flags & 0x00E0) == 0x00E0; }
