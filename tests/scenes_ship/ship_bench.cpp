// SHIP's benchmark run for tools/bench/ship.sh, on the scene's own benchmark clock (31.35 s; TALVORA_TIME_SCALE
// shortens it). Prints "name value" lines: the frames, the seconds and the frame rate of the whole scene, the
// figure the results page averages (the frames counted in the measuring windows over the scene's fixed
// 7.25 s), and the rate in the tunnel before the ship comes and while it passes.
// Usage: ship_bench <folder holding Data>
#include <GL/gl.h>

#include <cstdio>

#include "bench/benchmark_accumulators.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "scenes/ship/ship_list.h"
#include "tests/scenes_kit/scene_bench.h"

int main(int argc, char** argv) {
  if (!scene_bench::Start(argc, argv)) return 1;
  ShipList = BuildShipList();  // as the loading screen leaves it
  constexpr int ShipDrawState = 9;
  constexpr int ShipIndex = 5;
  SceneState = ShipDrawState;
  if (ShipInit() != 1) {
    std::fprintf(stderr, "ship_bench: the scene's pictures are missing\n");
    return 1;
  }

  // Frames and wall-clock spans of the plain tunnel (T = 1 to 5) and of the ship's first pass (T = 5 to 9.75).
  struct Stretch {
    double fromTimerMs, toTimerMs;
    int frames = 0;
    double fromMs = 0, toMs = 0;
    double Rate() const { return toMs > fromMs ? frames / ((toMs - fromMs) / 1000) : 0; }
  } stretches[] = {{3 * 1650.0, 7 * 1650.0}, {7 * 1650.0, 11.75 * 1650.0}};
  FrameTimer wall;
  scene_bench::FrameLoop loop;
  int frames = 0;
  while (SceneState == ShipDrawState) {
    const double timerMs = GlobalTimer.ElapsedMs();
    const double startMs = wall.ElapsedMs();
    loop.Frame(ShipDraw);
    ++frames;
    for (Stretch& s : stretches) {
      if (frames == 1 || timerMs < s.fromTimerMs || timerMs >= s.toTimerMs) continue;
      if (s.frames++ == 0) s.fromMs = startMs;
      s.toMs = wall.ElapsedMs();
    }
  }
  const GLenum error = glGetError();
  const double seconds = wall.ElapsedMs() / 1000;
  const double counted = FrameStats[ShipIndex].frames / 7.25;
  ShipRelease();
  scene_bench::Finish();

  std::printf("frames %d\nseconds %.3f\nfps %.2f\nbenchmark_fps %.2f\n", frames, seconds, frames / seconds, counted);
  std::printf("tunnel_fps %.2f\nship_fps %.2f\n", stretches[0].Rate(), stretches[1].Rate());
  std::printf("gl_error %u\n", error);
  return error == GL_NO_ERROR ? 0 : 1;
}
