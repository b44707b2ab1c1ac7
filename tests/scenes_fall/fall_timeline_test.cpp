// The FALL time line's arithmetic: the scene clock in both modes, the push-in, the veil and the fade.
#include <gtest/gtest.h>

#include "scenes/fall/fall_scene.h"
#include "scenes/scene_timing.h"

using namespace fall_scene;

namespace {

TEST(FallClock, TheBenchmarkRunsTheTimeLineTwiceAsFast) {
  EXPECT_FLOAT_EQ(SceneTimeAt(0, true), 0);
  EXPECT_FLOAT_EQ(SceneTimeAt(475, true), 1);
  EXPECT_FLOAT_EQ(SceneTimeAt(950, false), 1);
  // The end, t = 60: 28.5 s of the benchmark timer, 57 s of music.
  EXPECT_FLOAT_EQ(SceneTimeAt(28500, true), SceneTiming::FallEnd);
  EXPECT_FLOAT_EQ(SceneTimeAt(57000, false), SceneTiming::FallEnd);
  EXPECT_DOUBLE_EQ(SceneTiming::FallLengthMs, 57000);
}

TEST(FallCamera, PushInEasesToTwoAndThenGoesOnStraight) {
  const struct {
    float t, zoom;
  } cases[] = {
      {0, 0}, {1.5f, 0.58575f}, {2.999f, 1.99886f}, {3, 2}, {4, 3}, {40, 39}, {60, 59},
  };
  for (const auto& c : cases) EXPECT_NEAR(ZoomAt(c.t), c.zoom, 2e-4f) << c.t;
  // No jump where the ease meets the straight line, and it never moves backward.
  EXPECT_NEAR(ZoomAt(2.9999f), ZoomAt(3), 5e-4f);
  for (float t = 0.01f; t < 61; t += 0.01f) ASSERT_GE(ZoomAt(t), ZoomAt(t - 0.01f)) << t;
  EXPECT_FLOAT_EQ(FlowAt(0), 0);
  EXPECT_FLOAT_EQ(FlowAt(25), -2.5f);
}

TEST(FallVeils, WhiteVeilLiftsOverFourUnitsAndTheFadeDarkensOverTheLastEight) {
  const struct { float t, veil; } veils[] = {{0, 1}, {1, 0.85356f}, {2, 0.5f}, {3, 0.14645f}, {3.999f, 0}};
  for (const auto& c : veils) EXPECT_NEAR(VeilAlpha(c.t), c.veil, 1e-4f) << c.t;
  const struct { float t, dark; } fades[] = {{52, 0}, {54, 0.14645f}, {56, 0.5f}, {58, 0.85356f}, {60, 1}};
  for (const auto& c : fades) EXPECT_NEAR(FadeToBlackAt(c.t), c.dark, 1e-4f) << c.t;
}

}  // namespace
