#include "bench/frame_time_figures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FrameTimeFigures, SmallHandMadeLists) {
  struct Case {
    const char* what;
    std::vector<float> ms;
    double p50, p90, p99, p999, low1, low01;
    size_t stutters;
  } cases[] = {
      {"one frame", {25}, 25, 25, 25, 25, 40, 40, 0},
      {"all equal", std::vector<float>(500, 10), 10, 10, 10, 10, 100, 100, 0},
      // Ranks ceil(p n) of 1..10: 5, 9, 10, 10; the slowest ceil(10 / 100) = 1 frame for both lows; 10 is
      // twice the median, not more.
      {"ascending 1..10", {3, 1, 2, 10, 4, 5, 9, 6, 8, 7}, 5, 9, 10, 10, 100, 100, 0},
      // Even count: the median is the lower middle one, and a frame of exactly twice it is no stutter.
      {"ties at the middle", {4, 8, 4, 8}, 4, 8, 8, 8, 125, 125, 0},
      {"one past twice the median", {4, 9, 4, 8}, 4, 9, 9, 9, 1000.0 / 9, 1000.0 / 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FrameTimeFigures f = FigureFrameTimes(c.ms);
    EXPECT_EQ(f.frames, c.ms.size());
    EXPECT_DOUBLE_EQ(f.p50Ms, c.p50);
    EXPECT_DOUBLE_EQ(f.p90Ms, c.p90);
    EXPECT_DOUBLE_EQ(f.p99Ms, c.p99);
    EXPECT_DOUBLE_EQ(f.p999Ms, c.p999);
    EXPECT_DOUBLE_EQ(f.low1PercentFps, c.low1);
    EXPECT_DOUBLE_EQ(f.low01PercentFps, c.low01);
    EXPECT_EQ(f.stutters, c.stutters);
  }
}

// A thousand frames of 10 ms and one stall of 500 ms: the averages hide it, the lows and the top
// percentile show it, the median does not move.
TEST(FrameTimeFigures, ASingleLongStall) {
  std::vector<float> ms(1000, 10.0f);
  ms[400] = 500.0f;
  const FrameTimeFigures f = FigureFrameTimes(ms);
  EXPECT_DOUBLE_EQ(f.p50Ms, 10);
  EXPECT_DOUBLE_EQ(f.p99Ms, 10);     // rank 990
  EXPECT_DOUBLE_EQ(f.p999Ms, 10);    // rank 999: the stall is rank 1000
  EXPECT_DOUBLE_EQ(f.low01PercentFps, 2);  // the slowest one frame
  EXPECT_DOUBLE_EQ(f.low1PercentFps, 1000.0 * 10 / (500 + 9 * 10));  // the slowest ten
  EXPECT_EQ(f.stutters, 1u);

  ms.push_back(10.0f);  // 1001 frames: the slowest ceil(1.001) = 2 make the 0.1%
  const FrameTimeFigures g = FigureFrameTimes(ms);
  EXPECT_DOUBLE_EQ(g.p999Ms, 10);  // rank ceil(999.999) = 1000, still before the stall
  EXPECT_DOUBLE_EQ(g.low01PercentFps, 1000.0 * 2 / 510);
}

// The rank is ceil(p n) in whole numbers: 99.9% of 1000 is exactly rank 999, not 1000.
TEST(FrameTimeFigures, RanksAtExactBoundaries) {
  std::vector<float> sorted;
  for (int i = 1; i <= 1000; ++i) sorted.push_back(float(i));
  struct Case {
    int permille;
    double value;
  } cases[] = {{500, 500}, {900, 900}, {990, 990}, {999, 999}, {1, 1}, {1000, 1000}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NearestRankPercentile(sorted, c.permille), c.value) << c.permille;
  EXPECT_DOUBLE_EQ(LowFps(sorted, 1), 1000.0 / 1000);               // the slowest frame alone
  EXPECT_DOUBLE_EQ(LowFps(sorted, 10), 1000.0 * 10 / (9955.0));  // 991..1000
  // The same figures of the times in another order, as a bootstrap resample holds them.
  std::vector<float> shuffled;
  for (int i = 0; i < 1000; ++i) shuffled.push_back(float((i * 377) % 1000 + 1));
  EXPECT_DOUBLE_EQ(LowFpsReordering(shuffled, 1), 1000.0 / 1000);
  EXPECT_DOUBLE_EQ(LowFpsReordering(shuffled, 10), 1000.0 * 10 / (9955.0));
}

TEST(FrameTimeFigures, NoFramesNoFigures) {
  const FrameTimeFigures f = FigureFrameTimes({});
  EXPECT_EQ(f.frames, 0u);
  EXPECT_EQ(f.p50Ms, 0);
  EXPECT_EQ(f.low1PercentFps, 0);
  EXPECT_EQ(f.stutters, 0u);
}

}  // namespace
