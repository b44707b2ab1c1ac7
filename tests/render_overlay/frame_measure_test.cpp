/*
 * Table tests for the overlay's frame-rate arithmetic, none of which needs a GL context. A frame
 * time becomes a target rate, and the shown rate steps toward that target by an amount set by the
 * distance between them. A counter paces refreshes about five times a second, and a glow value
 * rises while measuring and fades afterwards. Each scene state has a time window in which frames
 * count, and counted rates build up a per-scene frame count with its lowest and highest rates.
 */
#include "render/frame_measure.h"
#include "scenes/scene_table.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Read from the table: the rate is 1000 / frameMs truncated toward zero, e.g. 1000 / 7 = 142 and
// 1000 / −3 = −333. Frames longer than a second give 0, and a 0 ms frame gives INT_MIN rather than
// a division by zero.
TEST(TargetFrameRate, TruncatesAndSurvivesZeroAndNegativeFrames) {
  struct Case {
    int frameMs, rate;
  } cases[] = {
      {1, 1000},   {3, 333},   {7, 142},   {16, 62}, {1001, 0}, {2000, 0}, {0, INT_MIN},  // no finite rate
      {-1, -1000}, {-3, -333}, {-2000, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TargetFrameRate(c.frameMs), c.rate) << c.frameMs;
}

// The table fits steps set by the distance d between shown and target: d ≤ 1 lands on the target,
// d ≤ 50 moves 1, d ≤ 100 moves 2, and larger distances move 10. From 500 toward INT_MIN the
// distance is beyond INT_MAX, yet the result is still 490.
TEST(SmoothedFrameRate, StepsTowardTheTargetByTheDistance) {
  struct Case {
    int shown, target, next;
  } cases[] = {
      {0, 0, 0},
      {60, 60, 60},
      {60, 61, 61},
      {60, 59, 59},  // agreeing or one apart
      {0, 50, 1},
      {0, 51, 2},
      {0, 100, 2},
      {0, 101, 10},  // boundaries upward
      {100, 50, 99},
      {100, 49, 98},
      {100, 0, 98},
      {100, -1, 90},  // boundaries downward
      {0, 1000, 10},
      {995, 1000, 996},
      {500, INT_MIN, 490},  // a 0 ms frame: the largest step down, no overflow
      {-5, INT_MIN, -15},
      {3, -200, -7},  // a negative frame time pulls below zero
      {INT_MIN + 5, INT_MIN, INT_MIN + 4},
  };
  for (const Case& c : cases) EXPECT_EQ(SmoothedFrameRate(c.shown, c.target), c.next) << c.shown << " -> " << c.target;
}

TEST(SmoothedFrameRate, ReachesASteadyRateAndHoldsIt) {
  // The 1000-frame bound ends the loop if the rate never settles.
  int shown = 0, frames = 0;
  while (shown != 250 && frames < 1000) shown = SmoothedFrameRate(shown, 250), ++frames;
  // 15 steps of 10 to 150, 25 of 2 to 200, 50 of 1.
  EXPECT_EQ(frames, 15 + 25 + 50);
  // Once the target is reached, a further step stays on it.
  EXPECT_EQ(SmoothedFrameRate(shown, 250), 250);
}

// The table fits a period of rate / 5 + 1, with truncating division, and a next value of (counter
// + 1) mod period. Rate 100 gives period 21, so 20 wraps to 0; rate −10 gives a period of −1.
TEST(RefreshCounter, WrapsEveryFifthOfTheRateAndGuardsAZeroPeriod) {
  struct Case {
    int counter, rate, next;
  } cases[] = {
      {0, 0, 0},     {0, 4, 0},                 // period 1: refreshed every frame
      {0, 5, 1},     {1, 5, 0},                 // period 2
      {19, 100, 20}, {20, 100, 0}, {3, -4, 0},  // period 1
      {3, -5, 0},    {7, -9, 0},                // period 0: restart instead of dividing by zero
      {3, -10, 4},                              // a negative period is a huge unsigned one: the counter runs on
  };
  for (const Case& c : cases) EXPECT_EQ(NextRefreshCounter(c.counter, c.rate), c.next) << c.counter << " at " << c.rate;
}

// With that period, 60 frames per second wrap every 13 frames, so the counter is 0 at frames 0,
// 13, 26, 39 and 52: five refreshes. Rate 999 gives period 200 and also five.
TEST(RefreshCounter, RefreshesAboutFiveTimesPerSecond) {
  for (int rate : {30, 60, 200, 999}) {
    int counter = 0, refreshes = 0;
    for (int frame = 0; frame < rate; ++frame) {  // one second of frames
      if (counter == 0) ++refreshes;
      counter = NextRefreshCounter(counter, rate);
    }
    EXPECT_EQ(refreshes, 5) << rate;
  }
}

// The glow may end just above 1 and just below 0.25, but once it is exactly 0.25 it stays there.
TEST(Glow, RisesWhileMeasuringAndFadesBackToAQuarter) {
  float glow = 0.25f;
  for (int i = 0; i < 200; ++i) glow = NextGlow(glow, true);
  EXPECT_NEAR(glow, 1.0f, 0.011f);
  EXPECT_GE(glow, 1.0f);
  for (int i = 0; i < 400; ++i) glow = NextGlow(glow, false);
  EXPECT_NEAR(glow, 0.25f, 0.006f);
  EXPECT_LE(glow, 0.25f);
  EXPECT_EQ(NextGlow(0.25f, false), 0.25f);
}

// A frame counts only strictly inside its scene's window: exactly at the start or the end it is
// left out. SHIP has a gap: it counts after 13500, not at 18500 or 20000, then again until 26000.
// States 22, 0 and −2 have no scene.
TEST(MeasuringWindow, PerSceneBoundsAreExclusive) {
  struct Case {
    int state;
    double t;
    bool counts;
  } cases[] = {
      {-1, 1500, false}, {-1, 1500.5, true}, {-1, 1e7, true},                       // INTRO
      {1, 1500, false},  {1, 1501, true},                                           // WAVER
      {3, 1500, false},  {3, 1501, true},    {3, 34999, true},  {3, 35000, false},  // FACESCAPE
      {5, 500, false},   {5, 501, true},                                            // LOGO
      {7, 1501, true},   {7, 15000, false},  {7, 27000, false}, {7, 27001, true},   // CRYPT
      {9, 13500, false}, {9, 13501, true},   {9, 18500, false}, {9, 20000, false},  // SHIP
      {9, 23751, true},  {9, 25999, true},   {9, 26000, false}, {11, 1501, true},
      {11, 30999, true}, {11, 31000, false},                    // CUBESHOW
      {13, 1501, true},  {15, 1501, true},   {17, 1501, true},  // WATER, FALL, LASERSHOW
      {19, 5000, false}, {19, 5001, true},                      // SKY
      {21, 3000, false}, {21, 3001, true},                      // OUTRO
      {22, 1e6, false},  {0, 1e6, false},    {-2, 1e6, false},  // no scene running
  };
  for (const Case& c : cases) EXPECT_EQ(FrameInMeasuringWindow(c.state, c.t), c.counts) << c.state << " at " << c.t;
}

// The first counted rate becomes both the lowest and the highest; later rates only widen that
// range, so 65, lying inside 50..70, changes neither.
TEST(CountMeasuredFrame, FirstFrameSetsBothThenTheyWiden) {
  SceneFrameStats stats;
  struct Step {
    int rate, frames, lowest, highest;
  } steps[] = {
      {60, 1, 60, 60},  // the first counted frame sets both
      {70, 2, 60, 70}, {50, 3, 50, 70}, {65, 4, 50, 70}, {1000, 5, 50, 1000},
  };
  for (const Step& s : steps) {
    CountMeasuredFrame(stats, s.rate);
    EXPECT_EQ(stats.frames, s.frames);
    EXPECT_EQ(stats.lowest, s.lowest);
    EXPECT_EQ(stats.highest, s.highest);
  }
}

}  // namespace
