// The SKY scene drawn for real under a virtual X server: the whole time line in benchmark mode with every
// frame's GL error checked and a few pixels read back, demo mode with music on and off (the credits are
// drawn only there), and the failed-init path.
//
// With TALVORA_SKY_SHOTS=folder set, the walks also save PNGs at chosen moments of the scene's timer (and
// of the demo's stream), for looking at the scene frame by frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

using scene_test::BackBuffer;

constexpr int SkyDrawState = 19;

// Lettering and the flash are white; stars, sparks and the sky's glow are not, or only a few pixels.
bool IsWhite(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

void SaveShot(const char* kind, int ms, const BackBuffer& picture) {
  char name[48];
  std::snprintf(name, sizeof name, "sky_%s_%06dms", kind, ms);
  scene_test::SaveIfAsked("TALVORA_SKY_SHOTS", name, picture);
}

class SkyGLTest : public scene_test::SceneGLTest {
 protected:
  SkyGLTest() : SceneGLTest({SkyDrawState, SkyInit, SkyDraw, SkyRelease}) {}
};

// Moments of the benchmark timer (ms): the flash at its peak, the second shooting star, the sun setting
// with its flare chain, the first shooting star by the sun, the glow pulse with the moon rising, lightning
// (inside its 37 ms window), the night, half faded.
constexpr int ShotMs[] = {1125, 2100, 5625, 8925, 15375, 20650, 38625, 68625};

TEST_F(SkyGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  OpenWindow(640, 480);
  UseContentFolder();
  // The scene reads its clock before drawing: frame k draws the timer's k x 25 ms.
  constexpr double FrameMs = 25;
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(FrameMs));

  auto frameAt = [&](int ms) { return int(ms / FrameMs); };
  BackBuffer first, flash, sunset, pulse, night, halfFaded, last;
  const int frames = WalkScene(4000, [&](int frame) {
    if (frame == 0) first = ReadWindow();
    if (frame == frameAt(1125)) flash = ReadWindow();
    if (frame == frameAt(5625)) sunset = ReadWindow();
    if (frame == frameAt(15375)) pulse = ReadWindow();
    if (frame == frameAt(38625)) night = ReadWindow();
    if (frame == frameAt(68625)) halfFaded = ReadWindow();
    if (SceneState != SkyDrawState) last = ReadWindow();
    for (const int ms : ShotMs)
      if (frame == frameAt(ms)) SaveShot("benchmark", ms, ReadWindow());
  });

  // t = ms / 15000 - 0.075 passes 4.75 after 72375 ms; the offset becomes the timer's reading then.
  EXPECT_EQ(SceneState, SkyDrawState + 1);
  EXPECT_EQ(frames, frameAt(72400) + 1);
  EXPECT_NEAR(SceneClockOffset, 72400, 1) << "the timer's reading, truncated";

  // Rows count from the bottom.
  EXPECT_LT(first.Mean(), 1) << "the flash starts from black";
  EXPECT_GT(flash.Mean(), 250) << "and is white at its peak";
  // At sunset a bluish sky fills the upper half, the lit landscape the lower; the sun shines upper left.
  const auto sky = sunset.ChannelMeans(0, 300, 640, 480);
  EXPECT_GT(sky[2], 100);
  EXPECT_GT(sky[2], sky[0] + 20) << "blue above";
  EXPECT_GT(sunset.Mean(0, 0, 640, 180), 18) << "the landscape";
  EXPECT_GE(sunset.Peak(60, 280, 140, 340), 245) << "the sun";
  // The glow pulse lights the left edge at the horizon; the moon has come into view at the top right.
  EXPECT_GT(pulse.Mean(0, 200, 80, 290), 150);
  EXPECT_GT(pulse.Mean(590, 380, 640, 430), night.Mean(590, 380, 640, 430) + 40);
  // At night the sky has darkened and the landscape with it; the moon stands above the middle, the lights
  // of the plain shine below the horizon.
  EXPECT_LT(night.Mean(0, 300, 640, 480), sunset.Mean(0, 300, 640, 480) / 2);
  EXPECT_LT(night.Mean(0, 0, 640, 180), sunset.Mean(0, 0, 640, 180) / 2);
  EXPECT_GT(night.Mean(350, 410, 400, 450), 90) << "the moon";
  EXPECT_GT(night.Count([](const unsigned char* p) { return p[0] > 150 && p[1] < p[0] - 30; }), 100)
      << "the warm lights of the plain";
  EXPECT_LT(halfFaded.Mean(0, 0, 640, 150), 2) << "the land is black by now";
  EXPECT_NEAR(halfFaded.Mean(300, 410, 640, 480), night.Mean(300, 410, 640, 480) / 2, 15) << "half faded";
  EXPECT_LT(last.Peak(0, 0, 640, 480), 3) << "faded to black";
}

TEST_F(SkyGLTest, DemoClockPlaysItsOwnSongOrRestartsTheSilentStreamAndScrollsTheCredits) {
  OpenWindow(640, 480);
  constexpr double FrameMs = 600;
  ASSERT_NO_FATAL_FAILURE(StartDemo(FrameMs));
  for (const bool music : {true, false}) {
    SCOPED_TRACE(music ? "music on" : "music off");
    // What LASERSHOW leaves: its song, well into it, or the silent stream.
    ASSERT_NO_FATAL_FAILURE(InitAfterPreviousScene(music, "data/lasersho.mp3", 15, SkyStreamSlot));
    // One frame passes between Init and the first Draw: the song has not started yet.
    AdvanceFrameClock();
    int firstPosition = -1;
    BackBuffer credits;
    // t = 2 at the stream's 93375 ms: the credits' title has scrolled into the top of the strip.
    const int creditsFrame = 93000 / 600;
    const int frames = WalkScene(1000, [&](int frame) {
      if (frame == 0) firstPosition = Audio.StreamTimeMs(CurrentStream);
      if (frame == creditsFrame) credits = ReadWindow();
      for (const int ms : {30000, 93000, 150000})
        if (music && frame == ms / 600) SaveShot("demo", ms, ReadWindow());
    });
    EXPECT_EQ(SceneState, SkyDrawState + 1);
    // The stream starts at 0 on the first frame, and the scene runs 4.825 x 45000 ms of it: t passes 4.75
    // in the frame that draws the position 217200.
    EXPECT_EQ(firstPosition, 0);
    EXPECT_EQ(frames, 217200 / 600 + 1);
    EXPECT_EQ(SceneClockOffset, 217200);

    // The strip stands at the right (x 445..619): white lettering on its dark shadow, title at the top.
    const int letters = [&] {
      int n = 0;
      credits.ForEach(450, 60, 615, 420, [&](const unsigned char* p) { n += IsWhite(p); });
      return n;
    }();
    EXPECT_GT(letters, 1500) << "the credits' lettering";
    EXPECT_GT(credits.Peak(470, 380, 600, 470), 240) << "the title near the top";
    // The sky on the left, above the lights of the plain, holds only faint stars.
    int leftWhite = 0;
    credits.ForEach(0, 280, 300, 470, [&](const unsigned char* p) { leftWhite += IsWhite(p); });
    EXPECT_LT(leftWhite, 50) << "no lettering on the left";
    ReleaseSceneStreams(true);
    SkyRelease();
  }
}

TEST_F(SkyGLTest, TheBenchmarkDrawsNoCredits) {
  OpenWindow(640, 480);
  UseContentFolder();
  constexpr double FrameMs = 500;
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(FrameMs));
  // t = 2 at the timer's 31125 ms, as in the demo's capture above.
  BackBuffer picture;
  WalkScene(63, [&](int frame) {
    if (frame == 62) picture = ReadWindow();
  });
  ASSERT_EQ(SceneState, SkyDrawState);
  EXPECT_LT(picture.Count(IsWhite), 300);
}

TEST_F(SkyGLTest, OnAWideDisplayTheFlashAndTheFadeReachTheSideEdges) {
  // 2 : 1. A square of 1.2 at z = -1 would leave the sides of anything wider than 1.45 : 1 uncovered.
  OpenWindow(960, 480);
  UseContentFolder();
  // Frame 1 draws the flash's peak at 1125 ms; the last frame draws the fade at full.
  constexpr double FrameMs = 1125;
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(FrameMs));
  BackBuffer flash, last;
  WalkScene(100, [&](int frame) {
    if (frame == 1) flash = ReadWindow();
    if (SceneState != SkyDrawState) last = ReadWindow();
  });
  ASSERT_EQ(SceneState, SkyDrawState + 1);
  for (const int x0 : {0, 880}) {
    SCOPED_TRACE(x0);
    EXPECT_GT(flash.Mean(x0, 0, x0 + 80, 480), 250) << "white to the edge";
    EXPECT_LT(last.Peak(x0, 0, x0 + 80, 480), 3) << "black to the edge";
  }
}

// Without its tail picture SKY plays on degraded: Init stops before its GL state, horizon, stars and
// thunder, the tails show the checker, and the whole time line runs to its hand-over.
TEST_F(SkyGLTest, WithoutItsTailPictureTheScenePlaysOnDegradedToItsEnd) {
  OpenWindow(640, 480);
  UseEmptyInstallFolder();
  PlayWithoutPictures(400, 0);
}

TEST_F(SkyGLTest, ATailPictureThatCannotBeDecodedPlaysOnLikeAMissingOne) {
  OpenWindow(640, 480);
  UseEmptyInstallFolder();
  // A file that opens but is no picture: nothing may be uploaded from it.
  std::FILE* file = std::fopen("Data/tail.bmp", "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("not a bitmap", file);
  std::fclose(file);
  PlayWithoutPictures(400, 0);
}

}  // namespace
