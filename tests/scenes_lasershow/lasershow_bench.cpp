// LASERSHOW's benchmark run for tools/bench/lasershow.sh, on the scene's own benchmark clock. Prints "name
// value" lines: the frames, the seconds and the frame rate of the whole scene, the benchmark's own average
// (frames after the first 1.5 s), and the slowest stretch of one second.
// Usage: lasershow_bench <folder holding Data>
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "bench/benchmark_accumulators.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/scene_bench.h"

int main(int argc, char** argv) {
  if (!scene_bench::Start(argc, argv)) return 1;
  constexpr int LasershowDrawState = 17;
  constexpr int LasershowIndex = 9;
  SceneState = LasershowDrawState;
  if (LasershowInit() != 1) {
    std::fprintf(stderr, "lasershow_bench: the scene's pictures are missing\n");
    return 1;
  }

  FrameTimer wall;
  scene_bench::FrameLoop loop;
  int frames = 0;
  // Frames in each whole second of wall time: the slowest one shows the scene's heaviest moment.
  int second = 0, framesThisSecond = 0, slowestSecond = 1 << 30;
  while (SceneState == LasershowDrawState) {
    loop.Frame(LasershowDraw);
    ++frames;
    ++framesThisSecond;
    if (int(wall.ElapsedMs() / 1000) != second) {
      slowestSecond = std::min(slowestSecond, framesThisSecond);
      framesThisSecond = 0;
      second = int(wall.ElapsedMs() / 1000);
    }
  }
  const GLenum error = glGetError();
  const double seconds = wall.ElapsedMs() / 1000;
  // The figure the results page averages: frames counted after the first 1.5 s of the timer over the time
  // since then (the offset is the scene's doubled clock).
  const double counted = FrameStats[LasershowIndex].frames / ((SceneClockOffset / 2.0 - 1500) / 1000.0);
  LasershowRelease();
  scene_bench::Finish();

  std::printf("frames %d\nseconds %.3f\nfps %.2f\nbenchmark_fps %.2f\n", frames, seconds, frames / seconds, counted);
  std::printf("slowest_second_fps %d\n", slowestSecond == 1 << 30 ? frames : slowestSecond);
  std::printf("gl_error %u\n", error);
  return error == GL_NO_ERROR ? 0 : 1;
}
