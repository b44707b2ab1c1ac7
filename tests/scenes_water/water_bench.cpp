// WATER's benchmark run for tools/bench/water.sh, on the scene's own benchmark clock. Prints "name value"
// lines: the frames, the seconds and the frame rate of the whole scene, the benchmark's own average (frames
// after the first 1.5 s), and the rate in each of its three phases (night, day, sunset with the jet).
// Usage: water_bench <folder holding Data>
#include <GL/gl.h>

#include <cstdio>

#include "bench/benchmark_accumulators.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/scene_bench.h"

int main(int argc, char** argv) {
  if (!scene_bench::Start(argc, argv)) return 1;
  constexpr int WaterDrawState = 13;
  constexpr int WaterScene = 7;
  SceneState = WaterDrawState;
  WaterInit();

  // The phases start about 12.2 s and 20 s into the timer (the scene's clock runs at twice its ms). Each
  // phase's frames and the wall-clock span they took.
  constexpr double PhaseFromMs[3] = {0, 12200, 20050};
  int phaseFrames[3] = {};
  double phaseFromMs[3] = {}, phaseToMs[3] = {};
  FrameTimer wall;
  scene_bench::FrameLoop loop;
  for (bool first = true; SceneState == WaterDrawState; first = false) {
    const double timerMs = first ? 0 : GlobalTimer.ElapsedMs();
    int phase = 0;
    while (phase < 2 && timerMs >= PhaseFromMs[phase + 1]) ++phase;
    if (phaseFrames[phase]++ == 0) phaseFromMs[phase] = wall.ElapsedMs();
    loop.Frame(WaterDraw);
    phaseToMs[phase] = wall.ElapsedMs();
  }
  auto phaseRate = [&](int phase) {
    const double ms = phaseToMs[phase] - phaseFromMs[phase];
    return ms > 0 ? phaseFrames[phase] / (ms / 1000) : 0.0;
  };
  const GLenum error = glGetError();
  const double seconds = wall.ElapsedMs() / 1000;
  const int frames = phaseFrames[0] + phaseFrames[1] + phaseFrames[2];
  // The figure the results page averages: frames counted after the first 1.5 s over the time since then.
  const double counted = FrameStats[WaterScene].frames / ((SceneClockOffset - 1500) / 1000.0);
  WaterRelease();
  scene_bench::Finish();

  std::printf("frames %d\nseconds %.3f\nfps %.2f\nbenchmark_fps %.2f\n", frames, seconds, frames / seconds, counted);
  std::printf("night_fps %.2f\nday_fps %.2f\nsunset_fps %.2f\n", phaseRate(0), phaseRate(1), phaseRate(2));
  std::printf("gl_error %u\n", error);
  return error == GL_NO_ERROR ? 0 : 1;
}
