// CUBESHOW's benchmark run for tools/bench/cubeshow.sh, on the scene's own benchmark clock. Prints "name value"
// lines: the frames, the seconds and the frame rate of the whole scene, the results page's average (frames
// inside the measuring window over its fixed 29.5 s), and the rate of the flight and of the burst (from
// t = 34.5, 25.9 s into the scene).
// Usage: cubeshow_bench <folder holding Data>
#include <GL/gl.h>

#include <cstdio>

#include "bench/benchmark_accumulators.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/bench_stretches.h"
#include "tests/scenes_kit/scene_bench.h"

int main(int argc, char** argv) {
  if (!scene_bench::Start(argc, argv)) return 1;
  constexpr int CubeshowDrawState = 11;
  constexpr int CubeshowScene = 6;
  SceneState = CubeshowDrawState;
  if (CubeshowInit() != 1) {
    std::fprintf(stderr, "cubeshow_bench: the scene's pictures or cube table are missing\n");
    return 1;
  }

  constexpr double BurstFromMs = 34.5 * 750;
  const scene_bench::SplitRun run = scene_bench::RunSplitAt(CubeshowDrawState, CubeshowDraw, BurstFromMs);
  // What the results page shows: the frames counted in the window over the scene's fixed 29.5 s.
  const double average = FrameStats[CubeshowScene].frames * 1000.0 / 29500;
  CubeshowRelease();
  scene_bench::Finish();

  std::printf("frames %d\nseconds %.3f\nfps %.2f\nbenchmark_fps %.2f\n", run.frames, run.seconds,
              run.frames / run.seconds, average);
  std::printf("flight_fps %.2f\nburst_fps %.2f\n", run.before.Rate(), run.after.Rate());
  std::printf("gl_error %u\n", run.error);
  return run.error == GL_NO_ERROR ? 0 : 1;
}
