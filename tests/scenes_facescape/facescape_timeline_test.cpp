// The FACESCAPE time line's arithmetic: the three-speed clock, the camera rows and their joins, the flashes
// that hide the cuts, and the trails.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/facescape/facescape_scene.h"

using namespace facescape_scene;

namespace {

TEST(FacescapeClock, BenchmarkRunsOneUnitPer400MsFromMinus10Point2To110) {
  EXPECT_FLOAT_EQ(SceneTimeAt(0, -10.2f, true), -10.2f);
  EXPECT_FLOAT_EQ(SceneTimeAt(400, -10.2f, true), -9.2f);
  // The previous sample never chooses a speed in benchmark mode.
  EXPECT_FLOAT_EQ(SceneTimeAt(20000, 50, true), 39.8f);
  EXPECT_NEAR(SceneTimeAt(48080, 100, true), 110, 1e-4);
}

TEST(FacescapeClock, TheThreeMusicSpeedsMeetAtTheirJoins) {
  const struct {
    double d;
    float previousT;
    float T;
  } cases[] = {
      {0, -10.2f, -10.2f},  {-1250, -10.2f, -11.637f},  // music on: the first sample after the 1250 ms shift
      {870, -10.2f, -9.2f}, {13659, 5.4f, 5.5f},        // the first join, from either side
      {13659, 5.5f, 5.5f},  {13659 + 745, 5.5f, 6.5f}, {37126.5, 36.9f, 37},  // the second join, from either side
      {37126.5, 37, 37},    {37126.5 + 680, 37, 38},   {86766.5, 109, 110},   // the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "d " << c.d << ", previous T " << c.previousT);
    EXPECT_NEAR(SceneTimeAt(c.d, c.previousT, false), c.T, 1e-3);
  }
}

TEST(FacescapeClock, ThePreviousSampleChoosesTheSpeedSoSlowFramesNeverRunTheClockBack) {
  // The same reading, timed by each stretch's speed.
  EXPECT_NEAR(SceneTimeAt(20000, 5.4f, false), 20000 / 870.0 - 10.2, 1e-3);
  EXPECT_NEAR(SceneTimeAt(20000, 5.5f, false), (20000 - 13659) / 745.0 + 5.5, 1e-3);
  EXPECT_NEAR(SceneTimeAt(40000, 36.9f, false), (40000 - 13659) / 745.0 + 5.5, 1e-3);
  EXPECT_NEAR(SceneTimeAt(40000, 37, false), (40000 - 37126.5) / 680 + 37, 1e-3);
  // A frame that crosses a join lands short of it on the old speed and catches up on the next one.
  for (double step : {16.0, 333.0, 2500.0}) {
    SCOPED_TRACE(step);
    float T = -10.2f;
    for (double d = 0; d < 90000; d += step) {
      const float next = SceneTimeAt(d, T, false);
      ASSERT_GE(next, T) << "at d = " << d;
      T = next;
    }
  }
}

TEST(FacescapeRelief, GrowsFromFlatToFullInFiveUnitsAndStaysFullWhateverTheFrameRate) {
  const struct {
    float T, angle;
  } cases[] = {
      {-11.637f, -25.87f},  // music on, the first frames: the relief points the other way
      {-10.2f, 0},         {-7.7f, 45}, {-5.21f, 89.82f}, {-5.2f, 90}, {-5.19f, 90}, {-3, 90}, {110, 90},
  };
  // From -5.2 on the angle is full, also for a slow machine whose last frame before it was far earlier.
  for (const auto& c : cases) EXPECT_NEAR(ReliefAngleAt(c.T), c.angle, 0.01) << c.T;
}

TEST(FacescapeCamera, RowsChangeAtSixThirtySevenAndEighty) {
  const struct {
    float T;
    CameraRow row;
  } cases[] = {
      {-10.2f, CameraRow::Circling}, {5.999f, CameraRow::Circling}, {6, CameraRow::Sweep},
      {36.999f, CameraRow::Sweep},   {37, CameraRow::Tumble},       {79.999f, CameraRow::Tumble},
      {80, CameraRow::BackAway},     {110, CameraRow::BackAway},
  };
  for (const auto& c : cases) EXPECT_EQ(CameraRowAt(c.T), c.row) << c.T;
}

TEST(FacescapeCamera, TheCutsAtSixAndThirtySevenAndTheSwitchToTheSolidFaceFallInFullFlashes) {
  for (float cut : {-3.0f, 6.0f, 37.0f}) {
    SCOPED_TRACE(cut);
    ASSERT_TRUE(FlashAlpha(cut).has_value());
    EXPECT_NEAR(*FlashAlpha(cut), 1, 1e-3);
  }
  // The camera does jump there.
  const LookAt before = CirclingLookAt(5.999f), after = SweepLookAt(6);
  EXPECT_GT(std::fabs(before.eye[2] - after.eye[2]), 5);
}

TEST(FacescapeCamera, BackingAwayStartsWhereTheTumbleEndsAndBouncesSmoothly) {
  const Orbit tumble = TumbleOrbit(80), back = BackAwayOrbit(80);
  EXPECT_NEAR(back.z, tumble.z, 1e-4);
  EXPECT_NEAR(back.tilt, tumble.tilt, 1e-4);
  EXPECT_NEAR(back.spin, tumble.spin, 1e-3);
  // Each bounce starts and ends with no jump, and lifts the camera while it lasts.
  const struct { float from, to, lift; } bounces[] = {{81.8f, 82.8f, 1}, {84.4f, 84.75f, 0.5f}, {84.75f, 86.25f, 3}};
  constexpr float e = 1e-3f;
  auto baseZ = [](float T) { return std::cos(T / 6) * (0.3f * (T - 80) * (T - 80) + 3) - 13; };
  for (const auto& b : bounces) {
    SCOPED_TRACE(b.from);
    EXPECT_NEAR(BackAwayOrbit(b.from + e).z, BackAwayOrbit(b.from - e).z, 0.01);
    EXPECT_NEAR(BackAwayOrbit(b.to + e).z, BackAwayOrbit(b.to - e).z, 0.02);
    float highest = 0;
    for (float T = b.from; T < b.to; T += 0.01f) highest = std::max(highest, BackAwayOrbit(T).z - baseZ(T));
    EXPECT_NEAR(highest, b.lift, 0.02);
  }
  // At T = 88.4 the spin is held at 90 degrees, a whole turn short of where it stood: no visible jump.
  const float turning = BackAwayOrbit(88.399f).spin, held = BackAwayOrbit(88.4f).spin;
  EXPECT_EQ(held, 90);
  EXPECT_NEAR(turning - 360, held, 0.2);
  EXPECT_EQ(BackAwayOrbit(100).spin, 90);
}

TEST(FacescapeFlash, FlashesRiseAndFallWithinTheirIntervals) {
  const struct {
    float T;
    bool drawn;
    float alpha;
  } cases[] =
      {
          {-10.2f, true, 1.2f},  // the scene opens white
          {-9.01f, true, 0.01f},  {-9, false, 0},    {-3.49f, true, 0.031f},
          {-2.51f, true, 0.031f}, {-2.5f, false, 0}, {36.01f, true, 0},
          {48.34f, true, 0.027f}, {59.35f, true, 1}, {86.36f, true, 0.99f},  // the last one starts at full and fades
          {87.35f, false, 0},     {100, false, 0},
      };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    const std::optional<float> alpha = FlashAlpha(c.T);
    ASSERT_EQ(alpha.has_value(), c.drawn);
    if (c.drawn) {
      EXPECT_NEAR(*alpha, c.alpha, 2e-3);
    }
  }
}

TEST(FacescapeTrails, AtMostThreeQuartersOfThePictureSurvivesAndTheTrailsComeAndGoSmoothly) {
  const struct {
    float T, keep;
  } cases[] = {{92.5f, 0}, {93.5f, 0.375f}, {94.5f, 0.75f}, {96, 0.75f}, {98, 0.75f}, {99, 0.375f}, {100, 0}};
  for (const auto& c : cases) EXPECT_NEAR(TrailKeep(c.T), c.keep, 1e-3) << c.T;
  for (float T = 92.5f; T < 100; T += 0.01f) {
    ASSERT_LE(TrailKeep(T), 0.75f) << T;
    ASSERT_GE(TrailKeep(T), 0.0f) << T;
  }
}

}  // namespace
