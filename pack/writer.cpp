/*
 * Writes an archive in the 2.0 format, with every entry stored uncompressed and, when a password
 * is given, encrypted. Open creates the file and writes the 7-byte marker and a zeroed main
 * header. Each Add then writes one file header and the entry's bytes. Close flushes and closes the
 * file. The password Open keeps is used by every later Add, and Fail stores the message for
 * error() and returns false.
 */
#include "pack/writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "pack/archive_format.h"
#include "pack/crc32.h"
#include "pack/rar20_cipher.h"

using namespace archive_format;

namespace {

// The header CRC is the low half of the CRC-32 of the header from its type byte on.
void SetHeaderCrc(uint8_t* header, size_t size) { StoreLe16(header, uint16_t(Crc32(header + 2, size - 2) & 0xFFFF)); }

// Fixed fields written into every file header: host byte 0, attribute 0x20 and unpack version 20.
constexpr uint8_t kHostMsDos = 0;
constexpr uint32_t kArchiveAttribute = 0x20;
constexpr uint8_t kUnpackVersion = 20;

}  // namespace

PackWriter::~PackWriter() {
  if (file_) std::fclose(file_);
  // Closing here ignores fclose's result, so write errors at the end are seen only through Close.
  // The password bytes are wiped before the string is freed.
  WipeMemory(password_.data(), password_.size());
}

bool PackWriter::Fail(const std::string& message) {
  error_ = message;
  return false;
}

bool PackWriter::Open(const std::string& path, const std::string& password) {
  path_ = path;
  // Only the first 255 bytes are kept; a 300-byte password encrypts exactly like its first 255
  // bytes.
  password_ = password.substr(0, 255);
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return Fail("cannot create " + path + ": " + std::strerror(errno));
  // Only the type and size are set; flags and reserved bytes stay zero before the CRC is taken
  // from byte 2 on.
  uint8_t main[kMainHeaderSize] = {};
  main[2] = kMainHeader;
  StoreLe16(main + 5, kMainHeaderSize);
  SetHeaderCrc(main, sizeof main);
  if (std::fwrite(kMarker, 1, 7, file_) != 7 || std::fwrite(main, 1, sizeof main, file_) != sizeof main)
    return Fail("cannot write " + path);
  return true;
}

bool PackWriter::Add(const std::string& name, const uint8_t* data, uint32_t size, uint32_t dosTime) {
  if (!file_) return Fail("archive is not open");
  // Names are rejected before anything is written, so a failed Add leaves no partial header
  // behind.
  if (name.empty() || name.size() > size_t(kMaxNameBytes)) return Fail("bad entry name: " + name);
  bool encrypt = !password_.empty();
  // Encrypted data is whole 16-byte blocks: size 20 gives 32 packed bytes, size 0 gives 0.
  uint64_t packed = encrypt ? (uint64_t(size) + 15) / 16 * 16 : size;
  // The sum is made in 64 bits because rounding can pass 32 bits: size 0xFFFFFFF1 rounds to
  // 0x100000000.
  if (packed > 0xFFFFFFFFu) return Fail("entry too large: " + name);

  std::vector<uint8_t> header(kFileHeaderSize + name.size());
  header[2] = kFileHeader;
  StoreLe16(&header[3], uint16_t(kLongBlock | (encrypt ? kFileEncrypted : 0)));
  StoreLe16(&header[5], uint16_t(header.size()));
  StoreLe32(&header[7], uint32_t(packed));
  StoreLe32(&header[11], size);
  header[15] = kHostMsDos;
  // The CRC covers the plain data, not the padding or the encrypted bytes.
  StoreLe32(&header[16], Crc32(data, size));
  StoreLe32(&header[20], dosTime);
  header[24] = kUnpackVersion;
  header[25] = kMethodStored;
  StoreLe16(&header[26], uint16_t(name.size()));
  StoreLe32(&header[28], kArchiveAttribute);
  for (size_t i = 0; i < name.size(); ++i) header[kFileHeaderSize + i] = name[i] == '/' ? '\\' : uint8_t(name[i]);
  // The CRC is set last, once every field and the name are in place.
  SetHeaderCrc(header.data(), header.size());
  if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) return Fail("cannot write " + path_);

  if (!encrypt) {
    // A zero-size entry writes no data, so `data` is not read then.
    if (size && std::fwrite(data, 1, size, file_) != size) return Fail("cannot write " + path_);
    return true;
  }
  // Each entry starts the cipher afresh from the password; the last block is padded with zeros.
  Rar20Cipher cipher;
  cipher.SetPassword(password_.data(), password_.size());
  std::vector<uint8_t> chunk(65536);
  bool ok = true;
  // Chunks are 65536 bytes, a multiple of 16, and packed is too, so every chunk holds whole
  // blocks; size 20 gives one 32-byte chunk.
  for (uint64_t done = 0; done < packed && ok; done += chunk.size()) {
    size_t n = size_t(std::min<uint64_t>(chunk.size(), packed - done));
    // This is the count of real data bytes in this chunk, and min(size, done) keeps the
    // subtraction from wrapping. In the 32-byte example real is 20, and 12 zero bytes follow.
    size_t real = size_t(std::min<uint64_t>(n, size - std::min<uint64_t>(size, done)));
    std::memcpy(chunk.data(), data + done, real);
    std::memset(chunk.data() + real, 0, n - real);
    for (size_t i = 0; i < n; i += 16) cipher.EncryptBlock(&chunk[i]);
    ok = std::fwrite(chunk.data(), 1, n, file_) == n;
  }
  // The cipher state is cleared once the entry is written, whether or not writing failed.
  cipher.Clear();
  return ok || Fail("cannot write " + path_);
}

bool PackWriter::Close() {
  // Close with no open file returns false but leaves error() unchanged.
  if (!file_) return false;
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  // fclose runs even when the flush failed, and a failure in either step makes the result false.
  ok = std::fclose(file_) == 0 && ok;
  // Clearing the handle stops the destructor closing it again and makes a later Add fail.
  file_ = nullptr;
  return ok || Fail("cannot write " + path_);
}

uint32_t DosTimeFromUnix(int64_t seconds) {
  time_t t = time_t(seconds);
  struct tm local {};
  // Failed conversion and years before 1980 both give kDefaultTime, since the year field counts
  // from 1980.
  if (!localtime_r(&t, &local) || local.tm_year < 80) return PackWriter::kDefaultTime;
  // The fields are packed as year-1980 from bit 25, month from 21, day from 16, hour from 11,
  // minute from 5 and seconds/2 in the low bits; tm_year 110 gives a year field of 30, and 45
  // seconds gives 22.
  return uint32_t(local.tm_year - 80) << 25 | uint32_t(local.tm_mon + 1) << 21 | uint32_t(local.tm_mday) << 16 |
         uint32_t(local.tm_hour) << 11 | uint32_t(local.tm_min) << 5 | uint32_t(local.tm_sec / 2);
}
