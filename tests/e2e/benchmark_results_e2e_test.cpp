// A whole benchmark run of the real program, as `make run` starts it: every scene behind its title card,
// then the three results files and the final score on standard output. Needs a display (make test gives
// a virtual one).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/results_page.h"
#include "benchmark_run.h"
#include "pack/pack.h"

namespace {

using namespace benchmark_run;
namespace fs = std::filesystem;

// What `make run` passes, with a name that must show as text in the page and the sheet.
const std::vector<std::string> fullRun = {
    "-b", "-r", "640x480@32", "-f",        "0", "-g", "128", "-s", "1,2,3,4,5,6,7,8,9,10,11,12",
    "-d", "0",  "-n",         "<b>e2e</b>"};

TEST_F(BenchmarkRunEndToEnd, FullRunWritesTheThreeResultsFilesAndPrintsTheScore) {
  std::vector<std::string> runLines;  // "Run: <date> <time>" of each run, oldest first
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    if (run > 1) std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // a later time stamp
    Finished finished = RunProgram(fullRun);
    EXPECT_EQ(finished.exitCode, 0);
    EXPECT_EQ(finished.standardError, "");
    EXPECT_EQ(ReadText(home / "errlog.txt"), "");

    // The final score is the last line, for scripts; before it only the frame-time table, a line per scene.
    const std::vector<std::string> out = Lines(finished.standardOutput);
    ASSERT_GE(out.size(), 2u) << finished.standardOutput;
    EXPECT_EQ(out[0].rfind("scene ", 0), 0u) << out[0];
    for (size_t line = 1; line + 1 < out.size(); ++line)
      EXPECT_TRUE(std::regex_match(out[line], std::regex("[A-Z]+ +(\\d+|Abort) +[0-9.-]+ +[0-9.-]+ +[0-9-]+ +(\\d+%|n/a|-) +([0-9.]+ M(tri|pix)/s|n/a|-)")))
          << out[line];
    std::smatch score;
    ASSERT_TRUE(std::regex_match(out.back(), score, std::regex("Final score: (\\d+) ZEDAZEVIRADU")))
        << finished.standardOutput;
    EXPECT_TRUE(finished.standardOutput.ends_with(" ZEDAZEVIRADU\n"));
    const int finalScore = std::stoi(score[1]);
    const std::string scoreText = finalScore > 0 ? std::to_string(finalScore) : "n/a";

    // Three lines per run, appended.
    const std::vector<std::string> report = Lines(ReadText(home / "results.txt"));
    ASSERT_EQ(report.size(), size_t(3 * run));
    const size_t first = size_t(3 * (run - 1));
    EXPECT_EQ(report[first].rfind("System: ", 0), 0u) << report[first];
    EXPECT_EQ(report[first + 1], "Mode: 640x480@32");
    std::smatch when;
    ASSERT_TRUE(
        std::regex_match(report[first + 2], when, std::regex("Run: (\\d{1,2}/\\d{1,2}/\\d{4}) (\\d\\d:\\d\\d:\\d\\d)")))
        << report[first + 2];
    runLines.push_back(report[first + 2]);

    // The page: one marker, one block per run with the newest on top, carrying this run's score and time.
    const std::string page = ReadText(home / "results.htm");
    EXPECT_EQ(Count(page, "<!--end-->"), 1u);
    EXPECT_EQ(Count(page, "<hr size=1 color=white width=870 align=left>"), size_t(run));
    const size_t newest = page.find("<!--end-->");
    const std::string stamp = "640x480<br>32bpp<br>" + when[1].str() + "<br>" + when[2].str();
    EXPECT_NE(page.find(stamp, newest), std::string::npos);
    EXPECT_NE(page.find("<font color=#FFFFFF>" + scoreText + "</font></span></b>", newest), std::string::npos);
    EXPECT_EQ(Count(page, "&lt;b&gt;e2e&lt;/b&gt;"), size_t(run));
    EXPECT_EQ(Count(page, "<b>e2e</b>"), 0u);

    // The sheet: one table per run, each with its score and the name as text.
    const std::string sheet = ReadText(home / "results.xls");
    EXPECT_EQ(Count(sheet, "<table class=h0 width=870"), size_t(run));
    EXPECT_NE(sheet.find("<span class=h0>" + scoreText + "</span></b>"), std::string::npos);
    EXPECT_EQ(Count(sheet, "&lt;b&gt;e2e&lt;/b&gt;"), size_t(run));
  }
  // The page's newest block is the second run's: its stamp comes before the first run's.
  ASSERT_EQ(runLines.size(), 2u);
  ASSERT_NE(runLines[0], runLines[1]);
  {
    const std::string page = ReadText(home / "results.htm");
    auto stampOf = [](const std::string& runLine) {
      std::smatch when;
      std::regex_match(runLine, when, std::regex("Run: (\\S+) (\\S+)"));
      return when[1].str() + "<br>" + when[2].str();
    };
    EXPECT_LT(page.find(stampOf(runLines[1])), page.find(stampOf(runLines[0])));
  }
}

const char* const resultsFiles[] = {"results.htm", "results.xls", "results.txt"};

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The line each results file that could not be replaced gets, on standard error and in errlog.txt.
std::string LeftAloneLine(const std::string& file, int error) {
  return "Talvora: could not write " + file + ": " + std::strerror(error) + "; nothing was changed\n";
}

class ResultsDurability : public BenchmarkRunEndToEnd {
 protected:
  void SetUp() override {
    BenchmarkRunEndToEnd::SetUp();
    if (IsSkipped()) return;
    frameMs = "1000";
    Finished first = RunProgram(ShortRun("-i", "first"));
    ASSERT_EQ(first.exitCode, 0) << first.standardError;
  }
  std::map<std::string, std::string> ResultsNow() {
    std::map<std::string, std::string> files;
    for (const char* file : resultsFiles) files[file] = ReadText(home / file);
    return files;
  }
};

// A full disk, as a file-size limit on the program (SIGXFSZ ignored, so a write fails instead of killing
// it): no root needed. The limit lets the start-up pack's entries be unpacked again; the results files are
// made longer than it beforehand, so each new one fails part way through.
TEST_F(ResultsDurability, AFullDiskLeavesEveryResultsFileAsItWas) {
  ArchiveEntry* list = nullptr;
  ASSERT_GT(ListPack((home / "data.pk2").c_str(), &list), 0);
  uint32_t largest = 0;
  for (ArchiveEntry* e = list; e; e = e->next) largest = std::max(largest, e->unpackedSize);
  FreePackList(list);
  const size_t limit = largest + 65536;
  for (const char* file : resultsFiles) std::ofstream(home / file, std::ios::app) << std::string(limit, '\n');
  const auto before = ResultsNow();
  const auto namesBefore = Names(home);

  Finished full = RunProgram(ShortRun("-n", "full disk"),
                             "trap '' XFSZ; exec prlimit --fsize=" + std::to_string(limit) + " \"$@\"");
  EXPECT_EQ(full.exitCode, 0);
  EXPECT_EQ(LastLine(full.standardOutput), "Final score: 0 ZEDAZEVIRADU");
  const std::string errorLog = ReadText(home / "errlog.txt");
  for (const char* file : resultsFiles) {
    EXPECT_NE(full.standardError.find(LeftAloneLine(file, EFBIG)), std::string::npos) << full.standardError;
    EXPECT_NE(errorLog.find(LeftAloneLine(file, EFBIG)), std::string::npos) << errorLog;
  }
  EXPECT_TRUE(ResultsNow() == before);
  EXPECT_EQ(Names(home), namesBefore);  // no temporary file left
}

// Read-only: as root, where permission bits would not stop the writes, a read-only bind mount in a mount
// namespace of the run's own, with Data/ still writable; otherwise the folder's write permission taken away.
TEST_F(ResultsDurability, AReadOnlyInstallFolderLeavesEveryResultsFileAsItWas) {
  const bool root = geteuid() == 0;
  if (root && RunProgram({}, "unshare -m true").exitCode != 0) GTEST_SKIP() << "no mount namespace here";
  fs::create_directory(scratch / "data");
  const std::string readOnly =
      root ? "unshare -m sh -c 'mount --bind \"$TALVORA_HOME/Data\" \"$0\" && "
             "mount --bind \"$TALVORA_HOME\" \"$TALVORA_HOME\" && mount -o remount,bind,ro \"$TALVORA_HOME\" && "
             "mount --bind \"$0\" \"$TALVORA_HOME/Data\" && exec \"$@\"' " +
                 (scratch / "data").string() + " \"$@\""
           : "chmod a-w \"$TALVORA_HOME\"; \"$@\"; code=$?; chmod u+w \"$TALVORA_HOME\"; exit $code";
  const auto before = ResultsNow();
  const auto namesBefore = Names(home);

  Finished run = RunProgram(ShortRun("-n", "read-only"), readOnly);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(LastLine(run.standardOutput), "Final score: 0 ZEDAZEVIRADU");
  EXPECT_TRUE(std::regex_search(run.standardError, std::regex("Talvora: could not create runs/[0-9_-]+: " +
                                                              std::string(std::strerror(root ? EROFS : EACCES)))))
      << run.standardError;
  for (const char* file : resultsFiles)
    EXPECT_NE(run.standardError.find(LeftAloneLine(file, root ? EROFS : EACCES)), std::string::npos)
        << run.standardError;
  EXPECT_TRUE(ResultsNow() == before);
  EXPECT_EQ(Names(home), namesBefore);
}

// Twenty runs one after the other: every run's block is on the page with a signature that matches it,
// newest on top, and the sheet and the report hold twenty runs.
TEST_F(ResultsDurability, TwentyRunsLeaveTwentySignedBlocks) {
  fs::remove(home / "results.htm");
  fs::remove(home / "results.xls");
  fs::remove(home / "results.txt");
  for (int run = 1; run <= 20; ++run) {
    Finished finished = RunProgram(ShortRun("-n", "run-" + std::to_string(run)));
    ASSERT_EQ(finished.exitCode, 0) << "run " << run << ": " << finished.standardError;
    EXPECT_EQ(finished.standardError, "") << "run " << run;
  }
  const std::string page = ReadText(home / "results.htm");
  const std::string signatureOpen = "<table bgcolor=#", signatureClose = "></table>";
  std::vector<int> order;  // run numbers, top to bottom
  for (size_t at = page.find(signatureOpen); at != std::string::npos; at = page.find(signatureOpen, at)) {
    const std::string colour = page.substr(at + signatureOpen.size(), 6);
    const size_t start = page.find(signatureClose, at) + signatureClose.size();
    const size_t end = page.find(ResultsBlockEnd, start);
    ASSERT_NE(end, std::string::npos) << "a block without its end, after signature " << order.size();
    // A signature covers its block as the marker opens it.
    const std::string block = page.substr(start, end - start);
    EXPECT_EQ(BlockSignature(ResultsPageMarker + block), colour) << "block " << order.size();
    std::smatch name;
    if (std::regex_search(block, name, std::regex("<b>run-(\\d+)</b>"))) order.push_back(std::stoi(name[1]));
    at = end;
  }
  std::vector<int> newestFirst;
  for (int run = 20; run >= 1; --run) newestFirst.push_back(run);
  EXPECT_EQ(order, newestFirst);
  EXPECT_EQ(Count(page, ResultsPageMarker), 1u);
  EXPECT_TRUE(page.ends_with("</body></html>"));
  EXPECT_EQ(Count(ReadText(home / "results.xls"), "<table class=h0 width=870"), 20u);
  const std::vector<std::string> report = Lines(ReadText(home / "results.txt"));
  ASSERT_EQ(report.size(), 60u);
  for (size_t line = 0; line < report.size(); line += 3) EXPECT_EQ(report[line + 1], "Mode: 640x480@32");
}

}  // namespace
