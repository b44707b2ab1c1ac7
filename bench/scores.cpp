/*
 * Works out each scene's average frame rate from the accumulated frame counts and durations, then
 * turns the rates into scores. ComputeBenchmarkScores resets Scores and stores every scene's
 * average. It passes only the selected scenes' rates to ScoreScenes; unselected scenes keep zero
 * rates and are skipped. ScoreScenes weighs each scored scene's lowest, average and highest rates,
 * sums them per category and scales each sum by the category's counted steps. It forms the final
 * score only when every category scored something.
 */
#include "bench/scores.h"

#include <climits>

namespace {

// Frames per second over the measured duration, truncated toward zero; 0 when nothing was measured.
int32_t AverageRate(int32_t frames, int32_t durationMs) {
  if (frames <= 0 || durationMs == 0) return 0;
  // For example, 600 frames over 20000 ms give 30.0, returned as 30. A negative duration gives a
  // negative rate.
  double rate = double(frames) * 1000.0 / double(durationMs);
  // Saturate, because converting an out-of-range double to int32_t is undefined.
  if (rate >= double(INT32_MAX)) return INT32_MAX;
  if (rate <= double(INT32_MIN)) return INT32_MIN;
  return int32_t(rate);
}

}  // namespace

int32_t SceneAverageFps(int k) { return AverageRate(FrameStats[k].frames, SceneDuration[k]); }

ScoreCategory SceneCategory(int k) { return SceneTable[k].scoring.category; }

ScoreSheet ScoreScenes(const SceneRates (&rates)[SceneCount]) {
  ScoreSheet sheet;
  float counter[ScoreCategoryCount] = {};
  for (int k = 0; k < SceneCount; ++k) {
    // A scene cut short keeps average 0 and a negative duration gives a negative one: neither is scored.
    if (rates[k].average <= 0) continue;
    const SceneScoring& s = SceneTable[k].scoring;
    double weighted = s.lowWeight * rates[k].lowest + s.averageWeight * rates[k].average + s.highWeight * rates[k].highest;
    sheet.sceneScore[k] = float(weighted * s.factor);
    sheet.categoryScore[s.category] += sheet.sceneScore[k];
    counter[s.category] += s.countStep;
  }
  sheet.everyCategoryRan = true;
  for (int c = 0; c < ScoreCategoryCount; ++c) {
    if (counter[c] > 0) {
      float weight = c == PolygonCount ? 40.0f : 50.0f;
      // For example, a sum of 120 over counter 2 gives 50 * 120 / 2 = 3000, or 2400 for
      // PolygonCount.
      sheet.categoryScore[c] = weight * sheet.categoryScore[c] / counter[c];
    } else {
      sheet.everyCategoryRan = false;
    }
  }
  if (!sheet.everyCategoryRan) return sheet;
  const float* category = sheet.categoryScore;
  // With every category at 100 this is (300 + 150) / 4 = 112.5, which ComputeBenchmarkScores
  // truncates to 112.
  sheet.finalScore = (category[FillRate] + category[PolygonCount] + category[Vram] + 1.5 * category[CpuFpu]) / 4;
  return sheet;
}

int ComputeBenchmarkScores() {
  Scores = BenchmarkScores{};
  SceneRates rates[SceneCount];
  for (int k = 0; k < SceneCount; ++k) {
    Scores.average[k] = SceneAverageFps(k);
    if (Settings.sceneSelected[k])
      rates[k] = {double(FrameStats[k].lowest), double(Scores.average[k]), double(FrameStats[k].highest)};
  }
  const ScoreSheet sheet = ScoreScenes(rates);
  for (int k = 0; k < SceneCount; ++k) Scores.sceneScore[k] = sheet.sceneScore[k];
  for (int c = 0; c < ScoreCategoryCount; ++c) Scores.categoryScore[c] = sheet.categoryScore[c];
  return int(sheet.finalScore);
}
