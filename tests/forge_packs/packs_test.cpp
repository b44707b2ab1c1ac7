// The two data packs the build ships: what talvora-pack and unar make of them, whether they hold the
// forge's bytes, and whether every data name the program's source opens is in exactly one of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_path.h"
#include "pack/pack.h"
#include "tests/forge_packs/data_names.h"
#include "tools/forge/geometry/pack_contents.h"

namespace {

namespace fs = std::filesystem;
using forge_geometry::LoadingPackEntries;
using forge_geometry::StartupPackEntries;

// The password the packs are expected to open with; one test also checks that a different password
// fails.
const char kPassword[] = "vembrask";
const fs::path kDist = TALVORA_DIST_DIR;
// The forge's loose data files, which the packs' entries are compared with byte for byte.
const fs::path kContent = fs::path(TALVORA_BINARY_DIR) / "content" / "Data";

// A pack file and its entries in their expected order. entries refers to the vector the list
// function returns, so that vector must outlive the case.
struct PackCase {
  const char* file;
  const std::vector<std::string>& entries;
};
const std::vector<PackCase>& Packs() {
  // Built once, on first use.
  static const std::vector<PackCase> packs = {{"data.pk2", StartupPackEntries()}, {"data.pk1", LoadingPackEntries()}};
  return packs;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell command with stderr merged into stdout and collects all of the output. Returns the
// exit status, or -1 if popen fails or the child did not exit normally.
int RunCommand(const std::string& command, std::string* output = nullptr) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, n);
  int status = pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single-quotes the tool's path so spaces in it survive the shell. The arguments are passed as
// given, so callers quote their own paths.
std::string Tool(const std::string& arguments) { return std::string("'") + TALVORA_PACK_TOOL + "' " + arguments; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A fresh directory under /tmp, removed with everything in it when the object goes out of scope.
struct TempDir {
  fs::path path;
  TempDir() {
    char pattern[] = "/tmp/talvora-packs-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path); }
};

TEST(DataPacks, TheToolListsTwentyOneAndOneHundredFortySevenEncryptedEntriesInListOrder) {
  for (const PackCase& pack : Packs()) {
    SCOPED_TRACE(pack.file);
    std::string output;
    ASSERT_EQ(RunCommand(Tool("list '" + (kDist / pack.file).string() + "'"), &output), 0) << output;
    std::vector<std::string> lines = Lines(output);
    // Each entry line must end in " name (encrypted)", in list order. The size check is strict, so
    // some text must come before the name.
    ASSERT_EQ(lines.size(), pack.entries.size() + 2) << output;  // a heading, the entries, the count
    EXPECT_EQ(lines.back(), std::to_string(pack.entries.size()) + " entries");
    for (size_t i = 0; i < pack.entries.size(); ++i) {
      const std::string suffix = " " + pack.entries[i] + " (encrypted)";
      const std::string& line = lines[i + 1];
      EXPECT_TRUE(line.size() > suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
          << "line " << i + 1 << ": " << line << "\nexpected it to end with" << suffix;
    }
  }
}

TEST(DataPacks, EveryEntryIsStoredEncryptedAndNotSolid) {
  for (const PackCase& pack : Packs()) {
    ArchiveEntry* list = nullptr;
    // ListPack returns the entry count and hands back a linked list through its out parameter; the
    // list is freed with FreePackList.
    ASSERT_EQ(ListPack((kDist / pack.file).c_str(), &list), int(pack.entries.size())) << pack.file;
    for (ArchiveEntry* e = list; e; e = e->next) {
      EXPECT_EQ(e->method, '0') << e->name;
      EXPECT_EQ(e->unpackVersion, 20) << e->name;
      EXPECT_TRUE(e->flags & 0x0004) << e->name << " is not encrypted";
      EXPECT_FALSE(e->flags & 0x0010) << e->name << " is solid";
      EXPECT_FALSE(IsFolderEntry(*e)) << e->name;
    }
    FreePackList(list);
  }
}

TEST(DataPacks, TheToolTestPassesEveryEntryWithThePackPasswordAndNoneWithAnother) {
  for (const PackCase& pack : Packs()) {
    SCOPED_TRACE(pack.file);
    const std::string archive = "'" + (kDist / pack.file).string() + "'";
    const std::string count = std::to_string(pack.entries.size());
    std::string output;
    // The right password exits with 0 and every entry passes. A password one letter off exits with
    // 1 and every entry fails.
    EXPECT_EQ(RunCommand(Tool("test " + archive + " -p " + kPassword), &output), 0);
    EXPECT_EQ(Lines(output).back(), count + " passed, 0 failed") << output;
    EXPECT_EQ(RunCommand(Tool("test " + archive + " -p vembrasq"), &output), 1);
    EXPECT_EQ(Lines(output).back(), "0 passed, " + count + " failed");
  }
}

TEST(DataPacks, OurReaderGivesBackTheBytesTheForgeWrote) {
  for (const PackCase& pack : Packs())
    for (const std::string& name : pack.entries) {
      uint8_t* data = nullptr;
      uint32_t size = 0;
      // A return of 1 means success; the buffer belongs to the caller and is released with
      // std::free.
      ASSERT_EQ(ExtractPackEntry(&data, &size, name.c_str(), (kDist / pack.file).c_str(), kPassword), 1) << name;
      std::string extracted(reinterpret_cast<const char*>(data), size);
      std::free(data);
      EXPECT_TRUE(extracted == ReadAll(kContent / name)) << name << " differs from the forge's file";
    }
}

TEST(DataPacks, UnarExtractsTheBytesTheForgeWrote) {
  // command -v exits nonzero when the program is not on PATH, so the test is skipped rather than
  // failed.
  if (RunCommand("command -v unar") != 0) GTEST_SKIP() << "unar is not installed (Debian package unar)";
  for (const PackCase& pack : Packs()) {
    SCOPED_TRACE(pack.file);
    TempDir out;
    std::string output;
    ASSERT_EQ(RunCommand("unar -q -D -p " + std::string(kPassword) + " -o '" + out.path.string() + "' '" +
                             (kDist / pack.file).string() + "'",
                         &output),
              0)
        << output;
    std::set<std::string> extracted;
    // Only top-level names are collected, so every entry must land directly in the output folder.
    for (const auto& entry : fs::directory_iterator(out.path)) extracted.insert(entry.path().filename().string());
    EXPECT_EQ(extracted, std::set<std::string>(pack.entries.begin(), pack.entries.end()));
    for (const std::string& name : pack.entries)
      EXPECT_TRUE(ReadAll(out.path / name) == ReadAll(kContent / name)) << name << " differs from the forge's file";
  }
}

TEST(DataPacks, TheForgesDataFolderHoldsExactlyThePackedFilesEachInOnePack) {
  // A multiset over both lists: a count above 1 means a name is repeated within one pack or
  // appears in both packs.
  std::multiset<std::string> listed(StartupPackEntries().begin(), StartupPackEntries().end());
  listed.insert(LoadingPackEntries().begin(), LoadingPackEntries().end());
  for (const std::string& name : listed) EXPECT_EQ(listed.count(name), 1u) << name << " is listed twice";
  std::set<std::string> forged;
  for (const auto& entry : fs::directory_iterator(kContent)) forged.insert(entry.path().filename().string());
  // The loose folder must hold exactly the listed names, with nothing unpacked and nothing
  // missing.
  EXPECT_EQ(forged, std::set<std::string>(listed.begin(), listed.end()));
}

// Every data name in the program's source: a whole name must be an entry of exactly one pack, under the
// exact name the program opens (the packs' names are lower case, and the file system tells case apart);
// the start of a name must begin at least one entry.
TEST(DataPacks, EveryDataNameTheProgramOpensIsInExactlyOnePack) {
  // Counts how many packs hold each name. Keys carry the Data/ prefix so they compare directly
  // with what ResolveDataPath returns.
  std::map<std::string, int> packsHolding;
  for (const PackCase& pack : Packs())
    for (const std::string& name : pack.entries) ++packsHolding["Data/" + name];
  std::vector<DataNameUse> uses =
      FindDataNamesInTree(TALVORA_SOURCE_DIR, {"app", "scenes", "render", "bench", "platform"});
  ASSERT_FALSE(uses.empty()) << "no data names found in the program's source";
  for (const DataNameUse& use : uses) {
    std::string opened = ResolveDataPath(use.literal);
    if (!use.partial) {
      // For a whole name, operator[] yields 0 when no pack holds it, and that 0 is what the
      // failure shows.
      EXPECT_EQ(packsHolding[opened], 1) << use.where << ": \"" << use.literal << "\" opens " << opened;
      continue;
    }
    // Printf conversions stand for any text; an appended literal for any ending.
    std::string pattern;
    // Escapes regex metacharacters and turns each printf conversion into ".+". A conversion is '%'
    // plus any digits, flags, '.' or 'l'; the loop's increment then skips the conversion letter.
    // For example, Data/sc%d.jpg becomes Data/sc.+\.jpg.
    for (size_t i = 0; i < opened.size(); ++i) {
      if (opened[i] == '%') {
        i = opened.find_first_not_of("0123456789-+ .l", i + 1);
        if (i == std::string::npos) break;
        pattern += ".+";
      } else {
        if (std::string("\\^$.|?*+()[]{}").find(opened[i]) != std::string::npos) pattern += '\\';
        pattern += opened[i];
      }
    }
    // The trailing ".*" lets an appended literal match any ending, since regex_match must cover
    // the whole key.
    const std::regex names(pattern + ".*");
    EXPECT_TRUE(std::any_of(packsHolding.begin(), packsHolding.end(),
                            [&](const auto& held) { return std::regex_match(held.first, names); }))
        << use.where << ": no pack entry fits \"" << use.literal << "\"";
  }
}

}  // namespace
