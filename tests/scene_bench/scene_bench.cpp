// One scene's benchmark run as the program makes it, for tools/bench/lib/scene-bench.sh: what the loading
// screen leaves (the late resources), INTRO's Init (every run makes the overlay's glyphs and pictures there), a
// 640 x 480 window, vertical sync off, the scene's Init, then its Draw, the overlay step and one swap every
// frame until the scene hands over. Prints the frame rate over the whole scene on the real clock, the results
// page's average, min and max, the rate in each of the scene's stretches (scene_stretches.cpp) and its
// slowest second. Under TALVORA_TIME_SCALE=k the run is k times shorter with the same rates: the wall clock
// here is the real one, and the page's average, measured on the scaled clock, is turned into real seconds.
// Usage: scene_bench <folder holding Data> <scene number 1..12, as the command line's -s takes it>
#include <GL/gl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/late_resources.h"
#include "app/sequencer.h"
#include "bench/benchmark_accumulators.h"
#include "bench/vsync.h"
#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "platform/display_swap.h"
#include "platform/display_window.h"
#include "render/overlay.h"
#include "scenes/scene_table.h"
#include "scenes/scenes.h"
#include "tests/scene_bench/frame_tally.h"

namespace {

// Wall time on the monotonic clock itself: the program clock runs TALVORA_TIME_SCALE times faster.
double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The results page's figures for the scene. Its average is exact in real seconds on a scaled clock too; its
// min and max, smoothed from one frame to the next, are not: they are given on the real clock only.
struct PageFigures {
  double average = 0;
  int lowest = 0, highest = 0;
};

void PrintReport(int k, const FrameTally& tally, const PageFigures& page) {
  const bool realClock = ClockTimeScale() == 1;
  char extremes[64] = "";
  if (realClock) std::snprintf(extremes, sizeof extremes, ", min %d, max %d", page.lowest, page.highest);
  std::printf("%s benchmark at 640x480: %.2f fps (%d frames in %.2f s; the results page's average %.1f fps%s)\n",
              SceneTable[k].name, tally.Frames() / tally.Seconds(), tally.Frames(), tally.Seconds(), page.average,
              extremes);
  const auto stretches = StretchesOfScene(k);
  std::string line;
  for (size_t i = 0; i < stretches.size(); ++i) {
    const auto rate = tally.StretchRate(i);
    char figure[64];
    if (rate)
      std::snprintf(figure, sizeof figure, "%.2f fps", *rate);
    else
      std::snprintf(figure, sizeof figure, "no frames");
    line += (i ? "; " : "  ") + std::string(stretches[i].label) + ": " + figure;
  }
  if (!line.empty()) std::printf("%s\n", line.c_str());
  std::printf("  slowest second of wall time: %d frames\n", tally.SlowestSecondFrames());
  if (!realClock)
    std::printf("  time scale %g: the page's average in real seconds; its min and max only at scale 1\n",
                ClockTimeScale());
}

}  // namespace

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
  if (!OpenDisplayWindow("Talvora", 640, 480, 32, false)) {
    std::fprintf(stderr, "scene_bench: no window\n");
    return 1;
  }
  DisableVSync();
  ResetBenchmarkAccumulators();
  LoadLateResources();

  // As the sequencer goes: INTRO's Init always; for another scene INTRO's Release, then the scene's Init.
  const int drawState = 2 * k - 1;
  SceneState = -1;
  bool ready = IntroInit() == 1;
  if (k != 0) {
    IntroRelease();
    SceneState = drawState;
    ready = scene.init() == 1;
  }
  if (!ready) {
    std::fprintf(stderr, "scene_bench: %s's Init failed (its pictures missing?)\n", scene.name);
    return 1;
  }

  FrameTally tally(StretchesOfScene(k));
  int32_t durationMs = 0;
  int previousMs = 0;
  const double startMs = WallMs();
  for (bool first = true; SceneState == drawState; first = false) {
    const double timerMs = first ? 0 : GlobalTimer.ElapsedMs();
    const double beganMs = WallMs() - startMs;
    scene.draw();
    // The sequencer stores the scene's length as soon as a Draw has handed over.
    if (SceneState != drawState) durationMs = MeasuredSceneDuration(k, GlobalTimer.ElapsedMs());
    const int nowMs = int(GlobalTimer.ElapsedMs());
    OverlayStep(nowMs - previousMs, false);
    previousMs = nowMs;
    SwapDisplayBuffers();
    tally.Add(timerMs, beganMs, WallMs() - startMs);
  }
  const GLenum error = glGetError();
  PageFigures page{0, FrameStats[k].lowest, FrameStats[k].highest};
  if (durationMs > 0) page.average = FrameStats[k].frames * 1000.0 / durationMs * ClockTimeScale();
  scene.release();
  DeleteGlyphLists();
  CloseDisplayWindow();

  PrintReport(k, tally, page);
  if (error != GL_NO_ERROR) {
    std::printf("  OpenGL error after the run: 0x%04x\n", error);
    return 1;
  }
  return 0;
}
