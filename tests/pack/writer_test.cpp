// Packs written by our writer read back byte for byte with our reader and with an independent extractor
// (unar), stored and encrypted, across the sizes around the cipher's 16-byte blocks.
#include <gtest/gtest.h>

#include "pack/pack.h"
#include "pack/writer.h"
#include "pack_test_util.h"

using namespace pack_test;

namespace {

struct PackCase {
  const char* label;
  std::string password;
};

// The stored case uses no password; the others cover a short, an odd-length and a 40-byte
// password.
const PackCase kCases[] = {
    {"stored", ""},
    {"one-block password", "vembrask"},
    {"odd-length password", "abc"},
    {"multi-block password", "a much longer password, 40 bytes long!!!"},
};

std::vector<std::pair<std::string, Bytes>> ManyEntries() {
  std::vector<std::pair<std::string, Bytes>> files;
  // Sizes sit at and around the 16-byte block edges and 64 KiB, plus one large file.
  const size_t sizes[] = {0, 1, 15, 16, 17, 31, 32, 33, 4095, 65535, 65536, 65537, 300000};
  uint32_t seed = 100;
  for (size_t size : sizes) files.push_back({"sizes/f" + std::to_string(size) + ".bin", RandomBytes(size, seed++)});
  // There are 150 more entries, sized 0, 7, 14 up to 1043 bytes.
  for (int i = 0; i < 150; ++i)
    files.push_back({"many/entry" + std::to_string(i) + ".txt", RandomBytes(i * 7, seed++)});
  return files;
}

std::string Write(const std::string& path, const std::string& password,
                  const std::vector<std::pair<std::string, Bytes>>& files) {
  PackWriter writer;
  EXPECT_TRUE(writer.Open(path, password)) << writer.error();
  for (const auto& [name, data] : files) EXPECT_TRUE(writer.Add(name, data.data(), uint32_t(data.size())));
  EXPECT_TRUE(writer.Close());
  return path;
}

TEST(PackWriter, OurReaderReadsEveryEntryBack) {
  auto files = ManyEntries();
  for (const PackCase& c : kCases) {
    SCOPED_TRACE(c.label);
    std::string path = Write(MakeTempDir() + "/w.rar", c.password, files);
    ArchiveEntry* list = nullptr;
    ASSERT_EQ(ListPack(path.c_str(), &list), int(files.size()));
    size_t i = 0;
    // The list keeps the order of adding, so entry i matches files[i].
    for (ArchiveEntry* e = list; e; e = e->next, ++i) {
      std::string stored = files[i].first;
      // Stored names use backslashes.
      for (char& ch : stored)
        if (ch == '/') ch = '\\';
      EXPECT_EQ(e->name, stored);
      EXPECT_EQ(e->unpackVersion, 20);
      EXPECT_EQ(e->method, '0');
      // Flag bit 0x0004 marks an encrypted entry.
      EXPECT_EQ(bool(e->flags & 0x0004), !c.password.empty());
      // Encrypted data is padded to whole 16-byte blocks: 17 bytes pack to 32, and 0 stays 0.
      EXPECT_EQ(e->packedSize, c.password.empty() ? e->unpackedSize : (e->unpackedSize + 15) / 16 * 16);
    }
    FreePackList(list);
    for (const auto& [name, data] : files) {
      Extracted x = Extract(path, name, c.password);
      ASSERT_TRUE(x.ok) << name;
      ASSERT_EQ(x.data, data) << name;
    }
  }
}

TEST(PackWriter, UnarExtractsOurPacksByteForByte) {
  if (!HaveCommand("unar")) GTEST_SKIP() << "unar is not installed (Debian package unar); cross-check skipped";
  auto files = ManyEntries();
  for (const PackCase& c : kCases) {
    SCOPED_TRACE(c.label);
    std::string dir = MakeTempDir();
    std::string path = Write(dir + "/w.rar", c.password, files);
    std::string out;
    std::string command = "unar -q -f -o " + dir + "/out -D " + path;
    // The password is single-quoted for the shell; none of the cases contains a quote.
    if (!c.password.empty()) command += " -p '" + c.password + "'";
    ASSERT_EQ(RunCommand(command, &out), 0) << out;
    // unar turns the stored names back into folders under out.
    for (const auto& [name, data] : files) ASSERT_EQ(ReadFile(dir + "/out/" + name), data) << name;
    RunCommand("rm -rf " + dir);
  }
}

TEST(PackWriter, RejectsWhatTheFormatCannotHold) {
  PackWriter writer;
  // Open fails with an error text when its folder cannot exist.
  EXPECT_FALSE(writer.Open("/nonexistent-folder/x.rar", ""));
  EXPECT_NE(writer.error().find("cannot create"), std::string::npos);
  std::string dir = MakeTempDir();
  ASSERT_TRUE(writer.Open(dir + "/x.rar", ""));
  uint8_t byte = 0;
  // Empty names and 300-byte names are refused, and Close still succeeds afterwards.
  EXPECT_FALSE(writer.Add("", &byte, 1));
  EXPECT_FALSE(writer.Add(std::string(300, 'n'), &byte, 1));
  EXPECT_TRUE(writer.Close());
}

}  // namespace
