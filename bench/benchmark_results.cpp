#include "bench/benchmark_results.h"

#include "bench/results_page.h"
#include "bench/results_sheet.h"
#include "bench/run_log.h"
#include "bench/scores.h"
#include "bench/system_probe.h"
#include "bench/text_report.h"
#include "render/overlay.h"

#include <cstdio>

namespace {

std::string TwoDigits(int v) {
  if (v == 0) return "00";
  if (v >= 1 && v <= 9) return "0" + ToDecimal(v);
  return ToDecimal(v);
}

}  // namespace

std::string RunDateText(const std::tm& t) {
  return ToDecimal(t.tm_mon + 1) + "/" + ToDecimal(t.tm_mday) + "/" + ToDecimal(t.tm_year + 1900);
}

std::string RunTimeText(const std::tm& t) {
  return TwoDigits(t.tm_hour) + ":" + TwoDigits(t.tm_min) + ":" + TwoDigits(t.tm_sec);
}

int WriteBenchmarkResults() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return WriteBenchmarkResults(local);
}

int WriteBenchmarkResults(const std::tm& localTime) {
  std::string dateText = RunDateText(localTime);
  std::string timeText = RunTimeText(localTime);
  int finalScore = ComputeBenchmarkScores();
  // Each writer gives up on its own file only; the page probes the system and the others reuse its text.
  SystemDescription.clear();
  AppendHtmlResults(dateText, timeText, finalScore);
  AppendXlsResults(dateText, timeText, finalScore);
  const int reportResult = WriteTextReport(dateText, timeText);
  // Beside the results files, never instead of them; its table comes before the final score, the last line.
  WriteRunLog(localTime, dateText, timeText, finalScore);
  std::printf("Final score: %d ZEDAZEVIRADU\n", finalScore);
  std::fflush(stdout);
  return reportResult;
}
