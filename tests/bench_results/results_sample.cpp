// Writes two benchmark runs' results into the current folder with this machine's real system probe, for
// looking at them in a browser and a spreadsheet (tools/check-results.sh). Needs a display for the GL
// context whose renderer the description names.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "bench/benchmark_accumulators.h"
#include "bench/benchmark_results.h"
#include "core/program_state.h"

namespace {

std::tm At(int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = 2003 - 1900;
  t.tm_mon = 6;
  t.tm_mday = 17;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "results_sample: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_Window* window = SDL_CreateWindow("results", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "results_sample: %s\n", SDL_GetError());
    return 1;
  }

  Settings.benchmark = true;
  Settings.width = 1024;
  Settings.height = 768;
  Settings.bitsPerPixel = 32;

  // First run: every scene at lowest = average = highest = 100 (final score 4807).
  ResetBenchmarkAccumulators();
  std::strcpy(Settings.benchmarkName, "First run");
  for (int k = 0; k < SceneCount; ++k) {
    Settings.sceneSelected[k] = true;
    FrameStats[k] = {1000, 100, 100};
    SceneDuration[k] = 10000;
  }
  WriteBenchmarkResults(At(9, 5, 0));

  // Second run: WAVER not selected, FACESCAPE cut short, other rates spread out; a name with markup in it.
  ResetBenchmarkAccumulators();
  std::strcpy(Settings.benchmarkName, "<b>Second</b> run & 100% done");
  for (int k = 0; k < SceneCount; ++k) {
    Settings.sceneSelected[k] = k != 1;
    FrameStats[k] = {(k + 1) * 250, 10 + k, 200 + 10 * k};
    SceneDuration[k] = k == 2 ? 0 : 5000;
  }
  WriteBenchmarkResults(At(10, 0, 30));

  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
