// The talvora-pack command line: create, list, test and extract, its one-line errors, and extraction
// never writing outside the output folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "pack/entry_name.h"
#include "pack/writer.h"
#include "pack_test_util.h"

using namespace pack_test;
namespace fs = std::filesystem;

namespace {

// The command-line binary is expected under dist/ in the build folder; the first test asserts that
// it exists.
const std::string kTool = std::string(TALVORA_BINARY_DIR) + "/dist/talvora-pack";

int Tool(const std::string& arguments, std::string* output = nullptr) {
  return RunCommand(kTool + " " + arguments, output);
}

TEST(PackTool, CreateTestListAndExtractRoundTrip) {
  ASSERT_TRUE(fs::exists(kTool)) << kTool;
  std::string dir = MakeTempDir();
  fs::create_directories(dir + "/src/data/sub");
  Bytes big = RandomBytes(200000, 5), small = RandomBytes(33, 6);
  WriteFile(dir + "/src/data/big.bin", big);
  WriteFile(dir + "/src/data/sub/small.txt", small);
  WriteFile(dir + "/src/top.txt", Bytes{'h', 'i'});
  std::string out;
  // -C makes names relative to src, and the data folder is walked, so the archive holds three
  // entries: two under data and top.txt.
  ASSERT_EQ(Tool("create " + dir + "/p.rar -p vembrask -C " + dir + "/src data top.txt", &out), 0) << out;

  ASSERT_EQ(Tool("list " + dir + "/p.rar", &out), 0);
  // The list shows names with the backslash separators they are stored with.
  EXPECT_NE(out.find("data\\big.bin (encrypted)"), std::string::npos) << out;
  EXPECT_NE(out.find("3 entries"), std::string::npos) << out;

  EXPECT_EQ(Tool("test " + dir + "/p.rar -p vembrask", &out), 0);
  EXPECT_NE(out.find("3 passed, 0 failed"), std::string::npos) << out;
  // A wrong password gives status 1 with every entry failing, not a usage error.
  EXPECT_EQ(Tool("test " + dir + "/p.rar -p wrong", &out), 1);
  EXPECT_NE(out.find("0 passed, 3 failed"), std::string::npos) << out;

  ASSERT_EQ(Tool("extract " + dir + "/p.rar -p vembrask -o " + dir + "/all", &out), 0) << out;
  EXPECT_EQ(ReadFile(dir + "/all/data/big.bin"), big);
  EXPECT_EQ(ReadFile(dir + "/all/data/sub/small.txt"), small);
  // Selected entries only, named with either separator and any case.
  ASSERT_EQ(Tool("extract " + dir + "/p.rar -p vembrask -o " + dir + "/one DATA/SUB/small.txt", &out), 0) << out;
  EXPECT_EQ(ReadFile(dir + "/one/data/sub/small.txt"), small);
  // Only the named entry is written.
  EXPECT_FALSE(fs::exists(dir + "/one/top.txt"));
  RunCommand("rm -rf " + dir);
}

TEST(PackTool, ExtractNeverWritesOutsideTheOutputFolder) {
  std::string dir = MakeTempDir();
  fs::create_directories(dir + "/out");
  PackWriter writer;
  ASSERT_TRUE(writer.Open(dir + "/evil.rar", ""));
  uint8_t x = 'x';
  // Each name except ok.txt would leave the output folder if its separators or drive prefix were
  // honoured.
  for (const char* name : {"../escaped.txt", "/absolute.txt", "C:\\drive.txt", "a\\..\\..\\deep.txt", "ok.txt"})
    ASSERT_TRUE(writer.Add(name, &x, 1));
  ASSERT_TRUE(writer.Close());
  std::string out;
  // Unsafe entries are skipped, not fatal: ok.txt is still extracted, but the status is 1.
  EXPECT_EQ(Tool("extract " + dir + "/evil.rar -o " + dir + "/out", &out), 1);
  EXPECT_NE(out.find("refusing unsafe entry name"), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(dir + "/out/ok.txt"));
  EXPECT_FALSE(fs::exists(dir + "/escaped.txt"));
  EXPECT_FALSE(fs::exists(dir + "/deep.txt"));
  EXPECT_FALSE(fs::exists("/absolute.txt"));
  size_t files = 0;
  // Counting every regular file under the temporary folder catches a file written anywhere inside
  // it.
  for (auto& e : fs::recursive_directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 2u);  // the archive and ok.txt
  // The tool will not store such names either.
  EXPECT_EQ(Tool("create " + dir + "/x.rar -C " + dir + "/out ../evil.rar", &out), 1);
  EXPECT_NE(out.find("refusing"), std::string::npos) << out;
  RunCommand("rm -rf " + dir);
}

TEST(PackTool, ErrorsAreOneLine) {
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  std::string dir = MakeTempDir();
  WriteFile(dir + "/junk.rar", RandomBytes(100, 9));
  // Status 2 marks a usage error, and 1 a failure with the archive or the named files.
  const Case cases[] = {
      {"", 2, "missing command or archive"},
      {"frobnicate x.rar", 2, "unknown command frobnicate"},
      {"--bogus", 2, "unknown option --bogus"},
      {"-x x.rar", 2, "unknown option -x"},
      {"extract x.rar -p", 2, "option -p needs a value"},
      {"list " + dir + "/missing.rar", 1, "cannot open"},
      {"extract " + dir + "/junk.rar", 1, "cannot read " + dir + "/junk.rar as an archive"},
      {"list " + dir + "/junk.rar", 1, "cannot read " + dir + "/junk.rar as an archive"},
      {"create " + dir + "/new.rar " + dir + "/nothing-here", 1, "no such file"},
      {"create " + dir + "/new.rar", 1, "create needs at least one FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string out;
    EXPECT_EQ(Tool(c.arguments, &out), c.status);
    // An rfind starting at position 0 tests that the output begins with the prefix.
    EXPECT_EQ(out.rfind("talvora-pack: ", 0), 0u) << out;
    // Only the first line is searched, so a message found on a later line fails the case.
    std::string first = out.substr(0, out.find('\n'));
    EXPECT_NE(first.find(c.message), std::string::npos) << out;
  }
  RunCommand("rm -rf " + dir);
}

}  // namespace

namespace {

TEST(PackEntryNames, UnsafeNamesHaveNoRelativePath) {
  const std::pair<const char*, const char*> cases[] = {
      {"data\\logo.jpg", "data/logo.jpg"},
      {"a/b/c.txt", "a/b/c.txt"},
      {"..x/y..", "..x/y.."},
      {"../x", ""},
      {"a\\..\\..\\x", ""},
      {"a/..", ""},
      {"/etc/passwd", ""},
      {"\\x", ""},
      {"C:\\x", ""},
      {"c:x", ""},
      {"", ""},
  };
  // Backslashes become slashes, and empty, absolute, drive-qualified or ".."-containing names give
  // an empty path; dots inside a component, as in "..x", are kept.
  for (const auto& [stored, expected] : cases) EXPECT_EQ(SafeRelativePath(stored), expected) << stored;
}

}  // namespace
