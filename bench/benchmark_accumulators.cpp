/*
 * Defines the scores and the last title card, and returns every accumulator to its zeroed start-up
 * state.
 */
#include "bench/benchmark_accumulators.h"

BenchmarkScores Scores;
int PreviousTitleCard = 0;

void ResetBenchmarkAccumulators() {
  for (SceneFrameStats& stats : FrameStats) stats = SceneFrameStats{};
  Scores = BenchmarkScores{};
  PreviousTitleCard = 0;
  for (int32_t& duration : SceneDuration) duration = 0;
}
