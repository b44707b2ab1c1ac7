#pragma once
// Program-wide state that several subsystems share: the sequencer's state, the run settings, the scene
// clock offset and the measured scene durations. Owned by the sequencer; read by scenes, overlay, results.
#include <cstdint>

constexpr int SceneCount = 12;
constexpr int SceneStateLoadingNotStarted = -4;
constexpr int SceneStateLoading = -3;
constexpr int SceneStateEnd = 22;
constexpr int BenchmarkNameSize = 1004;

// -4, -3: loading screen; 2k-2 / 2k-1: scene k's init / draw state; 22: end of the run.
extern int32_t SceneState;

struct RunSettings {
  bool benchmark = false;
  bool sceneSelected[SceneCount] = {};
  bool music = false;
  bool soundEffects = false;
  bool loop = false;
  uint8_t brightness = 128;
  uint32_t width = 640;
  uint32_t height = 480;
  uint32_t bitsPerPixel = 16;
  bool fullScreen = true;
  int packMode = 0;  // 0 unpack+delete, 1 unpack+keep, 2 neither, 3 delete only
  bool launchResults = false;
  char benchmarkName[BenchmarkNameSize] = {};
};
extern RunSettings Settings;

// Milliseconds the running scene subtracts from its clock.
extern int32_t SceneClockOffset;
// Measured length of each benchmarked scene, in milliseconds.
extern int32_t SceneDuration[SceneCount];

// Index of the scene whose init/draw states these are: (state + 1) / 2.
inline int SceneIndexOfState(int32_t state) { return (state + 1) / 2; }
inline bool IsSceneDrawState(int32_t state) { return state >= -1 && state <= 21 && (state & 1); }
