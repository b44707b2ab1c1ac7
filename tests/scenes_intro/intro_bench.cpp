// INTRO's benchmark run as the program makes it: a 640 x 480 window, vertical sync off, the overlay after
// every frame, one swap per frame, the real clock. Prints the frame rate; tools/bench/intro.sh runs it (also
// under perf, for the share of time spent in our own code).
// Usage: intro_bench <folder holding Data>
#include <GL/gl.h>
#include <SDL.h>
#include <unistd.h>

#include <cstdio>

#include "bench/benchmark_accumulators.h"
#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "platform/display_swap.h"
#include "platform/display_window.h"
#include "render/overlay.h"
#include "scenes/scene_table.h"
#include "scenes/scenes.h"

int main(int argc, char** argv) {
  if (argc < 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: intro_bench <folder holding Data>\n");
    return 2;
  }
  setenv("TALVORA_BATCH", "1", 1);
  ConfigureClockFromEnvironment();
  Settings.benchmark = true;
  Settings.width = 640;
  Settings.height = 480;
  Settings.bitsPerPixel = 32;
  if (!OpenDisplayWindow("Talvora", 640, 480, 32, false)) return 1;
  SDL_GL_SetSwapInterval(0);
  ResetBenchmarkAccumulators();

  SceneState = -1;
  IntroInit();
  int frames = 0, previous = 0;
  while (SceneState == -1) {
    IntroDraw();
    const int now = int(GlobalTimer.ElapsedMs());
    OverlayStep(now - previous, false);
    previous = now;
    SwapDisplayBuffers();
    ++frames;
  }
  const double seconds = SceneClockOffset / 1000.0;
  const GLenum error = glGetError();
  // The benchmark's own figure: frames counted after the first 1.5 s over the time since then.
  const double measured = FrameStats[0].frames / ((SceneClockOffset - 1500) / 1000.0);
  std::printf("INTRO at 640x480: %d frames in %.2f s, %.1f fps (benchmark average %.1f fps, min %d, max %d)%s\n",
              frames, seconds, frames / seconds, measured, FrameStats[0].lowest, FrameStats[0].highest,
              error == GL_NO_ERROR ? "" : ", GL ERROR");
  IntroRelease();
  DeleteGlyphLists();
  CloseDisplayWindow();
  return error == GL_NO_ERROR ? 0 : 1;
}
