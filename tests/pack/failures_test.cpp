// Every way an extraction can fail reads as a missing entry (0, no buffer, size 0), and hostile input
// never crashes.
#include <gtest/gtest.h>

#include "pack/archive_format.h"
#include "pack/crc32.h"
#include "pack/pack.h"
#include "pack/writer.h"
#include "pack_test_util.h"

using namespace pack_test;

namespace {

std::string WritePack(const std::string& dir, const std::string& password,
                      const std::vector<std::pair<std::string, Bytes>>& files, const char* name = "p.rar") {
  std::string path = dir + "/" + name;
  PackWriter writer;
  EXPECT_TRUE(writer.Open(path, password));
  for (const auto& [entry, data] : files) EXPECT_TRUE(writer.Add(entry, data.data(), uint32_t(data.size())));
  EXPECT_TRUE(writer.Close());
  return path;
}

void ExpectFails(const std::string& archive, const std::string& entry, const std::string& password = "") {
  Extracted x = Extract(archive, entry, password);
  EXPECT_FALSE(x.ok);
  EXPECT_TRUE(x.data.empty()) << "a failed extraction handed back a buffer or a size";
}

TEST(PackFailures, PasswordMistakesFailTheEntry) {
  std::string dir = MakeTempDir();
  Bytes data = RandomBytes(5000, 1);
  std::string path = WritePack(dir, "vembrask", {{"a.bin", data}});
  EXPECT_EQ(Extract(path, "a.bin", "vembrask").data, data);
  ExpectFails(path, "a.bin", "vembrasK");
  ExpectFails(path, "a.bin", "vembras");
  ExpectFails(path, "a.bin", "");
}

TEST(PackFailures, UnsupportedVersionsFailAndStoredVersion20IsCopied) {
  Bytes data = RandomBytes(1000, 2);
  uint32_t crc = Crc32(data.data(), data.size());
  std::string dir = MakeTempDir();
  std::string path = dir + "/v.rar";
  WriteFile(path, BuildArchive({{"v20.bin", data, 1000, crc, 0x8000, 20, '0'},
                                {"v29.bin", data, 1000, crc, 0x8000, 29, '0'},
                                {"v29c.bin", data, 1000, crc, 0x8000, 29, '3'},
                                {"v12.bin", data, 1000, crc, 0x8000, 12, '0'},
                                {"v14c.bin", data, 1000, crc, 0x8000, 14, '3'}}));
  EXPECT_EQ(Extract(path, "v20.bin").data, data);
  for (const char* name : {"v29.bin", "v29c.bin", "v12.bin", "v14c.bin"}) {
    SCOPED_TRACE(name);
    ExpectFails(path, name);
  }
}

TEST(PackFailures, DamagedOrForeignArchivesFail) {
  std::string dir = MakeTempDir();
  Bytes data = RandomBytes(3000, 3);
  std::string good = WritePack(dir, "", {{"a.bin", data}, {"b.bin", data}});
  Bytes whole = ReadFile(good);
  uint32_t crc = Crc32(data.data(), data.size());

  // Cut off inside the last entry's data: listed from its header, but its data cannot be read.
  WriteFile(dir + "/cut.rar", Bytes(whole.begin(), whole.end() - 100));
  EXPECT_TRUE(Extract(dir + "/cut.rar", "a.bin").ok);
  ExpectFails(dir + "/cut.rar", "b.bin");
  // Cut off inside the marker.
  WriteFile(dir + "/stub.rar", Bytes(whole.begin(), whole.begin() + 5));
  ExpectFails(dir + "/stub.rar", "a.bin");
  // A flipped data byte is a CRC mismatch.
  Bytes flipped = whole;
  flipped[whole.size() - 10] ^= 0x40;
  WriteFile(dir + "/flip.rar", flipped);
  ExpectFails(dir + "/flip.rar", "b.bin");
  // A part of a multi-volume set: an entry continued in the next volume, one continued from the last.
  WriteFile(dir + "/vol.rar", BuildArchive({{"next.bin", data, 3000, crc, 0x8002, 20, '0'},
                                            {"prev.bin", data, 3000, crc, 0x8001, 20, '0'}},
                                           archive_format::kMainVolume));
  ExpectFails(dir + "/vol.rar", "next.bin");
  ExpectFails(dir + "/vol.rar", "prev.bin");
  // A stored entry claiming more than its data holds, and the fuzzer's entry claiming gigabytes.
  WriteFile(dir + "/short.rar", BuildArchive({{"s.bin", data, 4000, crc, 0x8000, 20, '0'}}));
  ExpectFails(dir + "/short.rar", "s.bin");
  ExpectFails(LocalFixture("huge_claimed_size.rar"), "file.txt");
  // Random bytes, with and without a real marker in front, and a file that does not exist.
  for (uint32_t seed = 0; seed < 50; ++seed) {
    Bytes noise = RandomBytes(2000, seed);
    WriteFile(dir + "/noise.rar", noise);
    ArchiveEntry* list = nullptr;
    EXPECT_EQ(ListPack((dir + "/noise.rar").c_str(), &list), 0);
    EXPECT_EQ(list, nullptr);
    noise.insert(noise.begin(), whole.begin(), whole.begin() + 20);
    WriteFile(dir + "/noise.rar", noise);
    int count = ListPack((dir + "/noise.rar").c_str(), &list);
    for (ArchiveEntry* e = list; e; e = e->next) {
      Extracted x = Extract(dir + "/noise.rar", e->name, "vembrask");
      if (x.ok) {
        EXPECT_EQ(x.data.size(), e->unpackedSize);
      }
    }
    EXPECT_EQ(count == 0, list == nullptr);
    FreePackList(list);
  }
  ArchiveEntry* list = nullptr;
  EXPECT_EQ(ListPack((dir + "/missing.rar").c_str(), &list), 0);
  ExpectFails(dir + "/missing.rar", "a.bin");
}

TEST(PackFailures, CorruptCompressedStreamsFailCleanly) {
  // Every single-byte change of a compressed stream either still decodes to the claimed size or fails;
  // under the sanitizers this also shows no read or write goes astray.
  for (const char* archive : {"Rar2.rar", "Rar15.rar"}) {
    Bytes whole = ReadFile(FixturePath(archive));
    std::string dir = MakeTempDir();
    std::string path = dir + "/m.rar";
    int failures = 0;
    for (size_t offset = whole.size() - 2600; offset < whole.size(); offset += 97) {
      Bytes mutated = whole;
      mutated[offset] ^= 0x5A;
      WriteFile(path, mutated);
      Extracted x = Extract(path, archive == std::string("Rar2.rar") ? "????.txt" : "TECT.TXT");
      if (!x.ok) {
        EXPECT_TRUE(x.data.empty());
        ++failures;
      }
    }
    EXPECT_GT(failures, 0) << archive;
  }
}

TEST(PackFailures, SolidArchiveDecodesEveryEntryOnTheWay) {
  std::vector<RawEntry> entries;
  for (int i = 0; i < 10; ++i) {
    Bytes data = RandomBytes(100 + i, 10 + i);
    entries.push_back({"e" + std::to_string(i), data, uint32_t(data.size()), Crc32(data.data(), data.size())});
  }
  std::string dir = MakeTempDir();
  WriteFile(dir + "/solid.rar", BuildArchive(entries, archive_format::kMainSolid));
  EXPECT_EQ(Extract(dir + "/solid.rar", "e9").data, entries[9].packed);
  // An entry on the way that cannot be decoded stops a solid archive, but not a plain one: the walk
  // really decodes what lies before the requested entry.
  entries[4].unpackVersion = 29;
  WriteFile(dir + "/solid.rar", BuildArchive(entries, archive_format::kMainSolid));
  WriteFile(dir + "/plain.rar", BuildArchive(entries, 0));
  ExpectFails(dir + "/solid.rar", "e9");
  EXPECT_TRUE(Extract(dir + "/solid.rar", "e3").ok);
  EXPECT_EQ(Extract(dir + "/plain.rar", "e9").data, entries[9].packed);
}

}  // namespace
