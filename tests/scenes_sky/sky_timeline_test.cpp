// SKY's time line as numbers: its clock, when each event shows, the moon's path, the credits' scroll, the
// horizon's cooling, the stars' seeds and the sparks' drift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "scenes/sky/sky_scene.h"
#include "tests/scenes_kit/scripted_random.h"

using namespace sky_scene;

namespace {

using scene_test::Script;

TEST(SkyClock, TheBenchmarkRunsTheTimeLineThreeTimesFaster) {
  const struct {
    double ms;
    bool benchmark;
    float t;
  } cases[] = {
      {0, false, -0.075f},     {3375, false, 0},       {217125, false, 4.75f},
      {0, true, -0.075f},      {1125, true, 0},        {72375, true, 4.75f},
      {23625, true, 1.5f},  // the night begins 23.6 s into a benchmark
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_NEAR(SkyTime(c.ms, c.benchmark), c.t, 1e-6f);
  }
}

TEST(SkyClock, TheFlashRisesToWhiteAtZeroAndTheFadeReachesBlackAtTheEnd) {
  EXPECT_NEAR(FlashAlpha(Start), 0, 1e-6f) << "the first frame is black";
  EXPECT_NEAR(FlashAlpha(-0.0375f), 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(FlashAlpha(0), 1);
  EXPECT_NEAR(FlashAlpha(0.0375f), 0.5f, 1e-3f);
  EXPECT_NEAR(FadeAlpha(FadeStart), 0, 1e-6f);
  EXPECT_NEAR(FadeAlpha(4.5f), 0.5f, 1e-3f);
  EXPECT_NEAR(FadeAlpha(End), 1, 1e-6f);
}

TEST(SkyTimeline, EachDuskEventShowsOnlyInItsWindow) {
  const struct {
    float t;
    bool first, second, sun, flares, pulse, flicker;
  } cases[] = {
      {0.01f, false, false, true, true, false, false},
      {0.065f, false, true, true, true, false, false},  // the second shooting star
      {0.08f, false, false, true, true, false, false},
      {0.495f, true, false, true, true, false, false},  // the first starts a little before 0.5
      {0.55f, true, false, true, true, false, false},
      {0.56f, false, false, true, true, false, false},
      {0.9f, false, false, true, true, true, false},
      {1.05f, false, false, true, false, true, false},  // 3t past pi: no more flares
      {1.12f, false, false, false, false, false, false},
      {1.301f, false, false, false, false, false, true},  // lightning
      {1.304f, false, false, false, false, false, false},
      {1.3055f, false, false, false, false, false, true},
      {1.307f, false, false, false, false, false, false},
      {1.483f, false, false, false, false, false, true},
      {1.49f, false, false, false, false, false, false},
      {1.497f, false, false, false, false, false, true},  // and to the end of the dusk
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(FirstShootingStar(c.t), c.first);
    EXPECT_EQ(SecondShootingStar(c.t), c.second);
    EXPECT_EQ(SunShown(c.t), c.sun);
    EXPECT_EQ(FlareChainShown(c.t), c.flares);
    EXPECT_EQ(GlowPulseShown(c.t), c.pulse);
    EXPECT_EQ(LightningFlicker(c.t), c.flicker);
  }
}

TEST(SkyTimeline, TheSkyFadesTheStarsComeUpAndTheLandDarkens) {
  const struct {
    float t;
    int sky, moon, land;
  } dusk[] = {{0.2f, 128, 0, 182}, {1.2f, 128, 125, 134}, {1.34f, 68, 146, 127}, {1.4999f, 0, 170, 120}};
  for (const auto& c : dusk) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(DuskSkyAlpha(c.t), c.sky);
    EXPECT_EQ(DuskMoonAlpha(c.t), c.moon);
    EXPECT_EQ(LandscapeGrey(c.t), c.land);
  }
  const struct {
    float t;
    int stars, noise, land;
  } night[] = {{1.5f, 50, 0, 120}, {1.75f, 152, 96, 108}, {2.01f, 255, 192, 95}, {3.9f, 255, 192, 4}, {4.7f, 255, 192, 4}};
  for (const auto& c : night) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(NightStarAlpha(c.t), c.stars);
    EXPECT_EQ(NightNoiseAlpha(c.t), c.noise);
    EXPECT_EQ(LandscapeGrey(c.t), c.land);
  }
}

TEST(SkyMoon, RisesFromBeyondTheRightEdgeAlongAnArcAndSinksLeft) {
  // At z = -5 the 640 x 480 view reaches x = +-2.76.
  const Point3 start = MoonPosition(0);
  EXPECT_GT(start.x, 2.76f + 0.5f) << "out of view at first";
  EXPECT_NEAR(start.y, 1.25f * std::sin(0.35f) + 0.4f, 1e-6f);
  EXPECT_EQ(start.z, -5);
  Point3 previous = start;
  for (float t = 0.25f; t <= End; t += 0.25f) {
    SCOPED_TRACE(t);
    const Point3 m = MoonPosition(t);
    EXPECT_LT(m.x, previous.x) << "always moving left";
    // Highest where t / 2 + 0.35 = pi / 2.
    if (t < 2.44f) {
      EXPECT_GT(m.y, previous.y);
    } else if (t > 2.5f) {
      EXPECT_LT(m.y, previous.y);
    }
    EXPECT_LE(m.y, 1.65f);
    previous = m;
  }
  EXPECT_NEAR(MoonPosition(2.4416f).y, 1.65f, 1e-4f);
}

TEST(SkyCredits, TheStripMovesDownTheTextureSoTheCreditsScrollUp) {
  EXPECT_FLOAT_EQ(CreditsStart(0), -0.6f);
  EXPECT_FLOAT_EQ(CreditsStart(3.1f), 0.4f);
  // The strip shows 0.45 of the texture; the credits' top (texture T 0) enters at its bottom row once
  // t passes 0.465 and leaves at its top at t = 1.86.
  float rows[4];
  CreditsRows(CreditsStart(0.465f), CreditsSpan, rows);
  EXPECT_NEAR(rows[3], 0, 1e-6f);
  CreditsRows(CreditsStart(1.86f), CreditsSpan, rows);
  EXPECT_NEAR(rows[0], 0, 1e-6f);
  CreditsRows(0.2f, CreditsSpan, rows);
  const float expected[4] = {0.2f, 0.2225f, 0.6275f, 0.65f};
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(rows[k], expected[k]) << k;
}

TEST(SkyHorizon, CoolsAfterThreeQuartersAndEachChannelFreezesAtItsFirstValueAtOrBelowAFifth) {
  HorizonColour c;
  CoolHorizon(c, 0.75f);
  EXPECT_EQ(c.r, 1);
  EXPECT_EQ(c.g, 0.8f);
  EXPECT_EQ(c.b, 0.5f);
  CoolHorizon(c, 1.0f);
  EXPECT_FLOAT_EQ(c.r, 0.75f);
  EXPECT_FLOAT_EQ(c.g, 0.575f);
  EXPECT_FLOAT_EQ(c.b, 0.375f);
  // One long frame jumps well past 0.2 for green and blue: they stay where that frame left them.
  CoolHorizon(c, 1.5f);
  EXPECT_FLOAT_EQ(c.r, 0.25f);
  EXPECT_NEAR(c.g, 0.125f, 1e-6f);
  EXPECT_FLOAT_EQ(c.b, 0.125f);
  // Red was still above 0.2 and overshoots below 0 (GL takes it as 0).
  CoolHorizon(c, 1.9f);
  EXPECT_NEAR(c.r, -0.15f, 1e-6f);
  EXPECT_NEAR(c.g, 0.125f, 1e-6f);
  EXPECT_FLOAT_EQ(c.b, 0.125f);
  CoolHorizon(c, 4.0f);
  EXPECT_NEAR(c.r, -0.15f, 1e-6f) << "frozen";
}

TEST(SkyStars, VisibilityFollowsTheTimeFromHalfToTheNightThenStays) {
  EXPECT_EQ(NextStarVisibility(0, 0.4f), 0);
  EXPECT_FLOAT_EQ(NextStarVisibility(0, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(NextStarVisibility(0.5f, 1.49f), 0.99f);
  EXPECT_FLOAT_EQ(NextStarVisibility(0.99f, 3), 0.99f);
}

// Values above each modulus show that each draw is reduced as it should be.
TEST(SkyStars, SeedsDrawXDepthSizePhaseSpeedSparkAndGreyInThatOrder) {
  Script::Set({19000, 4500, 1200, 250, 2400, 600, 300});
  const SkyStar s = SeedStar(Script::Draw);
  EXPECT_EQ(Script::taken, 7u);
  EXPECT_FLOAT_EQ(s.x, 7 - 12.0f) << "above 6 wraps to the left";
  EXPECT_FLOAT_EQ(s.depth, 4.5f);
  EXPECT_FLOAT_EQ(s.size, 1.5f);
  EXPECT_FLOAT_EQ(s.phase, 0.5f * 3.1415f);
  EXPECT_FLOAT_EQ(s.speed, 1.25f);
  EXPECT_FLOAT_EQ(s.spark, 0.264f - 0.44f);
  EXPECT_EQ(s.grey, 172);
  EXPECT_EQ(s.alphaBase, 229);
  EXPECT_EQ(s.birthMs, 0);

  Script::Set({5000, 1000, 0, 0, 0, 499, 127});
  const SkyStar t = SeedStar(Script::Draw);
  EXPECT_FLOAT_EQ(t.x, 5);
  EXPECT_FLOAT_EQ(t.spark, 0.21956f) << "below 0.22 it stays right of the middle";
  EXPECT_EQ(t.grey, 255);
  EXPECT_EQ(t.alphaBase, 51);
}

TEST(SkyStars, TwinkleBetweenHalfAndFullAlphaTimesVisibilitySquared) {
  SkyStar s;
  s.alphaBase = 200;
  s.phase = 3.1415f / 2;
  EXPECT_NEAR(StarAlpha(s, 0, 1, 1), 200, 1);
  EXPECT_NEAR(StarAlpha(s, 0, 1, 0.5f), 50, 1);
  s.phase = -3.1415f / 2;
  EXPECT_NEAR(StarAlpha(s, 0, 1, 1), 100, 1);
  EXPECT_NEAR(StarAlpha(s, 1, 3.1415f, 1), 200, 1) << "i t moves the phase";
  EXPECT_EQ(StarAlpha(s, 0, 1, 0), 0);
}

TEST(SkySparks, OddSparksDriftLeftEvenOnesRightAndBothRespawnPastTheirEnd) {
  SkyStar s;
  s.alphaBase = 200;
  s.speed = 1;
  s.birthMs = 1000;
  const struct {
    int i;
    float p;
    int32_t now;
    float next;  // where it moves to; NAN: it respawns
    int r, g, b, a;
  } cases[] = {
      // Odd: white-grey while right of the middle, reddening to the left; it moves to 0.22 - f x speed.
      {1, 0.1f, 26000, 0.12f, 128, 128, 128, 100},
      {1, -0.1f, 51000, 0.02f, 178, 76, 76, 100},
      {1, 0.21f, 1000, 0.22f, 128, 128, 128, 50},  // fading at the right end
      {1, -0.24f, 1000, 0.22f, 249, 5, 5, 50},     // and at the left end
      {1, -0.26f, 1000, NAN, 128 + 132, 0, 0, 0},  // past the end: reborn at 0.22
      // Even: grey left of the middle, reddening to the right; it moves to f x speed - 0.25.
      {2, -0.1f, 26000, -0.15f, 128, 128, 128, 100},
      {2, 0.1f, 51000, -0.05f, 178, 76, 76, 100},
      {2, 0.23f, 1000, NAN, 244, 10, 10, 0},  // past the end: reborn at -0.25
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.i << " at " << c.p);
    Script::Set({1200});
    SkyStar spark = s;
    spark.spark = c.p;
    const SparkLook look = StepSpark(spark, c.i, c.now, 0.5f, Script::Draw);
    EXPECT_NEAR(look.r, std::min(c.r, 255), 1);
    EXPECT_NEAR(look.g, c.g, 1);
    EXPECT_NEAR(look.b, c.b, 1);
    EXPECT_NEAR(look.a, c.a, 1);
    if (std::isnan(c.next)) {
      EXPECT_EQ(Script::taken, 1u);
      EXPECT_FLOAT_EQ(spark.spark, c.i % 2 ? 0.22f : -0.25f);
      EXPECT_FLOAT_EQ(spark.speed, 0.75f);
      EXPECT_EQ(spark.birthMs, c.now);
    } else {
      EXPECT_EQ(Script::taken, 0u);
      EXPECT_NEAR(spark.spark, c.next, 1e-5f);
      EXPECT_EQ(spark.birthMs, 1000);
    }
  }
}

TEST(SkySparks, ASparkNeverBornIsAsOldAsTheClockAndIsRebornWithinTwoFrames) {
  SkyStar s;
  s.alphaBase = 100;
  s.speed = 1;
  s.spark = 0.1f;
  Script::Set({0, 0});
  // The odd spark's first step puts it far left of its end, invisible; the next respawns it.
  StepSpark(s, 1, 200000, 1, Script::Draw);
  EXPECT_LT(s.spark, -0.25f);
  const SparkLook look = StepSpark(s, 1, 200025, 1, Script::Draw);
  EXPECT_EQ(look.a, 0);
  EXPECT_EQ(look.r, 255) << "kept in range, not wrapped";
  EXPECT_FLOAT_EQ(s.spark, 0.22f);
  EXPECT_EQ(s.birthMs, 200025);
}

}  // namespace
