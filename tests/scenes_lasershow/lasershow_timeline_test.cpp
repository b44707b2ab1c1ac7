// LASERSHOW's arithmetic: the clock, the word sweeps and their fade, the glow alphas at and past their
// bounds, the flare's and the beams' colours, the beams' lives, the flashes, fades and echoes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scenes/lasershow/lasershow_scene.h"

namespace {

using namespace lasershow_scene;

TEST(LasershowClock, BenchmarkRunsAtTwiceTheTimerAndTheStreamAsItIs) {
  EXPECT_EQ(ClockFromReading(1250.7, true), 2501);
  EXPECT_EQ(ClockFromReading(1250.7, false), 1250);
  EXPECT_FLOAT_EQ(SceneTime(54050, 0), 108.1f);
  EXPECT_FLOAT_EQ(SceneTime(3500, 1000), 5.0f);
}

// The sweeps driven frame by frame, as the scene does, over a whole time line.
struct SweepRun {
  float sweeps[WordCount];
  SweepRun() { std::fill(std::begin(sweeps), std::end(sweeps), SweepFrom); }
  void RunTo(int32_t ms, int32_t stepMs = 20) {
    for (; now <= ms; now += stepMs) UpdateSweeps(sweeps, now);
  }
  int32_t now = 0;
};

TEST(LasershowSweeps, EachWordStartsSixSecondsAfterTheLastAndFreezesAfterTwelve) {
  SweepRun run;
  run.RunTo(3000);
  EXPECT_FLOAT_EQ(run.sweeps[0], -0.75f);
  EXPECT_FLOAT_EQ(run.sweeps[1], SweepFrom) << "waits until sweep 0 has passed 0";
  run.RunTo(9000);
  EXPECT_FLOAT_EQ(run.sweeps[0], 0.75f);
  EXPECT_FLOAT_EQ(run.sweeps[1], -0.75f);
  EXPECT_FLOAT_EQ(run.sweeps[2], SweepFrom);
  // Sweep 0 reaches 1.495 near 11 980 ms and stays where that frame left it; the words come two at a time.
  run.RunTo(20000);
  EXPECT_GE(run.sweeps[0], SweepStop);
  EXPECT_LE(run.sweeps[0], 1.5f);
  EXPECT_FALSE(SweepVisible(run.sweeps[0]));
  EXPECT_FLOAT_EQ(run.sweeps[2], 0.5f);
  int visible = 0;
  for (float s : run.sweeps) visible += SweepVisible(s);
  EXPECT_EQ(visible, 2);
  // The last word ends near 48 s; afterwards every sweep stays frozen.
  run.RunTo(48000);
  for (int k = 0; k < WordCount; ++k) EXPECT_FALSE(SweepVisible(run.sweeps[k])) << k;
  float frozen[WordCount];
  std::copy(std::begin(run.sweeps), std::end(run.sweeps), frozen);
  run.RunTo(60000);
  for (int k = 0; k < WordCount; ++k) EXPECT_EQ(run.sweeps[k], frozen[k]) << k;
}

TEST(LasershowSweeps, ALateFrameFreezesASweepWhereverItLands) {
  float sweeps[WordCount];
  std::fill(std::begin(sweeps), std::end(sweeps), SweepFrom);
  UpdateSweeps(sweeps, 11000);
  UpdateSweeps(sweeps, 13000);  // a 2 s frame carries sweep 0 to 1.75
  EXPECT_FLOAT_EQ(sweeps[0], 1.75f);
  UpdateSweeps(sweeps, 15000);
  EXPECT_FLOAT_EQ(sweeps[0], 1.75f);
  EXPECT_FALSE(SweepVisible(sweeps[0]));
}

TEST(LasershowSweeps, FadeRisesHoldsAndFallsOverTheSweep) {
  const struct {
    float s, fade;
  } cases[] = {{-1.5f, 0}, {-1.25f, 0.5f}, {-1, 1}, {0, 1}, {1, 1}, {1.25f, 0.5f}, {1.5f, 0}};
  for (const auto& c : cases) EXPECT_NEAR(SweepFade(c.s), c.fade, 1e-6) << c.s;
  EXPECT_FALSE(SweepVisible(-1.495f));
  EXPECT_TRUE(SweepVisible(-1.494f));
  EXPECT_TRUE(SweepVisible(1.494f));
  EXPECT_FALSE(SweepVisible(1.495f));
  EXPECT_EQ(WordGrey(1.0f), 255);
  EXPECT_EQ(WordGrey(0.5f), 127);
}

// The half over the word is lit, the half past its edge dark: at s = -1 the line is at the word's left
// edge, so the half ahead of it (over the word) has 128 and the one behind 0; at s = 1 they have swapped.
TEST(LasershowGlow, AlphasFollowTheSweepAndNeverWrapPastTheirBounds) {
  const struct {
    float s;
    int ahead, behind;
  } cases[] = {
      {-1.0f, 128, 0},
      {0.0f, 64, 64},
      {0.5f, 32, 96},
      {1.0f, 0, 128},
      // Past the bounds the raw values are negative: taken as bytes they were nearly opaque.
      {-1.4f, 153 * 2 / 10, 0},
      {1.2f, 0, 140 * 6 / 10},
      {1.494f, 0, 1},
      {-1.494f, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    const GlowAlphas a = GlowAlphaBytes(c.s, SweepFade(c.s));
    EXPECT_NEAR(a.leftLit, c.ahead, 1);
    EXPECT_NEAR(a.rightLit, c.behind, 1);
  }
  // Over a whole sweep, frame by frame, both stay bytes.
  for (float s = -1.494f; s < 1.495f; s += 0.001f) {
    const GlowAlphas a = GlowAlphaBytes(s, SweepFade(s));
    ASSERT_GE(a.leftLit, 0) << s;
    ASSERT_GE(a.rightLit, 0) << s;
    ASSERT_LE(std::max(a.leftLit, a.rightLit), 128) << s;
  }
}

TEST(LasershowWords, RowsStackToTheirHeightsAndEndAtTheCentre) {
  const float heights[WordCount] = {1.25f, 0.25f, -1.35f, -0.5f, 1.0f, -1.0f, 0.0f};
  float y = 0;
  for (int i = 0; i < WordCount; ++i) {
    y += WordBlocks[i].dy;
    EXPECT_NEAR(y, heights[i], 1e-5) << i;
  }
  // Every sweep is drawn once, and the product name's block is the one that is clamped.
  bool seen[WordCount] = {};
  for (const WordBlock& b : WordBlocks) seen[b.sweep] = true;
  EXPECT_TRUE(std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; }));
  EXPECT_TRUE(WordBlocks[6].clamped && WordBlocks[6].word == ProductName);
}

// Each flare channel lights up with the words of its colour: red with you, yes, to and another, green with
// gotta and to, blue with say, yes and (twice) the product name.
TEST(LasershowColours, FlareFollowsTheWordsBeingSwept) {
  const struct {
    int word;
    float red, green, blue;
  } cases[] = {{0, 1, 0, 0}, {1, 0, 1, 0}, {2, 0, 0, 1}, {3, 1, 0, 1}, {4, 1, 1, 0}, {5, 1, 0, 0}, {6, 0, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    float sweeps[WordCount];
    std::fill(std::begin(sweeps), std::end(sweeps), SweepFrom);
    sweeps[c.word] = 0.0f;
    float colour[3];
    FlareColour(sweeps, colour);
    // Every idle sweep adds cos²(1.5) = 0.005 to its channels.
    EXPECT_NEAR(colour[0], c.red, 0.03);
    EXPECT_NEAR(colour[1], c.green, 0.03);
    EXPECT_NEAR(colour[2], c.blue, 0.03);
  }
}

TEST(LasershowBeams, SeedsColoursAndShapesWithinTheirRanges) {
  for (int i = 0; i < 500; ++i) {
    LaserBeam beam{};
    beam.angleX = beam.alpha = 7;
    SeedBeam(beam, 1234);
    EXPECT_EQ(beam.birthMs, 1234);
    EXPECT_EQ(beam.angleX, 0);
    EXPECT_EQ(beam.alpha, 0);
    for (float c : {beam.red, beam.green, beam.blue}) {
      ASSERT_GE(c, 0);
      ASSERT_LT(c, 1);
    }
    ASSERT_GE(beam.width, 0.25f);
    ASSERT_LT(beam.width, 1.75f);
    ASSERT_LT(beam.angleBase, 180);
    ASSERT_LT(beam.peakAlpha, 0.5f);
    ASSERT_GE(beam.turnX, 0.1f);
    ASSERT_LT(beam.turnY, 1.1f);
  }
}

// A beam fades in and out once over its life, then is born again at the clock of that frame.
TEST(LasershowBeams, LifeLastsFromTwoAndAHalfToFortySevenSeconds) {
  const struct {
    float angleBase;
    float lifeMs;
  } cases[] = {{180, 6.283f * 3000 / 190 * 25}, {0, 6.283f * 3000 / 10 * 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angleBase);
    LaserBeam beam{};
    beam.birthMs = 1000;
    beam.angleBase = c.angleBase;
    beam.turnX = 0.5f;
    beam.turnY = 0.2f;
    beam.peakAlpha = 0.4f;
    AgeBeam(beam, 1000 + int32_t(c.lifeMs / 2));
    EXPECT_NEAR(beam.alpha, 0.4f, 1e-3) << "at its brightest half-way";
    EXPECT_NEAR(beam.angleX, c.lifeMs / 2 / 25 * 0.5f, 0.05f);
    EXPECT_NEAR(beam.angleY, c.lifeMs / 2 / 25 * 0.2f, 0.05f);
    AgeBeam(beam, 1000 + int32_t(c.lifeMs) - 30);
    EXPECT_LT(beam.alpha, 0.001f) << "faded out";
    EXPECT_EQ(beam.birthMs, 1000);
    const int32_t reborn = 1000 + int32_t(c.lifeMs) + 30;
    AgeBeam(beam, reborn);
    EXPECT_EQ(beam.birthMs, reborn);
    EXPECT_EQ(beam.alpha, 0);
  }
  EXPECT_NEAR(6.283f * 3000 / 190 * 25, 2480, 5);
  EXPECT_NEAR(6.283f * 3000 / 10 * 25, 47120, 5);
}

TEST(LasershowVeils, FlashesPeakAtFiveAndNinetyThreeAndAHalf) {
  const struct {
    float T, alpha;
  } cases[] = {{3.5f, 0},     {4.25f, 0.5f}, {5, 1},        {6.5f, 0},  {50, 0}, {91.5f, 0},
               {92.5f, 0.5f}, {93.5f, 1},    {95.5f, 0.5f}, {97.5f, 0}, {100, 0}};
  for (const auto& c : cases) EXPECT_NEAR(FlashAlpha(c.T), c.alpha, 1e-3) << c.T;
  const struct { float T, darkness; } fades[] = {{0, 1}, {2, 0.5f}, {4, 0}, {50, 0}, {102, 0}, {105, 0.5f}, {108, 1}};
  for (const auto& c : fades) EXPECT_NEAR(FadeDarkness(c.T), c.darkness, 1e-5) << c.T;
}

TEST(LasershowEchoes, EachRowShowsOnlyStrictlyInsideItsWindowAndRecedes) {
  for (const EchoRow& row : EchoRows) {
    SCOPED_TRACE(row.start);
    EXPECT_LT(EchoStrength(row, row.start), 0);
    EXPECT_LT(EchoStrength(row, row.end), 0);
    EXPECT_NEAR(EchoStrength(row, std::nextafter(row.start, row.end)), 1, 1e-4) << "opens at full strength";
    EXPECT_NEAR(EchoStrength(row, std::nextafter(row.end, row.start)), 0, 1e-3) << "gone by its end";
    const float mid = (row.start + row.end) / 2;
    // Nearer copies lie closer to the viewer; all of them move away as time goes on, and stay in view.
    EXPECT_LT(EchoDepth(row, 1, mid), EchoDepth(row, 4, mid));
    EXPECT_LT(EchoDepth(row, 2, row.end - 0.01f), EchoDepth(row, 2, row.start + 0.01f));
    for (float T : {row.start, mid, row.end}) {
      EXPECT_LT(EchoDepth(row, 4, T), -0.1f);
      EXPECT_GT(EchoDepth(row, 1, T), -4.6f);
    }
  }
  EXPECT_NEAR(EchoDepth(EchoRows[6], 1, 107.5f), 0.2f - 1 - 3, 1e-5) << "the product name: 1.5 sqrt(T - 103.5)";
  EXPECT_NEAR(EchoDepth(EchoRows[3], 1, 100.5f), 0.2f - 1.5f - 3, 1e-5) << "yes: 1.5 per unit";
  EXPECT_NEAR(EchoDepth(EchoRows[0], 1, 97.5f), 0.2f - 1 - 3, 1e-5) << "you: 3 per unit";
}

}  // namespace
