#pragma once
#include "app/sequencer.h"
#include "platform/events.h"

// Where the main loop takes its events and swaps its frames; the program uses the window's, tests their own.
struct MainLoopParts {
  const SequencerParts* sequencer;
  bool (*pollEvent)(ProgramEvent* event);
  void (*swapBuffers)();
  void (*resize)(int width, int height);
};
const MainLoopParts& ProgramMainLoopParts();

struct LoopResult {
  bool affinityFailed;     // the run stopped without its exit sequence
  bool loadingPackFailed;  // likewise
  int exitCode;            // the ending event's code; 0 for a completed run
};

// Never waits: a waiting event is handled (an ending one ends the run, except on the loading screen with
// PackMode 1), otherwise one sequencer step runs and one frame is swapped.
LoopResult RunMainLoop(const MainLoopParts& parts);
