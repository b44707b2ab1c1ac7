#pragma once
// Helpers shared by the pack tests: files, temporary folders, commands, and hand-made archives.
#include <cstdint>
#include <string>
#include <vector>

namespace pack_test {

using Bytes = std::vector<uint8_t>;

// In tests/fixtures/rar; a missing fixture is a test failure that names the file.
std::string FixturePath(const std::string& name);
std::string LocalFixture(const std::string& name);  // beside these tests
Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& data);
std::string MakeTempDir();
// Runs a shell command; returns its exit status and fills `output` with stdout and stderr.
int RunCommand(const std::string& command, std::string* output = nullptr);
bool HaveCommand(const std::string& name);
std::string Sha256Hex(const Bytes& data);
Bytes RandomBytes(size_t size, uint32_t seed);

// One file header of a hand-made archive, with every field under the test's control.
struct RawEntry {
  std::string name;
  Bytes packed;
  uint32_t unpackedSize = 0;
  uint32_t crc = 0;
  uint16_t flags = 0x8000;
  uint8_t unpackVersion = 20;
  uint8_t method = '0';
};
// Marker, main header (with `mainFlags`) and the entries, header CRCs filled in.
Bytes BuildArchive(const std::vector<RawEntry>& entries, uint16_t mainFlags = 0);

// Extracts through the public reader; empty optional-like result signalled by `ok`.
struct Extracted {
  bool ok = false;
  Bytes data;
};
Extracted Extract(const std::string& archive, const std::string& entry, const std::string& password = "");

}  // namespace pack_test
