// The SHIP scene drawn for real under a virtual X server: the whole time line in benchmark mode with every
// frame's GL error checked and a few pixels read back, demo mode with music on and off, and the failed-init
// path.
//
// With TALVORA_SHIP_SHOTS=folder set, the benchmark walk also saves PNGs at chosen moments of the scene's
// timer, for looking at the scene frame by frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "scenes/ship/ship_list.h"
#include "scenes/ship/ship_scene.h"
#include "tests/scenes_kit/previous_scene_stream.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

using scene_test::BackBuffer;

constexpr int ShipDrawState = 9;

class ShipGLTest : public scene_test::SceneGLTest {
 protected:
  ShipGLTest() : SceneGLTest({ShipDrawState, ShipInit, ShipDraw, ShipRelease}) {}
  void TearDown() override {
    if (ShipList) glDeleteLists(ShipList, 1);
    ShipList = 0;
    SceneGLTest::TearDown();
  }
  // The program's window with the content's pictures and the ship's list
  // built, as the loading screen leaves them.
  void OpenScene() {
    OpenWindow(640, 480);
    UseContentFolder();
    ShipList = BuildShipList();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "ship list";
  }
};

// Moments of the scene's benchmark timer (ms): the white fading in, the tunnel with the opening cone, the
// light pulse, the first pass with trails, the ship hanging in the wide view, the second pass, the speed
// cones in white fog, the white end.
const int ShotMs[] = {660, 4125, 8580, 12790, 16830, 24750, 28875, 31185};

// Near white: the glare crosses' cores.
bool Glaring(const unsigned char* p) { return p[0] > 245 && p[1] > 245 && p[2] > 245; }

double ChannelMean(const BackBuffer& picture, int channel) {
  double total = 0;
  picture.ForEach(0, 0, picture.width, picture.height, [&](const unsigned char* p) { total += p[channel]; });
  return total / (double(picture.width) * picture.height);
}

TEST_F(ShipGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  OpenScene();
  // 33 ms per frame: T moves 0.02 per frame.
  constexpr double FrameMs = 33;
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(FrameMs));

  BackBuffer shots[std::size(ShotMs)];
  BackBuffer started, beforePulse, last;
  int nextShot = 0;
  double previousMs = 0, lastMs = 0;
  const int frames = WalkScene(3000, [&](int) {
    // The timer's reading carries float rounding: 660 may read as 659.99997.
    const double timerMs = GlobalTimer.ElapsedMs() + 0.01;
    // T first reaches -1.25 at 1237.5 ms; glare without the pulse at T = 3.
    if (previousMs < 1237.5 && timerMs >= 1237.5) started = ReadWindow();
    if (previousMs < 8250 && timerMs >= 8250) beforePulse = ReadWindow();
    while (nextShot < int(std::size(ShotMs)) && timerMs >= ShotMs[nextShot]) {
      shots[nextShot] = ReadWindow();
      char name[32];
      std::snprintf(name, sizeof name, "ship_%05dms", ShotMs[nextShot]);
      scene_test::SaveIfAsked("TALVORA_SHIP_SHOTS", name, shots[nextShot]);
      ++nextShot;
    }
    if (SceneState != ShipDrawState) last = ReadWindow();
    previousMs = timerMs;
    lastMs = GlobalTimer.ElapsedMs();
  });

  // It hands over on the first frame past T = 17, 19 x 1650 ms of the timer, and leaves that reading.
  EXPECT_EQ(SceneState, ShipDrawState + 1);
  EXPECT_GT(lastMs, 19 * 1650.0);
  EXPECT_LE(lastMs - FrameMs, 19 * 1650.0);
  EXPECT_EQ(frames, int(std::lround(lastMs / FrameMs)) + 1);
  EXPECT_EQ(SceneClockOffset, int(lastMs));
  ASSERT_EQ(nextShot, int(std::size(ShotMs)));

  // The white fade-in: white at alpha 0.7 added over black at T = -1.6.
  EXPECT_NEAR(shots[0].Mean(), 0.7 * 255, 4);
  EXPECT_EQ(started.Peak(0, 0, 640, 480), 0) << "the frame in which the white has gone shows nothing";
  // The light pulse makes the glare crosses three times as large.
  EXPECT_GT(shots[2].Count(Glaring), 3 * beforePulse.Count(Glaring));
  EXPECT_GT(beforePulse.Count(Glaring), 100);
  // The speed cones tint the white fog blue.
  EXPECT_GT(ChannelMean(shots[6], 2) - ChannelMean(shots[6], 0), 15);
  EXPECT_GT(last.Mean(), 240) << "faded to white";
}

// The opening cone seen alone over black: its inside turns about the view axis, so its glow is the same
// in every quarter of the picture. Its base, on the near plane, used to be clipped in part by rounding and
// left a wedge of one quarter dark.
TEST_F(ShipGLTest, OpeningConeGlowsEvenlyAllRound) {
  OpenScene();
  Settings.benchmark = true;
  SceneState = ShipDrawState;
  ASSERT_EQ(ShipInit(), 1);
  for (float T : {0.1f, 0.3f, 0.5f}) {
    SCOPED_TRACE(T);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    ship_scene::DrawOpeningCone(T);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const BackBuffer picture = ReadWindow();
    const double quarters[4] = {picture.Mean(0, 0, 320, 240), picture.Mean(320, 0, 640, 240),
                                picture.Mean(0, 240, 320, 480), picture.Mean(320, 240, 640, 480)};
    EXPECT_GT(picture.Peak(0, 0, 640, 480), 60) << "the cone is there";
    for (double q : quarters) EXPECT_NEAR(q, quarters[0], 2);
  }
}

TEST_F(ShipGLTest, DemoClockContinuesCryptsMusicOrRestartsTheSilentStream) {
  OpenScene();
  constexpr double FrameMs = 300;
  ASSERT_NO_FATAL_FAILURE(StartDemo(FrameMs));
  const struct {
    bool music;
    int cryptFrames;  // how long the stream played before
  } cases[] = {{true, 20}, {true, 45}, {false, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.music ? "music on" : "music off") << ", " << c.cryptFrames);
    Settings.music = c.music;
    // What CRYPT leaves: its song playing, or the silent stream, and the offset at which it ended.
    scene_test::PlayPreviousSceneStream(c.music, "data/ingame.mp3", c.cryptFrames);
    const int cryptEnd = SceneClockOffset;
    ASSERT_EQ(cryptEnd, c.cryptFrames * FrameMs);
    const StreamHandle before = CurrentStream;

    SceneState = ShipDrawState;
    ASSERT_EQ(ShipInit(), 1);
    int firstPosition = -1;
    BackBuffer first;
    const int frames = WalkScene(1000, [&](int frame) {
      if (frame != 0) return;
      firstPosition = Audio.StreamTimeMs(CurrentStream);
      first = ReadWindow();
    });
    EXPECT_EQ(CurrentStream, before) << "no stream of its own";
    EXPECT_EQ(SceneState, ShipDrawState + 1);
    // The music plays on from where CRYPT ended, so T starts at -2 (all white); the silent stream starts over.
    EXPECT_EQ(firstPosition, c.music ? cryptEnd : 0);
    EXPECT_GT(first.Mean(), 250);
    // Either way the scene runs 19 x 3300 ms of the stream, whatever CRYPT's length: frame 210 passes it.
    EXPECT_EQ(frames, 211);
    EXPECT_EQ(SceneClockOffset, firstPosition + (frames - 1) * FrameMs);
    ReleaseSceneStreams(true);
  }
}

TEST_F(ShipGLTest, WithoutItsPicturesTheScenePlaysOnTheCheckerToItsEnd) {
  ASSERT_NO_FATAL_FAILURE(OpenScene());
  UseEmptyInstallFolder();
  PlayWithoutPictures(200);
}

}  // namespace
