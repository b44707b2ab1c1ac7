// WATER's arithmetic: the height field's seeding, the patches that leapfrog ahead of the camera, the phases
// and their lengths, the veils, and the glints' clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenes/water/water_scene.h"

using namespace water_scene;

namespace {

// A scripted stand-in for the program's Rand, so the field can be read back draw by draw.
int drawCount = 0;
int constantDraw = 0;
// Draw k reads 1000 (k mod 5) + 999: the phase draw gives k mod 5 (the 0.999 is cut off), the speed draw
// (k mod 5) + 1 (the 0.1 carries it over).
int ScriptedDraw() { return 1000 * (drawCount++ % 5) + 999; }
int ConstantDraw() { return constantDraw; }

TEST(WaterHeightField, SeedsRowByRowPhaseBeforeSpeedAndRepeatsTheFirstColumnLast) {
  static HeightField field;
  drawCount = 0;
  SeedHeightField(field, ScriptedDraw);
  EXPECT_EQ(drawCount, 64 * 63 * 2) << "column 63 takes no draw of its own";
  for (int x = 0; x < FieldSize; ++x) {
    for (int y = 0; y < FieldSize - 1; ++y) {
      const int k = 2 * (63 * x + y);  // the phase draw of (x, y); the speed draw follows it
      ASSERT_EQ(field.phase[x][y], k % 5) << x << ", " << y;
      ASSERT_EQ(field.speed[x][y], uint32_t((k + 1) % 5 + 1)) << x << ", " << y;
    }
    EXPECT_EQ(field.phase[x][63], field.phase[x][0]) << x;
    EXPECT_EQ(field.speed[x][63], field.speed[x][0]) << x;
  }
  // So the heights of the last column are those of the first, and one patch joins the next seamlessly.
  UpdateHeights(field, 2.7f);
  for (int x = 0; x < FieldSize; ++x) EXPECT_EQ(field.height[x][63], field.height[x][0]) << x;
  EXPECT_FLOAT_EQ(field.height[5][7], std::sin(float(field.speed[5][7]) * 2.7f + float(field.phase[5][7])) * 0.025f);
}

TEST(WaterHeightField, PhaseAndSpeedAreTheWholePartsOfTheirDraws) {
  static HeightField field;
  const struct {
    int draw;
    int32_t phase;
    uint32_t speed;
  } cases[] = {
      {0, 0, 0},      // a speed of 0.1 rad per unit truncates to still water
      {899, 0, 0},    // 0.999: still below 1 after the 0.1
      {900, 0, 1},    // 0.9 + 0.1 reaches 1
      {4999, 4, 5},   // the largest phase
      {5000, 0, 5},   // the phase wraps at 5000, the speed at 10000
      {9999, 4, 10},  // the largest speed
      {32767, 2, 2},  // the largest draw: 2767
  };
  for (const auto& c : cases) {
    constantDraw = c.draw;
    SeedHeightField(field, ConstantDraw);
    EXPECT_EQ(field.phase[17][40], c.phase) << c.draw;
    EXPECT_EQ(field.speed[17][40], c.speed) << c.draw;
  }
}

// Whether the two patches cover the stretch of sea the camera sees at travel F: the camera is at
// y = F - 5, and the sea enters the 45-degree view 3 below it some 7.2 ahead and leaves it at the far
// plane, 40 ahead.
bool SeaAheadCovered(const Leapfrog& patches, float F) {
  const float from = F - 5.0f + 7.3f, to = F - 5.0f + 40.0f;
  const float a0 = 126.0f * float(patches.a), b0 = 126.0f * float(patches.b) + 63.0f;
  auto inside = [&](float y) { return (y >= a0 && y <= a0 + 63.0f) || (y >= b0 && y <= b0 + 63.0f); };
  for (float y = from; y <= to; y += 0.5f)
    if (!inside(y)) return false;
  return true;
}

TEST(WaterLeapfrog, StepsAtEveryMultipleOf64AlternatingBetweenThePatches) {
  const struct {
    float F;
    unsigned a, b;
    int next;
  } walk[] = {
      {15, 0, 0, 1},     {63.99f, 0, 0, 1}, {64, 1, 0, 2},  {100, 1, 0, 2}, {128, 1, 1, 3},
      {191.9f, 1, 1, 3}, {192, 2, 1, 4},    {256, 2, 2, 5}, {300, 2, 2, 5},
  };
  Leapfrog patches;
  for (const auto& step : walk) {
    patches.Follow(step.F);
    EXPECT_EQ(patches.a, step.a) << step.F;
    EXPECT_EQ(patches.b, step.b) << step.F;
    EXPECT_EQ(patches.next, step.next) << step.F;
  }
  // Phase 0 opens at F = 66: the first step is taken on the first frame.
  Leapfrog opening;
  opening.Follow(66);
  EXPECT_EQ(opening.a, 1u);
  EXPECT_EQ(opening.next, 2);
}

TEST(WaterLeapfrog, TheSeaStaysAheadOfTheCameraEvenAfterAFrameThatJumps128) {
  struct Run {
    const char* name;
    std::vector<float> travel;
  };
  std::vector<Run> runs = {{"smooth", {}}, {"jump of 128", {}}, {"jump of 200 from the start", {66, 266}}};
  for (float F = 66; F < 300; F += 0.75f) runs[0].travel.push_back(F);
  for (float F = 66; F<300; F += F> 100 && F < 101 ? 128.0f : 0.75f) runs[1].travel.push_back(F);
  for (float F = 266; F < 330; F += 0.75f) runs[2].travel.push_back(F);
  for (const Run& run : runs) {
    Leapfrog patches;
    for (float F : run.travel) {
      patches.Follow(F);
      ASSERT_TRUE(SeaAheadCovered(patches, F)) << run.name << ": no sea ahead at F = " << F;
    }
  }
}

// Plays the phases on a clock that moves `stepMs` per frame, as the scene does: the switch at the top of
// a frame sets the offset, the phase time comes from the clock sampled at the end of the previous frame.
struct PhasePlay {
  std::vector<int32_t> switchOffsets;
  int32_t endClock = -1;
};
PhasePlay PlayPhases(int32_t stepMs) {
  PhasePlay play;
  PhaseTimeline timeline;
  int32_t offset = 0;
  for (int32_t clock = 0; clock < 200000; clock += stepMs) {
    if (timeline.TakeSwitch()) {
      offset = clock;
      play.switchOffsets.push_back(clock);
    }
    if (timeline.Advance(PhaseTime(clock - offset))) {
      play.endClock = clock;
      break;
    }
  }
  return play;
}

TEST(WaterPhases, EachPhaseLastsItsLengthOfMusicAndStartsOneFrameAfterItWasSet) {
  // The phases last 24375, 15625 and 13250 ms of the clock (t from -0.3 to 9.45, 5.95 and 5). Each ends
  // with the first frame whose clock passes its length, and the next one begins a frame later.
  const struct {
    int32_t stepMs;
    int32_t firstSwitch, secondSwitch, end;
  } cases[] = {
      {50, 24400 + 50, 24450 + 15650 + 50, 40150 + 13300},        // the benchmark's clock at 25 ms frames
      {1000, 25000 + 1000, 26000 + 16000 + 1000, 43000 + 14000},  // a slow machine
      {125, 24500 + 125, 24625 + 15750 + 125, 40500 + 13375},
  };
  for (const auto& c : cases) {
    const PhasePlay play = PlayPhases(c.stepMs);
    ASSERT_EQ(play.switchOffsets.size(), 2u) << c.stepMs;
    EXPECT_EQ(play.switchOffsets[0], c.firstSwitch) << c.stepMs;
    EXPECT_EQ(play.switchOffsets[1], c.secondSwitch) << c.stepMs;
    EXPECT_EQ(play.endClock, c.end) << c.stepMs;
  }
}

TEST(WaterPhases, OnePhaseStepPerFrameAndTheEndOnlyInTheLastWithBothSwitchesTaken) {
  PhaseTimeline timeline;
  EXPECT_FALSE(timeline.TakeSwitch()) << "phase 0 opens without one";
  EXPECT_FALSE(timeline.Advance(9.45f));
  EXPECT_EQ(timeline.phase, 0);
  EXPECT_FALSE(timeline.Advance(9.5f));
  EXPECT_EQ(timeline.phase, 1) << "9.5 is past phase 1's end too, but a frame moves on one phase";
  EXPECT_TRUE(timeline.TakeSwitch());
  EXPECT_EQ(timeline.pending, 1);
  EXPECT_FALSE(timeline.TakeSwitch()) << "one switch per phase";
  EXPECT_FALSE(timeline.Advance(6.0f));
  EXPECT_EQ(timeline.phase, 2);
  EXPECT_FALSE(timeline.Advance(6.0f)) << "phase 2 before its switch does not end the scene";
  EXPECT_TRUE(timeline.TakeSwitch());
  EXPECT_EQ(timeline.pending, 0);
  EXPECT_FALSE(timeline.Advance(5.0f));
  EXPECT_TRUE(timeline.Advance(5.01f));
  EXPECT_EQ(timeline.phase, 2);
}

TEST(WaterVeil, FadesInFromBlackAndFlashesWhiteIntoEachPhaseAndAtTheEnd) {
  const struct {
    int phase;
    float t;
    bool drawn, darkens;
    float alpha;
  } cases[] = {
      {0, -0.3f, true, true, 1},       // black before the scene's time begins
      {0, 0.5f, true, true, 0.5f},     // halfway out of the black
      {0, 1.0f, false, false, 0},      // clear
      {0, 9.2f, false, false, 0},      // the flash is about to rise...
      {0, 9.325f, true, false, 0.5f},  // ...half white...
      {0, 9.45f, true, false, 1},      // ...and white as the phase hands over
      {1, -0.3f, true, false, 1},      // the next phase opens white
      {1, 0.5f, true, false, 0.5f},   {1, 3.0f, false, false, 0},
      {1, 5.825f, true, false, 0.5f}, {2, -0.3f, true, false, 1},
      {2, 3.9f, false, false, 0},     {2, 4.5f, true, false, 0.5f},  // the closing flash rises over one unit
      {2, 5.0f, true, false, 1},
  };
  for (const auto& c : cases) {
    const Veil veil = VeilAt(c.phase, c.t);
    EXPECT_EQ(veil.drawn, c.drawn) << c.phase << " at " << c.t;
    if (!c.drawn) continue;
    EXPECT_EQ(veil.darkens, c.darkens) << c.phase << " at " << c.t;
    EXPECT_NEAR(veil.alpha, c.alpha, 1e-3) << c.phase << " at " << c.t;
  }
}

TEST(WaterTravel, PhasesStartWhereTheirTimeLinesSayAndTheLastSlowsWithoutAJump) {
  EXPECT_FLOAT_EQ(CameraTravel(0, 0, -0.3f), 66);
  EXPECT_FLOAT_EQ(CameraTravel(0, 13000, 4.9f), 111);
  EXPECT_FLOAT_EQ(CameraTravel(1, 0, -0.3f), 15);
  EXPECT_FLOAT_EQ(CameraTravel(1, 1500, 0.3f), 40);
  // t = 3 is 8250 ms into the phase: the slowing starts from nothing.
  EXPECT_NEAR(CameraTravel(2, 8249, 2.9996f), CameraTravel(2, 8250, 3.0f), 0.05f);
  EXPECT_LT(CameraTravel(2, 13250, 5.0f), CameraTravel(1, 13250, 5.0f) - 20);
  // The jet: off screen at -6 on both sides of F = 20, at 3 (gone) once F reaches about 154.
  EXPECT_FALSE(JetOnScreen(JetPath(20)));
  EXPECT_TRUE(JetOnScreen(JetPath(15)));
  EXPECT_TRUE(JetOnScreen(JetPath(153)));
  EXPECT_FALSE(JetOnScreen(JetPath(155)));
}

TEST(WaterGlints, AgeFollowsRealTimeOnEitherClock) {
  GlintParticle glint{0.5f, 0.4f, 1000, 0.5f, 0.75f, 0.5f};
  // 500 ms of real time: 1000 ms of the benchmark's doubled clock, 500 of the music's.
  EXPECT_FLOAT_EQ(GlintAngle(glint, 2000, true), 50 * 0.4f * 0.5f);
  EXPECT_FLOAT_EQ(GlintAngle(glint, 1500, false), 50 * 0.4f * 0.5f);
  EXPECT_FLOAT_EQ(GlintAngle(glint, 1000, false), 0);
  // The benchmark clock is the timer's ms doubled, whole ms.
  EXPECT_EQ(ClockFromTimerMs(12187.6), 24375);
}

}  // namespace
