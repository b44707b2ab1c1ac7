// The FALL scene drawn for real under a virtual X server: the whole time line in benchmark mode with every
// frame's GL error checked and a few pixels read back, demo mode with music on and off, and the failed-init
// path.
//
// With TALVORA_FALL_SHOTS=folder set, the benchmark walk also saves PNGs at chosen moments of the scene's
// timer, for looking at the scene frame by frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/previous_scene_stream.h"
#include "tests/scenes_kit/scene_gl_test.h"
#include "tests/scenes_kit/scene_moments.h"

namespace {

using scene_test::BackBuffer;

constexpr int FallDrawState = 15;

class FallGLTest : public scene_test::SceneGLTest {
 protected:
  FallGLTest() : SceneGLTest({FallDrawState, FallInit, FallDraw, FallRelease}) {}
};

TEST_F(FallGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  OpenWindow(640, 480);
  UseContentFolder();
  // 25 ms per frame; frame k (k >= 1) draws the time line at the timer's (k - 1) x 25 ms.
  constexpr double FrameMs = 25;
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(FrameMs));

  auto frameAt = [&](double ms) { return scene_test::FrameDrawing(ms, FrameMs); };
  BackBuffer first, veilHalf, lifted, pushIn, apart, halfBlack, last;
  const int frames = WalkScene(2000, [&](int frame) {
    if (frame == 0) first = ReadWindow();
    if (frame == frameAt(950)) veilHalf = ReadWindow();
    if (frame == frameAt(2375)) lifted = ReadWindow();
    if (frame == frameAt(9500)) pushIn = ReadWindow();
    if (frame == frameAt(19000)) apart = ReadWindow();
    if (frame == frameAt(26600)) halfBlack = ReadWindow();
    if (SceneState != FallDrawState) last = ReadWindow();
    // The moments worth looking at: the white first frame, the veil half gone, the veil lifted, the
    // push-in, the cliffs apart, half black, nearly black.
    scene_test::SaveMomentIfAsked("TALVORA_FALL_SHOTS", "fall", frame, FrameMs,
                                  {0, 950, 2375, 9500, 19000, 26600, 28400});
  });

  // The frame that draws t = 60 (28500 ms) samples 28525 ms at its end, past 60, and hands over.
  EXPECT_EQ(SceneState, FallDrawState + 1);
  EXPECT_EQ(frames, frameAt(28500) + 1);
  EXPECT_NEAR(SceneClockOffset, 28525, 1) << "the timer at the last frame, truncated";

  EXPECT_GT(first.Mean(), 250) << "the first frame is white";
  // Rows count from the bottom. Once the veil has lifted, the cliffs' grey-brown rock frames the picture
  // on both sides.
  for (const int x0 : {0, 500}) {
    SCOPED_TRACE(x0);
    EXPECT_GT(lifted.Mean(x0, 80, x0 + 100, 380), 15);
    const auto rock = lifted.ChannelMeans(x0, 80, x0 + 100, 380);
    EXPECT_GT(rock[0], rock[2] + 2) << "warm rock, not water";
  }
  // The curling sheets over the lip stand out from the falling water beside them; the splash and the mist
  // light the foot.
  EXPECT_GT(pushIn.Mean(290, 230, 350, 320), 1.5 * pushIn.Mean(220, 230, 260, 320));
  EXPECT_GT(pushIn.Mean(290, 230, 350, 320), 1.5 * pushIn.Mean(390, 230, 430, 320));
  EXPECT_GT(pushIn.Mean(280, 130, 360, 160), 200);
  // The left rock covers its quad up to its rough edge, so while the cliffs slide apart no black band opens
  // between it and the falling water.
  EXPECT_GT(pushIn.Mean(100, 130, 160, 430), 15) << "a black band between the left rock and the water";
  // Pushed in, only the left rock's edge is left at the border, and past its quad the backdrop has not
  // begun; the falling water fills the top right and the pool's blue cells lie at the bottom.
  EXPECT_GT(apart.Mean(0, 130, 40, 430), 15);
  EXPECT_LT(apart.Mean(70, 130, 140, 430), 3);
  const auto water = apart.ChannelMeans(500, 180, 620, 460);
  EXPECT_GT(apart.Mean(500, 180, 620, 460), 40);
  EXPECT_GT(water[2], water[0] + 10) << "bluish water";
  EXPECT_GT(apart.Count([](const unsigned char* p) { return p[2] > 40 && p[2] > p[0] + 30; }), 2000) << "pool";
  EXPECT_GT(veilHalf.Mean(), pushIn.Mean() + 40) << "half of the veil is left";
  EXPECT_LT(last.Peak(0, 0, 640, 480), 4) << "faded to black";
  EXPECT_NEAR(halfBlack.Mean(), apart.Mean() / 2, apart.Mean() / 5) << "half black";
}

TEST_F(FallGLTest, DemoClockStartsItsSongAtInitOrRestartsTheSilentStream) {
  OpenWindow(640, 480);
  constexpr double FrameMs = 300;
  ASSERT_NO_FATAL_FAILURE(StartDemo(FrameMs));
  for (const bool music : {true, false}) {
    SCOPED_TRACE(music ? "music on" : "music off");
    Settings.music = music;
    // What WATER leaves: the song it continued (or the silent stream) playing, and the offset it ended at.
    const StreamHandle before = scene_test::PlayPreviousSceneStream(music, "data/trpintsp.mp3", 30);
    ASSERT_EQ(SceneClockOffset, 9000);

    SceneState = FallDrawState;
    ASSERT_EQ(FallInit(), 1);
    // One frame passes between Init and the first Draw, as when a title card or a slow load comes between.
    AdvanceFrameClock();
    int firstOffset = -1;
    const int frames = WalkScene(1000, [&](int frame) {
      if (frame == 0) firstOffset = SceneClockOffset;
    });
    EXPECT_EQ(SceneState, FallDrawState + 1);
    if (music) {
      EXPECT_NE(CurrentStream, before) << "a song of its own";
      EXPECT_EQ(SceneStreamSlot[FallStreamSlot], before) << "WATER's song kept in FALL's slot";
      EXPECT_EQ(firstOffset, FrameMs) << "the song has played since Init";
    } else {
      EXPECT_EQ(CurrentStream, before);
      EXPECT_EQ(firstOffset, 0) << "the silent stream starts over";
    }
    // Either way the scene runs 60 x 950 ms of the stream.
    EXPECT_EQ(frames, 57000 / FrameMs + 2);
    EXPECT_EQ(SceneClockOffset, firstOffset + (frames - 1) * FrameMs);
    ReleaseSceneStreams(true);
    FallRelease();
  }
}

TEST_F(FallGLTest, WithoutItsPicturesTheScenePlaysOnTheCheckerToItsEnd) {
  OpenWindow(640, 480);
  UseEmptyInstallFolder();
  // The scene hands over once t passes 60, at 28500 ms of the timer.
  EXPECT_GT(PlayWithoutPictures(200), 28500 / 200);
  FallRelease();  // once more; TearDown adds a third
}

}  // namespace
