// Replacing a file whole: afterwards it holds the new content or the old, never a part of either, and no
// temporary file is left beside it.
#include "core/file_replace.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class FileReplace : public testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX in place and creates the folder, so each test starts in its own
  // empty folder; a null result fails the set-up.
  void SetUp() override {
    char pattern[] = "/tmp/talvora-replace-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  // Sorted so that comparisons don't depend on directory order; a temporary file left beside the
  // target shows up as an extra name.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder;
};

TEST_F(FileReplace, NewContentTakesTheOldFilesPlaceAndPermissions) {
  const fs::path path = folder / "results.txt";
  Write(path, "old");
  // The old file gets mode 0640 so the later check shows the replacement kept the old file's
  // permissions rather than getting a default mode.
  chmod(path.c_str(), 0640);
  std::string reason;
  ASSERT_TRUE(ReplaceFile(path, "new, and longer than the old", &reason)) << reason;
  EXPECT_EQ(Read(path), "new, and longer than the old");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
  // Empty content is a valid replacement and leaves a zero-length file, not a failure.
  ASSERT_TRUE(ReplaceFile(path, "", &reason)) << reason;
  EXPECT_EQ(Read(path), "");
  // A file that is not there yet is made the same way.
  ASSERT_TRUE(ReplaceFile(folder / "talvora11.cfg", "cfg", &reason)) << reason;
  EXPECT_EQ(Read(folder / "talvora11.cfg"), "cfg");
  EXPECT_EQ(Names(), (std::vector<std::string>{"results.txt", "talvora11.cfg"}));
}

// A full disk, as a file-size limit (no root needed): the write fails part way through the new content.
TEST_F(FileReplace, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
  const fs::path path = folder / "results.htm";
  const std::string old(3000, 'o');
  Write(path, old);
  // Flushing before fork stops output buffered in this process from being written a second time by
  // the child.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    // With SIGXFSZ ignored, writing past the limit fails with EFBIG instead of killing the child.
    // The 4096-byte limit lets the 3000-byte old file stand but stops the 8000-byte new content
    // part way.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    // The limit is set only in the child, so the test process keeps writing normally. Exit codes 1
    // to 3 tell the parent which outcome occurred.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    std::string reason;
    if (ReplaceFile(path, std::string(8000, 'n'), &reason)) _exit(1);
    _exit(reason == std::strerror(EFBIG) ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: replaced anyway, 2: another reason, 3: no limit";
  // Back in the parent, the old bytes must be intact and the folder must hold no name but the
  // target.
  EXPECT_EQ(Read(path), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"results.htm"});
}

TEST_F(FileReplace, AVanishedFolderIsAFailureWithItsReason) {
  std::string reason;
  // The missing "gone" folder makes the write fail before any file exists, and the reason is the
  // system's ENOENT message.
  EXPECT_FALSE(ReplaceFile(folder / "gone" / "results.xls", "new", &reason));
  EXPECT_EQ(reason, std::strerror(ENOENT));
  EXPECT_TRUE(Names().empty());
}

TEST_F(FileReplace, NotedFailuresAreReportedOneLineEachOnStandardErrorAndInTheErrorLog) {
  const fs::path previous = fs::current_path();
  // Working inside the test folder puts the relative "gone/results.htm" path and the errlog.txt
  // written by the report there too.
  fs::current_path(folder);
  EXPECT_FALSE(ReplaceFileOrNote("gone/results.htm", "new"));
  NoteFileLeftAlone("read", "results.txt", "Input/output error");
  testing::internal::CaptureStderr();
  ReportFilesLeftAlone("Talvora");
  const std::string expected =
      "Talvora: could not write gone/results.htm: No such file or directory; nothing was changed\n"
      "Talvora: could not read results.txt: Input/output error; nothing was changed\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
  EXPECT_EQ(Read("errlog.txt"), expected);
  // Reported once: the notes are gone.
  testing::internal::CaptureStderr();
  ReportFilesLeftAlone("Talvora");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  fs::current_path(previous);
}

}  // namespace
