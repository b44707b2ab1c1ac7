// talvora-compare: whether one set of benchmark runs is faster than another, scene by scene and by final
// score, and how sure that is (tools/compare/change_interval.h says how the intervals are made).
#include <cstdio>
#include <filesystem>

#include "core/file_replace.h"
#include "tools/compare/compare_options.h"
#include "tools/compare/compare_report.h"
#include "tools/usage.h"

namespace {

const char Usage[] =
    "usage: talvora-compare [--out DIR] A B\n"
    "       talvora-compare [--out DIR] A1 A2 ... -- B1 B2 ...\n"
    "A, B: benchmark run folders (runs/<date>_<time>/); B is compared against A.\n"
    "DIR: where compare.json and compare.svg go (default: the current folder).\n";

// Reads the folders in the given order and stops at the first one that fails, after printing its
// problem.
bool ReadSide(const std::vector<std::string>& paths, std::vector<RunFolder>& runs) {
  for (const std::string& path : paths) {
    RunFolder run;
    std::string problem;
    if (!ReadRunFolder(path, run, &problem)) {
      std::fprintf(stderr, "talvora-compare: %s\n", problem.c_str());
      return false;
    }
    runs.push_back(std::move(run));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) return PrintUsage(Usage);
  CompareOptions options;
  std::string problem;
  if (!ParseCompareOptions(argc, argv, options, &problem)) return ReportUsageError("talvora-compare", problem);
  std::vector<RunFolder> a, b;
  // Short-circuits, so side B is not read when side A fails.
  if (!ReadSide(options.a, a) || !ReadSide(options.b, b)) return 1;
  // Every run on both sides, a[0] included, is checked against A's first run. Incompatibility
  // compares equality of mode and scene list, so one reference run is enough to check them all.
  for (const std::vector<RunFolder>* side : {&a, &b})
    for (const RunFolder& run : *side)
      if (const std::string why = Incompatibility(a[0], run); !why.empty()) {
        std::fprintf(stderr, "talvora-compare: cannot compare: %s\n", why.c_str());
        return 1;
      }
  const Comparison comparison = CompareRuns(a, b);
  // The text report goes to stdout before any file is written, so it shows even when a write
  // fails.
  std::fputs(ComparisonText(comparison).c_str(), stdout);
  const std::filesystem::path out(options.out);
  std::error_code ignored;  // a folder that cannot be made shows as the write's error below
  // Succeeds quietly when the folder already exists.
  std::filesystem::create_directories(out, ignored);
  // The JSON is written first; a failure stops there, so compare.svg is not written in that case.
  for (const auto& [name, content] : {std::pair{"compare.json", ComparisonJson(comparison, options.a, options.b)},
                                      {"compare.svg", ComparisonSvg(comparison)}}) {
    if (std::string error; !ReplaceFile((out / name).string(), content, &error)) {
      std::fprintf(stderr, "talvora-compare: could not write %s: %s\n", (out / name).c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}
