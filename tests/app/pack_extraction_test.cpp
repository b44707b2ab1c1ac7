/*
 * Exercises unpacking packs into the Data folder. WritePack builds a pack with PackWriter, and the
 * tests cover writing files whole, unpacking the start-up pack, deleting what listings name and
 * undoing a failed run. Each PackExtraction test runs with a fresh mkdtemp folder as the working
 * directory, so StartupPackFile and Data resolve inside it. ResetPackExtraction runs before and
 * after each test, so kept state such as StartupPackListing does not carry between tests.
 * CreateDataFolder always precedes UnpackStartupPack.
 */
#include "app/pack_extraction.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/loading_screen.h"
#include "pack/pack.h"
#include "pack/writer.h"

namespace fs = std::filesystem;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;  // name, content

// Names run file0.dat, file1.dat, and so on, with content "content <i>", so each entry's bytes
// identify it.
Entries NumberedEntries(int count) {
  Entries entries;
  for (int i = 0; i < count; ++i)
    entries.push_back({"file" + std::to_string(i) + ".dat", "content " + std::to_string(i)});
  return entries;
}

// The password defaults to PackPassword, the one the extraction code opens packs with; passing
// another gives a wrongly locked pack.
void WritePack(const std::string& path, const Entries& entries, const std::string& password = PackPassword) {
  PackWriter writer;
  ASSERT_TRUE(writer.Open(path, password)) << writer.error();
  for (const auto& [name, content] : entries)
    ASSERT_TRUE(writer.Add(name, reinterpret_cast<const uint8_t*>(content.data()), uint32_t(content.size())))
        << writer.error();
  ASSERT_TRUE(writer.Close()) << writer.error();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Paths are relative to the folder and sorted, so nested files appear as "sub/name" and an empty
// folder gives an empty list.
std::vector<std::string> FolderContents(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(entry.path(), folder));
  std::sort(names.begin(), names.end());
  return names;
}

// Each test runs in an empty install folder of its own.
class PackExtraction : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/talvora-extract-XXXXXX";
    folder = mkdtemp(pattern);
    previous = fs::current_path();
    fs::current_path(folder);
    // Cleared after changing directory, so no listing or record of created files from an earlier
    // test applies here.
    ResetPackExtraction();
  }
  void TearDown() override {
    ResetPackExtraction();
    fs::current_path(previous);
    fs::remove_all(folder);
  }
  fs::path folder;
  fs::path previous;
};

TEST_F(PackExtraction, WriteWholeFileWritesBytesOrAnEmptyFileAndFailsWhereItCannotWrite) {
  // 0x1A and "\r\n" would be altered by a text-mode write, so a byte-for-byte match shows the
  // write is binary.
  const uint8_t bytes[] = {0, 1, 2, 0x1A, '\r', '\n'};
  EXPECT_TRUE(WriteWholeFile("a.bin", bytes, sizeof bytes));
  EXPECT_EQ(ReadFile("a.bin"), std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  // A null buffer writes nothing whatever the size, here 99, yet still truncates the existing file
  // to zero bytes and counts as success.
  EXPECT_TRUE(WriteWholeFile("a.bin", nullptr, 99));  // truncates, writes nothing
  EXPECT_EQ(fs::file_size("a.bin"), 0u);
  EXPECT_FALSE(WriteWholeFile("absent/a.bin", bytes, sizeof bytes));
}

TEST_F(PackExtraction, AFileThatCannotBeWrittenWholeFailsAndIsNotLeftShort) {
  // A file-size limit stands in for a full disk: the write stops part of the way.
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  auto savedHandler = signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered and the hard limit is kept, so the saved limit can be restored
  // afterwards; SIGXFSZ is ignored so the write returns an error instead of ending the process.
  struct rlimit small = {4096, saved.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  std::vector<uint8_t> big(100000, 7);
  bool written = WriteWholeFile("big.bin", big.data(), uint32_t(big.size()));
  // The limit and handler are restored before the checks, so a failed expectation cannot leave
  // later tests writing under the limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedHandler);
  EXPECT_FALSE(written);
  // A write that stops part way removes its file, so no short file remains.
  EXPECT_FALSE(fs::exists("big.bin"));
}

TEST_F(PackExtraction, StartupPackNeedsExactlyItsEntriesWrittenWhole) {
  struct Case {
    const char* what;
    Entries entries;
    bool expected;
  };
  Entries withEscape = NumberedEntries(20);
  withEscape.push_back({"../escaped.txt", "outside"});
  Entries withAbsolute = NumberedEntries(20);
  withAbsolute.push_back({"/tmp/talvora-absolute.txt", "outside"});
  // Only exactly 21 plain names unpack successfully. A name climbing out with ".." or an absolute
  // name fails the whole unpack, though the listing still counts every entry.
  Case cases[] = {
      {"21 entries", NumberedEntries(21), true},  {"20 entries", NumberedEntries(20), false},
      {"22 entries", NumberedEntries(22), false}, {"a name climbing out of Data", withEscape, false},
      {"an absolute name", withAbsolute, false},
  };
  for (const Case& c : cases) {
    ResetPackExtraction();
    fs::remove_all("Data");
    WritePack(StartupPackFile, c.entries);
    ASSERT_TRUE(CreateDataFolder());
    EXPECT_EQ(UnpackStartupPack(), c.expected) << c.what;
    EXPECT_EQ(StartupPackListing.count, int(c.entries.size())) << c.what;
    for (const auto& [name, content] : c.entries) {
      // Escaping names are skipped here because the checks below show nothing was written outside
      // Data for them.
      if (name.find("..") != std::string::npos || name[0] == '/') continue;
      EXPECT_EQ(ReadFile(fs::path("Data") / name), content) << c.what << ": " << name;
    }
    EXPECT_FALSE(fs::exists("escaped.txt")) << c.what;
    EXPECT_FALSE(fs::exists("/tmp/talvora-absolute.txt")) << c.what;
  }
}

TEST_F(PackExtraction, MissingDamagedOrWronglyLockedPacksUnpackNothingWhole) {
  // With no pack file the listing is empty and the unpack fails.
  EXPECT_FALSE(UnpackStartupPack());  // no pack at all: an empty listing
  EXPECT_EQ(StartupPackListing.count, 0);

  ResetPackExtraction();
  WritePack(StartupPackFile, NumberedEntries(21), "another password");
  ASSERT_TRUE(CreateDataFolder());
  // A wrong password writes no entry, so Data stays empty.
  EXPECT_FALSE(UnpackStartupPack());
  EXPECT_EQ(FolderContents("Data"), std::vector<std::string>{});

  // One byte of one entry's data changed: that entry fails its check, the other 20 are written.
  ResetPackExtraction();
  WritePack(StartupPackFile, NumberedEntries(21));
  std::string pack = ReadFile(StartupPackFile);
  size_t last = pack.size() - 8;  // inside the last entry's stored data, before the end marker
  // XOR with 0x55 changes every affected bit of that one byte. Only the entry holding it fails, so
  // 20 of the 21 files are written and the unpack still reports failure.
  pack[last] = char(pack[last] ^ 0x55);
  std::ofstream(StartupPackFile, std::ios::binary) << pack;
  EXPECT_FALSE(UnpackStartupPack());
  EXPECT_EQ(FolderContents("Data").size(), 20u);
}

TEST_F(PackExtraction, DeletionRemovesOnlyWhatTheListingsNameInsideData) {
  // Backslash separators in names are read as folder separators: "sub\\c.txt" matches
  // Data/sub/c.txt. "..\\keep.txt" and the absolute name must not reach outside Data.
  WritePack("one.pk", {{"a.txt", "a"}, {"..\\keep.txt", "x"}, {"/tmp/talvora-keep-absolute.txt", "x"}});
  WritePack("two.pk", {{"b.txt", "b"}, {"sub\\c.txt", "c"}});
  ArchiveEntry* one = nullptr;
  ArchiveEntry* two = nullptr;
  ASSERT_EQ(ListPack("one.pk", &one), 3);
  ASSERT_EQ(ListPack("two.pk", &two), 2);
  fs::create_directories("Data/sub");
  for (const char* name : {"Data/a.txt", "Data/b.txt", "Data/sub/c.txt", "keep.txt", "/tmp/talvora-keep-absolute.txt"})
    std::ofstream(name) << "x";

  // Deletion removes the listed files inside Data but keeps a sub-folder that still exists after
  // its file goes.
  DeleteExtractedFiles(one, two);
  EXPECT_TRUE(fs::exists("keep.txt"));
  EXPECT_TRUE(fs::exists("/tmp/talvora-keep-absolute.txt"));
  fs::remove("/tmp/talvora-keep-absolute.txt");
  // The empty sub-folder is not named by any entry, so "Data" stays with it.
  EXPECT_EQ(FolderContents("Data"), std::vector<std::string>{"sub"});

  fs::remove("Data/sub");
  // With Data empty, the second pass removes the folder itself; FreePackList then frees both
  // listings from ListPack.
  DeleteExtractedFiles(one, two);
  EXPECT_FALSE(fs::exists("Data"));
  FreePackList(one);
  FreePackList(two);
}

TEST_F(PackExtraction, AFailedRunRemovesWhatItCreatedAndKeepsWhatWasThere) {
  WritePack(StartupPackFile, NumberedEntries(3));
  // A first run finds no "Data": the folder and its files go again.
  ASSERT_TRUE(CreateDataFolder());
  // Three entries fail the exact count of 21. This run created Data, so undoing the run removes
  // the folder along with its files.
  EXPECT_FALSE(UnpackStartupPack());
  RemoveWhatThisRunUnpacked();
  EXPECT_FALSE(fs::exists("Data"));

  // A later run finds "Data" with one of the files and one of its own: both stay, as does the folder.
  ResetPackExtraction();
  fs::create_directory("Data");
  std::ofstream("Data/file1.dat") << "older";
  std::ofstream("Data/mine.txt") << "mine";
  // Data and a file the pack also names already existed. Undoing keeps both and the user's own
  // file, and file1.dat keeps the unpacked content written over it.
  ASSERT_TRUE(CreateDataFolder());
  EXPECT_FALSE(UnpackStartupPack());
  RemoveWhatThisRunUnpacked();
  EXPECT_EQ(FolderContents("Data"), (std::vector<std::string>{"file1.dat", "mine.txt"}));
  EXPECT_EQ(ReadFile("Data/file1.dat"), "content 1");  // unpacked over the older copy
}

// The cases agree with passed * 9 / total in integer division: 16*9/147 = 0, 17*9/147 = 153/147 =
// 1, 147*9/147 = 9 and 1*9/1 = 9.
TEST(LoadingProgress, EachNinthOfTheEntriesStartsTheNextBar) {
  struct Case {
    int passed;
    int total;
    int bar;
  } cases[] = {
      {1, 147, 0}, {16, 147, 0}, {17, 147, 1}, {33, 147, 2}, {146, 147, 8}, {147, 147, 9}, {1, 1, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressBarOfEntry(c.passed, c.total), c.bar) << c.passed << "/" << c.total;
}

}  // namespace
