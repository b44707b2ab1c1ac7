// FALL's benchmark run for tools/bench/fall.sh, on the scene's own benchmark clock. Prints "name value"
// lines: the frames, the seconds and the frame rate of the whole scene, the benchmark's own average (frames
// after the first 1.5 s), and the rate under the white veil (t < 4), through the push-in and in the fade
// to black (t > 52).
// Usage: fall_bench <folder holding Data>
#include <GL/gl.h>

#include <cstdio>

#include "bench/benchmark_accumulators.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "scenes/scene_timing.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/scene_bench.h"

int main(int argc, char** argv) {
  if (!scene_bench::Start(argc, argv)) return 1;
  constexpr int FallDrawState = 15;
  SceneState = FallDrawState;
  if (FallInit() != 1) {
    std::fprintf(stderr, "fall_bench: the scene's pictures are missing\n");
    return 1;
  }

  constexpr double VeilEndMs = 4 * SceneTiming::FallMsPerUnitBenchmark;
  constexpr double FadeFromMs = 52 * SceneTiming::FallMsPerUnitBenchmark;
  struct Stretch {
    int frames = 0;
    double fromMs = 0, toMs = 0;
    double Rate() const { return toMs > fromMs ? frames / ((toMs - fromMs) / 1000) : 0; }
  } stretches[3];
  FrameTimer wall;
  scene_bench::FrameLoop loop;
  for (bool first = true; SceneState == FallDrawState; first = false) {
    const double sceneMs = first ? 0.0 : GlobalTimer.ElapsedMs();
    Stretch& stretch = stretches[sceneMs < VeilEndMs ? 0 : sceneMs < FadeFromMs ? 1 : 2];
    if (stretch.frames++ == 0) stretch.fromMs = wall.ElapsedMs();
    loop.Frame(FallDraw);
    stretch.toMs = wall.ElapsedMs();
  }
  const GLenum error = glGetError();
  const double seconds = wall.ElapsedMs() / 1000;
  const int frames = stretches[0].frames + stretches[1].frames + stretches[2].frames;
  // The figure the results page averages: frames counted after the first 1.5 s over the time since then.
  const double counted = FrameStats[8].frames / ((SceneClockOffset - 1500) / 1000.0);
  FallRelease();
  scene_bench::Finish();

  std::printf("frames %d\nseconds %.3f\nfps %.2f\nbenchmark_fps %.2f\n", frames, seconds, frames / seconds, counted);
  std::printf("veil_fps %.2f\npush_in_fps %.2f\nfade_fps %.2f\n", stretches[0].Rate(), stretches[1].Rate(),
              stretches[2].Rate());
  std::printf("gl_error %u\n", error);
  return error == GL_NO_ERROR ? 0 : 1;
}
