/*
 * Builds one HTML table per benchmark run and appends it to results.xls, which a spreadsheet
 * program opens. AppendXlsResults first creates the file with its style block if the file is
 * missing. It then reads the whole file, adds RunBlock's table at the end and rewrites the file,
 * so runs stay oldest first. RunBlock lays out a title row, a system row, category headers, scene
 * numbers, three rate rows and a summary row. columnScene fixes the column order that every
 * per-scene row shares.
 */
#include "bench/results_sheet.h"

#include "bench/results_files.h"
#include "bench/scores.h"
#include "core/file_replace.h"
#include "platform/message_box.h"
#include "render/overlay.h"

#include <unistd.h>

namespace {

// Categories from left to right, with the header each one gets.
struct SheetGroup {
  ScoreCategory category;
  const char* header;
};
// Each header cell spans three columns (colspan=3), so the header row only lines up if every
// category's scenes take three consecutive entries of columnScene, in this order.
const SheetGroup groups[ScoreCategoryCount] = {
    {FillRate, "Fillrate"}, {CpuFpu, "CPU"}, {PolygonCount, "Polygon"}, {Vram, "VRAM"}};

// Scene indices by column: each category's scenes together, in the order of the groups.
const int columnScene[SceneCount] = {0, 8, 11, 1, 6, 7, 2, 4, 5, 3, 9, 10};

// colour points to a member of CategoryColours, so the MIN, AVG and MAX rows each get their own
// shade from one function. cellText turns a scene index into the cell's text. The leading
// "</tr><tr>" closes the row before.
std::string RateRow(const std::string& label, const std::string& first, const char* CategoryColours::*colour,
                    std::string (*cellText)(int)) {
  std::string row = "</tr><tr><td valign=top><span class=h1><div align=left>" + first +
                    "</div></span></td><td width=40><span class=h1><b><div align=right>" + label +
                    "</div></b></span></td>";
  for (int k : columnScene)
    row += std::string("<td bgcolor=") + ColoursOf(SceneCategory(k)).*colour + " width=60><center><span class=h1>" +
           cellText(k) + "</span></center></td>";
  return row;
}

std::string RunBlock(const std::string& dateText, const std::string& timeText, int score) {
  std::string block =
      "<table class=h0 width=870 border=0 cellspacing=2 cellpadding=2><tr>"
      "<td valign=top colspan=14><span class=h1><b>" +
      HtmlEscape(BenchmarkNameText()) + "</b></td></tr><tr><td valign=top colspan=14><span class=h1>" +
      HtmlEscape(SystemDescriptionForResults()) + "</span></td></tr><tr>";
  block += "<td valign=top colspan=2><b><span class=h0>" + FinalScoreText(score) +
           "</span></b><span class=h1> - ZEDAZEVIRADU</span></td>";
  for (const SheetGroup& group : groups)
    block += std::string("<td bgcolor=") + ColoursOf(group.category).sheetMin +
             " width=180 colspan=3><center><span class=h1><b>" + group.header + "</b></span></center></td>";

  block += "</tr><tr><td colspan=2><span class=h1>&nbsp;</span></td>";
  for (int k : columnScene)
    block += std::string("<td bgcolor=") + ColoursOf(SceneCategory(k)).sheetMax + "><center><span class=h1><b>Scene " +
             ToDecimal(k + 1) + "</b></span></center></td>";

  // The MIN row's left cell shows the mode, for example 1024x768@32. The AVG row's left cell
  // carries the date and the MAX row's the time, so the left column reads mode, date, time.
  std::string mode = ToDecimal(int(Settings.width)) + "x" + ToDecimal(int(Settings.height)) + "@" +
                     ToDecimal(int(Settings.bitsPerPixel));
  block += RateRow("MIN", mode, &CategoryColours::sheetMin, LowestRateText);
  block += RateRow("AVG", dateText, &CategoryColours::sheetAverage, AverageRateText);
  block += RateRow("MAX", timeText, &CategoryColours::sheetMax, HighestRateText);

  block += "</tr><tr><td colspan=2><div align=right><span class=h1><b>SUMMARIES</b></span></div></td>";
  for (const SheetGroup& group : groups)
    block += std::string("<td colspan=3 bgcolor=") + ColoursOf(group.category).sheetMin +
             "><center><span class=h1><b>" + CategoryScoreText(group.category) + "</b></span><center></td>";
  block += "</tr></table><hr size=1 align=left>";
  return block;
}

}  // namespace

void WriteEmptyResultsSheet() {
  if (!ReplaceFileOrNote(ResultsSheetPath, std::string(ResultsStyleBlock) + "\n"))
    ShowMessage("Can't open XLS file for writing.", "Error", MessageIcon::Error);
}

int AppendXlsResults(const std::string& dateText, const std::string& timeText, int score) {
  // A missing file gets its head first, so the read below works on a first run. If that write
  // fails, its own message shows and the read then fails too, which gives a second message.
  if (access(ResultsSheetPath, F_OK) != 0) WriteEmptyResultsSheet();
  std::string content;
  bool ok = ReadResultsFile(ResultsSheetPath, &content);
  std::string block = RunBlock(dateText, timeText, score);
  // When the read fails, the block is built but nothing is written. The whole file is rewritten
  // with the old content plus the block rather than appended in place.
  if (!ok || !ReplaceFileOrNote(ResultsSheetPath, content + block)) {
    ShowMessage("Can't overwrite XLS file for debug report.", ResultsCaption, MessageIcon::Error);
    return 0;
  }
  return 1;
}
