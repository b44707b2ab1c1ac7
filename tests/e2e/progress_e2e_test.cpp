// What a benchmark shows on standard error while it runs, into a log: one line per scene as it ends, with
// the same average and 1% low as the table printed at the end.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "benchmark_run.h"

namespace {

using namespace benchmark_run;

struct SceneCells {
  std::string name, average, low1;
  bool operator==(const SceneCells&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SceneCells& c) {
  return out << c.name << " " << c.average << " " << c.low1;
}

class ProgressEndToEnd : public BenchmarkRunEndToEnd {};

TEST_F(ProgressEndToEnd, EachSceneEndsWithTheTablesFiguresOnStandardError) {
  // On the fixed-step clock every scene measures frames. WAVER and FACESCAPE stand between INTRO and LOGO
  // unselected: positions count the scenes that run.
  frameMs = "100";
  Finished run = RunProgram({"-b", "-r", "640x480@32", "-f", "0", "-g", "128", "-s", "1,4", "-d", "0", "-n", "progress"},
                            "TALVORA_PROGRESS=1 exec \"$@\"");
  ASSERT_EQ(run.exitCode, 0) << run.standardError;

  const std::regex progressLine(R"( ?(\d+)/2 (\S+) +avg fps +(\S+) +1% low +(\S+))");
  std::vector<SceneCells> shown;
  int expectedPosition = 1;
  for (const std::string& line : Lines(run.standardError)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, progressLine)) << line;
    EXPECT_EQ(std::stoi(m[1]), expectedPosition++);
    shown.push_back({m[2], m[3], m[4]});
  }
  const std::regex tableRow(R"((\S+) +(\S+) +(\S+) +\S+ +\S+ +\S+ +\S+( M\S+/s)?)");
  std::vector<SceneCells> table;
  for (const std::string& line : Lines(run.standardOutput)) {
    std::smatch m;
    if (std::regex_match(line, m, tableRow) && m[1] != "scene") table.push_back({m[1], m[2], m[3]});
  }
  ASSERT_EQ(table.size(), 2u) << run.standardOutput;
  EXPECT_EQ(table[0].name, "INTRO");
  EXPECT_EQ(table[1].name, "LOGO");
  EXPECT_EQ(shown, table) << run.standardError << run.standardOutput;
}

}  // namespace
