// SKY's benchmark run for tools/bench/sky.sh, on the scene's own benchmark clock. Prints "name value" lines:
// the frames, the seconds and the frame rate of the whole scene, the results page's average (the frames the
// overlay counted over the duration the sequencer stores), and the rate in the dusk and in the night.
// Usage: sky_bench <folder holding Data>
#include <cstdio>

#include "app/sequencer.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "render/frame_measure.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/bench_stretches.h"
#include "tests/scenes_kit/scene_bench.h"

int main(int argc, char** argv) {
  if (!scene_bench::Start(argc, argv)) return 1;
  constexpr int SkyDrawState = 19;
  constexpr int SkyScene = 10;
  // The night begins at t = 1.5: (1.5 + 0.075) x 15000 ms of the timer.
  constexpr double NightFromMs = 23625;
  SceneState = SkyDrawState;
  SkyInit();
  const scene_bench::SplitRun run = scene_bench::RunSplitAt(SkyDrawState, SkyDraw, NightFromMs);
  const int32_t duration = MeasuredSceneDuration(SkyScene, GlobalTimer.ElapsedMs());
  const double average = duration > 0 ? FrameStats[SkyScene].frames * 1000.0 / duration : 0.0;
  SkyRelease();
  scene_bench::Finish();

  std::printf("frames %d\nseconds %.3f\nfps %.2f\nbenchmark_fps %.2f\n", run.frames, run.seconds,
              run.frames / run.seconds, average);
  std::printf("dusk_fps %.2f\nnight_fps %.2f\ngl_error %u\n", run.before.Rate(), run.after.Rate(), run.error);
  return run.error == GL_NO_ERROR ? 0 : 1;
}
