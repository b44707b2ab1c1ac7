/*
 * Exercises the HTML results page: two-digit hex bytes, the block signature built from them,
 * signing a page at its marker, the empty page, and appending runs. Each new run goes right after
 * the single marker, so the newest run is on top, and each run has its own signature table before
 * it. Fixture tests run in the fresh folder and settings that ResultsFolder prepares, with the
 * fake probe counting its calls. A page without the marker, a read-only page and an unwritable
 * folder are left unchanged, with a message on stderr and a result of 0.
 */
#include "bench/results_page.h"
#include "bench/scores.h"
#include "results_test_support.h"

#include <regex>

using namespace results_test;

namespace {

// Gives the page tests their own fixture name; all set-up and tear-down come from ResultsFolder.
class ResultsPage : public ResultsFolder {};

// Returns the six hex digits of the signature table written right after the marker, or an empty
// string when there is none, so a test can tell a signed page from an unsigned one.
std::string SignatureAfterMarker(const std::string& page) {
  std::smatch match;
  std::regex signature("<!--end--><table bgcolor=#([0-9a-f]{6})></table>");
  return std::regex_search(page, match, signature) ? match[1].str() : "";
}

TEST(HexByte, TwoLowerCaseDigitsHighNibbleFirst) {
  struct Case {
    uint8_t value;
    const char* text;
  } cases[] = {{0x00, "00"}, {0x0a, "0a"}, {0x18, "18"}, {0xd6, "d6"}, {0xf0, "f0"}, {0xff, "ff"}};
  // Each value must come out as exactly two lower-case digits, so a value below 0x10 keeps its
  // leading zero.
  for (const Case& c : cases) EXPECT_EQ(HexByte(c.value), c.text);
}

TEST(BlockSignature, CountsOnlyLettersAndDigitsOutsideTags) {
  // The marker is part of the input; these expected digits are also the ones SignResultsPage must
  // write for this same text in the signing test below.
  EXPECT_EQ(BlockSignature("<!--end-->AB"), "18d660");
  // Markup, punctuation and blanks never change a signature; text inside a tag neither.
  EXPECT_EQ(BlockSignature("<!--end-->AB<b class=x>  ,;</b>"), "18d660");
  EXPECT_NE(BlockSignature("<!--end-->AC"), "18d660");
  EXPECT_NE(BlockSignature("<!--end-->BA"), "18d660");  // positions matter
}

TEST_F(ResultsPage, SignsTheMarkerAndTwoLetters) {
  WriteFile("results.htm", "head<!--end-->AB");
  // Signing inserts an empty table whose colour is the signature right after the marker, and
  // leaves the text before and after it as it was.
  SignResultsPage();
  EXPECT_EQ(ReadFile("results.htm"), "head<!--end--><table bgcolor=#18d660></table>AB");
}

TEST_F(ResultsPage, EmptyPageHasItsHeadOneMarkerAndOurSite) {
  testing::internal::CaptureStderr();
  // With confirmation, the two-line success message goes to stderr; rfind from position 0 in the
  // check below is a starts-with test.
  WriteEmptyResultsPage(true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Success: Results page cleared\nsuccessfully.\n");
  std::string page = ReadFile("results.htm");
  EXPECT_EQ(page.rfind("<html><head><title>Talvora - The OpenGL Demo</title><meta http-equiv=Content-Type "
                       "content=text/html; charset=iso-8859-1><STYLE type=text/css>A:link",
                       0),
            0u);
  EXPECT_NE(page.find("FONT-WEIGTH: BOLD}</STYLE></head><body bgcolor=#000000"), std::string::npos);
  // An empty page has exactly one marker, as the last thing before the closing body and html tags.
  EXPECT_EQ(CountOf(page, "<!--end-->"), 1u);
  EXPECT_TRUE(page.ends_with("</tr></table><!--end--></body></html>"));
  EXPECT_NE(page.find("<a href='https://talvora.example/shots.htm?12'><img src='img/sc12th.jpg' width=70 "
                      "height=70 border=0></a>"),
            std::string::npos);
  EXPECT_NE(page.find("<a href='https://talvora.example'>Talvora</a>"), std::string::npos);
  EXPECT_NE(page.find("<tr bgcolor=#FF9999><td><div align=right><span class=h1>CPU/FPU Tests</span>"),
            std::string::npos);

  // Without confirmation nothing is said.
  testing::internal::CaptureStderr();
  WriteEmptyResultsPage(false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ResultsPage, MissingPageIsCreatedWithItsHeadAndTheRunOnTop) {
  MeasureEveryScene(100);
  int score = ComputeBenchmarkScores();
  // No page exists yet in this fresh folder, so the append must create it with its head; a result
  // of 1 means the run was written.
  EXPECT_EQ(AppendHtmlResults("7/17/2003", "09:05:00", score), 1);

  std::string page = ReadFile("results.htm");
  EXPECT_TRUE(page.starts_with("<html><head><title>Talvora - The OpenGL Demo</title>"));
  EXPECT_EQ(CountOf(page, "<!--end-->"), 1u);
  // A page that holds a run ends with the run block's rule line rather than with the marker.
  EXPECT_TRUE(page.ends_with("<hr size=1 color=white width=870 align=left></body></html>"));

  // The block, in order: system and name, score, resolution and date, the three rows, the summaries.
  std::string block = page.substr(page.find("<!--end-->"));
  // Each part is searched from where the previous one was found, so order is checked as well as
  // presence. The figures 4807, 3363, 3981, 4386 and 5000 are those of every scene measured at
  // 100, as the scores tests work out.
  const char* inOrder[] = {
      "<td valign=top colspan=14><span class=h1><font color=white>Intel based | Test CPU 3000 | 2400@2394 MHz | 512 MB "
      "RAM | Linux 6.1.0 | nVIDIA | RENDERER<br><b>my machine</b>",
      "<font color=#FFFFFF>4807</font></span></b><font color=#FFFFFF><span class=h1> - ZEDAZEVIRADU</span>",
      "<td bgcolor=#ffffdd width=60><center><span class=h1>Scene 1</span></center></td>"
      "<td bgcolor=#ffdddd width=60><center><span class=h1>Scene 2</span></center></td>",
      "<span class=h1><font color=#FFFFFF>1024x768<br>32bpp<br>7/17/2003<br>09:05:00</span></font></td>",
      ">MIN</font>",
      "<td bgcolor=#eeeeff width=60><center><span class=h1>100</span></center></td>",
      ">AVG</font>",
      "<td bgcolor=#ccffbb width=60><div align='center'><span class=h3>100</span></div></td>",
      ">MAX</font>",
      "<td bgcolor=#88ff99 width=60><center><span class=h1>100</span></center></td>",
      "<td width=174 bgcolor=#ffFF88><center><span class=h1>3363</span><center></td>"
      "<td width=174 bgcolor=#88FF88><center><span class=h1>3981</span><center></td>"
      "<td width=174 bgcolor=#aaaaFF><center><span class=h1>4386</span><center></td>"
      "<td width=174 bgcolor=#FF9999><center><span class=h1>5000</span><center></td>",
  };
  size_t at = 0;
  for (const char* part : inOrder) {
    size_t found = block.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part;
    // at moves to the start of the match, not past it, so the next part may begin at the same
    // place.
    at = found;
  }
  // The system probe was called exactly once for this run.
  EXPECT_EQ(probeCalls, 1);
}

TEST_F(ResultsPage, SignatureCoversTheNewestBlockOnly) {
  WriteEmptyResultsPage(false);
  MeasureEveryScene(100);
  AppendHtmlResults("1/1/2020", "00:00:00", ComputeBenchmarkScores());
  std::string page = ReadFile("results.htm");
  std::string signature = SignatureAfterMarker(page);
  ASSERT_FALSE(signature.empty());
  // The block starts after the marker and the signature table; the colour text here only supplies
  // the length of that table, which is the same for every six-digit signature.
  size_t blockStart = page.find("<!--end-->") + std::string("<!--end--><table bgcolor=#000000></table>").size();
  // The block ends at the first ResultsBlockEnd, which on this one-run page is the run's own end.
  std::string block = page.substr(blockStart, page.find(ResultsBlockEnd) - blockStart);
  // The signature written after the marker is BlockSignature of the marker followed by the block,
  // so it covers exactly the text between the signature table and the block's end.
  EXPECT_EQ(signature, BlockSignature("<!--end-->" + block));
  // A changed figure changes the colour.
  std::string forged = block;
  // Changing one digit of the final score must change the signature.
  forged.replace(forged.find(">4807<"), 6, ">9807<");
  EXPECT_NE(signature, BlockSignature("<!--end-->" + forged));
}

TEST_F(ResultsPage, TwoRunsStackNewestOnTopEachWithItsSignature) {
  MeasureEveryScene(100);
  AppendHtmlResults("3/5/2004", "10:00:00", ComputeBenchmarkScores());
  std::string afterFirst = ReadFile("results.htm");
  std::string firstSignature = SignatureAfterMarker(afterFirst);

  MeasureEveryScene(50);
  AppendHtmlResults("3/5/2004", "11:00:00", ComputeBenchmarkScores());
  std::string page = ReadFile("results.htm");

  // Two runs leave one marker, two block ends and two signature tables.
  EXPECT_EQ(CountOf(page, "<!--end-->"), 1u);
  EXPECT_EQ(CountOf(page, ResultsBlockEnd), 2u);
  EXPECT_EQ(CountOf(page, "<table bgcolor=#"), 2u);
  size_t marker = page.find("<!--end-->");
  size_t second = page.find("11:00:00");
  size_t first = page.find("10:00:00");
  EXPECT_LT(marker, second);
  // The second run's time comes before the first run's, so each new run is inserted just below the
  // marker.
  EXPECT_LT(second, first);
  // The head is untouched, the marker is followed by the newest signature, and the first run's block
  // still carries its own signature right before it.
  EXPECT_EQ(page.substr(0, marker), afterFirst.substr(0, afterFirst.find("<!--end-->")));
  EXPECT_FALSE(SignatureAfterMarker(page).empty());
  // The first run's signature table, still directly before its block's h0 table, must lie after
  // the newer run's block end.
  size_t firstBlockSignature = page.find("<table bgcolor=#" + firstSignature + "></table><table class=h0");
  EXPECT_NE(firstBlockSignature, std::string::npos);
  EXPECT_GT(firstBlockSignature, page.find(ResultsBlockEnd));
  EXPECT_TRUE(page.ends_with("</body></html>"));
}

TEST_F(ResultsPage, UnselectedAndAbortedScenes) {
  MeasureEveryScene(100);
  Settings.sceneSelected[1] = false;  // WAVER: not run
  SceneDuration[2] = 0;               // FACESCAPE: cut short, but its rates were measured
  FrameStats[2] = {40, 12, 34};
  // Scores are computed after the selection and duration are changed, so the page shows the
  // figures of this setup.
  ComputeBenchmarkScores();
  AppendHtmlResults("d", "t", 0);
  std::string page = ReadFile("results.htm");
  // WAVER (CPU colours) shows n/a in all three rows.
  EXPECT_NE(page.find("<td bgcolor=#ffdddd width=60><center><span class=h1>n/a</span>"), std::string::npos);
  EXPECT_NE(page.find("<td bgcolor=#ffbbbb width=60><div align='center'><span class=h3>n/a</span>"), std::string::npos);
  EXPECT_NE(page.find("<td bgcolor=#ff9999 width=60><center><span class=h1>n/a</span>"), std::string::npos);
  // FACESCAPE (POLYGON colours): its rates, and Abort as its average.
  EXPECT_NE(page.find("<td bgcolor=#ddffdd width=60><center><span class=h1>12</span>"), std::string::npos);
  EXPECT_NE(page.find("<td bgcolor=#ccffbb width=60><div align='center'><span class=h3><font color=red><b>"
                      "Abort</b></font></span></div></td>"),
            std::string::npos);
  EXPECT_NE(page.find("<td bgcolor=#88ff99 width=60><center><span class=h1>34</span>"), std::string::npos);
  // A score of 0 and a category without a scene show n/a.
  EXPECT_NE(page.find("<font color=#FFFFFF>n/a</font></span></b>"), std::string::npos);
}

TEST_F(ResultsPage, NameAndDescriptionAreShownAsTextNotMarkup) {
  // The name holds markup, an ampersand and printf-like conversions; the page must show it as
  // escaped text, with the percent signs left as they are.
  std::strcpy(Settings.benchmarkName, "<b>x</b> & 100% %s%n");
  probeText = "Intel based | <script>alert(1)</script> | 1@1 MHz";
  AppendHtmlResults("d", "t", 1);
  // Restores the default probe text so that later tests in this process see the usual description.
  probeText = "Intel based | Test CPU 3000 | 2400@2394 MHz | 512 MB RAM | Linux 6.1.0 | nVIDIA | RENDERER";
  std::string page = ReadFile("results.htm");
  EXPECT_NE(page.find("<br><b>&lt;b&gt;x&lt;/b&gt; &amp; 100% %s%n</b>"), std::string::npos);
  EXPECT_NE(page.find("Intel based | &lt;script&gt;alert(1)&lt;/script&gt; | 1@1 MHz<br>"), std::string::npos);
  // No raw script tag may remain anywhere on the page.
  EXPECT_EQ(page.find("<script>"), std::string::npos);
}

TEST_F(ResultsPage, PageWithoutMarkerIsLeftAloneWithAMessage) {
  const std::string broken = "<html><body>someone edited this page</body></html>";
  WriteFile("results.htm", broken);
  testing::internal::CaptureStderr();
  // Without the marker, the append returns 0, prints one message and writes nothing;
  // SignResultsPage then fails the same way.
  EXPECT_EQ(AppendHtmlResults("d", "t", 1), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Talvora: Can't find special identifiers in HTM file.\n");
  EXPECT_EQ(ReadFile("results.htm"), broken);

  testing::internal::CaptureStderr();
  SignResultsPage();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Talvora: Can't find special identifiers in HTM file.\n");
  EXPECT_EQ(ReadFile("results.htm"), broken);
}

TEST_F(ResultsPage, ReadOnlyPageIsLeftAloneWithAMessage) {
  WriteEmptyResultsPage(false);
  std::string before = ReadFile("results.htm");
  // RunWithoutWriteOverride gives up root rights when needed, so the read-only mode really blocks
  // the write.
  chmod("results.htm", 0444);
  testing::internal::CaptureStderr();
  int result = RunWithoutWriteOverride([] { return AppendHtmlResults("d", "t", 1); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Talvora: Can't overwrite HTM file for debug report.\n");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile("results.htm"), before);
}

TEST_F(ResultsPage, UnwritableFolderReportsTheEmptyPageFailure) {
  // A folder without write permission keeps both the empty page and the append from creating the
  // file, and each prints the same open failure.
  chmod(folder.c_str(), 0555);
  testing::internal::CaptureStderr();
  int result = RunWithoutWriteOverride([] {
    WriteEmptyResultsPage(true);
    return AppendHtmlResults("d", "t", 1);
  });
  std::string messages = testing::internal::GetCapturedStderr();
  // Write permission is restored before the checks so that TearDown can remove the folder.
  chmod(folder.c_str(), 0777);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(messages, "Error: Can't open HTML file for writing.\nError: Can't open HTML file for writing.\n");
  EXPECT_FALSE(std::filesystem::exists("results.htm"));
}

}  // namespace
