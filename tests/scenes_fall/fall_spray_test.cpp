// The droplets' and mist puffs' draws, growth, fall and fade, and when they are born again.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "scenes/fall/fall_scene.h"
#include "tests/scenes_kit/scripted_random.h"

using namespace fall_scene;

namespace {

using scene_test::Script;

// Values above 1000, 128 and 64 show that each draw is reduced as it should be.
TEST(FallDroplets, InitDrawsSpeedSizeRedBlueDriftAndLateralInThatOrder) {
  Script::Set({1400, 2600, 134, 25, 555, 3250});
  Droplet d;
  d.size = 7;
  SeedDroplet(d, Script::Draw);
  EXPECT_EQ(Script::taken, 6u) << "the drift's draw is taken even though its value is not kept";
  EXPECT_FLOAT_EQ(d.speed, 0.2f);
  EXPECT_FLOAT_EQ(d.maxSizeFactor, 0.8f);
  EXPECT_EQ(d.red, 70);
  EXPECT_EQ(d.green, 70);
  EXPECT_EQ(d.blue, 79);
  EXPECT_FLOAT_EQ(d.lateral, 0.25f);
  EXPECT_EQ(d.size, 0);
  EXPECT_EQ(d.drift, 0);
  EXPECT_EQ(d.drop, 0);
}

TEST(FallDroplets, RespawnDrawsSpeedLateralAndDarkerColoursAndKeepsTheSizeFactor) {
  Droplet d;
  d.maxSizeFactor = 0.9f;
  d.size = 1.2f;
  d.drift = 1.3f;
  d.drop = -2.6f;
  Script::Set({1400, 250, 70, 13, 20});
  RespawnDroplet(d, 12345, Script::Draw);
  EXPECT_EQ(Script::taken, 5u);
  EXPECT_EQ(d.birthMs, 12345);
  EXPECT_FLOAT_EQ(d.speed, 0.15f);
  EXPECT_FLOAT_EQ(d.lateral, 0.25f);
  EXPECT_EQ(d.red, 6);
  EXPECT_EQ(d.green, 11);
  EXPECT_EQ(d.blue, 15);
  EXPECT_FLOAT_EQ(d.maxSizeFactor, 0.9f);
  EXPECT_EQ(d.size, 0);
  EXPECT_EQ(d.drift, 0);
  EXPECT_EQ(d.drop, 0);
}

TEST(FallDroplets, GrowUntilPastTheirCapThenFallAlongAParabolaToTheFloor) {
  // speed 0.2 and factor 0.8: the cap is 0.8.
  const struct {
    float size;
    double age;
    float grownSize, drift, drop;
    bool reborn;
  } cases[] = {
      {0.0f, 0, 0.0f, 0.0f, 0.0f, false},
      {0.5f, 600, 0.6f, 0.24f, -0.1008f, false},
      {0.79f, 1000, 1.0f, 0.4f, -0.28f, false},   // below the cap before this frame: it overshoots once
      {0.81f, 1500, 0.81f, 0.6f, -0.63f, false},  // past the cap it stops growing
      {0.81f, 2500, 0.81f, 1.0f, -1.75f, false},
      {0.81f, 2988, 0.81f, 1.1952f, -2.49988f, false},  // just above the floor
      {0.81f, 3000, 0.81f, 1.2f, -2.52f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    Droplet d;
    d.speed = 0.2f;
    d.maxSizeFactor = 0.8f;
    d.size = c.size;
    EXPECT_EQ(AgeDroplet(d, c.age), c.reborn);
    EXPECT_NEAR(d.size, c.grownSize, 1e-5f);
    EXPECT_NEAR(d.drift, c.drift, 1e-4f);
    EXPECT_NEAR(d.drop, c.drop, 1e-4f);
  }
}

TEST(FallDroplets, FadeFromTheLipToTheFloorAndFlyToBothSides) {
  EXPECT_EQ(DropletAlpha(0), 255);
  EXPECT_EQ(DropletAlpha(-1.25f), 127);
  EXPECT_EQ(DropletAlpha(DropletFloor), 0);
  // Every drop a droplet can be drawn with gives a byte.
  for (float drop = 0; drop >= DropletFloor; drop -= 0.001f) {
    ASSERT_GE(DropletAlpha(drop), 0) << drop;
    ASSERT_LE(DropletAlpha(drop), 255) << drop;
  }
  Droplet d;
  d.lateral = 0.3f;
  d.drift = 0.4f;
  EXPECT_FLOAT_EQ(DropletX(d, 1), 0.3f);
  EXPECT_FLOAT_EQ(DropletX(d, 2), -0.3f);
}

TEST(FallMist, InitDrawsEveryFieldInOrder) {
  Script::Set({1200, 500, 250, 800, 100, 255});
  MistPuff p;
  SeedMistPuff(p, Script::Draw);
  EXPECT_EQ(Script::taken, 6u);
  EXPECT_FLOAT_EQ(p.size, 0.1f);
  EXPECT_FLOAT_EQ(p.spinBase, 3.6415f);
  EXPECT_FLOAT_EQ(p.growth, 0.25f);
  EXPECT_FLOAT_EQ(p.rise, 0.8f);
  EXPECT_FLOAT_EQ(p.height, 0.1f);
  EXPECT_FLOAT_EQ(p.baseAlpha, 127 / 255.0f);
}

TEST(FallMist, RespawnStartsSmallAtTheFootAndRisesFaster) {
  MistPuff p;
  p.size = 2;
  p.height = 1.5f;
  Script::Set({500, 250, 1000, 64});
  RespawnMistPuff(p, 777, Script::Draw);
  EXPECT_EQ(Script::taken, 4u);
  EXPECT_EQ(p.birthMs, 777);
  EXPECT_EQ(p.size, 0);
  EXPECT_EQ(p.height, 0);
  EXPECT_FLOAT_EQ(p.spinBase, 3.6415f);
  EXPECT_FLOAT_EQ(p.growth, 0.25f);
  EXPECT_FLOAT_EQ(p.rise, 0.25f);
  EXPECT_FLOAT_EQ(p.baseAlpha, 64 / 255.0f);
}

// The base alpha and the fade are real divisions: in whole numbers every puff would start invisible, or hold
// its alpha for 11 s and vanish at once.
TEST(FallMist, PuffsFadeFromTheirBaseAlphaAndAreRebornWhenItRunsOut) {
  for (int draw : {1, 64, 127, 255}) {
    SCOPED_TRACE(draw);
    MistPuff p;
    Script::Set({0, 0, 0, draw});
    RespawnMistPuff(p, 0, Script::Draw);
    const float base = float(draw % 128) / 255.0f;
    ASSERT_GT(p.baseAlpha, 0);
    EXPECT_FLOAT_EQ(p.baseAlpha, base);
    EXPECT_FLOAT_EQ(MistAlpha(p, 0), base);
    const int life = int(base * 11000.0f);  // ms until the alpha reaches 0
    EXPECT_NEAR(MistAlpha(p, life / 2), base / 2, 1e-4f) << "half way, half faded";
    EXPECT_FALSE(AgeMistPuff(p, life - 1));
    EXPECT_TRUE(AgeMistPuff(p, life + 1));
  }
  // A puff drawn with base alpha 0 is gone after its first ms.
  MistPuff p;
  EXPECT_FALSE(AgeMistPuff(p, 0));
  EXPECT_TRUE(AgeMistPuff(p, 1));
}

TEST(FallMist, PuffsRiseGrowAndTurnWithTheFlow) {
  MistPuff p;
  p.rise = 0.6f;
  p.growth = 0.5f;
  p.spinBase = 4;
  p.baseAlpha = 0.5f;
  EXPECT_FALSE(AgeMistPuff(p, 3000));
  EXPECT_FLOAT_EQ(p.height, 0.3f);
  EXPECT_FLOAT_EQ(p.size, 0.6f);
  EXPECT_FLOAT_EQ(p.alpha, 0.5f - 3000 / 11000.0f);
  EXPECT_FLOAT_EQ(MistSpin(p, 1, -0.2f), 500);
  EXPECT_FLOAT_EQ(MistSpin(p, 2, -0.2f), 300);
}

}  // namespace
