// The OUTRO scene's arithmetic: its clock in both modes, the logo's path through the flash and into its
// resting place, the credit strip and the two fades.
#include <gtest/gtest.h>

#include "scenes/outro/outro_scene.h"

namespace {

using namespace outro_scene;

TEST(OutroClock, StartsAtMinusOneAndRunsTwiceAsFastWhenBenchmarking) {
  struct Case {
    double ms;
    bool benchmark;
    float t;
  };
  const Case cases[] = {
      {0, false, -1.0f},  {0, true, -1.0f},   {5000, false, 0.0f},      {2500, true, 0.0f},
      {20000, false, 3.0f}, {10000, true, 3.0f}, {41250, false, 7.25f}, {20625, true, 7.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ms << " ms, benchmark " << c.benchmark);
    EXPECT_FLOAT_EQ(OutroTime(c.ms, c.benchmark), c.t);
  }
}

TEST(OutroClock, TheTimeLineEndsOnlyPast7Point25) {
  // 41.25 s of music in the demo, 20.625 s of the timer in a benchmark: the frame that reads exactly the
  // end still draws, the next one ends the run.
  EXPECT_FALSE(OutroOver(OutroTime(41250, false)));
  EXPECT_FALSE(OutroOver(OutroTime(20625, true)));
  EXPECT_TRUE(OutroOver(OutroTime(41251, false)));
  EXPECT_TRUE(OutroOver(OutroTime(20626, true)));
}

TEST(OutroLogo, TheBaseComesFromFarAwayAndRestsAtMinusFourWithoutAJump) {
  EXPECT_NEAR(LogoBaseZ(-1.0f), -8.763f, 0.001f) << "far away at the start";
  float previous = LogoBaseZ(-1.0f);
  for (float t = -0.95f; t < 2.5f; t += 0.05f) {
    EXPECT_GT(LogoBaseZ(t), previous) << "always nearer, t = " << t;
    previous = LogoBaseZ(t);
  }
  // Both branches meet at the top of the sine: no jump where the base stops.
  for (const float t : {2.5f, 2.5005f, 2.501f, 3.0f, 7.25f}) EXPECT_NEAR(LogoBaseZ(t), -4.0f, 1e-4f) << t;
}

TEST(OutroLogo, CopiesThroughTheApproachTheFlashAndTheSettling) {
  struct Case {
    float t;
    LogoCopy first, second;
  };
  // drawn, halo, halo grey, alpha, in front of the base
  const Case cases[] = {
      // Approaching: one copy whose halo and brightness rise with t (below 0 GL clamps them to nothing).
      {-0.5f, {true, true, -0.5f, -0.5f, 0}, {}},
      {0.5f, {true, true, 0.5f, 0.5f, 0}, {}},
      // The flash begins: both copies at full strength.
      {1.0f, {true, true, 1, 1, 0}, {true, false, 0, 1, 0}},
      // Mid-flash: the halo half gone, one copy leaping toward the viewer, the other half faded.
      {1.05f, {true, true, 0.5f, 1, 15000 * 0.05f * 0.05f * 0.05f * 0.05f}, {true, false, 0, 0.5f, 0}},
      // After it: the leaping copy 1.5 in front, swinging back while it fades; the other fades in.
      {1.1f, {true, false, 0, 1, 1.5f}, {true, false, 0, 0, 0}},
      {1.8f, {true, false, 0, 0.2929f, 0.4393f}, {true, false, 0, 0.7071f, 0}},
      // Settled: one copy left, its halo rising back from nothing to full at t = 3.
      {2.5f, {}, {true, true, 0, 1, 0}},
      {2.75f, {}, {true, true, 0.5f, 1, 0}},
      {3.5f, {}, {true, true, 2, 1, 0}},
  };
  auto expectCopy = [](const LogoCopy& got, const LogoCopy& want) {
    EXPECT_EQ(got.drawn, want.drawn);
    if (!want.drawn) return;
    EXPECT_EQ(got.halo, want.halo);
    if (want.halo) {
      EXPECT_NEAR(got.haloGrey, want.haloGrey, 1e-4f);
    }
    EXPECT_NEAR(got.alpha, want.alpha, 1e-4f);
    EXPECT_NEAR(got.inFront, want.inFront, 1e-4f);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t = " << c.t);
    {
      SCOPED_TRACE("first copy");
      expectCopy(FirstLogoCopy(c.t), c.first);
    }
    {
      SCOPED_TRACE("second copy");
      expectCopy(SecondLogoCopy(c.t), c.second);
    }
  }
}

TEST(OutroLogo, TheLeapingCopyIsPickedUpWhereItLeftOff) {
  // The swing that follows the flash starts where the leap ended, and ends in the base as the copy goes.
  const LogoCopy endOfLeap = FirstLogoCopy(1.0999f), startOfSwing = FirstLogoCopy(1.1f);
  EXPECT_NEAR(endOfLeap.inFront, startOfSwing.inFront, 0.01f);
  const LogoCopy lastSwing = FirstLogoCopy(2.4999f);
  EXPECT_NEAR(lastSwing.inFront, 0.0f, 1e-3f);
  EXPECT_NEAR(lastSwing.alpha, 0.0f, 1e-3f);
  EXPECT_NEAR(SecondLogoCopy(2.4999f).alpha, 1.0f, 1e-3f) << "the copy that stays is at full strength";
}

TEST(OutroVeils, CreditAndFadesFollowTheTimeLine) {
  struct Case {
    float t, credit, fadeIn, fadeOut;
  };
  const Case cases[] = {
      {-1.0f, 0, 1, 0},      {-0.25f, 0, 0.25f, 0}, {0.0f, 0, 0, 0},   {2.5f, 0, 0, 0},
      {2.75f, 0.25f, 0, 0},  {3.25f, 0.75f, 0, 0},  {4.0f, 0.75f, 0, 0}, {5.625f, 0.75f, 0, 0.5f},
      {7.25f, 0.75f, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t = " << c.t);
    EXPECT_NEAR(CreditAlpha(c.t), c.credit, 1e-5f);
    EXPECT_NEAR(FadeInDarkness(c.t), c.fadeIn, 1e-5f);
    EXPECT_NEAR(FadeOutDarkness(c.t), c.fadeOut, 1e-5f);
  }
}

}  // namespace
