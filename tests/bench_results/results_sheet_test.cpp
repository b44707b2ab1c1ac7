/*
 * Tests the spreadsheet results file, which starts as the style block alone and gets one run block
 * appended at its end per run, in the order the runs happened. A run block groups the scenes by
 * category (fill rate, CPU, polygon, VRAM), then gives the MIN, AVG and MAX rows and the category
 * summaries. Names are escaped, and a read-only sheet is left as it was, with a message and a
 * result of 0.
 */
#include "bench/results_sheet.h"
#include "bench/scores.h"
#include "results_test_support.h"

using namespace results_test;

namespace {

// Gives the sheet tests their own fixture name; all set-up and tear-down come from ResultsFolder.
class ResultsSheet : public ResultsFolder {};

TEST_F(ResultsSheet, EmptySheetIsTheStyleBlockAlone) {
  WriteEmptyResultsSheet();
  EXPECT_EQ(ReadFile("results.xls"), std::string(ResultsStyleBlock) + "\n");
}

TEST_F(ResultsSheet, RunBlockGroupsScenesByCategory) {
  MeasureEveryScene(100);
  FrameStats[8] = {1000, 91, 109};  // FALL, second in the fill-rate group: 0.05 x (0.6 x 91 + 0.2 x 100 + 0.2 x 109)
  // FALL's lower lowest rate and higher highest rate move the fill-rate summary from 3363 to 3355
  // and the final score from 4807 to 4805.
  EXPECT_EQ(AppendXlsResults("7/17/2003", "09:05:00", ComputeBenchmarkScores()), 1);
  std::string sheet = ReadFile("results.xls");
  ASSERT_TRUE(sheet.starts_with(std::string(ResultsStyleBlock) + "\n<table class=h0 width=870"));
  EXPECT_TRUE(sheet.ends_with("</tr></table><hr size=1 align=left>"));

  // Parts in the order they must appear: the description under the name, then the score, the
  // category headers, and the scene headers grouped by category (fill rate holds scenes 1, 9 and
  // 12). Then come the three rows, whose first cells hold the resolution, the date and the time,
  // and finally the summaries.
  const char* inOrder[] = {
      "<td valign=top colspan=14><span class=h1><b>my machine</b></td></tr><tr><td valign=top colspan=14>"
      "<span class=h1>Intel based | Test CPU 3000 | 2400@2394 MHz | 512 MB RAM | Linux 6.1.0 | nVIDIA | "
      "RENDERER</span></td></tr><tr>",
      "<td valign=top colspan=2><b><span class=h0>4805</span></b><span class=h1> - ZEDAZEVIRADU</span></td>",
      "<td bgcolor=#FFFFCC width=180 colspan=3><center><span class=h1><b>Fillrate</b></span></center></td>"
      "<td bgcolor=#FFCC99 width=180 colspan=3><center><span class=h1><b>CPU</b></span></center></td>"
      "<td bgcolor=#CCFFCC width=180 colspan=3><center><span class=h1><b>Polygon</b></span></center></td>"
      "<td bgcolor=#FFFFFF width=180 colspan=3><center><span class=h1><b>VRAM</b></span></center></td>",
      "<td bgcolor=yellow><center><span class=h1><b>Scene 1</b></span></center></td>"
      "<td bgcolor=yellow><center><span class=h1><b>Scene 9</b></span></center></td>"
      "<td bgcolor=yellow><center><span class=h1><b>Scene 12</b></span></center></td>"
      "<td bgcolor=#FF6600><center><span class=h1><b>Scene 2</b></span></center></td>",
      "<td bgcolor=#9999FF><center><span class=h1><b>Scene 11</b></span></center></td>",
      "</tr><tr><td valign=top><span class=h1><div align=left>1024x768@32</div></span></td><td width=40><span "
      "class=h1><b><div align=right>MIN</div></b></span></td><td bgcolor=#FFFFCC width=60><center><span "
      "class=h1>100</span></center></td><td bgcolor=#FFFFCC width=60><center><span class=h1>91</span>",
      "</tr><tr><td valign=top><span class=h1><div align=left>7/17/2003</div></span></td><td width=40><span "
      "class=h1><b><div align=right>AVG</div></b></span></td><td bgcolor=#FFFF99 width=60>",
      "<td bgcolor=lime width=60><center><span class=h1>100</span>",
      "</tr><tr><td valign=top><span class=h1><div align=left>09:05:00</div></span></td><td width=40><span "
      "class=h1><b><div align=right>MAX</div></b></span></td><td bgcolor=yellow width=60><center><span "
      "class=h1>100</span></center></td><td bgcolor=yellow width=60><center><span class=h1>109</span>",
      "</tr><tr><td colspan=2><div align=right><span class=h1><b>SUMMARIES</b></span></div></td>"
      "<td colspan=3 bgcolor=#FFFFCC><center><span class=h1><b>3355</b></span><center></td>"
      "<td colspan=3 bgcolor=#FFCC99><center><span class=h1><b>5000</b></span><center>"
      "</td><td colspan=3 bgcolor=#CCFFCC><center><span class=h1><b>3981</b></span><center></td>"
      "<td colspan=3 bgcolor=#FFFFFF><center><span class=h1><b>4386</b></span><center></td>",
  };
  // Each part is searched from where the previous one was found, which checks order as well as
  // presence.
  size_t at = 0;
  for (const char* part : inOrder) {
    size_t found = sheet.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part;
    at = found;
  }
}

TEST_F(ResultsSheet, RunsFollowInTheOrderTheyHappened) {
  MeasureEveryScene(100);
  AppendXlsResults("1/1/2020", "first", ComputeBenchmarkScores());
  std::string afterFirst = ReadFile("results.xls");
  // The second run gets a final score of 0, which its block shows as n/a.
  AppendXlsResults("1/1/2020", "second", 0);
  std::string sheet = ReadFile("results.xls");
  // Appending keeps everything written before as a prefix, and the style block appears only once.
  EXPECT_TRUE(sheet.starts_with(afterFirst));
  EXPECT_LT(sheet.find("first"), sheet.find("second"));
  EXPECT_EQ(CountOf(sheet, "<STYLE"), 1u);
  EXPECT_NE(sheet.find("<b><span class=h0>n/a</span></b>", afterFirst.size()), std::string::npos);
}

TEST_F(ResultsSheet, NameAndDescriptionAreEscaped) {
  std::strcpy(Settings.benchmarkName, "<b>x</b> 50%");
  AppendXlsResults("d", "t", 1);
  // Only the markup is escaped; the percent sign is written as it is.
  EXPECT_NE(ReadFile("results.xls").find("<span class=h1><b>&lt;b&gt;x&lt;/b&gt; 50%</b></td>"), std::string::npos);
}

TEST_F(ResultsSheet, ReadOnlySheetIsLeftAloneWithAMessage) {
  WriteEmptyResultsSheet();
  chmod("results.xls", 0444);
  testing::internal::CaptureStderr();
  int result = RunWithoutWriteOverride([] { return AppendXlsResults("d", "t", 1); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Talvora: Can't overwrite XLS file for debug report.\n");
  EXPECT_EQ(result, 0);
  // The sheet still holds the style block alone, so nothing was appended.
  EXPECT_EQ(ReadFile("results.xls"), std::string(ResultsStyleBlock) + "\n");
}

}  // namespace
