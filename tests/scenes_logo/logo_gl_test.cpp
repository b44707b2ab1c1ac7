// The LOGO scene drawn for real under a virtual X server with the forge's pictures: its 401 frames in
// benchmark mode with every frame's GL error checked and a few pixels read back, demo mode with music on
// (INTRO's stream faded out, heard in the mixer's capture) and off, the explosions' sounds, and the
// hand-over without Init.
//
// With TALVORA_LOGO_SHOTS=folder set, the benchmark walk also saves PNGs of chosen frames for looking at.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

using scene_test::BackBuffer;

constexpr int Width = 640;
constexpr int Height = 480;
constexpr int LogoDrawState = 5;
constexpr int LastFrame = 401;
// Frames worth looking at: the logo alone, the first blast with its particles, the fourth explosion, the
// eleventh's start, the fade's start and middle, and the end.
const int ShotFrames[] = {15, 30, 120, 231, 240, 300, 350, 400, 401};

// Orange pixels within 60 pixels of the picture's edges, where only the shards fly.
int ShardPixelsAtTheEdges(const BackBuffer& picture) {
  const auto orange = [](const unsigned char* p) { return p[0] > 60 && p[0] > p[2] + 30; };
  return picture.Count(orange) - picture.Count(60, 60, Width - 60, Height - 60, orange);
}
// Pixels of fire colour (red well above blue) in the area.
int FirePixels(const BackBuffer& picture, int x0, int y0, int x1, int y1) {
  return picture.Count(x0, y0, x1, y1,
                       [](const unsigned char* p) { return p[0] > 230 && p[1] > 150 && p[0] > p[2] + 50; });
}

class LogoGLTest : public scene_test::SceneGLTest {
 protected:
  LogoGLTest() : SceneGLTest({LogoDrawState, LogoInit, LogoDraw, LogoRelease}) {}
  void SetUp() override {
    SceneGLTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenWindow(Width, Height));
    UseContentFolder();
    SceneState = LogoDrawState;
    SceneClockOffset = -1;
  }
};

TEST_F(LogoGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  constexpr double FrameMs = 10;
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(FrameMs));

  std::map<int, BackBuffer> seen;
  const std::set<int> kept = {15, 21, 60, 300, 350, 400, 401};
  int shardPixels = 0;
  const int frames = WalkScene(1000, [&](int frame) {
    const int f = frame + 1;  // F counts the frames from 1, as the scene does
    if (kept.count(f)) seen[f] = ReadWindow();
    // Late in each 21-frame period, when the newest explosion's rings have faded.
    if (f >= 90 && f <= 210 && f % 21 == 18) shardPixels += ShardPixelsAtTheEdges(ReadWindow());
    for (int shot : ShotFrames) {
      if (f != shot) continue;
      char name[64];
      std::snprintf(name, sizeof name, "logo_F%03d", f);
      scene_test::SaveIfAsked("TALVORA_LOGO_SHOTS", name, ReadWindow());
    }
  });

  // 400 frames and the one that ends it; no pause in benchmark mode, so the timer that restarted on the
  // first frame has run 400 steps when the scene ends, and the offset is that reading.
  EXPECT_EQ(frames, LastFrame);
  EXPECT_EQ(SceneState, LogoDrawState + 1);
  EXPECT_NEAR(SceneClockOffset, 400 * FrameMs, 1);
  EXPECT_NEAR(GlobalTimer.ElapsedMs(), 401 * FrameMs, 0.5);

  // The logo (10 x 5 units at z = -15: pixels 127..513 across, 144..336 up) lit, the corners black.
  const BackBuffer& logo = seen[15];
  EXPECT_GT(logo.BrightestPixel(140, 160, 500, 320), 150);
  EXPECT_LT(logo.BrightestPixel(0, 0, 100, 100), 10);
  EXPECT_LT(logo.BrightestPixel(540, 380, 640, 480), 10);

  // The first explosion sits at (4, 0) on the ellipse, around pixel (474, 240) over the logo's last letter:
  // on its first frame (F 21) only the scorch and the big ring, from F 24 on the fire. The logo is blue, the
  // fire orange.
  EXPECT_EQ(FirePixels(seen[15], 424, 190, 524, 290), 0);
  EXPECT_GT(FirePixels(seen[60], 424, 190, 524, 290), 1000) << "the fire sprites are missing";
  EXPECT_GT(seen[21].BrightestPixel(400, 170, 550, 310), seen[15].BrightestPixel(400, 170, 550, 310))
      << "the first ring is missing";
  EXPECT_EQ(ShardPixelsAtTheEdges(seen[15]), 0);
  EXPECT_GT(shardPixels, 40) << "no shards reached the edges";

  // By frame 300 all eleven scorch marks have grown over the logo; they darken it only lightly, so its
  // emblem (around pixel (185, 240)) still reads when the fade begins, and half faded at 350.
  EXPECT_GT(seen[300].Mean(140, 195, 230, 285), 25) << "the scorch marks blacked the logo out";
  EXPECT_GT(seen[350].Mean(140, 195, 230, 285), 12);

  // The fade: the picture darkens to the end, and the last frame does not flash the logo back.
  const double half = seen[350].Mean();
  const double dark = seen[400].Mean();
  const double last = seen[401].Mean();
  EXPECT_LT(dark, half);
  EXPECT_LE(last, dark + 1);
  EXPECT_LT(seen[401].BrightestPixel(127, 144, 513, 336), 5) << "the faded logo came back";
}

// A Release before any Init, a Draw without Init, Release twice: nothing fails and the scene hands over.
TEST_F(LogoGLTest, WithoutInitTheSceneHandsOverAtOnce) {
  Settings.benchmark = true;
  LogoRelease();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  LogoDraw();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(SceneState, LogoDrawState + 1);

  // After a whole pass the scene has released itself: a stray Draw must not draw with deleted pictures.
  SceneState = LogoDrawState;
  ASSERT_EQ(LogoInit(), 1);
  EXPECT_EQ(WalkScene(1000), LastFrame);
  SceneState = LogoDrawState;
  LogoDraw();
  EXPECT_EQ(SceneState, LogoDrawState + 1);
  LogoRelease();
  LogoRelease();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Missing pictures become checkers: the scene still plays its 401 frames without a GL error.
TEST_F(LogoGLTest, MissingPicturesStillPlayThrough) {
  UseEmptyInstallFolder();
  EXPECT_EQ(PlayWithoutPictures(10), LastFrame);
}

// Demo mode: sound files made on the spot (the music a 440 Hz tone, the explosions 1 kHz), the forge's
// pictures linked in.
class LogoDemoTest : public LogoGLTest {
 protected:
  void SetUp() override {
    LogoGLTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(UseLinkedContentFolder(
        {"intro.mp3", "blank.mp3", "xp1.mp3", "xp2.mp3", "xp3.mp3", "xp4.mp3", "xp5.mp3", "crash.mp3"}));
    ASSERT_TRUE(audio_fixtures::MakeToneMp3("Data/intro.mp3", 440, 60.0));
    ASSERT_TRUE(audio_fixtures::MakeToneMp3("Data/blank.mp3", 300, 1.0, 0.0));
    for (const char* sound : {"xp1", "xp2", "xp3", "xp4", "xp5", "crash"})
      ASSERT_TRUE(audio_fixtures::MakeToneMp3(std::string("Data/") + sound + ".mp3", 1000, 0.5, 0.8));
    ASSERT_TRUE(StartAudioSystem());
    SetClockForTesting(1.0, FrameMs);
  }

  // The strength of a tone in its loudest quarter second (separate plays of a sample do not add up in phase).
  static double StrongestTone(const std::vector<int16_t>& stereo, double hz) {
    constexpr size_t Window = 11025 * 2;
    double most = 0;
    for (size_t from = 0; from + Window <= stereo.size(); from += Window) {
      std::vector<int16_t> part(stereo.begin() + long(from), stereo.begin() + long(from + Window));
      most = std::max(most, audio_fixtures::ToneStrength(part, hz));
    }
    return most;
  }

  static constexpr double FrameMs = 5;
};

TEST_F(LogoDemoTest, MusicOnFadesIntrosStreamToSilenceByTheEnd) {
  Settings.music = true;
  // As INTRO left it: its song playing on the current music channel, 20 s in.
  CurrentStream = Audio.OpenStream("data/intro.mp3", StreamMode::PlayOnce);
  CurrentMusicChannel = Audio.PlayStream(CurrentStream);
  ASSERT_NE(CurrentMusicChannel, NoChannel);
  for (int i = 0; i < 4000; ++i) AdvanceFrameClock();
  const StreamHandle intro = CurrentStream;
  Audio.StartCaptureForTesting();
  audio_fixtures::SleepMs(300);
  EXPECT_GT(audio_fixtures::ToneStrength(Audio.TakeCaptureForTesting(), 440), 0.05) << "the music before";

  ASSERT_EQ(LogoInit(), 1);
  EXPECT_EQ(CurrentStream, intro) << "LOGO opens no stream";
  EXPECT_EQ(WalkScene(1000), LastFrame);
  EXPECT_EQ(SceneState, LogoDrawState + 1);
  // Each frame took its step and the 20 ms pause; the stream kept playing under the scene.
  EXPECT_NEAR(GlobalTimer.ElapsedMs(), 401 * (FrameMs + 20), 0.5);
  EXPECT_NEAR(SceneClockOffset, 20000 + 400 * (FrameMs + 20), 50) << "the music's position on the last frame";

  // What CRYPT's music would play over: nothing of INTRO's song is left.
  audio_fixtures::SleepMs(100);
  Audio.StartCaptureForTesting();
  audio_fixtures::SleepMs(300);
  const std::vector<int16_t> after = Audio.TakeCaptureForTesting();
  EXPECT_LT(audio_fixtures::Rms(after), 1.0);
}

TEST_F(LogoDemoTest, MusicOffStopsTheSilentStreamAndTheExplosionsAreHeard) {
  Settings.soundEffects = true;
  OpenSilentStream();
  Audio.PlayStream(CurrentStream);
  for (int i = 0; i < 100; ++i) AdvanceFrameClock();
  const int stoppedAt = Audio.StreamTimeMs(CurrentStream);

  Audio.StartCaptureForTesting();
  ASSERT_EQ(LogoInit(), 1);
  EXPECT_EQ(WalkScene(1000), LastFrame);
  EXPECT_EQ(SceneState, LogoDrawState + 1);
  EXPECT_EQ(Audio.StreamTimeMs(CurrentStream), stoppedAt) << "stopped by Init, not restarted";
  EXPECT_EQ(SceneClockOffset, stoppedAt);
  EXPECT_NEAR(GlobalTimer.ElapsedMs(), 401 * (FrameMs + 20), 0.5);
  audio_fixtures::SleepMs(300);
  EXPECT_GT(StrongestTone(Audio.TakeCaptureForTesting(), 1000), 0.05) << "no blast was heard";
}

TEST_F(LogoDemoTest, WithoutSoundEffectsNothingIsLoadedOrHeard) {
  OpenSilentStream();
  Audio.PlayStream(CurrentStream);
  Audio.StartCaptureForTesting();
  ASSERT_EQ(LogoInit(), 1);
  EXPECT_EQ(WalkScene(1000), LastFrame);
  audio_fixtures::SleepMs(300);
  EXPECT_LT(audio_fixtures::Rms(Audio.TakeCaptureForTesting()), 1.0);
}

}  // namespace
