// One scene's benchmark run as the program makes it: INTRO's Init first (every run makes the overlay's
// glyphs and pictures there), a 640 x 480 window, vertical sync off, the scene's Init, then its Draw and the
// overlay step every frame with one swap each, on the real clock, until the scene hands over. Prints the
// frame rate over the whole scene and the benchmark's own average (the overlay's counted frames over the
// duration the sequencer would store).
// Usage: scene_bench <folder holding Data> <scene number 1..12, as the command line's -s takes it>
#include <GL/gl.h>
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/sequencer.h"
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
  const int number = argc == 3 ? std::atoi(argv[2]) : 0;
  if (number < 1 || number > SceneCount || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: scene_bench <folder holding Data> <scene number 1..12>\n");
    return 2;
  }
  const int k = number - 1;
  const SceneRow& scene = SceneTable[k];
  setenv("TALVORA_BATCH", "1", 1);
  ConfigureClockFromEnvironment();
  Settings.benchmark = true;
  Settings.width = 640;
  Settings.height = 480;
  Settings.bitsPerPixel = 32;
  Settings.sceneSelected[k] = true;
  if (!OpenDisplayWindow("Talvora", 640, 480, 32, false)) return 1;
  SDL_GL_SetSwapInterval(0);
  ResetBenchmarkAccumulators();

  const int drawState = 2 * k - 1;
  SceneState = -1;
  IntroInit();
  if (k != 0) {
    IntroRelease();
    SceneState = drawState;
    scene.init();
  }
  FrameTimer wall;
  int frames = 0, previous = 0;
  while (SceneState == drawState) {
    scene.draw();
    const int now = int(GlobalTimer.ElapsedMs());
    OverlayStep(now - previous, false);
    previous = now;
    SwapDisplayBuffers();
    ++frames;
  }
  const double seconds = wall.ElapsedMs() / 1000.0;
  const int32_t duration = MeasuredSceneDuration(k, GlobalTimer.ElapsedMs());
  const GLenum error = glGetError();
  const double average = duration > 0 ? FrameStats[k].frames * 1000.0 / duration : 0.0;
  std::printf("%s at 640x480: %d frames in %.2f s, %.1f fps (benchmark average %.1f fps, min %d, max %d)%s\n",
              scene.name, frames, seconds, frames / seconds, average, FrameStats[k].lowest, FrameStats[k].highest,
              error == GL_NO_ERROR ? "" : ", GL ERROR");
  scene.release();
  DeleteGlyphLists();
  CloseDisplayWindow();
  return error == GL_NO_ERROR ? 0 : 1;
}
