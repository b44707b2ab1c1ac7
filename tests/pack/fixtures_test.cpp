// Archives made by real 2.x and 1.5 archivers: every entry lists and extracts with the recorded size,
// CRC-32 and SHA-256.
#include <gtest/gtest.h>

#include "pack/crc32.h"
#include "pack/pack.h"
#include "pack_test_util.h"

using namespace pack_test;

namespace {

// Lowercase hex SHA-256 digests shared by both big archives, since they hold the same three files
// under differently cased names; each is compared as a string with Sha256Hex's output.
const char kExeSha[] = "8557928804f57ecc340b3bb38b095a3607474ec8deb0076f316fcfe02b562106";
const char kJpgSha[] = "b251c7501fb0f55dd4a92feabe0a6f5733bc40a02679498155fae9b30138fc53";
const char kTxtSha[] = "4d581d93d369f6e1c9b295ff38d82dabd577f927dfaf0c35818c015c85e322d9";

// One expected entry: the archive holding it, its name as stored (with a backslash separator where
// it sits in a folder), and the unpacked size, CRC-32 and digest its extraction must reproduce.
struct FixtureEntry {
  const char* archive;
  const char* name;
  uint32_t size;
  uint32_t crc;
  const char* sha256;
};

const FixtureEntry kEntries[] = {
    {"Rar2.rar", "exe\\test.exe", 45056, 0xcfb109c8, kExeSha},
    {"Rar2.rar", "jpg\\test.jpg", 40372, 0x088814e3, kJpgSha},
    {"Rar2.rar", "????.txt", 15498, 0x9bd160fa, kTxtSha},
    {"Rar15.rar", "EXE\\TEST.EXE", 45056, 0xcfb109c8, kExeSha},
    {"Rar15.rar", "JPG\\TEST.JPG", 40372, 0x088814e3, kJpgSha},
    {"Rar15.rar", "TECT.TXT", 15498, 0x9bd160fa, kTxtSha},
    {"rar2-unix-owner.rar", "file.txt", 4, 0x7e3265a8,
     "b5bb9d8014a0f9b1d61e21e796d78dccdf1352f23cd32812f4850b878ae4944c"},
    {"rar202-comment-nopsw.rar", "FILE1.TXT", 7, 0x7a197dba,
     "2b69a7f7ba9698a49a49a33d4857610b4408109ff096e5d5ec2a1394cf33314a"},
    {"rar202-comment-nopsw.rar", "FILE2.TXT", 7, 0x785fc3e3,
     "24040d7b811b76bf0b32993100e66d4d2dadd90ca3e5d250c17a0f20491a3531"},
};

// Each entry is checked three ways, so a wrong length, a CRC taken over the wrong span and a
// change only the stronger digest catches each fail on their own; ASSERT stops at a failed
// extraction before its empty buffer is measured.
TEST(PackFixtures, EveryEntryExtractsWithItsRecordedDigest) {
  for (const FixtureEntry& e : kEntries) {
    SCOPED_TRACE(std::string(e.archive) + " " + e.name);
    Extracted x = Extract(FixturePath(e.archive), e.name);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.data.size(), e.size);
    EXPECT_EQ(Crc32(x.data.data(), x.data.size()), e.crc);
    EXPECT_EQ(Sha256Hex(x.data), e.sha256);
  }
}

// Folder entries are listed too: Rar2 lists five names though only three of them are files in
// kEntries.
TEST(PackFixtures, ListingsKeepArchiveOrderAndHeaderValues) {
  struct Expected {
    const char* archive;
    std::vector<std::string> names;
  };
  const Expected expected[] = {
      {"Rar2.rar", {"exe", "jpg", "exe\\test.exe", "jpg\\test.jpg", "????.txt"}},
      {"Rar15.rar", {"EXE", "EXE\\TEST.EXE", "JPG", "JPG\\TEST.JPG", "TECT.TXT"}},
      {"rar2-unix-owner.rar", {"file.txt"}},                     // the owner sub-block after it is passed over
      {"rar202-comment-nopsw.rar", {"FILE1.TXT", "FILE2.TXT"}},  // comment blocks passed over
  };
  for (const Expected& ex : expected) {
    SCOPED_TRACE(ex.archive);
    ArchiveEntry* list = nullptr;
    int count = ListPack(FixturePath(ex.archive).c_str(), &list);
    // The count ListPack returns must match the length of the linked list walked below.
    ASSERT_EQ(count, int(ex.names.size()));
    std::vector<std::string> names;
    for (ArchiveEntry* e = list; e; e = e->next) names.push_back(e->name);
    EXPECT_EQ(names, ex.names);
    FreePackList(list);
  }
  ArchiveEntry* list = nullptr;
  ASSERT_EQ(ListPack(FixturePath("Rar15.rar").c_str(), &list), 5);
  // In Rar15's order the first entry is the EXE folder, so the second is EXE\TEST.EXE; its
  // nameSize of 12 is the length of that name with no terminator counted.
  const ArchiveEntry* exe = list->next;
  EXPECT_EQ(exe->packedSize, 18672u);
  EXPECT_EQ(exe->unpackedSize, 45056u);
  EXPECT_EQ(exe->fileCrc, 0xcfb109c8u);
  EXPECT_EQ(exe->unpackVersion, 15);
  EXPECT_EQ(exe->method, '3');
  EXPECT_EQ(exe->nameSize, 12);
  // The folder is told from the file by IsFolderEntry rather than by its name.
  EXPECT_TRUE(IsFolderEntry(*list));
  EXPECT_FALSE(IsFolderEntry(*exe));
  FreePackList(list);
}

TEST(PackFixtures, NamesMatchWithEitherSeparatorAndAnyCase) {
  for (const char* name : {"EXE/TEST.EXE", "exe\\test.exe", "Exe/Test.Exe"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Extract(FixturePath("Rar15.rar"), name).ok);
    EXPECT_TRUE(Extract(FixturePath("Rar2.rar"), name).ok);
  }
  // Near misses must fail: an underscore instead of a separator, the bare file name without its
  // folder, a cut extension, a trailing space and the empty name; each must also leave no data
  // behind.
  for (const char* name : {"exe_test.exe", "test.exe", "exe\\test.ex", "exe\\test.exe ", ""}) {
    SCOPED_TRACE(name);
    Extracted x = Extract(FixturePath("Rar2.rar"), name);
    EXPECT_FALSE(x.ok);
    EXPECT_TRUE(x.data.empty());
  }
}

}  // namespace

namespace {

// Found by the fuzzer: with two entries of the same name, the first is the one extracted.
TEST(PackFixtures, DuplicateNamesExtractTheFirst) {
  // The two names differ only in case, which the lookup ignores; the sizes 10 and 20 differ, so
  // the comparison shows which entry was taken.
  Bytes first = RandomBytes(10, 1), second = RandomBytes(20, 2);
  std::string dir = MakeTempDir();
  WriteFile(dir + "/dup.rar", BuildArchive({{"FILE.TXT", first, 10, Crc32(first.data(), 10)},
                                            {"file.txt", second, 20, Crc32(second.data(), 20)}}));
  EXPECT_EQ(Extract(dir + "/dup.rar", "File.Txt").data, first);
}

}  // namespace

namespace {

// 0xCBF43926 is the well-known CRC-32 check value for "123456789", and empty input gives 0.
TEST(PackFixtures, Crc32KnownValuesAndContinuation) {
  const std::string check = "123456789";
  EXPECT_EQ(Crc32(check.data(), check.size()), 0xCBF43926u);
  EXPECT_EQ(Crc32("", 0), 0u);
  Bytes data = RandomBytes(1000, 77);
  uint32_t whole = Crc32(data.data(), data.size());
  // The third argument continues a running CRC: passing the prefix's CRC with the rest of the
  // buffer must give the whole buffer's CRC, down to an empty prefix at split 0 and a one-byte
  // tail at 999.
  for (size_t split : {0, 1, 7, 8, 9, 500, 999}) {
    uint32_t first = Crc32(data.data(), split);
    EXPECT_EQ(Crc32(data.data() + split, data.size() - split, first), whole) << split;
  }
}

}  // namespace
