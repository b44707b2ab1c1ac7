#include "bench/run_progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(ProgressWanted, AskedSwitchedOffOrByWhereItGoes) {
  struct Case {
    const char* setting;
    bool benchmark, terminal, batch, wanted;
  } cases[] = {
      {nullptr, true, true, false, true},    // a benchmark on a terminal
      {nullptr, true, false, false, true},   // ... and in a log
      {nullptr, true, false, true, false},   // a batch run into a log stays quiet
      {nullptr, true, true, true, true},     // ... but a terminal has someone watching
      {nullptr, false, true, true, true},    // the demo on a terminal
      {nullptr, false, false, false, false}, // the demo into a log only when asked
      {"1", false, false, true, true},
      {"1", true, false, true, true},
      {"0", true, true, false, false},
      {"0", false, true, false, false},
      {"yes", false, false, false, false},   // anything else counts as unset
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgressWanted(c.setting, c.benchmark, c.terminal, c.batch), c.wanted)
        << (c.setting ? c.setting : "unset") << " benchmark " << c.benchmark << " terminal " << c.terminal
        << " batch " << c.batch;
}

// What a RunProgress wrote, read back after each step.
class ProgressOutput : public testing::Test {
 protected:
  void SetUp() override { out = open_memstream(&buffer, &size); }
  void TearDown() override {
    std::fclose(out);
    std::free(buffer);
  }
  std::string Written() {
    std::fflush(out);
    return std::string(buffer, size);
  }

  std::FILE* out = nullptr;
  char* buffer = nullptr;
  size_t size = 0;
};

SceneRunFigures Figures(const char* name, int averageFps, bool aborted, size_t measured, double low1) {
  SceneRunFigures scene;
  scene.name = name;
  scene.averageFps = averageFps;
  scene.aborted = aborted;
  scene.measured.frames = measured;
  scene.measured.low1PercentFps = low1;
  return scene;
}

TEST_F(ProgressOutput, ALogGetsOneLinePerBenchmarkSceneAsItEnds) {
  RunProgress progress(out, false);
  progress.SceneStarts(1, 2, "INTRO", true);
  EXPECT_EQ(Written(), "");
  progress.SceneEnded(1, 2, Figures("INTRO", 143, false, 900, 101.25));
  progress.SceneStarts(2, 2, "LASERSHOW", true);
  progress.SceneEnded(2, 2, Figures("LASERSHOW", 0, true, 0, 0));
  progress.End();
  EXPECT_EQ(Written(),
            " 1/2 INTRO      avg fps    143   1% low   101.2\n"
            " 2/2 LASERSHOW  avg fps  Abort   1% low       -\n");
}

TEST_F(ProgressOutput, ATerminalShowsTheRunningSceneInPlaceAndKeepsTheEndedOnes) {
  RunProgress progress(out, true);
  progress.SceneStarts(3, 12, "FACESCAPE", true);
  EXPECT_EQ(Written(), " 3/12 FACESCAPE  running");
  progress.SceneEnded(3, 12, Figures("FACESCAPE", 60, false, 10, 58.0));
  progress.SceneStarts(4, 12, "LOGO", true);
  // A run ended by a key: the status line goes, so the table after it starts on a clean line.
  progress.End();
  const std::string shown =
      " 3/12 FACESCAPE  running\r\033[K 3/12 FACESCAPE  avg fps     60   1% low    58.0\n"
      " 4/12 LOGO       running\r\033[K";
  EXPECT_EQ(Written(), shown);
  progress.End();
  EXPECT_EQ(Written(), shown) << "nothing more to erase";
}

TEST_F(ProgressOutput, TheDemoNamesEachSceneItEnters) {
  RunProgress log(out, false);
  log.SceneStarts(1, 12, "INTRO", false);
  log.SceneStarts(2, 12, "WAVER", false);
  log.End();
  EXPECT_EQ(Written(), "demo  1/12 INTRO\ndemo  2/12 WAVER\n");
}

TEST_F(ProgressOutput, TheDemoOnATerminalRewritesOneLine) {
  RunProgress terminal(out, true);
  terminal.SceneStarts(1, 12, "INTRO", false);
  terminal.SceneStarts(2, 12, "WAVER", false);
  terminal.End();
  EXPECT_EQ(Written(), "demo  1/12 INTRO\r\033[Kdemo  2/12 WAVER\r\033[K");
}

}  // namespace
