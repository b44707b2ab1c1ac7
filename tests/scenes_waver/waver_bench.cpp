// WAVER's benchmark run for tools/bench/waver.sh, on the scene's own benchmark clock. Prints "name value"
// lines: the frames, the seconds and the frame rate of the whole scene, the benchmark's own average (frames
// after the first 1.5 s), and the rate before and after the ripples start (t = 34, 8 s into the scene).
// Usage: waver_bench <folder holding Data>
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
  constexpr int WaverDrawState = 1;
  SceneState = WaverDrawState;
  if (WaverInit() != 1) {
    std::fprintf(stderr, "waver_bench: the scene's pictures are missing\n");
    return 1;
  }

  // Frames and wall-clock spans of the calm part and of the part with ripples.
  constexpr double RipplesFromMs = (34 - 2) * 250.0;
  const scene_bench::SplitRun run = scene_bench::RunSplitAt(WaverDrawState, WaverDraw, RipplesFromMs);
  // The figure the results page averages: frames counted after the first 1.5 s over the time since then.
  const double counted = FrameStats[1].frames / ((SceneClockOffset - 1500) / 1000.0);
  WaverRelease();
  scene_bench::Finish();

  std::printf("frames %d\nseconds %.3f\nfps %.2f\nbenchmark_fps %.2f\n", run.frames, run.seconds,
              run.frames / run.seconds, counted);
  std::printf("calm_fps %.2f\nripples_fps %.2f\n", run.before.Rate(), run.after.Rate());
  std::printf("gl_error %u\n", run.error);
  return run.error == GL_NO_ERROR ? 0 : 1;
}
