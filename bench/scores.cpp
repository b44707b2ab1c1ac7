#include "bench/scores.h"

#include <climits>

namespace {

// Weights are kept in double and factors in float: the scores are defined by this exact arithmetic.
struct SceneScoring {
  double lowWeight, averageWeight, highWeight;
  float factor;
  ScoreCategory category;
  float countStep;  // the first scene of a category counts twenty times as much as each later one
};

const SceneScoring scoring[SceneCount] = {
    {0.2, 0.6, 0.2, 0.65f, FillRate, 1.0f},              // INTRO
    {0.7, 0.2, 0.1, 1.0f, CpuFpu, 1.0f},                 // WAVER
    {0.6, 0.3, 0.1, 1.0f, PolygonCount, 1.0f},           // FACESCAPE
    {0.3, 0.6, 0.1, 0.9f, Vram, 1.0f},                   // LOGO
    {0.2, 0.7, 0.1, 0.05f, PolygonCount, 0.05f},         // CRYPT
    {0.4, 0.4, 0.2, 0.9f * 0.05f, PolygonCount, 0.05f},  // SHIP
    {0.3, 0.5, 0.2, 0.05f, CpuFpu, 0.05f},               // CUBESHOW
    {0.3, 0.4, 0.3, 0.05f, CpuFpu, 0.05f},               // WATER
    {0.6, 0.2, 0.2, 0.05f, FillRate, 0.05f},             // FALL
    {0.4, 0.4, 0.2, 0.8f * 0.05f, Vram, 0.05f},          // LASERSHOW
    {0.7, 0.2, 0.1, 0.5f * 0.05f, Vram, 0.05f},          // SKY
    {0.3, 0.6, 0.1, 0.8f * 0.05f, FillRate, 0.05f},      // OUTRO
};

// Frames per second over the measured duration, truncated toward zero; 0 when nothing was measured.
int32_t AverageRate(int32_t frames, int32_t durationMs) {
  if (frames <= 0 || durationMs == 0) return 0;
  double rate = double(frames) * 1000.0 / double(durationMs);
  if (rate >= double(INT32_MAX)) return INT32_MAX;
  if (rate <= double(INT32_MIN)) return INT32_MIN;
  return int32_t(rate);
}

}  // namespace

ScoreCategory SceneCategory(int k) { return scoring[k].category; }

int ComputeBenchmarkScores() {
  Scores = BenchmarkScores{};
  float counter[ScoreCategoryCount] = {};
  for (int k = 0; k < SceneCount; ++k) {
    Scores.average[k] = AverageRate(FrameStats[k].frames, SceneDuration[k]);
    // A scene cut short keeps average 0 and a negative duration gives a negative one: neither is scored.
    if (!Settings.sceneSelected[k] || Scores.average[k] <= 0) continue;
    const SceneScoring& s = scoring[k];
    double weighted = s.lowWeight * FrameStats[k].lowest + s.averageWeight * Scores.average[k] +
                      s.highWeight * FrameStats[k].highest;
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
