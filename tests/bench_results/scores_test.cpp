/*
 * Tests how ComputeBenchmarkScores turns each scene's frame count, lowest and highest rates and
 * duration into averages, scene scores, category scores and the final score. It also checks that
 * ResetBenchmarkAccumulators clears them all. The last two tests check the decimal text of
 * integers and the date and time texts of the reports. Each fixture test starts from reset
 * accumulators and default settings and fills in only the scenes it needs.
 */
#include "bench/scores.h"
#include "bench/benchmark_results.h"
#include "render/overlay.h"
#include "results_test_support.h"

#include <climits>

using results_test::MeasureEveryScene;

namespace {

class Scores_ : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBenchmarkAccumulators();
    Settings = RunSettings{};
  }
};

TEST_F(Scores_, AllTwelveScenesAtOneHundredGiveTheWorkedExample) {
  MeasureEveryScene(100);
  int finalScore = ComputeBenchmarkScores();

  const float expected[SceneCount] = {65, 100, 100, 90, 5, 4.5f, 5, 5, 5, 4, 2.5f, 4};
  for (int k = 0; k < SceneCount; ++k) {
    EXPECT_EQ(Scores.average[k], 100) << "scene " << k;
    // Scene scores are floats built from weighted sums, so they are compared within a tolerance.
    EXPECT_NEAR(Scores.sceneScore[k], expected[k], 1e-4) << "scene " << k;
  }
  EXPECT_NEAR(Scores.categoryScore[FillRate], 3363.6, 0.05);
  EXPECT_NEAR(Scores.categoryScore[PolygonCount], 3981.8, 0.05);
  EXPECT_NEAR(Scores.categoryScore[Vram], 4386.4, 0.05);
  EXPECT_NEAR(Scores.categoryScore[CpuFpu], 5000.0, 0.05);
  EXPECT_EQ(finalScore, 4807);
}

TEST_F(Scores_, WeightsApplyToLowestAverageAndHighestSeparately) {
  // INTRO: (0.2 * 40 + 0.6 * 100 + 0.2 * 300) * 0.65 = 83.2; SHIP: (0.4 * 40 + 0.4 * 100 + 0.2 * 300) * 0.045 = 5.22
  Settings.sceneSelected[0] = Settings.sceneSelected[5] = true;
  FrameStats[0] = FrameStats[5] = {1000, 40, 300};
  SceneDuration[0] = SceneDuration[5] = 10000;
  ComputeBenchmarkScores();
  EXPECT_NEAR(Scores.sceneScore[0], 83.2, 1e-4);
  EXPECT_NEAR(Scores.sceneScore[5], 5.22, 1e-4);
  // A single scene in its category: weight x score / count step.
  EXPECT_NEAR(Scores.categoryScore[FillRate], 50 * 83.2, 1e-2);
  EXPECT_NEAR(Scores.categoryScore[PolygonCount], 40 * 5.22 / 0.05, 1e-2);
}

TEST_F(Scores_, AveragesTruncateTheMeasuredRate) {
  struct Case {
    // The average is frames times 1000 divided by the duration in ms, truncated toward zero. For
    // example, 7 frames in 3 ms gives 7000 / 3 = 2333, and 100 frames in -1000 ms gives -100. A
    // zero duration gives 0.
    int32_t frames, durationMs, average;
  } cases[] = {
      {999, 1000, 999},          // exactly
      {7, 3, 2333},              // 2333.33 truncated
      {2, 3, 666},               // 666.67 truncated, not rounded
      {5000000, 1000, 5000000},  // frames x 1000 would overflow 32-bit integer arithmetic
      {100, 0, 0},               // cut short: no duration stored
      {0, 1000, 0},              // nothing counted
      {100, -1000, -100},        // negative duration
  };
  for (const Case& c : cases) {
    ResetBenchmarkAccumulators();
    Settings.sceneSelected[1] = true;
    FrameStats[1] = {c.frames, 50, 50};
    SceneDuration[1] = c.durationMs;
    ComputeBenchmarkScores();
    EXPECT_EQ(Scores.average[1], c.average) << c.frames << " frames in " << c.durationMs << " ms";
    // A scene is scored exactly when its average is positive, so zero and negative averages score
    // nothing.
    EXPECT_EQ(Scores.sceneScore[1] > 0, c.average > 0) << "only a positive average is scored";
  }
}

TEST_F(Scores_, FinalScoreNeedsEveryCategory) {
  // The first scene of each category is enough.
  MeasureEveryScene(100);
  // Scenes 0 to 3 stay selected, one per category, which is enough for a positive final score.
  for (int k : {4, 5, 6, 7, 8, 9, 10, 11}) Settings.sceneSelected[k] = false;
  EXPECT_GT(ComputeBenchmarkScores(), 0);

  // Leaving out one category entirely, whichever it is, gives no score.
  const int categoryScenes[ScoreCategoryCount][3] = {{0, 8, 11}, {2, 4, 5}, {3, 9, 10}, {1, 6, 7}};
  for (int c = 0; c < ScoreCategoryCount; ++c) {
    MeasureEveryScene(100);
    for (int k : categoryScenes[c]) Settings.sceneSelected[k] = false;
    EXPECT_EQ(ComputeBenchmarkScores(), 0) << "category " << c << " left out";
    // The missing category's own score stays 0.
    EXPECT_EQ(Scores.categoryScore[c], 0.0f);
    for (int k : categoryScenes[c]) EXPECT_EQ(SceneCategory(k), ScoreCategory(c));
  }

  // A category whose only selected scene was cut short counts as missing too.
  MeasureEveryScene(100);
  // Zero durations for every scene of the third category leave it with no scored scene.
  for (int k : {3, 9, 10}) SceneDuration[k] = 0;
  EXPECT_EQ(ComputeBenchmarkScores(), 0);
}

TEST_F(Scores_, UnselectedScenesAreNotScoredEvenWhenMeasured) {
  MeasureEveryScene(100);
  Settings.sceneSelected[4] = false;
  ComputeBenchmarkScores();
  // An unselected scene still gets its average; only its scene score is withheld.
  EXPECT_EQ(Scores.average[4], 100);
  EXPECT_EQ(Scores.sceneScore[4], 0.0f);
  // POLYGON COUNT now holds FACESCAPE and SHIP only: 40 x (100 + 4.5) / 1.05.
  EXPECT_NEAR(Scores.categoryScore[PolygonCount], 40 * 104.5 / 1.05, 0.05);
}

TEST_F(Scores_, ResetZeroesEveryAccumulator) {
  MeasureEveryScene(100);
  ComputeBenchmarkScores();
  // PreviousTitleCard is set so that the reset can be seen to clear it too.
  PreviousTitleCard = 7;
  ResetBenchmarkAccumulators();
  for (int k = 0; k < SceneCount; ++k) {
    EXPECT_EQ(FrameStats[k].frames + FrameStats[k].lowest + FrameStats[k].highest, 0);
    EXPECT_EQ(SceneDuration[k], 0);
    EXPECT_EQ(Scores.average[k], 0);
    EXPECT_EQ(Scores.sceneScore[k], 0.0f);
  }
  for (float score : Scores.categoryScore) EXPECT_EQ(score, 0.0f);
  EXPECT_EQ(PreviousTitleCard, 0);
}

TEST(ToDecimal, WritesPlainDigits) {
  struct Case {
    int value;
    const char* text;
  } cases[] = {
      {0, "0"}, {7, "7"}, {10, "10"}, {4807, "4807"}, {2147483647, "2147483647"}, {-5, "-5"}, {INT_MIN, "-2147483648"}};
  // INT_MIN must come out whole, with its sign.
  for (const Case& c : cases) EXPECT_EQ(ToDecimal(c.value), c.text);
}

TEST(RunDateAndTime, FormatLikeTheReports) {
  struct Case {
    int year, month, day, hour, minute, second;
    const char* date;
    const char* time;
  } cases[] = {
      {2003, 7, 17, 9, 5, 0, "7/17/2003", "09:05:00"},
      {2004, 3, 5, 0, 0, 0, "3/5/2004", "00:00:00"},
      {1999, 12, 31, 23, 59, 59, "12/31/1999", "23:59:59"},
      {2010, 10, 1, 10, 1, 10, "10/1/2010", "10:01:10"},
  };
  for (const Case& c : cases) {
    // tm_year counts from 1900 and tm_mon from 0, so the calendar values in the cases are
    // converted here. The date text shows month and day without leading zeros, and the time text
    // shows two digits for each field.
    std::tm t{};
    t.tm_year = c.year - 1900;
    t.tm_mon = c.month - 1;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    EXPECT_EQ(RunDateText(t), c.date);
    EXPECT_EQ(RunTimeText(t), c.time);
  }
}

}  // namespace
