// Each song must outlast the time lines of the scenes that run on it, by the margin, in demo mode.
#include <gtest/gtest.h>

#include "scenes/scene_timing.h"
#include "tests/forge_sound/decoded_audio.h"

namespace {

using namespace SceneTiming;

// The lengths the scenes' own descriptions state in milliseconds of music; the constants must reproduce
// them, or the songs would be sized from a wrong clock.
TEST(SceneTiming, LengthsMatchTheTimeLines) {
  struct Case {
    const char* scene;
    double computed, stated;
  } cases[] = {
      {"INTRO", IntroLengthMs, 46666.67},    {"WAVER", WaverLengthMs, 46060},
      {"CRYPT", CryptLengthMs, 95333.33},    {"SHIP", ShipLengthMs, 19 * 3300},
      {"CUBESHOW", CubeshowLengthMs, 63480}, {"WATER", WaterLengthMs, 24375 + 15625 + 13250},
      {"FALL", FallLengthMs, 57000},         {"LASERSHOW", LasershowLengthMs, 54000},
      {"SKY", SkyLengthMs, 217125},          {"OUTRO", OutroLengthMs, 41250 + 4000},
      {"LOGO", LogoLengthMs, 401 * 20},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.computed, c.stated, 0.01) << c.scene;
}

TEST(SceneTiming, FacescapeClockPiecesJoin) {
  // T at the two break points, computed from the piece before and the piece after, must agree.
  EXPECT_NEAR(FacescapeBreak1Ms / FacescapeMsPerUnit1 + FacescapeStart, FacescapeBreak1, 1e-9);
  EXPECT_NEAR((FacescapeBreak2Ms - FacescapeBreak1Ms) / FacescapeMsPerUnit2 + FacescapeBreak1, FacescapeBreak2, 1e-9);
  // From its start the scene runs 1250 ms before T = -10.2, then to T = 110.
  EXPECT_NEAR(FacescapeLengthMs, 1250 + 37126.5 + 73 * 680, 1e-6);
}

struct SongNeed {
  const char* file;
  double needMs;
};

TEST(SongLength, EachSongOutlastsItsScenesByTheMargin) {
  const SongNeed songs[] = {
      {"intro.mp3", IntroLengthMs + WaverLengthMs + FacescapeLengthMs + LogoLengthMs},
      {"ingame.mp3", CryptLengthMs + ShipLengthMs},
      {"trpintsp.mp3", CubeshowLengthMs + WaterLengthMs},
      {"fall.mp3", FallLengthMs},
      {"lasersho.mp3", LasershowLengthMs},
      {"endcred.mp3", SkyLengthMs},
      {"outro.mp3", OutroLengthMs},
  };
  for (const SongNeed& song : songs) {
    DecodedAudio d = DecodeMp3(SoundPath(song.file));
    ASSERT_TRUE(d.ok) << song.file;
    EXPECT_EQ(d.rate, 44100) << song.file;
    EXPECT_EQ(d.channels, 2) << song.file;
    EXPECT_GE(d.Seconds() * 1000, song.needMs + SongMarginMs) << song.file;
    // Not padded far beyond need either: the margin is there for slow machines, not as dead air.
    EXPECT_LE(d.Seconds() * 1000, song.needMs + SongMarginMs + 2000) << song.file;
  }
}

}  // namespace
