// SHIP's time line as numbers: the clock, the camera moves at their interval bounds, travel and its speed,
// the field of view, the fog, the light pulse and the ship's path.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/ship/ship_scene.h"

using namespace ship_scene;

namespace {

TEST(ShipClock, StartsAtMinusTwoAndEndsAtSeventeenAfterItsLengthInEitherMode) {
  EXPECT_FLOAT_EQ(ShipTimeAt(0, true), -2);
  EXPECT_FLOAT_EQ(ShipTimeAt(0, false), -2);
  // One time unit is 1650 ms of the benchmark timer and 3300 ms of music.
  EXPECT_FLOAT_EQ(ShipTimeAt(1650, true), -1);
  EXPECT_FLOAT_EQ(ShipTimeAt(3300, false), -1);
  EXPECT_FLOAT_EQ(ShipTimeAt(19 * 1650, true), 17);
  EXPECT_FLOAT_EQ(ShipTimeAt(19 * 3300, false), 17);
}

// Every move is set strictly inside its interval and keeps its value at the bounds and between intervals.
TEST(ShipCamera, MovesHoldOnTheirOpenIntervalsAndKeepTheirValuesOutside) {
  const struct {
    float T;
    float pitch, yaw, roll;
  } cases[] = {
      {2, 7, 7, 7},  // a bound: nothing moves yet
      {4, 7, 7, 0},  // the roll's first swing, half way
      {5, 7, 7, -4.5006f},
      {6, 7, -26.999f, 7},  // a bound of pitch and roll; the yaw swings the camera round
      {7, -4.4998f, -36, 11.9994f},
      {8, -6, -9.0013f, 16},
      {9, -1.5002f, 7, 4.0006f},  // the yaw's bound between its rows
      {10, 7, 4.4998f, 7},        // pitch's and roll's
      {11, 6, 6, -2.4999f},
      {12, 7, 1.5002f, -5.9998f},
      {13, -6, 7, -6},
      {14, 7, 7, -3.0002f},
      {16, 7, 7, 7},
      {16.5f, 7, 7, -0.9043f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    ShipMotion m;
    m.shipPitch = m.shipYaw = m.shipRoll = 7;
    ApplyCameraMoves(c.T, m);
    EXPECT_NEAR(m.shipPitch, c.pitch, 0.01f);
    EXPECT_NEAR(m.shipYaw, c.yaw, 0.01f);
    EXPECT_NEAR(m.shipRoll, c.roll, 0.01f);
  }
}

TEST(ShipCamera, MovesJoinWithoutAJumpAcrossEachSharedBound) {
  // Where one row hands over to the next, both give (almost) the same value, so the camera never jumps.
  const struct {
    float bound;
    float ShipMotion::*field;
  } joins[] = {
      {10, &ShipMotion::shipPitch}, {12, &ShipMotion::shipPitch}, {9, &ShipMotion::shipYaw},
      {6, &ShipMotion::shipRoll},   {10, &ShipMotion::shipRoll},  {16, &ShipMotion::shipRoll},
  };
  for (const auto& j : joins) {
    SCOPED_TRACE(j.bound);
    ShipMotion before, after;
    ApplyCameraMoves(j.bound - 0.001f, before);
    ApplyCameraMoves(j.bound + 0.001f, after);
    EXPECT_NEAR(before.*j.field, after.*j.field, 0.05f);
  }
}

TEST(ShipCamera, FogRisesToWhiteTheTunnelSlidesAwayAndTheSpeedBuildsUp) {
  const struct {
    float T;
    float fog, shift, speed;
  } cases[] = {
      {13.5f, 0.3f, 0.3f, 0.12538f},                               // fog's bound: kept; the speed has begun
      {14.25f, 0.5f, 0.3f, 0.13086f}, {15, 0.3f, 0.3f, 0.14110f},  // fog's other bound: kept (it was 1 just before)
      {16, 0.3f, 0.3f, 0.15611f},                                  // the shift starts above 16 only
      {17, 0.3f, 19.9972f, 0.16462f}, {18, 0.3f, 40, 0.16163f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    ShipMotion m;
    m.fogLevel = m.tunnelShift = 0.3f;
    m.travelSpeed = 0.125f;
    ApplyCameraMoves(c.T, m);
    EXPECT_NEAR(m.fogLevel, c.fog, 1e-3f);
    EXPECT_NEAR(m.tunnelShift, c.shift, 1e-3f);
    EXPECT_NEAR(m.travelSpeed, c.speed, 1e-4f);
  }
  ShipMotion late;
  ApplyCameraMoves(14.999f, late);
  EXPECT_NEAR(late.fogLevel, 1, 1e-4f);
}

TEST(ShipFog, OpeningPulseRisesToWhiteAtZeroAndIsLeftAloneFromOne) {
  const struct {
    float T, fog;
  } cases[] = {{-1, 0}, {-0.5f, 0.2929f}, {0, 1}, {0.5f, 0.2929f}, {0.999f, 0}, {1, 0.42f}, {8, 0.42f}};
  for (const auto& c : cases) {
    ShipMotion m;
    m.fogLevel = 0.42f;
    ApplyOpeningFog(c.T, m);
    EXPECT_NEAR(m.fogLevel, c.fog, 1e-3f) << c.T;
  }
  EXPECT_FLOAT_EQ(FogDensityAt(16.5f), 0.075f);
  EXPECT_FLOAT_EQ(FogDensityAt(17), 0.825f) << "3 x 0.5 squared more";
}

TEST(ShipTravel, SpeedRisesBetweenOneAndTwoAndTravelUsesTheCurrentSpeed) {
  ShipMotion m;
  AdvanceTravel(0.5f, m);
  EXPECT_EQ(m.travelSpeed, 0);
  EXPECT_FLOAT_EQ(m.travel, 0) << "no speed, no travel, whatever T";
  AdvanceTravel(1.5f, m);
  EXPECT_NEAR(m.travelSpeed, 0.125f * std::sin(0.5f * 1.57075f), 1e-6f);
  EXPECT_NEAR(m.travel, 0.5f * m.travelSpeed * 174, 1e-4f);
  AdvanceTravel(1.99f, m);
  AdvanceTravel(2, m);  // the bound keeps the last speed
  EXPECT_NEAR(m.travelSpeed, 0.125f, 1e-4f);
  AdvanceTravel(10, m);
  EXPECT_NEAR(m.travel, 9 * m.travelSpeed * 174, 1e-3f);

  // Not summed over the frames: a higher speed moves the whole way travelled ahead at once.
  m.travelSpeed = 0.15f;
  AdvanceTravel(10, m);
  EXPECT_NEAR(m.travel, 9 * 0.15f * 174, 1e-3f);
}

TEST(ShipView, FieldOfViewSwellsTo95AtEightAndTo60ByFifteen) {
  const struct {
    float T;
    bool set;
    float fov;
  } cases[] = {
      {6.5f, false, 0}, {7.25f, true, 70}, {8, true, 95},     {9.499f, true, 45.0f}, {9.5f, false, 0},
      {12, false, 0},   {13, false, 0},    {14, true, 52.5f}, {14.999f, true, 60},   {15, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    float fov = -1;
    EXPECT_EQ(FieldOfViewAt(c.T, fov), c.set);
    if (c.set) {
      EXPECT_NEAR(fov, c.fov, 0.05f);
    } else {
      EXPECT_EQ(fov, -1) << "left as it was";
    }
  }
}

TEST(ShipTrails, DarkenInsteadOfClearingFromFourThreeQuartersToSixThreeQuarters) {
  EXPECT_FALSE(LeavesTrails(4.74f));
  EXPECT_TRUE(LeavesTrails(4.75f));
  EXPECT_TRUE(LeavesTrails(6.75f));
  EXPECT_FALSE(LeavesTrails(6.76f));
  EXPECT_NEAR(TrailKeep(4.75f), 0, 1e-6f);
  EXPECT_NEAR(TrailKeep(5.75f), 1, 1e-6f);
  EXPECT_NEAR(TrailKeep(6.25f), 0.5f, 1e-4f);
}

TEST(ShipLights, PulseAndGlareFollowTheTimeLine) {
  const struct {
    float T;
    bool on;
    float alpha;
    bool glare;
    float size;
  } cases[] = {
      {1, false, 0.25f, false, 0},          {2, true, 0.25f, false, 0},       {2.625f, true, 0.25f, false, 0},
      {2.8125f, true, 0.25f, true, 0.375f}, {3, true, 0.25f, true, 0.75f},    {3.1f, true, 0.625f, true, 1.5f},
      {3.2f, true, 1, true, 2.25f},         {3.3f, true, 0.625f, true, 1.5f}, {3.4f, true, 0.25f, true, 0.75f},
      {14.9f, true, 0.25f, true, 0.75f},    {15, false, 0.25f, true, 0.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    const LightPulse lights = LightsAt(c.T);
    EXPECT_EQ(lights.on, c.on);
    EXPECT_NEAR(lights.blockAlpha, c.alpha, 1e-3f);
    EXPECT_EQ(lights.glare, c.glare);
    if (c.glare) {
      EXPECT_NEAR(lights.glareSize, c.size, 1e-3f);
    }
  }
}

TEST(ShipPath, FirstPassBrakesHangsAndShootsOffWithoutJumpsThenTheSecondComesFromBehind) {
  float a[3], b[3];
  // Where the pieces of the first pass meet, the ship does not jump.
  for (float bound : {7.7f, 8.7f}) {
    ShipPathAt(bound - 1e-4f, a);
    ShipPathAt(bound, b);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 2e-3f) << bound << " axis " << i;
  }
  ShipPathAt(5, a);
  EXPECT_FLOAT_EQ(a[2], 16) << "behind the camera at first";
  ShipPathAt(8.7f, a);
  EXPECT_NEAR(a[2], -2.2f, 1e-4f) << "hanging just in front of it";
  ShipPathAt(9.7f, a);
  EXPECT_LT(a[2], -200) << "gone into the distance";
  ShipPathAt(11, a);
  EXPECT_NEAR(a[2], 4, 1e-4f) << "the second pass begins behind the camera";
  ShipPathAt(14, a);
  EXPECT_NEAR(a[2], -32, 1e-3f);

  EXPECT_NEAR(ShipSpinAt(11.7f), -70, 1e-4f);
  EXPECT_NEAR(ShipSpinAt(0), 0, 1e-6f);
  EXPECT_FALSE(ShipInView(5));
  EXPECT_TRUE(ShipInView(5.01f));
  EXPECT_FALSE(ShipInView(9.75f));
  EXPECT_FALSE(ShipInView(12));
  EXPECT_TRUE(ShipInView(14.09f));
  EXPECT_FALSE(ShipInView(14.1f));
}

}  // namespace
