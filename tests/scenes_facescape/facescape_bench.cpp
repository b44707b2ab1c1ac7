// FACESCAPE's benchmark run for tools/bench/facescape.sh, on the scene's own benchmark clock. Prints "name
// value" lines: the frames, the seconds and the frame rate of the whole scene, the benchmark's own average
// (the frames of its measuring window over the scene's fixed length), and the rate of the line-drawn relief
// and of the rest.
// Usage: facescape_bench <folder holding Data>
#include <cstdio>

#include "bench/benchmark_accumulators.h"
#include "scenes/facescape/facescape_map.h"
#include "scenes/scene_table.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/bench_stretches.h"
#include "tests/scenes_kit/scene_bench.h"

int main(int argc, char** argv) {
  if (!scene_bench::Start(argc, argv)) return 1;
  LoadFaceMap();  // what the loading screen builds
  constexpr int FacescapeIndex = 2;
  constexpr int FacescapeDrawState = 2 * FacescapeIndex - 1;
  SceneState = FacescapeDrawState;
  if (FacescapeInit() != 1) {
    std::fprintf(stderr, "facescape_bench: the scene's pictures are missing\n");
    return 1;
  }
  // The relief is drawn as lines until T = -3: 2.88 s of the timer.
  const scene_bench::SplitRun run = scene_bench::RunSplitAt(FacescapeDrawState, FacescapeDraw, (-3 + 10.2) * 400);
  const double counted = FrameStats[FacescapeIndex].frames / (SceneTable[FacescapeIndex].fixedLengthMs / 1000.0);
  FacescapeRelease();
  scene_bench::Finish();

  std::printf("frames %d\nseconds %.3f\nfps %.2f\nbenchmark_fps %.2f\n", run.frames, run.seconds,
              run.frames / run.seconds, counted);
  std::printf("lines_fps %.2f\nsolid_fps %.2f\n", run.before.Rate(), run.after.Rate());
  std::printf("gl_error %u\n", run.error);
  return run.error == GL_NO_ERROR ? 0 : 1;
}
