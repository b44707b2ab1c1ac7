/*
 * Drives the program. Each loop pass either handles one waiting event or runs one sequencer step
 * and swaps one frame, so queued events are drained before the next frame.
 */
#include "app/main_loop.h"

#include "platform/display_swap.h"
#include "platform/display_window.h"

namespace {

// The two states that come before the first scene's init.
bool OnLoadingScreen() { return SceneState == SceneStateLoadingNotStarted || SceneState == SceneStateLoading; }

}  // namespace

const MainLoopParts& ProgramMainLoopParts() {
  // Built on first use and shared by every later call.
  static const MainLoopParts parts{&ProgramSequencerParts(), PollProgramEvent, SwapDisplayBuffers, ResizeViewport};
  return parts;
}

LoopResult RunMainLoop(const MainLoopParts& parts) {
  for (;;) {
    ProgramEvent event;
    if (parts.pollEvent(&event)) {
      if (event.kind == ProgramEvent::Kind::Ending) {
        // In PackMode 1 an ending request is dropped while the loading screen runs; the request is
        // not kept for later.
        if (Settings.packMode == 1 && OnLoadingScreen()) continue;
        return {false, false, event.code};
      }
      if (event.kind == ProgramEvent::Kind::Resize) parts.resize(event.width, event.height);
      continue;
    }
    StepOutcome outcome = SequencerStep(*parts.sequencer);
    if (outcome == StepOutcome::AffinityFailed) return {true, false, 0};
    if (outcome == StepOutcome::LoadingPackFailed) return {false, true, 0};
    if (outcome == StepOutcome::RunComplete) return {false, false, 0};
    // Reached only when the step returned Continue.
    parts.swapBuffers();
  }
}
