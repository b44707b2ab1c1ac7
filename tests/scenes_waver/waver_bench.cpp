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
  struct Stretch {
    int frames = 0;
    double fromMs = 0, toMs = 0;
    double Rate() const { return toMs > fromMs ? frames / ((toMs - fromMs) / 1000) : 0; }
  } stretches[2];
  FrameTimer wall;
  scene_bench::FrameLoop loop;
  for (bool first = true; SceneState == WaverDrawState; first = false) {
    Stretch& stretch = stretches[!first && GlobalTimer.ElapsedMs() >= RipplesFromMs ? 1 : 0];
    if (stretch.frames++ == 0) stretch.fromMs = wall.ElapsedMs();
    loop.Frame(WaverDraw);
    stretch.toMs = wall.ElapsedMs();
  }
  const GLenum error = glGetError();
  const double seconds = wall.ElapsedMs() / 1000;
  const int frames = stretches[0].frames + stretches[1].frames;
  // The figure the results page averages: frames counted after the first 1.5 s over the time since then.
  const double counted = FrameStats[1].frames / ((SceneClockOffset - 1500) / 1000.0);
  WaverRelease();
  scene_bench::Finish();

  std::printf("frames %d\nseconds %.3f\nfps %.2f\nbenchmark_fps %.2f\n", frames, seconds, frames / seconds, counted);
  std::printf("calm_fps %.2f\nripples_fps %.2f\n", stretches[0].Rate(), stretches[1].Rate());
  std::printf("gl_error %u\n", error);
  return error == GL_NO_ERROR ? 0 : 1;
}
