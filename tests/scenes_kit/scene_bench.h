#pragma once
// For a scene's timing program (behind tools/bench/<scene>.sh): the scene run as a benchmark run makes it,
// in a 640 x 480 window with vertical sync off, the overlay drawn and measured after every frame and one
// swap per frame.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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

namespace scene_bench {

// Works in the folder named by the first argument (it holds Data/), opens the window in benchmark mode
// and makes the overlay's font and pictures, which every benchmark run has from INTRO's Init. On failure
// says why on standard error and returns false.
inline bool Start(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "bench";
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: %s <folder holding Data>\n", program);
    return false;
  }
  setenv("TALVORA_BATCH", "1", 1);
  ConfigureClockFromEnvironment();
  RunSettings settings;
  settings.benchmark = true;
  settings.width = 640;
  settings.height = 480;
  settings.bitsPerPixel = 32;
  Settings = settings;
  if (!OpenDisplayWindow("Talvora", Settings.width, Settings.height, Settings.bitsPerPixel, false)) {
    std::fprintf(stderr, "%s: no window\n", program);
    return false;
  }
  DisableVSync();
  ResetBenchmarkAccumulators();
  IntroInit();
  IntroRelease();
  return true;
}

// What the sequencer does around a benchmarked scene's Draw: the overlay step with the frame's length in
// whole ms of GlobalTimer, then the swap.
class FrameLoop {
 public:
  void Frame(void (*draw)()) {
    draw();
    const int nowMs = int(GlobalTimer.ElapsedMs());
    OverlayStep(nowMs - lastMs, false);
    lastMs = nowMs;
    SwapDisplayBuffers();
  }

 private:
  int lastMs = 0;
};

inline void Finish() {
  DeleteGlyphLists();
  CloseDisplayWindow();
}

}  // namespace scene_bench
