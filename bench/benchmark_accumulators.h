#pragma once
// The numbers a benchmark run accumulates: what the overlay measures per scene, and what the results
// turn them into at exit. Program-wide and zeroed at start-up, before the command line is read.
#include <cstdint>

#include "core/program_state.h"
#include "render/frame_measure.h"
#include "scenes/scene_table.h"

// FrameStats, measured by the overlay (render/frame_measure.h), is one of them.

// Computed by the results at exit.
struct BenchmarkScores {
  int32_t average[SceneCount] = {};  // frames per second over the measured duration
  float sceneScore[SceneCount] = {};
  float categoryScore[ScoreCategoryCount] = {};
};
extern BenchmarkScores Scores;

// Number (1..12) of the title card shown last in this run; 0 before the first.
extern int PreviousTitleCard;

// Zeroes everything above and SceneDuration: the start-up step before any scene runs.
void ResetBenchmarkAccumulators();
