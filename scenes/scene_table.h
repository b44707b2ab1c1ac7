#pragma once
// The one table of what the program knows about each scene. The sequencer, the overlay, the frame
// measurement, the scores and the title cards read it; nothing else names a scene by its state number.
// Adding a scene means one row here and the scene's own files.
#include <cstdint>

#include "core/program_state.h"
#include "render/overlay.h"

// The four groups the scenes are scored in, in the order the scores are kept.
enum ScoreCategory { FillRate = 0, PolygonCount = 1, Vram = 2, CpuFpu = 3 };
constexpr int ScoreCategoryCount = 4;

// How a scene's measured frames become its score. Weights are kept in double and factors in float: the
// scores are defined by this exact arithmetic.
struct SceneScoring {
  double lowWeight, averageWeight, highWeight;
  float factor;
  ScoreCategory category;
  float countStep;  // the first scene of a category counts twenty times as much as each later one
};

struct SceneRow {
  const char* name;
  int (*init)();
  void (*draw)();
  void (*release)();
  // The song the scene opens to play on (nullptr: it continues the previous scene's stream), and the
  // slot the stream it replaces is kept in.
  const char* musicFile;
  int streamSlot;
  double leadInMs;        // the measured duration is the time since the first frame less this...
  int32_t fixedLengthMs;  // ...unless this is not 0: then the duration is this
  SceneScoring scoring;
  bool titleFromWhite;   // the title card before it fades from white (else from black)
  OverlayScene overlay;  // the measuring window and the overlay's GL state over this scene
};

extern const SceneRow SceneTable[SceneCount];

// The scene whose draw state `state` is, or nullptr (loading screen, init states, the end).
const SceneRow* SceneOfDrawState(int32_t state);

// Whether a frame drawn at `sceneState`, `elapsedMs` after the scene's first frame, counts.
bool FrameInMeasuringWindow(int sceneState, double elapsedMs);

// The benchmark overlay over the frame just drawn, with the running scene's facts (DrawOverlay).
void OverlayStep(int frameMs, bool titleCard);
