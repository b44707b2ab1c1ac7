// The WAVER scene drawn for real under a virtual X server: the whole time line in benchmark mode with every
// frame's GL error checked and a few pixels read back, the centred viewport on a larger display, demo mode
// with music on and off, and the failed-init path.
//
// With TALVORA_WAVER_SHOTS=folder set, the benchmark walk also saves PNGs at chosen moments of the scene's
// timer, for looking at the scene frame by frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/previous_scene_stream.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

using scene_test::BackBuffer;

constexpr int WaverDrawState = 1;

// The sun's core and the sparks: red or green clearly above blue. The logo is blue, cyan and white.
bool Warm(const unsigned char* p) { return p[0] > p[2] + 25 || p[1] > p[2] + 25; }
// The logo's glow: blue clearly above red.
bool Blue(const unsigned char* p) { return p[2] > 40 && p[2] > p[0] + 20; }
// The viewport as left, x y width height.
std::array<GLint, 4> Viewport() {
  std::array<GLint, 4> v;
  glGetIntegerv(GL_VIEWPORT, v.data());
  return v;
}
using Area = std::array<GLint, 4>;

class WaverGLTest : public scene_test::SceneGLTest {
 protected:
  WaverGLTest() : SceneGLTest({WaverDrawState, WaverInit, WaverDraw, WaverRelease}) {}
};

// Moments of the scene's benchmark timer (ms) worth looking at: the white first frame, the sparks fading
// in, the sheet face on, the first ripple, two ripples, all four, the final approach, half white.
const int ShotMs[] = {0, 2500, 5750, 9500, 13250, 20000, 22750, 23440};

TEST_F(WaverGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  OpenWindow(640, 480);
  UseContentFolder();
  // 25 ms per frame: t moves 0.1 per frame; frame k (k >= 1) draws the timer's (k - 1) x 25 ms.
  constexpr double FrameMs = 25;
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(FrameMs));
  EXPECT_EQ(Viewport(), (Area{0, 0, 640, 480})) << "left alone at 640 x 480";

  auto frameAt = [&](double ms) { return ms == 0 ? 0 : int(std::lround(ms / FrameMs)) + 1; };
  BackBuffer first, faceOn, sunUp, ripples, last;
  int frames = WalkScene(3000, [&](int frame) {
    if (frame == 0) first = ReadWindow();
    if (frame == frameAt(2500)) faceOn = ReadWindow();
    if (frame == frameAt(9500)) sunUp = ReadWindow();
    if (frame == frameAt(20000)) ripples = ReadWindow();
    if (SceneState != WaverDrawState) last = ReadWindow();
    for (int ms : ShotMs) {
      if (frame != frameAt(ms)) continue;
      char name[32];
      std::snprintf(name, sizeof name, "waver_%05dms", ms);
      scene_test::SaveIfAsked("TALVORA_WAVER_SHOTS", name, ReadWindow());
    }
  });

  // The frame that draws t = 96 (23500 ms) samples 96.1 at its end and hands over.
  EXPECT_EQ(SceneState, WaverDrawState + 1);
  EXPECT_EQ(frames, frameAt(23500) + 1);
  EXPECT_NEAR(SceneClockOffset, 23525, 1) << "the timer at the last frame, truncated";

  EXPECT_GT(first.Mean(), 250) << "the first frame is white";
  // Face on, the logo's blue fills a good part of the picture; it is still there under the ripples.
  EXPECT_GT(faceOn.Share(Blue), 0.1);
  EXPECT_GT(ripples.Share(Blue), 0.1);
  // The sun and its sparks come into view at the top left once the camera has swung round.
  EXPECT_GT(sunUp.Count(Warm), 500);
  EXPECT_GT(sunUp.Peak(90, 400, 170, 470), 240);
  EXPECT_GT(last.Mean(), 200) << "faded to white";
}

TEST_F(WaverGLTest, OnALargerDisplayTheBenchmarkDrawsInACentred640By480Area) {
  OpenWindow(1024, 768);
  UseContentFolder();
  Settings.benchmark = true;
  SetClockForTesting(1.0, 100.0);
  // What the title card before leaves: a grey picture in both buffers.
  glClearColor(0.5f, 0.5f, 0.5f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SceneState = WaverDrawState;
  ASSERT_EQ(WaverInit(), 1);
  EXPECT_EQ(Viewport(), (Area{192, 144, 640, 480}));
  BackBuffer faceOn;
  int frames = WalkScene(1000, [&](int frame) {
    if (frame == 60) faceOn = ReadWindow();  // t = 25.6
  });
  EXPECT_EQ(SceneState, WaverDrawState + 1);
  EXPECT_EQ(frames, 237);
  // Outside the area nothing was drawn after the two black frames; inside, the logo.
  EXPECT_EQ(faceOn.Peak(0, 0, 1024, 140), 0);
  EXPECT_EQ(faceOn.Peak(0, 0, 188, 768), 0);
  EXPECT_EQ(faceOn.Peak(836, 0, 1024, 768), 0);
  EXPECT_EQ(faceOn.Peak(0, 628, 1024, 768), 0);
  EXPECT_GT(faceOn.Mean(192, 144, 832, 624), 15);
  EXPECT_EQ(Viewport(), (Area{0, 0, 1024, 768})) << "the whole screen again after the last frame";
}

// The benchmark's picture is 640 x 480 on every display: a display as wide but taller is centred too, so
// it draws no more pixels than the others.
TEST_F(WaverGLTest, ADisplayAsWideButTallerIsCentredToo) {
  OpenWindow(640, 600);
  UseContentFolder();
  Settings.benchmark = true;
  SceneState = WaverDrawState;
  ASSERT_EQ(WaverInit(), 1);
  EXPECT_EQ(Viewport(), (Area{0, 60, 640, 480}));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(WaverGLTest, DemoClockContinuesTheMusicOrRestartsTheSilentStream) {
  OpenWindow(640, 480);
  constexpr double FrameMs = 300;
  ASSERT_NO_FATAL_FAILURE(StartDemo(FrameMs));
  const struct {
    bool music;
    int introFrames;  // how long the stream played before: INTRO's length
  } cases[] = {{true, 20}, {true, 45}, {false, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.music ? "music on" : "music off") << ", " << c.introFrames);
    Settings.music = c.music;
    // What INTRO leaves: its song playing, or the silent stream, and the offset at which it ended.
    const StreamHandle before = scene_test::PlayPreviousSceneStream(c.music, "data/intro.mp3", c.introFrames);
    const int introEnd = SceneClockOffset;
    ASSERT_EQ(introEnd, c.introFrames * FrameMs);

    SceneState = WaverDrawState;
    ASSERT_EQ(WaverInit(), 1);
    int firstPosition = -1;
    const int frames = WalkScene(2000, [&](int frame) {
      if (frame == 0) firstPosition = Audio.StreamTimeMs(CurrentStream);
    });
    EXPECT_EQ(CurrentStream, before) << "no stream of its own";
    EXPECT_EQ(SceneState, WaverDrawState + 1);
    // The music plays on from where INTRO ended; the silent stream starts over.
    EXPECT_EQ(firstPosition, c.music ? introEnd : 0);
    // Either way the scene runs 94 x 490 ms of the stream: 46.06 s, whatever INTRO's length.
    EXPECT_EQ(frames, 155);
    EXPECT_EQ(SceneClockOffset, firstPosition + (frames - 1) * FrameMs);
    ReleaseSceneStreams(true);
  }
}

TEST_F(WaverGLTest, WithoutItsPicturesTheScenePlaysOnTheCheckerToItsEnd) {
  // A larger display, so the centred area is set up and must be given back.
  OpenWindow(1024, 768);
  UseEmptyInstallFolder();
  PlayWithoutPictures(200);
  EXPECT_EQ(Viewport(), (Area{0, 0, 1024, 768}));
  WaverRelease();  // once more after the scene's own; TearDown adds a third
}

}  // namespace
