// Times the CRYPT scene as a benchmark run draws it, for tools/bench/crypt.sh: a 640 x 480 window, vertical
// sync off, the scene's own benchmark clock, every frame swapped. Prints "name value" lines: the frames, the
// seconds and the average frame rate of the whole scene, and the rate in its three stretches (the corridor,
// the corridor with the end room far ahead, the end room).
// Run from a folder holding Data/ with the scene's pictures.
#include <GL/gl.h>

#include <cstdio>

#include "bench/vsync.h"
#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "platform/display_swap.h"
#include "platform/display_window.h"
#include "scenes/scenes.h"

int main() {
  ConfigureClockFromEnvironment();
  Settings.benchmark = true;
  Settings.width = 640;
  Settings.height = 480;
  if (!OpenDisplayWindow("Talvora", Settings.width, Settings.height, 32, false)) return 1;
  DisableVSync();

  SceneState = 7;
  if (CryptInit() != 1) {
    std::fprintf(stderr, "crypt_bench: the scene's pictures are missing\n");
    return 1;
  }
  // Scene time T = ms * 0.004 on the scene's own timer; the stretches end at T = 50 and T = 108.
  const double stretchEndMs[3] = {50 / 0.004, 108 / 0.004, 1e300};
  int frames[3] = {};
  double startMs[3] = {}, endMs[3] = {};
  FrameTimer wall;
  bool first = true;
  while (SceneState == 7) {
    double sceneMs = first ? 0.0 : GlobalTimer.ElapsedMs();
    first = false;
    int stretch = sceneMs < stretchEndMs[0] ? 0 : sceneMs < stretchEndMs[1] ? 1 : 2;
    if (frames[stretch] == 0) startMs[stretch] = wall.ElapsedMs();
    CryptDraw();
    SwapDisplayBuffers();
    ++frames[stretch];
    endMs[stretch] = wall.ElapsedMs();
  }
  const GLenum error = glGetError();
  CryptRelease();
  CloseDisplayWindow();

  const double seconds = wall.ElapsedMs() / 1000.0;
  const int total = frames[0] + frames[1] + frames[2];
  std::printf("frames %d\n", total);
  std::printf("seconds %.3f\n", seconds);
  std::printf("fps %.2f\n", total / seconds);
  const char* names[3] = {"corridor_fps", "corridor_and_room_fps", "end_room_fps"};
  for (int i = 0; i < 3; ++i) {
    double span = (endMs[i] - startMs[i]) / 1000.0;
    std::printf("%s %.2f\n", names[i], span > 0 ? frames[i] / span : 0.0);
  }
  std::printf("gl_error %u\n", error);
  return 0;
}
