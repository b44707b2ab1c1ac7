/*
 * Implements the pack test helpers: fixture paths, whole-file reads and writes, temporary folders,
 * shell commands run through popen with stdout and stderr captured together, and seeded random
 * data. BuildArchive writes a marker, a main header and one file header plus packed bytes per
 * entry, each header's CRC taken over everything after its first two bytes. Extract wraps the
 * public extraction call, copies the returned buffer into a vector and frees it.
 */
#include "pack_test_util.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "pack/archive_format.h"
#include "pack/crc32.h"
#include "pack/pack.h"

namespace pack_test {

std::string FixturePath(const std::string& name) {
  std::string path = std::string(TALVORA_FIXTURES_DIR) + "/rar/" + name;
  // This is only a nonfatal failure and the path is still returned, so the caller's own open fails
  // as well.
  if (access(path.c_str(), R_OK) != 0)
    ADD_FAILURE() << "fixture missing: " << path << " (tests/fixtures/rar/README.md lists them)";
  return path;
}
std::string LocalFixture(const std::string& name) { return std::string(TALVORA_TEST_DIR) + "/fixtures/" + name; }

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& data) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

std::string MakeTempDir() {
  char pattern[] = "/tmp/pack_test_XXXXXX";
  const char* dir = mkdtemp(pattern);
  // If mkdtemp fails, the caller gets /tmp itself, so its files land directly there.
  return dir ? dir : "/tmp";
}

int RunCommand(const std::string& command, std::string* output) {
  // Appending 2>&1 puts stderr into the captured text too.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, n);
  int status = pclose(pipe);
  if (output) *output = text;
  // The result is -1 when popen fails or the command did not exit normally, for example when it
  // was killed by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveCommand(const std::string& name) { return RunCommand("command -v " + name + " >/dev/null") == 0; }

std::string Sha256Hex(const Bytes& data) {
  std::string dir = MakeTempDir();
  WriteFile(dir + "/data", data);
  std::string out;
  RunCommand("sha256sum " + dir + "/data", &out);
  RunCommand("rm -rf " + dir);
  // sha256sum prints the 64 hex digits before the file name; empty output gives an empty string.
  return out.substr(0, 64);
}

Bytes RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes data(size);
  for (auto& b : data) b = uint8_t(random());
  return data;
}

Bytes BuildArchive(const std::vector<RawEntry>& entries, uint16_t mainFlags) {
  using namespace archive_format;
  Bytes out(kMarker, kMarker + 7);
  uint8_t main[kMainHeaderSize] = {};
  main[2] = kMainHeader;
  StoreLe16(main + 3, mainFlags);
  StoreLe16(main + 5, kMainHeaderSize);
  // The CRC32 of the header from byte 2 on is cut to its low 16 bits and stored in bytes 0 and 1.
  StoreLe16(main, uint16_t(Crc32(main + 2, sizeof main - 2)));
  out.insert(out.end(), main, main + sizeof main);
  for (const RawEntry& e : entries) {
    // The fixed part is followed by the name bytes, and the size field at offset 5 counts both.
    Bytes h(kFileHeaderSize + e.name.size());
    h[2] = kFileHeader;
    StoreLe16(&h[3], e.flags);
    StoreLe16(&h[5], uint16_t(h.size()));
    StoreLe32(&h[7], uint32_t(e.packed.size()));
    StoreLe32(&h[11], e.unpackedSize);
    StoreLe32(&h[16], e.crc);
    StoreLe32(&h[20], 0x00210000);
    h[24] = e.unpackVersion;
    h[25] = e.method;
    StoreLe16(&h[26], uint16_t(e.name.size()));
    StoreLe32(&h[28], 0x20);
    std::copy(e.name.begin(), e.name.end(), h.begin() + kFileHeaderSize);
    // This runs last, after the name is copied, because the CRC covers the name.
    StoreLe16(&h[0], uint16_t(Crc32(&h[2], h.size() - 2)));
    out.insert(out.end(), h.begin(), h.end());
    out.insert(out.end(), e.packed.begin(), e.packed.end());
  }
  return out;
}

Extracted Extract(const std::string& archive, const std::string& entry, const std::string& password) {
  uint8_t* buffer = nullptr;
  uint32_t size = 0;
  Extracted result;
  result.ok = ExtractPackEntry(&buffer, &size, entry.c_str(), archive.c_str(), password.c_str()) != 0;
  if (result.ok) result.data.assign(buffer, buffer + size);
  if (!result.ok && (buffer || size)) result.data.assign(1, 0xEE);  // a failure must leave nothing behind
  std::free(buffer);
  return result;
}

}  // namespace pack_test
