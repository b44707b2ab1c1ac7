// FACESCAPE's benchmark run for tools/bench/facescape.sh, on the scene's own benchmark clock. Prints "name
// value" lines: the frames, the seconds and the frame rate of the whole scene, the benchmark's own average
// (frames between 1.5 s and 35 s of the timer), and the rate of the line-drawn and of the solid face.
// Usage: facescape_bench <folder holding Data>
#include <GL/gl.h>

#include <cstdio>

#include "app/frame_timer.h"
#include "app/program_state.h"
#include "bench/benchmark_accumulators.h"
#include "scenes/facescape_map.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/scene_bench.h"

int main(int argc, char** argv) {
  if (!scene_bench::Start(argc, argv)) return 1;
  LoadFaceMap();
  constexpr int FacescapeDrawState = 3;
  SceneState = FacescapeDrawState;
  if (FacescapeInit() != 1) {
    std::fprintf(stderr, "facescape_bench: the scene's pictures are missing\n");
    return 1;
  }

  // The lines are drawn until T = -3 (2.88 s of the timer), the solid face after.
  constexpr double SolidFromMs = (-3 + 10.2) * 400;
  struct Stretch {
    int frames = 0;
    double fromMs = 0, toMs = 0;
    double Rate() const { return toMs > fromMs ? frames / ((toMs - fromMs) / 1000) : 0; }
  } stretches[2];
  FrameTimer wall;
  scene_bench::FrameLoop loop;
  for (bool first = true; SceneState == FacescapeDrawState; first = false) {
    Stretch& stretch = stretches[!first && GlobalTimer.ElapsedMs() >= SolidFromMs ? 1 : 0];
    if (stretch.frames++ == 0) stretch.fromMs = wall.ElapsedMs();
    loop.Frame(FacescapeDraw);
    stretch.toMs = wall.ElapsedMs();
  }
  const GLenum error = glGetError();
  const double seconds = wall.ElapsedMs() / 1000;
  const int frames = stretches[0].frames + stretches[1].frames;
  // The figure the results page averages: the frames counted in the measuring window over its fixed length.
  const double counted = FrameStats[2].frames / (33500 / 1000.0);
  FacescapeRelease();
  scene_bench::Finish();

  std::printf("frames %d\nseconds %.3f\nfps %.2f\nbenchmark_fps %.2f\n", frames, seconds, frames / seconds, counted);
  std::printf("lines_fps %.2f\nsolid_fps %.2f\n", stretches[0].Rate(), stretches[1].Rate());
  std::printf("gl_error %u\n", error);
  return error == GL_NO_ERROR ? 0 : 1;
}
