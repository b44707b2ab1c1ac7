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
