// WAVER's benchmark run as the program makes it, for tools/bench/waver.sh: a 640 x 480 window, vertical
// sync off, the scene's own benchmark clock, the overlay after every frame, one swap per frame. Prints
// "name value" lines: the frames, the seconds and the frame rate of the whole scene, the benchmark's own
// average (frames after the first 1.5 s), and the rate before and after the ripples start (t = 34, 8 s).
// Usage: waver_bench <folder holding Data>
#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>

#include "app/clock.h"
#include "app/display_window.h"
#include "app/frame_timer.h"
#include "app/program_state.h"
#include "bench/benchmark_accumulators.h"
#include "bench/vsync.h"
#include "platform/display_swap.h"
#include "render/overlay.h"
#include "scenes/scenes.h"

int main(int argc, char** argv) {
  if (argc < 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: waver_bench <folder holding Data>\n");
    return 2;
  }
  setenv("TALVORA_BATCH", "1", 1);
  ConfigureClockFromEnvironment();
  Settings.benchmark = true;
  Settings.width = 640;
  Settings.height = 480;
  if (!OpenDisplayWindow("Talvora", Settings.width, Settings.height, 32, false)) return 1;
  DisableVSync();
  ResetBenchmarkAccumulators();
  // The overlay's font and pictures come with INTRO's Init, as in every benchmark run.
  IntroInit();
  IntroRelease();

  constexpr int WaverDrawState = 1;
  constexpr double RipplesFromMs = (34 - 2) * 250.0;
  SceneState = WaverDrawState;
  if (WaverInit() != 1) {
    std::fprintf(stderr, "waver_bench: the scene's pictures are missing\n");
    return 1;
  }
  int frames[2] = {};
  double startMs[2] = {}, endMs[2] = {};
  FrameTimer wall;
  int previous = 0;
  bool first = true;
  while (SceneState == WaverDrawState) {
    const double sceneMs = first ? 0.0 : GlobalTimer.ElapsedMs();
    first = false;
    const int stretch = sceneMs < RipplesFromMs ? 0 : 1;
    if (frames[stretch] == 0) startMs[stretch] = wall.ElapsedMs();
    WaverDraw();
    const int now = int(GlobalTimer.ElapsedMs());
    OverlayStep(now - previous, false);
    previous = now;
    SwapDisplayBuffers();
    ++frames[stretch];
    endMs[stretch] = wall.ElapsedMs();
  }
  const GLenum error = glGetError();
  const double seconds = wall.ElapsedMs() / 1000.0;
  // The benchmark's own figure: frames counted after the first 1.5 s over the time since then.
  const double measured = FrameStats[1].frames / ((SceneClockOffset - 1500) / 1000.0);
  WaverRelease();
  DeleteGlyphLists();
  CloseDisplayWindow();

  std::printf("frames %d\n", frames[0] + frames[1]);
  std::printf("seconds %.3f\n", seconds);
  std::printf("fps %.2f\n", (frames[0] + frames[1]) / seconds);
  std::printf("benchmark_fps %.2f\n", measured);
  const char* names[2] = {"calm_fps", "ripples_fps"};
  for (int i = 0; i < 2; ++i) {
    const double span = (endMs[i] - startMs[i]) / 1000.0;
    std::printf("%s %.2f\n", names[i], span > 0 ? frames[i] / span : 0.0);
  }
  std::printf("gl_error %u\n", error);
  return error == GL_NO_ERROR ? 0 : 1;
}
