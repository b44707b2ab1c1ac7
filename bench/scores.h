#pragma once
// Turns the measured frames into per-scene averages, scene scores, category scores and the final score.
#include "bench/benchmark_accumulators.h"

// The category scene k (0..11) is scored in.
ScoreCategory SceneCategory(int k);

// Frames per second of scene k (0..11) over its measured duration, as the results show it (FrameStats and
// SceneDuration): 0 when nothing was measured.
int32_t SceneAverageFps(int k);

// Fills Scores from FrameStats, SceneDuration and the scene selection of Settings, and returns the final
// score: 0 unless every category has at least one selected scene that ran to its end.
int ComputeBenchmarkScores();

// What the score weighs of one scene: its lowest, average and highest frame rate. An average of 0 or less
// (a scene not selected or cut short) is not scored.
struct SceneRates {
  double lowest = 0, average = 0, highest = 0;
};
struct ScoreSheet {
  float sceneScore[SceneCount] = {};
  float categoryScore[ScoreCategoryCount] = {};
  bool everyCategoryRan = false;
  double finalScore = 0;  // before truncation to the whole number the results show; 0 unless every category ran
};
// The score arithmetic alone, for figures that did not come from this run (talvora-compare rescores runs).
ScoreSheet ScoreScenes(const SceneRates (&rates)[SceneCount]);
