// The LASERSHOW scene drawn for real under a virtual X server: the whole time line in benchmark mode with
// every frame's GL error checked and a few pixels read back, a fading word's glow on a wide display, demo
// mode with music on and off, and the failed-init path.
//
// With TALVORA_LASERSHOW_SHOTS=folder set, the benchmark walk also saves PNGs at chosen moments of the
// scene's timer, for looking at the scene frame by frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

using scene_test::BackBuffer;

constexpr int LasershowDrawState = 17;

// The glow colours of the words: "you" orange, "gotta" green.
bool Orange(const unsigned char* p) { return p[0] > 150 && p[0] > p[2] + 80; }
bool Green(const unsigned char* p) { return p[1] > 150 && p[1] > p[0] + 60; }
// The clouds: grey, neither black nor coloured.
bool Grey(const unsigned char* p) {
  const int low = std::min({p[0], p[1], p[2]}), high = std::max({p[0], p[1], p[2]});
  return low > 20 && high - low < 15;
}

class LasershowGLTest : public scene_test::SceneGLTest {
 protected:
  LasershowGLTest() : SceneGLTest({LasershowDrawState, LasershowInit, LasershowDraw, LasershowRelease}) {}
  void Open(int width, int height) {
    OpenWindow(width, height);
  }
  // The scene set up for a benchmark walk with the forged pictures, `frameMs` per frame.
  void StartBenchmark(int width, int height, double frameMs) {
    Open(width, height);
    UseContentFolder();
    ASSERT_NO_FATAL_FAILURE(InitForBenchmark(frameMs));
  }
};

// Moments of the scene's benchmark timer (ms): the fade from black, the first flash at its peak, "you"
// half swept, its glow fading past the edge, "gotta" and "say", "yes" and "to", "another" and the product
// name, the second flash, the echoes of "yes", the product name's echo in the fade to black.
const int ShotMs[] = {500, 1250, 3000, 5625, 7500, 12000, 21000, 23375, 24875, 26250};

TEST_F(LasershowGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  // 25 ms per frame: the clock runs at twice the timer, so T moves 0.1 per frame; frame k (k >= 1) draws
  // the clock sampled at the end of frame k - 1, the timer's (k - 1) x 25 ms.
  constexpr double FrameMs = 25;
  StartBenchmark(640, 480, FrameMs);
  if (HasFatalFailure()) return;

  auto frameAt = [&](double ms) { return int(std::lround(ms / FrameMs)) + 1; };
  BackBuffer first, flash, you, gotta, clouds, last;
  const int frames = WalkScene(3000, [&](int frame) {
    if (frame == 0) first = ReadWindow();
    if (frame == frameAt(1250)) flash = ReadWindow();
    if (frame == frameAt(3000)) you = ReadWindow();
    if (frame == frameAt(7500)) gotta = ReadWindow();
    if (frame == frameAt(12000)) clouds = ReadWindow();
    if (SceneState != LasershowDrawState) last = ReadWindow();
    for (int ms : ShotMs) {
      if (frame != frameAt(ms)) continue;
      char name[40];
      std::snprintf(name, sizeof name, "lasershow_%05dms", ms);
      scene_test::SaveIfAsked("TALVORA_LASERSHOW_SHOTS", name, ReadWindow());
    }
  });

  // T passes 108 in the frame that draws the clock 54050 (the timer's 27025 ms) and the scene hands over
  // with its own, doubled clock as the offset.
  EXPECT_EQ(SceneState, LasershowDrawState + 1);
  EXPECT_EQ(frames, frameAt(27025) + 1);
  EXPECT_NEAR(SceneClockOffset, 54050, 1) << "twice the timer, truncated";

  EXPECT_LT(first.Mean(), 1) << "the first frame is black";
  EXPECT_GT(flash.Mean(), 240) << "the first flash at its peak";
  EXPECT_LT(last.Mean(), 1) << "faded to black";
  // "you" on its row in the upper part, glowing orange; "gotta" green half a row above the middle.
  EXPECT_GT(you.Count(Orange), 2000);
  EXPECT_LT(you.Count(Green), 200);
  EXPECT_GT(gotta.Count(Green), 2000);
  // The flare lights the centre; grey clouds drift all over the picture.
  EXPECT_GT(clouds.Peak(310, 230, 330, 250), 200);
  EXPECT_GT(clouds.Count(Grey), 10000) << "without the clouds about 5000";
}

TEST_F(LasershowGLTest, AFadingWordsGlowStaysDarkPastItsEdge) {
  // So wide that the glow half ahead of the sweep line is still in view once the line has passed the word.
  StartBenchmark(1280, 400, 50);
  if (HasFatalFailure()) return;
  // Timer 5600 ms: the sweep of "you" at 1.3, its fade 0.4, its row at the top of the picture.
  BackBuffer fading;
  WalkScene(5600 / 50 + 2, [&](int frame) {
    if (frame == 5600 / 50 + 1) fading = ReadWindow();
  });
  scene_test::SaveIfAsked("TALVORA_LASERSHOW_SHOTS", "lasershow_wide_05600ms", fading);
  ASSERT_EQ(SceneState, LasershowDrawState);
  // The half lit ahead of the line lies right of x = 3.2 on the row of "you", at the top right. Its alpha
  // would be 128 - 2.3 x 64 < 0 there, lighting the letters' glow white as a byte: only the clouds and
  // a few beams may show.
  EXPECT_LT(fading.Mean(1000, 290, 1180, 400), 60);
}

TEST_F(LasershowGLTest, DemoClockPlaysItsOwnStreamOrRestartsTheSilentOne) {
  Open(640, 480);
  constexpr double FrameMs = 300;
  ASSERT_NO_FATAL_FAILURE(StartDemo(FrameMs));
  for (bool music : {true, false}) {
    SCOPED_TRACE(music ? "music on" : "music off");
    // What FALL leaves: its song, well into it, or the silent stream.
    ASSERT_NO_FATAL_FAILURE(InitAfterPreviousScene(music, "data/fall.mp3", 30, LasershowStreamSlot));
    int firstPosition = -1;
    const int frames = WalkScene(1000, [&](int frame) {
      if (frame == 0) firstPosition = Audio.StreamTimeMs(CurrentStream);
    });
    EXPECT_EQ(SceneState, LasershowDrawState + 1);
    // Either stream starts at 0 on the first frame, and the scene runs 108 x 500 ms of it: T passes 108 in
    // the frame that draws the position 54300.
    EXPECT_EQ(firstPosition, 0);
    EXPECT_EQ(frames, 54300 / 300 + 2);
    EXPECT_EQ(SceneClockOffset, 54300);
    ReleaseSceneStreams(true);
  }
}

TEST_F(LasershowGLTest, WithoutItsPicturesTheScenePlaysOnTheCheckerToItsEnd) {
  Open(640, 480);
  UseEmptyInstallFolder();
  PlayWithoutPictures(200);
  LasershowRelease();  // once more after Init; TearDown adds a third
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
