#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Block layout of the archive format (all fields little-endian).
namespace archive_format {

constexpr uint8_t kMarker[7] = {'R', 'a', 'r', '!', 0x1A, 0x07, 0x00};
constexpr uint8_t kMainHeader = 0x73, kFileHeader = 0x74, kOldSubBlock = 0x77, kEndBlock = 0x7B;
constexpr uint16_t kLongBlock = 0x8000;
constexpr uint16_t kMainVolume = 0x0001, kMainSolid = 0x0008;
constexpr uint16_t kFileSplitBefore = 0x0001, kFileSplitAfter = 0x0002, kFileEncrypted = 0x0004, kFileSolid = 0x0010;
constexpr int kMainHeaderSize = 13, kFileHeaderSize = 32, kMaxNameBytes = 259;
constexpr uint8_t kMethodStored = 0x30;

struct FileHeader {
  uint16_t flags = 0;
  uint32_t packedSize = 0, unpackedSize = 0, fileCrc = 0, fileTime = 0, attributes = 0;
  uint8_t hostSystem = 0, unpackVersion = 0, method = 0;
  uint16_t nameSize = 0;
  std::string name;         // the stored name up to its first NUL
  uint64_t dataOffset = 0;  // where the packed data starts
  uint64_t nextBlock = 0;
};

// An open archive positioned after its marker and main header.
struct ArchiveFile {
  FILE* file = nullptr;
  uint16_t mainFlags = 0;
  uint64_t size = 0;
  ~ArchiveFile() {
    if (file) std::fclose(file);
  }
};

// Opens the archive and checks its opening. False when it cannot be read or is no archive.
bool OpenArchive(const char* path, ArchiveFile& archive);

// Reads blocks from the current position until the next file header, which it returns positioned at
// its packed data. False at the end of the archive or at a malformed block.
bool NextFileHeader(ArchiveFile& archive, FileHeader& header);

uint16_t LoadLe16(const uint8_t* p);
uint32_t LoadLe32(const uint8_t* p);
void StoreLe16(uint8_t* p, uint16_t v);
void StoreLe32(uint8_t* p, uint32_t v);

}  // namespace archive_format
