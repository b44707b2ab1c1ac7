// The LOGO scene's arithmetic without a window: when explosions start, how the shared slot counts fill, how
// each particle layer moves, the logo's and the music's fade, and which sounds an explosion plays.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "scenes/logo/logo_scene.h"

namespace {

using namespace logo_scene;

// Each CountFrame call raises frame by one, and the loop records the frame after any call that
// raised started. 401 calls run well past the eleventh start at 21 × 11 = 231, so the list also
// shows that no start follows once started reaches ExplosionCount.
TEST(LogoSchedule, AnExplosionStartsEvery21FramesUntilAllElevenHave) {
  LogoCounters c;
  std::vector<int> startFrames;
  for (int i = 0; i < 401; ++i) {
    const int before = c.started;
    CountFrame(c);
    EXPECT_EQ(c.frame, i + 1);
    if (c.started != before) startFrames.push_back(c.frame);
  }
  const std::vector<int> expected = {21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231};
  EXPECT_EQ(startFrames, expected);
  EXPECT_EQ(c.started, ExplosionCount);
}

// The draw raises each layer's count once per explosion call, layers in order 1 to 5.
TEST(LogoSchedule, SharedSlotCountsFillUpToTheirLimitsAndLayerOneWaitsForLayerTwo) {
  LogoCounters c;
  // One explosion call as the draw makes it: the fire layers in ascending order, then the debris.
  auto call = [&c] {
    for (int layer = 0; layer < FireLayerCount; ++layer) RaiseFireSlots(c, layer);
    RaiseDebrisSlots(c);
  };
  for (int i = 0; i < 11; ++i) call();
  EXPECT_EQ(c.fireSlots[0], 0) << "layer 2 held 10 when layer 1 was asked the 11th time";
  EXPECT_EQ(c.fireSlots[1], 11);
  // On the twelfth call layer 1 is raised first and now sees layer 2 at 11, so it moves from 0 to
  // 1. Raising the layers in any other order would shift this by a call.
  call();
  EXPECT_EQ(c.fireSlots[0], 1);
  // A hundred more calls bring every count to its limit; the checks show the counts stop at
  // FireSlots and DebrisSlots instead of growing past them.
  for (int i = 0; i < 100; ++i) call();
  EXPECT_EQ(c.fireSlots[0], FireSlots);
  for (int layer = 1; layer < FireLayerCount; ++layer) EXPECT_EQ(c.fireSlots[layer], FireSlots);
  EXPECT_EQ(c.debrisSlots, DebrisSlots);
}

TEST(LogoSchedule, TenExplosionsSitApartOnTheEllipseAndTheLastInTheMiddle) {
  std::set<std::pair<int, int>> places;
  // The first ten places must lie on the ellipse with half-axes 4 across and 2 up. Rounded to
  // hundredths, ten distinct entries in the set show no two explosions share a spot.
  for (int k = 0; k < LastExplosion; ++k) {
    float x, y;
    ExplosionPlace(k, x, y);
    EXPECT_NEAR(x * x / 16 + y * y / 4, 1.0, 1e-4) << k;
    places.insert({int(std::lround(x * 100)), int(std::lround(y * 100))});
  }
  EXPECT_EQ(places.size(), 10u);
  float x, y;
  ExplosionPlace(LastExplosion, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

// Builds a particle with spin fixed at 0.25, so every case can check the spin step without listing
// it.
FireParticle Sprite(float size, float angle, float distance, float speed, float limit, int r, int g, int b, int alpha) {
  return FireParticle{size, angle, distance, 0.25f, speed, limit, r, g, b, alpha};
}

// layer counts from 0, so "layer 1" in the descriptions is layer 0, and n is the slot index, which
// some rules depend on.
struct FireCase {
  const char* what;
  int layer, n;
  FireParticle before, after;
};

// One update of each layer: motion, slow-down, speed floor, fading and colour.
const FireCase FireCases[] = {
    {"layer 1 moves out, grows and cools by 1, 2, 4", 0, 0, Sprite(0, 10, 0, 0.3f, 0.5f, 255, 224, 208, 100),
     Sprite(0.15f, 10, 0.1f, 0.3f, 0.5f, 254, 222, 204, 98)},
    {"layer 1 slows once its size passes 1.5 x limit", 0, 0, Sprite(0.7f, 10, 2.5f, 0.22f, 0.5f, 255, 224, 208, 50),
     Sprite(0.81f, 10, 2.5f + 0.22f / 3, 0.5f * 0.22f / 1.1f, 0.5f, 252, 218, 196, 48)},
    {"layer 2 grows 1.25 x speed and slows past 0.75 x limit", 1, 5,
     Sprite(0.75f, 0, 0.5f, 0.1f, 1.025f, 130, 90, 24, 3),
     Sprite(0.875f, 0, 0.52f, 1.025f * 0.1f / 1.1f, 1.025f, 129, 88, 20, 1)},
    {"layer 2 never falls below speed 0.0125", 1, 0, Sprite(0, 0, 0.5f, 0.001f, 1.025f, 129, 89, 23, 40),
     Sprite(0.00125f, 0, 0.5002f, 0.0125f, 1.025f, 129, 89, 23, 38)},
    {"layer 3 fades by 2 in slot 0", 2, 0, Sprite(0, 0, 0.5f, 0.05f, 1, 255, 224, 208, 10),
     Sprite(0.06f, 0, 0.51f, 0.05f, 1, 254, 222, 204, 8)},
    {"layer 3 fades by 3 in slot 1", 2, 1, Sprite(0, 0, 0.5f, 0.05f, 1, 255, 224, 208, 10),
     Sprite(0.06f, 0, 0.51f, 0.05f, 1, 254, 222, 204, 7)},
    {"layer 3 fades by 4 in slot 2 and is gone below 1", 2, 2, Sprite(0, 0, 0.5f, 0.05f, 1, 255, 224, 208, 4),
     Sprite(0.06f, 0, 0.51f, 0.05f, 1, 254, 222, 204, 0)},
    {"layer 4 flies out fast and turns grey by its angle", 3, 10, Sprite(0, 1, 0.5f, 0.09f, 1, 255, 255, 255, 200),
     Sprite(0.135f, 1.05f, 0.6f, 0.09f, 1, 253, 253, 253, 198)},
    {"layer 4 slows by 1.5", 3, 0, Sprite(0.7f, 0, 0.5f, 0.09f, 1, 255, 255, 255, 200),
     Sprite(0.835f, 0, 0.6f, 0.06f, 1, 0, 0, 0, 198)},
};

TEST(LogoFire, EachLayerUpdatesByItsOwnRules) {
  for (const FireCase& c : FireCases) {
    SCOPED_TRACE(c.what);
    FireParticle p = c.before;
    UpdateFire(c.layer, c.n, p);
    EXPECT_NEAR(p.size, c.after.size, 1e-5);
    EXPECT_NEAR(p.angle, c.after.angle, 1e-5);
    EXPECT_NEAR(p.distance, c.after.distance, 1e-5);
    // In every case the update adds 0.125 to the spin, whatever the layer or slot.
    EXPECT_FLOAT_EQ(p.spin, c.before.spin + 0.125f);
    EXPECT_NEAR(p.speed, c.after.speed, 1e-6);
    EXPECT_EQ(p.r, c.after.r);
    EXPECT_EQ(p.g, c.after.g);
    EXPECT_EQ(p.b, c.after.b);
    EXPECT_EQ(p.alpha, c.after.alpha);
  }
}

// Far out, a cooling step is larger than what a channel has left; it stops at 0 instead of going negative
// (a negative byte colour would turn a dying ember bright).
TEST(LogoFire, FarFlungSpritesCoolToBlackNotPastIt) {
  // Worked numbers: red drops 131 → 123 and green 91 → 75, steps of 8 and 16. Blue, at the same
  // 1:2:4 ratio as the first case, would fall 24 → -8, and is held at 0 instead.
  FireParticle p = Sprite(0.3f, 0, 7.5f, 0.05f, 1, 131, 91, 24, 100);
  UpdateFire(0, 0, p);
  EXPECT_EQ(p.r, 123);
  EXPECT_EQ(p.g, 75);
  EXPECT_EQ(p.b, 0);
  UpdateFire(0, 0, p);
  EXPECT_EQ(p.b, 0) << "at or below its floor a channel stays";

  // Every record of a real explosion over the whole scene keeps byte-sized colours.
  Explosion e;
  // Explosion 0 filled the way the scene fills it, then aged 400 updates across all layers and
  // slots. Each failure message gives the layer counted from 1, as the descriptions do.
  FillExplosion(e, 0);
  for (int frame = 0; frame < 400; ++frame) {
    for (int layer = 0; layer < FireLayerCount; ++layer) {
      for (int n = 0; n < FireSlots; ++n) {
        FireParticle& q = e.fire[layer][n];
        UpdateFire(layer, n, q);
        for (int channel : {q.r, q.g, q.b, q.alpha}) {
          ASSERT_GE(channel, 0) << "layer " << layer + 1 << " slot " << n << " frame " << frame;
          ASSERT_LE(channel, 255) << "layer " << layer + 1 << " slot " << n << " frame " << frame;
        }
      }
    }
  }
}

TEST(LogoFire, TurnsSpreadBySlotAndSmokeSpinsAgainstItsSide) {
  const FireParticle p = Sprite(0, 100, 0, 0.1f, 1, 0, 0, 0, 1);
  // Layer 2 adds n / 20 × 2 to the angle, so slot 10 gives 100 + 1; layers 1 and 3 leave it as it
  // is.
  EXPECT_FLOAT_EQ(FireAngleTerm(0, 10, p), 100);
  EXPECT_FLOAT_EQ(FireAngleTerm(1, 10, p), 101);  // + n/20 x 2
  EXPECT_FLOAT_EQ(FireAngleTerm(2, 10, p), 100);
  // Spin 0.25 plus 0.5 per layer index: 0.25, 0.75 and 1.25 for the first three layers.
  EXPECT_FLOAT_EQ(FireSpinTerm(0, 10, p), 0.25f);
  EXPECT_FLOAT_EQ(FireSpinTerm(1, 10, p), 0.75f);
  EXPECT_FLOAT_EQ(FireSpinTerm(2, 10, p), 1.25f);
  // Layer 4: -5 x spin on the right half of the turn (angle <= 90 or >= 270), +5 x spin on the left.
  const struct { float angle, sign; } sides[] = {{0, -1}, {90, -1}, {90.5f, 1}, {269.5f, 1}, {270, -1}, {359, -1}};
  for (const auto& side : sides) {
    FireParticle q = p;
    q.angle = side.angle;
    EXPECT_FLOAT_EQ(FireSpinTerm(3, 10, q), side.sign * 5 * 0.25f + 1.5f) << side.angle;
  }
}

TEST(LogoDebris, ShardsFlyOutSlowTheirTumbleAndFade) {
  // Each update divides spin by 1.005 and takes 2 from alpha. From 3 the alpha goes to 1 and then
  // stops at 0, never below it; size stays 0.2.
  Shard s{0.2f, 30, 1, 100, 0.3f, 3};
  UpdateShard(s);
  EXPECT_FLOAT_EQ(s.distance, 1.1f);
  EXPECT_FLOAT_EQ(s.spin, 100 / 1.005f);
  EXPECT_EQ(s.alpha, 1);
  UpdateShard(s);
  EXPECT_EQ(s.alpha, 0);
  EXPECT_FLOAT_EQ(s.size, 0.2f);

  const struct {
    int n;
    float ax, ay;
  } tumbles[] = {{0, 7, 0}, {4, 7, 0}, {1, 7, 7}, {5, 7, 7}, {3, 0, 7}, {9, 0, 7}, {15, 0, 7}};
  for (const auto& t : tumbles) {
    float ax, ay;
    ShardTumble(t.n, 7, ax, ay);
    EXPECT_EQ(ax, t.ax) << t.n;
    EXPECT_EQ(ay, t.ay) << t.n;
  }
}

TEST(LogoFill, RecordsStartInTheirLayersRanges) {
  Explosion e;
  // Filled as the last explosion: it starts half a unit before age 0, larger by 1.2, with its
  // sound still to play.
  FillExplosion(e, LastExplosion);
  EXPECT_EQ(e.age, -0.5f);
  EXPECT_TRUE(e.soundPending);
  EXPECT_EQ(e.scale, 1.2f);
  const struct {
    float distance, speedLow, speedHigh, limitLow, limitHigh;
    int r, alphaLow, alphaHigh;
  } layers[FireLayerCount] = {{0, 0.075f, 0.325f, 0.5f, 1.0f, 255, 0, 254},
                              {0.5f, 0.025f, 0.275f, 1.025f, 1.025f, 255, 128, 254},
                              {0.5f, 0.025f, 0.275f, 1, 1, 255, 128, 254},
                              {0.5f, 0.025f, 0.275f, 1, 1, 255, 192, 254}};
  std::set<int> alphas;
  for (int layer = 0; layer < FireLayerCount; ++layer) {
    for (const FireParticle& p : e.fire[layer]) {
      EXPECT_EQ(p.size, 0);
      EXPECT_EQ(p.distance, layers[layer].distance);
      EXPECT_GE(p.angle, 0);
      EXPECT_LT(p.angle, 360);
      EXPECT_GE(p.speed, layers[layer].speedLow);
      EXPECT_LT(p.speed, layers[layer].speedHigh);
      EXPECT_GE(p.limit, layers[layer].limitLow);
      EXPECT_LE(p.limit, layers[layer].limitHigh);
      EXPECT_GE(p.alpha, layers[layer].alphaLow);
      EXPECT_LE(p.alpha, layers[layer].alphaHigh);
      EXPECT_EQ(p.g, layer == 3 ? 255 : 224);
      alphas.insert(p.alpha);
    }
  }
  // More than 20 distinct alphas across all records show the values come from a draw rather than a
  // fixed fill.
  EXPECT_GT(alphas.size(), 20u) << "the records are drawn, not all alike";
  for (const Shard& s : e.debris) {
    EXPECT_GE(s.size, 0.1f);
    EXPECT_LT(s.size, 0.35f);
    EXPECT_GE(s.spin, 0);
    EXPECT_LT(s.spin, 500);
    EXPECT_GE(s.speed, 0.05f);
    EXPECT_LT(s.speed, 0.55f);
    EXPECT_GE(s.alpha, 128);
    EXPECT_LE(s.alpha, 254);
  }
}

TEST(LogoFades, LogoGreyFallsFromFrame300ToBlackAndStaysThere) {
  const struct {
    int frame, grey;
  } cases[] = {{1, 255}, {299, 255}, {300, 255}, {301, 252}, {350, 127}, {399, 2}, {400, 0}, {401, 0}};
  for (const auto& c : cases) EXPECT_EQ(LogoGrey(c.frame), c.grey) << "frame " << c.frame;
  // Converted to the unsigned byte the GL receives, any negative result would wrap to a near-white
  // grey.
  EXPECT_EQ(static_cast<unsigned char>(LogoGrey(401)), 0) << "as the byte the GL gets";
}

TEST(LogoFades, MusicVolumeFallsSteadilyToSilenceAtFrame400) {
  const struct {
    int frame, volume;
  } cases[] = {{0, 255}, {1, 255}, {2, 254}, {200, 128}, {399, 1}, {400, 0}, {401, 0}};
  for (const auto& c : cases) EXPECT_EQ(MusicVolume(c.frame), c.volume) << "frame " << c.frame;
  // Each frame's volume is checked against the one before it, up to frame 401, so the volume never
  // rises on its way down to silence.
  for (int frame = 1; frame <= 401; ++frame) EXPECT_LE(MusicVolume(frame), MusicVolume(frame - 1)) << frame;
}

// CountedDraw returns whatever value the test sets and counts its calls. This lets a test choose
// the draw's result and check how many draws ExplosionSounds makes.
float drawnUnit = 0;
int draws = 0;
float CountedDraw() {
  ++draws;
  return drawnUnit;
}

TEST(LogoSounds, OneOfFourBlastsByTheDrawAndACrashOnEveryThirdExplosion) {
  const struct {
    float x;
    LogoSound sound;
  } picks[] = {{0, Xp1},    {0.249f, Xp1}, {0.25f, Xp2}, {0.499f, Xp2},
               {0.5f, Xp3}, {0.749f, Xp3}, {0.75f, Xp4}, {0.999f, Xp4}};
  for (const auto& pick : picks) {
    for (int k = 0; k < LastExplosion; ++k) {
      drawnUnit = pick.x;
      draws = 0;
      const SoundList list = ExplosionSounds(k, CountedDraw);
      EXPECT_EQ(draws, 1);
      // Explosions 0, 3, 6 and 9 add Crash as a second sound after the blast.
      const bool crash = k % 3 == 0;
      ASSERT_EQ(list.count, crash ? 2 : 1) << "k " << k;
      EXPECT_EQ(list.sound[0], pick.sound) << "x " << pick.x;
      if (crash) {
        EXPECT_EQ(list.sound[1], Crash);
      }
    }
  }
}

TEST(LogoSounds, TheLastExplosionPlaysItsFixedSetWithoutADraw) {
  draws = 0;
  // The last explosion needs no draw; its five sounds, Xp5 among them twice, come out in a fixed
  // order.
  const SoundList list = ExplosionSounds(LastExplosion, CountedDraw);
  EXPECT_EQ(draws, 0);
  const std::vector<LogoSound> played(list.sound, list.sound + list.count);
  EXPECT_EQ(played, (std::vector<LogoSound>{Xp2, Xp3, Xp5, Xp5, Crash}));
}

}  // namespace
