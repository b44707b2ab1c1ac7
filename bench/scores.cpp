#include "bench/scores.h"

#include <climits>

namespace {

// Frames per second over the measured duration, truncated toward zero; 0 when nothing was measured.
int32_t AverageRate(int32_t frames, int32_t durationMs) {
  if (frames <= 0 || durationMs == 0) return 0;
  double rate = double(frames) * 1000.0 / double(durationMs);
  if (rate >= double(INT32_MAX)) return INT32_MAX;
  if (rate <= double(INT32_MIN)) return INT32_MIN;
  return int32_t(rate);
}

}  // namespace

int32_t SceneAverageFps(int k) { return AverageRate(FrameStats[k].frames, SceneDuration[k]); }

ScoreCategory SceneCategory(int k) { return SceneTable[k].scoring.category; }

int ComputeBenchmarkScores() {
  Scores = BenchmarkScores{};
  float counter[ScoreCategoryCount] = {};
  for (int k = 0; k < SceneCount; ++k) {
    Scores.average[k] = SceneAverageFps(k);
    // A scene cut short keeps average 0 and a negative duration gives a negative one: neither is scored.
    if (!Settings.sceneSelected[k] || Scores.average[k] <= 0) continue;
    const SceneScoring& s = SceneTable[k].scoring;
    double weighted =
        s.lowWeight * FrameStats[k].lowest + s.averageWeight * Scores.average[k] + s.highWeight * FrameStats[k].highest;
    Scores.sceneScore[k] = float(weighted * s.factor);
    Scores.categoryScore[s.category] += Scores.sceneScore[k];
    counter[s.category] += s.countStep;
  }
  bool everyCategoryRan = true;
  for (int c = 0; c < ScoreCategoryCount; ++c) {
    if (counter[c] > 0) {
      float weight = c == PolygonCount ? 40.0f : 50.0f;
      Scores.categoryScore[c] = weight * Scores.categoryScore[c] / counter[c];
    } else {
      everyCategoryRan = false;
    }
  }
  if (!everyCategoryRan) return 0;
  const float* category = Scores.categoryScore;
  return int((category[FillRate] + category[PolygonCount] + category[Vram] + 1.5 * category[CpuFpu]) / 4);
}
