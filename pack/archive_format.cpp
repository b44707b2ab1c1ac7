/*
 * Reads the archive's block structure from a stdio file. OpenArchive checks the marker and the
 * main header and leaves the file at the first block. NextFileHeader walks blocks from wherever
 * the file stands, passes over non-file blocks by their sizes, and returns at the next file header
 * with the file positioned at its packed data. A later call reads from that position, so the
 * caller moves to header.nextBlock first. The little-endian helpers read and write fields byte by
 * byte, whatever the host order.
 */
#include "pack/archive_format.h"

#include <cstring>

namespace archive_format {

uint16_t LoadLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t LoadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void StoreLe16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void StoreLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

namespace {

bool ReadAt(FILE* file, uint64_t offset, void* data, size_t size) {
  if (fseeko(file, off_t(offset), SEEK_SET) != 0) return false;
  return std::fread(data, 1, size, file) == size;
}

}  // namespace

bool OpenArchive(const char* path, ArchiveFile& archive) {
  archive.file = std::fopen(path, "rb");
  if (!archive.file) return false;
  if (fseeko(archive.file, 0, SEEK_END) != 0) return false;
  archive.size = uint64_t(ftello(archive.file));
  uint8_t marker[7];
  if (!ReadAt(archive.file, 0, marker, sizeof marker)) return false;
  // Either seven-byte marker counts as the current format.
  bool current = std::memcmp(marker, kMarker, 7) == 0 || std::memcmp(marker, "UniquE!", 7) == 0;
  bool old = std::memcmp(marker, "RE~^", 4) == 0;
  // Anything else is not an archive: reading arbitrary bytes as blocks would only list garbage.
  if (!current && !old) return false;
  // An old-format archive is accepted without reading a main header; the file is left just after
  // the seven marker bytes and mainFlags stays 0.
  if (old) return true;
  uint8_t main[kMainHeaderSize];
  if (std::fread(main, 1, sizeof main, archive.file) != sizeof main) return false;
  if (main[2] != kMainHeader) return false;
  archive.mainFlags = LoadLe16(main + 3);
  uint16_t headerSize = LoadLe16(main + 5);
  if (headerSize < kMainHeaderSize) return false;
  // Skips the main header by its own size field, so a longer header's extra fields are passed
  // over; sizes below 13 were refused above.
  return fseeko(archive.file, off_t(7 + headerSize), SEEK_SET) == 0;
}

bool NextFileHeader(ArchiveFile& archive, FileHeader& header) {
  for (;;) {
    uint64_t start = uint64_t(ftello(archive.file));
    uint8_t block[kFileHeaderSize];
    if (std::fread(block, 1, 7, archive.file) != 7) return false;
    uint8_t type = block[2];
    uint16_t flags = LoadLe16(block + 3);
    uint16_t headerSize = LoadLe16(block + 5);
    if (headerSize < 7) return false;
    // A block spans its header size plus, for long blocks, the 32-bit data size at offset 7. For
    // example, a block at 500 with header size 40 and data size 1000 puts the next block at 1540.
    uint64_t next = start + headerSize;
    uint32_t dataSize = 0;
    if (flags & kLongBlock) {
      if (headerSize < 11 || std::fread(block + 7, 1, 4, archive.file) != 4) return false;
      dataSize = LoadLe32(block + 7);
      next += dataSize;
    }
    // The end block stops the walk even when more bytes follow it.
    if (type == kEndBlock) return false;
    if (type != kFileHeader) {
      // Comments, sub-blocks (such as owner records) and anything unknown are passed over.
      if (next > archive.size || fseeko(archive.file, off_t(next), SEEK_SET) != 0) return false;
      continue;
    }
    if (headerSize < kFileHeaderSize || !(flags & kLongBlock)) return false;
    // Rereads from the block's start so that all 32 fixed bytes sit in one array at their field
    // offsets.
    if (!ReadAt(archive.file, start, block, kFileHeaderSize)) return false;
    header.flags = flags;
    header.packedSize = LoadLe32(block + 7);
    header.unpackedSize = LoadLe32(block + 11);
    header.hostSystem = block[15];
    header.fileCrc = LoadLe32(block + 16);
    header.fileTime = LoadLe32(block + 20);
    header.unpackVersion = block[24];
    header.method = block[25];
    header.nameSize = LoadLe16(block + 26);
    header.attributes = LoadLe32(block + 28);
    // Names longer than 259 bytes are cut short. The unread rest does not matter, because the file
    // is sought to dataOffset before returning.
    size_t nameBytes = header.nameSize < kMaxNameBytes ? header.nameSize : kMaxNameBytes;
    char name[kMaxNameBytes + 1] = {};
    if (std::fread(name, 1, nameBytes, archive.file) != nameBytes) return false;
    // strnlen stops at the first NUL, so a name with embedded NULs keeps only its first part.
    header.name.assign(name, strnlen(name, nameBytes));
    header.dataOffset = start + headerSize;
    header.nextBlock = next;
    return fseeko(archive.file, off_t(header.dataOffset), SEEK_SET) == 0;
  }
}

}  // namespace archive_format
