// The run folder of frame times beside the results files: what a short benchmark on the fixed-step clock
// writes into it, that it agrees with the results page of the same run, and that a folder that cannot be
// written costs the results files nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "benchmark_run.h"

namespace {

using namespace benchmark_run;
namespace fs = std::filesystem;
using nlohmann::json;

// INTRO and LOGO: two scenes, so a title card stands between them.
std::vector<std::string> TwoScenes(const std::string& name) {
  return {"-b", "-r", "640x480@32", "-f", "0", "-g", "128", "-s", "1,4", "-d", "0", "-n", name};
}

std::vector<fs::path> RunFolders(const fs::path& home) {
  std::vector<fs::path> folders;
  if (fs::is_directory(home / "runs"))
    for (const auto& entry : fs::directory_iterator(home / "runs")) folders.push_back(entry.path());
  return folders;
}

struct CsvRow {
  int scene, frame;
  double clockMs, frameMs;
  int counted;
  std::string gpuMs, primitives, fragments;  // as written: empty without the card's answers
  std::string line;
};

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ',')
      fields.emplace_back();
    else
      fields.back().push_back(c);
  }
  return fields;
}

std::vector<CsvRow> ReadFramesCsv(const fs::path& path, std::string* header) {
  std::vector<std::string> lines = Lines(ReadText(path));
  std::vector<CsvRow> rows;
  if (lines.empty()) return rows;
  *header = lines[0];
  for (size_t i = 1; i < lines.size(); ++i) {
    CsvRow row{};
    row.line = lines[i];
    const std::vector<std::string> fields = Fields(lines[i]);
    char end = 0;
    if (fields.size() != 8 || std::sscanf(lines[i].c_str(), "%d,%d,%lf,%lf,%d%c", &row.scene, &row.frame, &row.clockMs,
                                          &row.frameMs, &row.counted, &end) != 6 || end != ',')
      ADD_FAILURE() << "row " << i << ": " << lines[i];
    else
      row.gpuMs = fields[5], row.primitives = fields[6], row.fragments = fields[7];
    rows.push_back(row);
  }
  return rows;
}

// The folder of runs/ that `before` did not have.
fs::path NewRunFolder(const std::vector<fs::path>& before, const std::vector<fs::path>& after) {
  for (const fs::path& folder : after)
    if (std::find(before.begin(), before.end(), folder) == before.end()) return folder;
  ADD_FAILURE() << "no new run folder";
  return {};
}

constexpr const char* WithoutTheExtensions =
    "MESA_EXTENSION_OVERRIDE='-GL_ARB_timer_query -GL_ARB_pipeline_statistics_query' exec \"$@\"";

// The newest block's cells of one row of the results page (MIN, AVG or MAX), scenes 1 to 12.
std::vector<std::string> PageRow(const std::string& page, const std::string& row) {
  const size_t block = page.find("<!--end-->");
  const size_t at = page.find("<font color=white>" + row + "</font>", block);
  const std::regex cell(row == "AVG" ? "<span class=h3>([^<]*)</span></div>" : "<span class=h1>([^<]*)</span></center>");
  std::vector<std::string> cells;
  if (at == std::string::npos) return cells;
  for (auto it = std::sregex_iterator(page.begin() + long(at), page.end(), cell);
       it != std::sregex_iterator() && cells.size() < 12; ++it)
    cells.push_back((*it)[1]);
  return cells;
}

class RunFolderEndToEnd : public BenchmarkRunEndToEnd {};

TEST_F(RunFolderEndToEnd, AFixedStepRunWritesItsFramesSummaryAndGraph) {
  frameMs = "100";
  Finished run = RunProgram(TwoScenes("frames"));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(ReadText(home / "errlog.txt"), "");
  const std::vector<fs::path> folders = RunFolders(home);
  ASSERT_EQ(folders.size(), 1u);
  const fs::path folder = folders[0];
  EXPECT_TRUE(std::regex_match(folder.filename().string(), std::regex("\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d")))
      << folder;

  // One row per swapped frame: on this clock every swap moves it 100 ms on, so within a scene the rows
  // are 100 ms apart with indices counting up from 0, and each frame, the first after a title card too,
  // lasted 100 ms.
  std::string header;
  const std::vector<CsvRow> rows = ReadFramesCsv(folder / "frames.csv", &header);
  EXPECT_EQ(header, "scene,frame,clock_ms,frame_ms,counted,gpu_ms,primitives,fragments");
  std::map<int, int> recorded, counted;
  for (size_t i = 0; i < rows.size(); ++i) {
    const CsvRow& r = rows[i];
    SCOPED_TRACE(testing::Message() << "row " << i + 1);
    EXPECT_TRUE(r.scene == 1 || r.scene == 4);
    EXPECT_EQ(r.frame, recorded[r.scene]++);
    EXPECT_EQ(r.frameMs, 100.0);
    if (i > 0) {
      EXPECT_LE(rows[i - 1].scene, r.scene);
      if (rows[i - 1].scene == r.scene) {
        EXPECT_NEAR(r.clockMs - rows[i - 1].clockMs, 100.0, 1e-6);
      }
    }
    EXPECT_TRUE(r.counted == 0 || r.counted == 1);
    counted[r.scene] += r.counted;
    // The software rasteriser answers every frame's queries.
    EXPECT_TRUE(std::regex_match(r.gpuMs, std::regex("\\d+\\.\\d{3}"))) << r.line;
    EXPECT_TRUE(std::regex_match(r.primitives, std::regex("\\d+"))) << r.line;
    EXPECT_TRUE(std::regex_match(r.fragments, std::regex("\\d+"))) << r.line;
  }
  // LOGO counts frames, not time: 400 are swapped (the 401st ends it and is covered by the next screen).
  EXPECT_EQ(recorded[4], 400);
  EXPECT_GT(recorded[1], 0);

  // The summary agrees with the page of the same run, with the CSV, and with the last line.
  const json summary = json::parse(ReadText(folder / "summary.json"), nullptr, false);
  ASSERT_FALSE(summary.is_discarded()) << "summary.json is not JSON";
  const std::string page = ReadText(home / "results.htm");
  const std::vector<std::string> pageMin = PageRow(page, "MIN"), pageAvg = PageRow(page, "AVG"),
                                 pageMax = PageRow(page, "MAX");
  ASSERT_EQ(pageMin.size(), 12u);
  ASSERT_EQ(pageAvg.size(), 12u);
  ASSERT_EQ(pageMax.size(), 12u);
  ASSERT_EQ(summary["scenes"].size(), 2u);
  for (const json& scene : summary["scenes"]) {
    const int n = scene["number"];
    SCOPED_TRACE(testing::Message() << "scene " << n);
    EXPECT_EQ(std::to_string(int(scene["min_fps"])), pageMin[n - 1]);
    EXPECT_EQ(std::to_string(int(scene["avg_fps"])), pageAvg[n - 1]);
    EXPECT_EQ(std::to_string(int(scene["max_fps"])), pageMax[n - 1]);
    EXPECT_EQ(scene["frames_recorded"], recorded[n]);
    EXPECT_EQ(scene["frames_measured"], counted[n]);
    EXPECT_GT(counted[n], 0);
    // Every measured frame lasted 100 ms.
    for (const char* p : {"p50", "p90", "p99", "p99_9"}) EXPECT_EQ(scene["frame_time_ms"][p], 100.0) << p;
    EXPECT_EQ(scene["low_1_percent_fps"], 10.0);
    EXPECT_EQ(scene["low_0_1_percent_fps"], 10.0);
    EXPECT_EQ(scene["stutters"], 0);
    // What the scene asked of the card: figures that fit together.
    const double p50 = scene["gpu_ms"]["p50"], p99 = scene["gpu_ms"]["p99"], mean = scene["gpu_ms"]["mean"];
    EXPECT_GT(p50, 0);
    EXPECT_LE(p50, p99);
    EXPECT_GT(mean, 0);
    EXPECT_NEAR(scene["gpu_busy"].get<double>(), mean / 100.0, 1e-9);  // every measured frame lasted 100 ms
    const double primitives = scene["primitives_per_frame"], fragments = scene["fragments_per_frame"];
    EXPECT_GT(primitives, 0);
    EXPECT_GT(fragments, 0);
    EXPECT_GE(scene["clipping_output_per_frame"].get<double>(), 0);
    EXPECT_NEAR(scene["overdraw"].get<double>(), fragments / (640 * 480), 1e-9);
    EXPECT_NEAR(scene["mprimitives_per_s"].get<double>(), primitives * 10 / 1e6, 1e-9);
    EXPECT_NEAR(scene["mpixels_per_s"].get<double>(), fragments * 10 / 1e6, 1e-9);
  }
  EXPECT_EQ(summary["gpu_queries"], json({{"timer", true}, {"pipeline_statistics", true}, {"switched_off", false}}));
  EXPECT_EQ(summary["scenes"][0]["name"], "INTRO");
  EXPECT_EQ(summary["scenes"][1]["name"], "LOGO");
  EXPECT_EQ(summary["settings"]["fixed_frame_ms"], 100.0);
  EXPECT_EQ(summary["settings"]["scenes"], json({1, 4}));
  EXPECT_EQ(summary["frames"]["recorded"], rows.size());
  EXPECT_EQ("System: " + summary["system"].get<std::string>(), Lines(ReadText(home / "results.txt")).at(0));

  // Standard output: the table, a line per scene, then the final score last.
  const std::vector<std::string> out = Lines(run.standardOutput);
  ASSERT_EQ(out.size(), 4u) << run.standardOutput;
  EXPECT_TRUE(std::regex_match(out[0], std::regex("scene +avg fps +1% low +0\\.1% low +stutters +GPU busy +throughput")))
      << out[0];
  for (int line = 1; line <= 2; ++line) {
    const json& scene = summary["scenes"][line - 1];
    const std::string expected = scene["name"].get<std::string>() + " +" + std::to_string(int(scene["avg_fps"])) +
                                 " +10\\.0 +10\\.0 +0 +\\d+% +\\d+\\.\\d\\d Mpix/s";  // fill rate, video memory
    EXPECT_TRUE(std::regex_match(out[size_t(line)], std::regex(expected))) << out[size_t(line)];
  }
  EXPECT_EQ(out[3], "Final score: " + std::to_string(int(summary["scores"]["final"])) + " ZEDAZEVIRADU");

  // The graph is well-formed XML and names both scenes.
  const std::string svg = ReadText(folder / "frametimes.svg");
  EXPECT_EQ(RunProgram({}, "exec xmllint --noout \"" + (folder / "frametimes.svg").string() + "\"").exitCode, 0);
  EXPECT_NE(svg.find(">INTRO</text>"), std::string::npos);
  EXPECT_NE(svg.find(">LOGO</text>"), std::string::npos);
  EXPECT_EQ(Count(svg, "<polyline"), 4u);  // frame times and GPU times, per scene
  EXPECT_NE(svg.find(">GPU time</text>"), std::string::npos);
}

// On the fixed-step clock a scene draws the same frames every run, and the card counts the same work.
TEST_F(RunFolderEndToEnd, TwoFixedStepRunsReportTheSamePrimitivesAndFragments) {
  frameMs = "250";
  std::vector<std::vector<std::string>> counts;
  for (int run = 0; run < 2; ++run) {
    const std::vector<fs::path> before = RunFolders(home);
    ASSERT_EQ(RunProgram(ShortRun("-b", "same")).exitCode, 0);
    std::string header;
    std::vector<std::string> column;
    for (const CsvRow& row : ReadFramesCsv(NewRunFolder(before, RunFolders(home)) / "frames.csv", &header))
      column.push_back(row.primitives + " " + row.fragments);
    counts.push_back(column);
  }
  ASSERT_GT(counts[0].size(), 10u);
  EXPECT_EQ(counts[0], counts[1]);
}

// A driver without the queries, and TALVORA_GPU_QUERIES=0: empty columns, nulls, "n/a" in the table, and
// everything else as a run with them writes it.
TEST_F(RunFolderEndToEnd, WithoutTheQueriesTheGpuFiguresAreEmptyAndNothingElseChanges) {
  frameMs = "250";
  struct Run {
    const char* what;
    const char* script;
    bool offered, switchedOff;
  } runs[] = {
      {"with the queries", "exec \"$@\"", true, false},
      {"without the extensions", WithoutTheExtensions, false, false},
      {"switched off", "TALVORA_GPU_QUERIES=0 exec \"$@\"", true, true},
  };
  std::vector<std::string> withQueriesCsv, withQueriesPage;
  json withQueriesScene;
  for (const Run& r : runs) {
    SCOPED_TRACE(r.what);
    const std::vector<fs::path> before = RunFolders(home);
    Finished run = RunProgram(ShortRun("-b", "gpu"), r.script);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, "");
    const fs::path folder = NewRunFolder(before, RunFolders(home));
    std::string header;
    std::vector<std::string> csv;
    for (const CsvRow& row : ReadFramesCsv(folder / "frames.csv", &header)) {
      // The row as it would be without the card's figures.
      csv.push_back(row.line.substr(0, row.line.size() - row.gpuMs.size() - row.primitives.size() -
                                           row.fragments.size() - 3) + ",,,");
      if (!r.offered || r.switchedOff) {
        EXPECT_EQ(row.line.substr(row.line.size() - 3), ",,,") << row.line;
      }
    }
    const json summary = json::parse(ReadText(folder / "summary.json"), nullptr, false);
    ASSERT_FALSE(summary.is_discarded());
    EXPECT_EQ(summary["gpu_queries"],
              json({{"timer", r.offered}, {"pipeline_statistics", r.offered}, {"switched_off", r.switchedOff}}));
    json scene = summary["scenes"][0];
    const std::vector<std::string> page = PageRow(ReadText(home / "results.htm"), "AVG");
    const std::vector<std::string> table = Lines(run.standardOutput);
    ASSERT_EQ(table.size(), 3u) << run.standardOutput;
    if (!withQueriesCsv.empty()) {
      EXPECT_EQ(csv, withQueriesCsv);
      EXPECT_EQ(page, withQueriesPage);
      for (const char* figure : {"gpu_busy", "primitives_per_frame", "clipping_output_per_frame", "fragments_per_frame",
                                 "overdraw", "mprimitives_per_s", "mpixels_per_s"}) {
        EXPECT_TRUE(scene[figure].is_null()) << figure;
        scene.erase(figure);
      }
      EXPECT_EQ(scene["gpu_ms"], json({{"p50", nullptr}, {"p99", nullptr}, {"mean", nullptr}}));
      scene.erase("gpu_ms");
      EXPECT_EQ(scene, withQueriesScene);
      EXPECT_TRUE(std::regex_match(table[1], std::regex("INTRO .* n/a +n/a"))) << table[1];
    } else {
      withQueriesCsv = csv, withQueriesPage = page;
      for (const char* figure : {"gpu_ms", "gpu_busy", "primitives_per_frame", "clipping_output_per_frame",
                                 "fragments_per_frame", "overdraw", "mprimitives_per_s", "mpixels_per_s"})
        scene.erase(figure);
      withQueriesScene = scene;
    }
  }
}

// The run folder cannot be made (a plain file is where "runs" would be): one line says so on standard error
// and in errlog.txt, the results files get this run as they would anyway, and the exit code and the last
// line stay as they are.
TEST_F(RunFolderEndToEnd, AFolderThatCannotBeWrittenCostsTheResultsNothing) {
  frameMs = "1000";
  std::ofstream(home / "runs") << "not a folder\n";
  Finished run = RunProgram(ShortRun("-b", "blocked"));
  EXPECT_EQ(run.exitCode, 0);
  std::smatch line;
  EXPECT_TRUE(std::regex_match(run.standardError, line,
                               std::regex("Talvora: could not create runs/[0-9_-]+: Not a directory; nothing was "
                                          "changed\n")))
      << run.standardError;
  EXPECT_EQ(ReadText(home / "errlog.txt"), run.standardError);
  EXPECT_EQ(ReadText(home / "runs"), "not a folder\n");
  EXPECT_EQ(LastLine(run.standardOutput), "Final score: 0 ZEDAZEVIRADU");
  EXPECT_EQ(Lines(run.standardOutput).size(), 3u) << run.standardOutput;  // the table still shows

  const std::vector<std::string> report = Lines(ReadText(home / "results.txt"));
  ASSERT_EQ(report.size(), 3u);
  EXPECT_EQ(report[1], "Mode: 640x480@32");
  const std::string page = ReadText(home / "results.htm");
  EXPECT_EQ(Count(page, "<hr size=1 color=white width=870 align=left>"), 1u);
  EXPECT_NE(page.find("<b>blocked</b>"), std::string::npos);
  EXPECT_EQ(Count(ReadText(home / "results.xls"), "<table class=h0 width=870"), 1u);
}

// TALVORA_FRAME_LOG=0: no log, no folder, no table; the results as ever.
TEST_F(RunFolderEndToEnd, SwitchedOffThereIsNoFolderAndNoTable) {
  frameMs = "1000";
  Finished run = RunProgram(ShortRun("-b", "off"), "TALVORA_FRAME_LOG=0 exec \"$@\"");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(run.standardOutput, "Final score: 0 ZEDAZEVIRADU\n");
  EXPECT_FALSE(fs::exists(home / "runs"));
  EXPECT_EQ(Lines(ReadText(home / "results.txt")).size(), 3u);
}

}  // namespace
