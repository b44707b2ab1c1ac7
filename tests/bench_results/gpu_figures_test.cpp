// What the run folder and the table make of the graphics card's answers: the scene figures, the CSV
// columns and the table's two columns, with answers and without.
#include <gtest/gtest.h>

#include <vector>

#include "bench/frames_csv.h"
#include "bench/gpu_figures.h"
#include "bench/run_table.h"

namespace {

FrameRecord Frame(float frameMs, float gpuMs, uint32_t primitives, uint64_t fragments) {
  FrameRecord frame{0, frameMs, 1, true, {}};
  frame.gpu = {fragments, gpuMs, primitives, primitives, true, true};
  return frame;
}

FrameRecord Unanswered(float frameMs) { return {0, frameMs, 1, true, {}}; }

TEST(GpuFigures, FromTheMeasuredFramesAnswers) {
  // Four frames of 10 ms on a 100-pixel window; the card took 1, 2, 3 and 6 ms of them.
  const std::vector<FrameRecord> frames = {Frame(10, 1, 100, 200), Frame(10, 3, 300, 400), Frame(10, 2, 200, 100),
                                           Frame(10, 6, 400, 100)};
  const GpuSceneFigures g = FigureGpuFrames(frames, 100);
  EXPECT_EQ(g.timedFrames, 4u);
  EXPECT_FLOAT_EQ(g.p50Ms, 2);  // rank 2 of 1, 2, 3, 6
  EXPECT_FLOAT_EQ(g.p99Ms, 6);
  EXPECT_DOUBLE_EQ(g.meanMs, 3);
  EXPECT_DOUBLE_EQ(g.busy, 12.0 / 40);
  EXPECT_EQ(g.countedFrames, 4u);
  EXPECT_DOUBLE_EQ(g.primitivesPerFrame, 250);
  EXPECT_DOUBLE_EQ(g.fragmentsPerFrame, 200);
  EXPECT_DOUBLE_EQ(g.overdraw, 2);
  EXPECT_DOUBLE_EQ(g.mprimitivesPerS, 1000 / 0.040 / 1e6);
  EXPECT_DOUBLE_EQ(g.mpixelsPerS, 800 / 0.040 / 1e6);
}

// Frames the card did not answer for count in none of the figures, their frame time neither.
TEST(GpuFigures, FramesWithoutAnswersAreLeftOut) {
  const std::vector<FrameRecord> some = {Frame(10, 5, 10, 10), Unanswered(30)};
  const GpuSceneFigures g = FigureGpuFrames(some, 10);
  EXPECT_EQ(g.timedFrames, 1u);
  EXPECT_DOUBLE_EQ(g.busy, 0.5);
  EXPECT_DOUBLE_EQ(g.mprimitivesPerS, 10 / 0.010 / 1e6);

  const std::vector<FrameRecord> none = {Unanswered(10), Unanswered(20)};
  const GpuSceneFigures n = FigureGpuFrames(none, 10);
  EXPECT_EQ(n.timedFrames, 0u);
  EXPECT_EQ(n.countedFrames, 0u);
}

TEST(GpuFigures, CsvColumnsAreEmptyWithoutAnswers) {
  FrameRecord timedOnly = Unanswered(16);
  timedOnly.gpu.timed = true;
  timedOnly.gpu.ms = 1.25f;
  const std::vector<FrameRecord> frames = {Frame(16, 4.5f, 1234, 4294967296ull * 3), Unanswered(16), timedOnly};
  EXPECT_EQ(FramesCsv(frames),
            "scene,frame,clock_ms,frame_ms,counted,gpu_ms,primitives,fragments\n"
            "1,0,0.000,16.000,1,4.500,1234,12884901888\n"
            "1,1,0.000,16.000,1,,,\n"
            "1,2,0.000,16.000,1,1.250,,\n");
}

// GPU busy and the category's throughput: Mtri/s for polygon-count scenes, Mpix/s for fill-rate ones; "n/a"
// where the card gave no answers, "-" where nothing was measured.
TEST(GpuFigures, TheTableShowsBusyAndTheCategorysThroughput) {
  SceneRunFigures polygons, fill, unanswered, unmeasured;
  polygons.name = "CRYPT", polygons.category = PolygonCount;
  fill.name = "INTRO", fill.category = FillRate;
  unanswered.name = "LOGO", unanswered.category = Vram;
  unmeasured.name = "SKY", unmeasured.category = Vram;
  for (SceneRunFigures* scene : {&polygons, &fill, &unanswered, &unmeasured}) scene->framesRecorded = 10;
  for (SceneRunFigures* scene : {&polygons, &fill, &unanswered}) scene->measured.frames = 8;
  for (SceneRunFigures* scene : {&polygons, &fill}) {
    scene->gpu.timedFrames = scene->gpu.countedFrames = 8;
    scene->gpu.busy = 0.416;
    scene->gpu.mprimitivesPerS = 1.5;
    scene->gpu.mpixelsPerS = 123.456;
  }
  const std::vector<SceneRunFigures> scenes = {polygons, fill, unanswered, unmeasured};
  const std::string table = RunTable(scenes);
  EXPECT_NE(table.find("GPU busy    throughput\n"), std::string::npos) << table;
  EXPECT_NE(table.find("42%   1.50 Mtri/s\n"), std::string::npos) << table;
  EXPECT_NE(table.find("42% 123.46 Mpix/s\n"), std::string::npos) << table;
  EXPECT_NE(table.find("n/a           n/a\n"), std::string::npos) << table;
  EXPECT_NE(table.find("SKY"), std::string::npos);
  EXPECT_EQ(table.substr(table.rfind("SKY")).find("n/a"), std::string::npos) << table;
}

}  // namespace
