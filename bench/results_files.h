#pragma once
// What the results page and the results sheet share: the style block, the group colours, the texts of
// each cell, whole-file reading, escaping, and the machine's description.
#include <string>

#include "bench/benchmark_accumulators.h"

// Caption of every message about a results file that already exists.
inline constexpr const char* ResultsCaption = "Talvora";

// The page's and the sheet's style block.
extern const char* const ResultsStyleBlock;

// Background colours of a score category: light, medium and strong on the page; the MIN, AVG and MAX
// (and header) cells of the sheet.
struct CategoryColours {
  const char* pageLight;
  const char* pageMedium;
  const char* pageStrong;
  const char* sheetMin;
  const char* sheetAverage;
  const char* sheetMax;
};
const CategoryColours& ColoursOf(ScoreCategory category);

// Cell texts. k is the scene index (0..11).
std::string LowestRateText(int k);
std::string HighestRateText(int k);
std::string AverageRateText(int k);  // "n/a", the red "Abort" for a scene cut short, or the average
std::string FinalScoreText(int score);
std::string CategoryScoreText(ScoreCategory category);

// The run's benchmark name. Its buffer may be filled to the last byte without a terminator.
std::string BenchmarkNameText();

// Text from outside (a name typed by the user, strings reported by drivers) shown as text, never as markup.
std::string HtmlEscape(const std::string& text);

// Reads a results file whole; a missing one reads as empty. False, with the reason noted for the run's
// report (app/file_replace.h), when the file is there but cannot be read: it must not be replaced then, or
// its earlier runs would be lost.
bool ReadResultsFile(const char* path, std::string* content);

// The description of this machine: the page probes afresh, the sheet and the text report reuse the page's
// text and probe only when the page gave up before it got that far.
const std::string& ProbeSystemForResults();
const std::string& SystemDescriptionForResults();
// The probe those two run; tests put a quick one in its place.
extern std::string (*ResultsSystemProbe)();
