// Reading run folders: columns and fields by name, newer additions passed over, faults named.
#include "tools/compare/run_folder.h"

#include <gtest/gtest.h>

#include "tests/compare/synthetic_runs.h"
#include "tools/compare/run_estimates.h"

namespace {

namespace fs = std::filesystem;

// WriteRun adds gpu_ms, primitives and fragments columns, a leading uncounted 900 ms frame per
// scene, and summary fields the reader does not use; the read must succeed past all of them.
TEST(RunFolder, ReadsScenesAndSettingsPastExtraColumnsAndFields) {
  const fs::path home = synthetic::TemporaryFolder("compare-read");
  const fs::path folder = synthetic::WriteRun(
      home, "run", {{1, "INTRO", {10, 20, 30}}, {12, "OUTRO", {5, 5}}}, 800, 600, 321);
  RunFolder run;
  std::string problem;
  ASSERT_TRUE(ReadRunFolder(folder.string(), run, &problem)) << problem;
  EXPECT_EQ(run.width, 800);
  EXPECT_EQ(run.height, 600);
  EXPECT_EQ(run.finalScore, 321);
  EXPECT_EQ(run.selectedScenes, (std::vector<int>{1, 12}));
  ASSERT_EQ(run.scenes.size(), 2u);
  EXPECT_EQ(run.scenes[0].name, "INTRO");
  EXPECT_EQ(run.scenes[0].measuredMs, (std::vector<float>{10, 20, 30}));  // the uncounted 900 ms frame left out
  EXPECT_EQ(run.scenes[1].measuredMs, (std::vector<float>{5, 5}));
  // averageFps comes from the summary's avg_fps, which WriteRun computes as int(1000 * 2 / (5 +
  // 5)) = 200.
  EXPECT_DOUBLE_EQ(run.scenes[1].averageFps, 200);
  fs::remove_all(home);
}

// Each case feeds frames.csv text straight to ReadMeasuredFrames; problem holds a fragment the
// error message must contain, and row numbers count the header as row 1.
TEST(RunFolder, FramesCsvColumnsInAnyOrderAndFaultsNamed) {
  struct Case {
    const char* what;
    std::string csv;
    bool reads;
    const char* problem;
  } cases[] = {
      {"columns reordered", "counted,frame_ms,scene,frame\n1,12.5,3,0\n0,40,3,1\n1,7.5,3,2\n", true, ""},
      {"no counted column", "scene,frame,clock_ms,frame_ms\n1,0,0,10\n", false, "no column \"counted\""},
      {"a short row", "scene,frame,clock_ms,frame_ms,counted\n1,0,0,10\n", false, "row 2"},
      {"a word for a number", "scene,frame,clock_ms,frame_ms,counted\n1,0,0,10,1\n1,1,x,ten,1\n", false, "row 3"},
      {"scene out of range", "scene,frame,clock_ms,frame_ms,counted\n13,0,0,10,1\n", false, "row 2"},
      {"empty", "", false, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<float>> byScene;
    std::string problem;
    // In the reordered case, only rows with counted = 1 are kept, so scene 3 keeps 12.5 and 7.5
    // and drops the 40 ms row.
    EXPECT_EQ(ReadMeasuredFrames(c.csv, byScene, &problem), c.reads);
    // For a case that reads, the expected fragment is empty, and find("") matches any message,
    // including none.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    if (c.reads) {
      // byScene is indexed by scene number, so scene 3's frames sit at index 3.
      EXPECT_EQ(byScene[3], (std::vector<float>{12.5f, 7.5f}));
    }
  }
}

// The message must lead with the folder path, so a user comparing several runs can tell which one
// failed.
TEST(RunFolder, MissingOrBrokenFilesSayWhichAndWhere) {
  const fs::path home = synthetic::TemporaryFolder("compare-broken");
  const fs::path folder = synthetic::WriteRun(home, "run", {{1, "INTRO", {10}}});
  RunFolder run;
  std::string problem;
  EXPECT_FALSE(ReadRunFolder((home / "absent").string(), run, &problem));
  EXPECT_NE(problem.find("absent: cannot read summary.json"), std::string::npos) << problem;

  // A summary holding only a width is missing the fields the reader needs, so the read fails and
  // names both the file and the folder.
  std::ofstream(folder / "summary.json") << "{\"settings\":{\"width\":640}}";
  EXPECT_FALSE(ReadRunFolder(folder.string(), run, &problem));
  EXPECT_NE(problem.find("summary.json"), std::string::npos) << problem;
  EXPECT_NE(problem.find(folder.string()), std::string::npos) << problem;
  fs::remove_all(home);
}

TEST(RunFolder, IncompatibleRunsSayWhy) {
  const fs::path home = synthetic::TemporaryFolder("compare-incompatible");
  // Every run here is 480 pixels high and, through WriteRun, 32 bits per pixel; only the width and
  // the scene list vary.
  auto read = [&](const char* name, std::vector<synthetic::Scene> scenes, int width) {
    RunFolder run;
    std::string problem;
    EXPECT_TRUE(ReadRunFolder(synthetic::WriteRun(home, name, scenes, width, 480).string(), run, &problem));
    return run;
  };
  const RunFolder base = read("base", {{1, "INTRO", {10}}, {12, "OUTRO", {10}}}, 640);
  const RunFolder wider = read("wider", {{1, "INTRO", {10}}, {12, "OUTRO", {10}}}, 1024);
  const RunFolder fewer = read("fewer", {{1, "INTRO", {10}}}, 640);
  EXPECT_EQ(Incompatibility(base, base), "");
  // The reason shows each run's mode as WIDTHxHEIGHT@BITS, the second prefixed by its path.
  EXPECT_NE(Incompatibility(base, wider).find("640x480@32, " + wider.path + " 1024x480@32"), std::string::npos);
  EXPECT_NE(Incompatibility(base, fewer).find("ran INTRO,OUTRO, " + fewer.path + " INTRO"), std::string::npos);
  fs::remove_all(home);
}

// The score a run is rescored to from its summary's rates is the one it reported, before truncation. The
// rates are those of a real run of scenes 1..4 (one of each score category).
TEST(RunFolder, RescoringGivesTheRunsOwnScore) {
  RunFolder run;
  run.finalScore = 1474;
  const struct {
    int number;
    double low, average, high;
  } scenes[] = {{1, 18, 28, 41}, {2, 18, 34, 51}, {3, 29, 59, 189}, {4, 5, 12, 129}};
  std::vector<FrameFigureEstimates> estimates;
  for (const auto& s : scenes) {
    run.scenes.push_back({s.number, "", s.low, s.average, s.high, {}});
    FrameFigureEstimates e;
    // The estimate's value is the summary's own average, and its two replicates are that rate and
    // one 10% lower.
    e.averageFps = {s.average, {s.average, s.average * 0.9}};
    estimates.push_back(e);
  }
  const std::optional<RunEstimate> score = EstimateScore(run, estimates);
  ASSERT_TRUE(score);
  EXPECT_EQ(int(score->value), 1474);
  ASSERT_EQ(score->replicates.size(), 2u);
  // The first replicate uses unchanged rates, so it must reproduce the value exactly.
  EXPECT_DOUBLE_EQ(score->replicates[0], score->value);
  EXPECT_NEAR(score->replicates[1], 0.9 * score->value, 1e-3 * score->value);  // every rate 10% lower

  run.scenes.pop_back();  // no Vram scene: no score
  run.finalScore = 0;
  // The estimates are cut to three so that they line up with the three remaining scenes.
  EXPECT_FALSE(EstimateScore(run, std::span(estimates).first(3)));
}

}  // namespace
