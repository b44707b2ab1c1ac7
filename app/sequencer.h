#pragma once
// The scene sequencer: one step per frame walks SceneState through the loading screen (-4, -3), the twelve
// scenes (2k-2 init, 2k-1 draw) and the end (22), in demo or benchmark order.
#include <cstdint>

#include "core/program_state.h"

struct SceneFunctions {
  int (*init)();
  void (*draw)();
  void (*release)();
};

// What the sequencer calls; the program's own table holds the real scenes, tests pass recording ones.
struct SequencerParts {
  int (*loadingInit)();
  bool (*loadingStep)();  // false: the loading pack failed, the run ends
  void (*loadingDraw)();
  SceneFunctions scenes[SceneCount];
  bool (*pinToFirstProcessor)();
  void (*showTitleCard)(int n);  // benchmark only: the card before scene n (1..12), its own 3 s loop
};
const SequencerParts& ProgramSequencerParts();

enum class StepOutcome {
  Continue,           // swap and run the next step
  RunComplete,        // state 22 reached: the done flag is set, nothing more is swapped
  AffinityFailed,     // the main thread could not be pinned; the program ends without its exit sequence
  LoadingPackFailed,  // the loading pack did not hold its entries; likewise
};

// One pass: each test sees what the tests before it changed, so an Init and its first Draw, or the end of
// one scene and the start of the next, happen in the same pass.
StepOutcome SequencerStep(const SequencerParts& parts);

// The measured length of benchmarked scene k, from GlobalTimer's elapsed ms since its first frame.
int32_t MeasuredSceneDuration(int k, double elapsedMs);

// Calls the running scene's Release when SceneState is a draw state; with closeStreams also closes every
// music stream.
void ReleaseCurrentScene(bool closeStreams);
void ReleaseCurrentScene(const SequencerParts& parts, bool closeStreams);

// Exit: every scene's Release in turn (also scenes that never ran), then all streams closed.
void ReleaseAllScenes(const SequencerParts& parts);

// Back to the state at program start (tests run several sequences in one process).
void ResetSequencer();
