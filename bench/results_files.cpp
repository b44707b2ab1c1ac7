/*
 * Holds the cell texts, colours, escaping and file reading that the results page and the sheet
 * share. The rate texts read the global Settings, Scores and FrameStats. The machine description
 * is cached in SystemDescription: the first probe fills it and each later ProbeSystemForResults
 * replaces it.
 */
#include "bench/results_files.h"

#include "bench/system_probe.h"
#include "core/file_replace.h"
#include "render/overlay.h"

#include <unistd.h>

#include <cstring>

const char* const ResultsStyleBlock =
    "<STYLE type=text/css>A:link {TEXT-DECORATION: none; color:#888888}A:visited {TEXT-DECORATION: none; "
    "color:#888888}A:hover {TEXT-DECORATION: none; color=#ffffff}.h0 {FONT-FAMILY: Verdana; FONT-SIZE: 13px}"
    ".h1 {FONT-FAMILY: Verdana; FONT-SIZE: 9px}.h2 {FONT-FAMILY: Arial; FONT-SIZE: 18px}.h3 {FONT-FAMILY: "
    "Arial; FONT-SIZE: 10px;}.link {COLOR: #ff6633; CURSOR: hand; TEXT-DECORATION: none; FONT-WEIGTH: BOLD}"
    "</STYLE>";

// Defaults to DescribeSystem; ProbeSystemForResults always calls through this pointer.
std::string (*ResultsSystemProbe)() = DescribeSystem;

namespace {

// One row per score category, indexed by ScoreCategory, in the field order of CategoryColours.
const CategoryColours colours[ScoreCategoryCount] = {
    {"#ffffdd", "#ffffbb", "#ffff88", "#FFFFCC", "#FFFF99", "yellow"},   // FILL RATE
    {"#ddffdd", "#ccffbb", "#88ff99", "#CCFFCC", "lime", "#339966"},     // POLYGON COUNT
    {"#eeeeff", "#d2d2ff", "#aaaaff", "#FFFFFF", "#CCCCFF", "#9999FF"},  // VRAM
    {"#ffdddd", "#ffbbbb", "#ff9999", "#FFCC99", "#FF9900", "#FF6600"},  // CPU/FPU
};

// A scene not selected for the run shows "n/a" whatever rate is stored for it.
std::string RateOfSelected(int k, int32_t rate) { return Settings.sceneSelected[k] ? ToDecimal(rate) : "n/a"; }

}  // namespace

const CategoryColours& ColoursOf(ScoreCategory category) { return colours[category]; }

std::string LowestRateText(int k) { return RateOfSelected(k, FrameStats[k].lowest); }
std::string HighestRateText(int k) { return RateOfSelected(k, FrameStats[k].highest); }

std::string AverageRateText(int k) {
  if (!Settings.sceneSelected[k]) return "n/a";
  // An average below 1 marks a selected scene that was cut short.
  if (Scores.average[k] < 1) return "<font color=red><b>Abort</b></font>";
  return ToDecimal(Scores.average[k]);
}

std::string FinalScoreText(int score) { return score < 1 ? "n/a" : ToDecimal(score); }

std::string CategoryScoreText(ScoreCategory category) {
  float score = Scores.categoryScore[category];
  // Only a positive score is shown, truncated to a whole number.
  return score > 0 ? ToDecimal(int(score)) : "n/a";
}

std::string BenchmarkNameText() {
  // strnlen stops at the end of the buffer, so a name that fills every byte is read without
  // running past it.
  return std::string(Settings.benchmarkName, strnlen(Settings.benchmarkName, sizeof Settings.benchmarkName));
}

std::string HtmlEscape(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Replaces the five characters that are special in HTML text and attributes; every other byte,
  // including non-ASCII, passes through unchanged.
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

bool ReadResultsFile(const char* path, std::string* content) {
  std::string reason;
  if (ReadWholeFile(path, content, &reason)) return true;
  // A failed read of a path that does not exist counts as success; only a file that exists but
  // cannot be read is noted and refused.
  if (access(path, F_OK) != 0) return true;
  NoteFileLeftAlone("read", path, reason);
  return false;
}

const std::string& ProbeSystemForResults() {
  SystemDescription = ResultsSystemProbe();
  return SystemDescription;
}

const std::string& SystemDescriptionForResults() {
  // An empty description means no probe has run yet, so one runs now and fills it.
  if (SystemDescription.empty()) return ProbeSystemForResults();
  return SystemDescription;
}
