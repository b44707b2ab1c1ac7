/*
 * Exercises the results writers in a temporary results folder: first the plain-text report on its
 * own, then WriteBenchmarkResults, which writes the page, the sheet and the text report and prints
 * the final score. A file that cannot be written or read is left unchanged and gets its own
 * message on standard error, while the other files are still written. The system is probed once
 * per run, and its text is shared by whichever writers need it.
 */
#include "bench/benchmark_results.h"
#include "bench/results_page.h"
#include "bench/text_report.h"
#include "core/file_replace.h"
#include "results_test_support.h"

using namespace results_test;

namespace {

class BenchmarkResults : public ResultsFolder {
 protected:
  // A fixed run time with only the date, hour and minute set; the page and the text report show it
  // as the run's date and time.
  static std::tm July17() {
    std::tm t{};
    t.tm_year = 103;
    t.tm_mon = 6;
    t.tm_mday = 17;
    t.tm_hour = 9;
    t.tm_min = 5;
    return t;
  }
};

// Each call adds System, Mode and Run lines after what the file already held. The first run
// reports the mode the fixture left in Settings, and the second reports the mode set here.
TEST_F(BenchmarkResults, TextReportAppendsThreeLinesPerRun) {
  WriteFile("results.txt", "earlier run\n");
  SystemDescription = "the machine";
  EXPECT_EQ(WriteTextReport("7/17/2003", "09:05:00"), 1);
  Settings.width = 640;
  Settings.height = 480;
  Settings.bitsPerPixel = 16;
  EXPECT_EQ(WriteTextReport("3/5/2004", "00:00:00"), 1);
  EXPECT_EQ(ReadFile("results.txt"),
            "earlier run\n"
            "System: the machine\nMode: 1024x768@32\nRun: 7/17/2003 09:05:00\n"
            "System: the machine\nMode: 640x480@16\nRun: 3/5/2004 00:00:00\n");
}

// A read-only report gives result 0 and one message, and its contents stay as they were.
TEST_F(BenchmarkResults, ReadOnlyTextReportIsLeftAloneWithAMessage) {
  WriteFile("results.txt", "kept\n");
  chmod("results.txt", 0444);
  SystemDescription = "the machine";
  testing::internal::CaptureStderr();
  int result = RunWithoutWriteOverride([] { return WriteTextReport("d", "t"); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Talvora: Can't overwrite TXT file for debug report.\n");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile("results.txt"), "kept\n");
}

// A report that is there but cannot be read is left alone: a new one would hold this run's lines only.
TEST_F(BenchmarkResults, UnreadableTextReportIsNotReplaced) {
  WriteFile("results.txt", "earlier runs\n");
  // Write-only: the report exists but cannot be read, so ReportFilesLeftAlone adds a line naming
  // it along with the system's reason.
  chmod("results.txt", 0200);
  SystemDescription = "the machine";
  testing::internal::CaptureStderr();
  int result = RunWithoutWriteOverride([] {
    int written = WriteTextReport("d", "t");
    ReportFilesLeftAlone("Talvora");
    return written;
  });
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Talvora: Can't overwrite TXT file for debug report.\n"
            "Talvora: could not read results.txt: Permission denied; nothing was changed\n");
  EXPECT_EQ(result, 0);
  // Read access is given back only so the test can check the contents.
  chmod("results.txt", 0600);
  EXPECT_EQ(ReadFile("results.txt"), "earlier runs\n");
}

TEST_F(BenchmarkResults, WritesAllThreeFilesAndPrintsTheScore) {
  MeasureEveryScene(100);
  testing::internal::CaptureStdout();
  EXPECT_EQ(WriteBenchmarkResults(July17()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Final score: 4807 ZEDAZEVIRADU\n");

  // The system is probed once, by the page, and its text reused by the sheet and the report.
  EXPECT_EQ(probeCalls, 1);
  EXPECT_NE(ReadFile("results.htm").find("7/17/2003<br>09:05:00"), std::string::npos);
  std::string sheet = ReadFile("results.xls");
  EXPECT_NE(sheet.find("<b><span class=h0>4807</span></b>"), std::string::npos);
  EXPECT_NE(sheet.find(probeText), std::string::npos);
  EXPECT_EQ(ReadFile("results.txt"), "System: " + probeText + "\nMode: 1024x768@32\nRun: 7/17/2003 09:05:00\n");
}

// A page without its markers is reported and left as it is, yet the call still returns 1 and the
// sheet and report are written.
TEST_F(BenchmarkResults, ABrokenPageStopsOnlyThePage) {
  MeasureEveryScene(100);
  WriteFile("results.htm", "no marker here");
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(WriteBenchmarkResults(July17()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Final score: 4807 ZEDAZEVIRADU\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Talvora: Can't find special identifiers in HTM file.\n");
  EXPECT_EQ(ReadFile("results.htm"), "no marker here");
  // The page gave up before it probed the system, so the sheet probed it and the report reused that.
  EXPECT_EQ(probeCalls, 1);
  EXPECT_NE(ReadFile("results.xls").find(probeText), std::string::npos);
  EXPECT_EQ(ReadFile("results.txt"), "System: " + probeText + "\nMode: 1024x768@32\nRun: 7/17/2003 09:05:00\n");
}

// The read-only page and report each give their own message and turn the result to 0, but the
// sheet is still written with the score.
TEST_F(BenchmarkResults, ReadOnlyFilesStopOnlyThemselves) {
  MeasureEveryScene(100);
  WriteEmptyResultsPage(false);
  std::string page = ReadFile("results.htm");
  chmod("results.htm", 0444);
  WriteFile("results.txt", "old\n");
  chmod("results.txt", 0444);
  testing::internal::CaptureStderr();
  int result = RunWithoutWriteOverride([] { return WriteBenchmarkResults(July17()); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Talvora: Can't overwrite HTM file for debug report.\n"
            "Talvora: Can't overwrite TXT file for debug report.\n");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile("results.htm"), page);
  EXPECT_EQ(ReadFile("results.txt"), "old\n");
  EXPECT_NE(ReadFile("results.xls").find("<b><span class=h0>4807</span></b>"), std::string::npos);
}

// With nothing measured the score is 0, and the page fills the unmeasured cells with n/a: two per
// scene plus four in class h1, and one per scene in class h3.
TEST_F(BenchmarkResults, NoSceneSelectedStillWritesARun) {
  testing::internal::CaptureStdout();
  WriteBenchmarkResults(July17());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Final score: 0 ZEDAZEVIRADU\n");
  std::string page = ReadFile("results.htm");
  EXPECT_EQ(CountOf(page, "<span class=h1>n/a</span>"), 2u * SceneCount + 4u);
  EXPECT_EQ(CountOf(page, "<span class=h3>n/a</span>"), size_t(SceneCount));
}

}  // namespace
