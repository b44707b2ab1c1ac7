#include "tests/scene_bench/frame_tally.h"

#include <gtest/gtest.h>

namespace {

// Two stretches with a gap between them and one the run never reaches, as SHIP's are.
constexpr BenchStretch Stretches[] = {
    {"early", 0, 1000}, {"late", 2000, 3000}, {"never", 9000, 10000}};

TEST(FrameTally, EachFrameCountsInTheStretchItsTimerReadBeforeItWasDrawn) {
  FrameTally tally(Stretches);
  // timer ms, wall ms when the frame began and when it was swapped
  tally.Add(0, 0, 100);
  tally.Add(400, 100, 300);
  tally.Add(999, 300, 500);
  tally.Add(1000, 500, 700);  // in the gap: neither stretch
  tally.Add(2000, 700, 800);
  tally.Add(2500, 800, 1200);
  tally.Add(3000, 1200, 1300);  // the end is open

  EXPECT_EQ(tally.Frames(), 7);
  EXPECT_DOUBLE_EQ(tally.Seconds(), 1.3);
  // Three frames from the first one's start (0 ms) to the last one's swap (500 ms).
  EXPECT_DOUBLE_EQ(*tally.StretchRate(0), 6.0);
  // Two frames over 700..1200 ms.
  EXPECT_DOUBLE_EQ(*tally.StretchRate(1), 4.0);
  EXPECT_FALSE(tally.StretchRate(2).has_value());
}

TEST(FrameTally, SlowestSecondIsTheFewestFramesOfAWholeSecondOfWallTime) {
  FrameTally tally({});
  // Second 0: four frames (the one swapped at 1050 closes it); second 1: two; then half a second of one
  // frame, not a whole second, which does not count.
  for (double swapped : {200.0, 500.0, 800.0, 1050.0, 1500.0, 2100.0, 2300.0}) tally.Add(0, swapped - 100, swapped);
  EXPECT_EQ(tally.SlowestSecondFrames(), 2);

  FrameTally shortRun({});
  shortRun.Add(0, 0, 300);
  shortRun.Add(0, 300, 600);
  EXPECT_EQ(shortRun.SlowestSecondFrames(), 2);
}

}  // namespace
