// The WATER scene drawn for real under a virtual X server: the whole time line in benchmark mode with every
// frame's GL error checked and a few pixels read back, demo mode with music on and off, a draw without the
// scene set up, and missing pictures.
//
// With TALVORA_WATER_SHOTS=folder set, the benchmark walk also saves PNGs at chosen moments of the scene's
// timer, for looking at the scene frame by frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/previous_scene_stream.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

using scene_test::BackBuffer;

constexpr int WaterDrawState = 13;

// The mean red, green and blue over an area given top-down, as the captures show it: columns [x0, x1),
// rows [y0, y1) counted from the top of a 480-row picture.
std::array<double, 3> ColourOf(const BackBuffer& picture, int x0, int y0, int x1, int y1) {
  std::array<double, 3> sum{};
  picture.ForEach(x0, picture.height - y1, x1, picture.height - y0, [&](const unsigned char* p) {
    for (int c = 0; c < 3; ++c) sum[c] += p[c];
  });
  const double n = double(x1 - x0) * (y1 - y0);
  return {sum[0] / n, sum[1] / n, sum[2] / n};
}
double Brightness(const BackBuffer& picture, int x0, int y0, int x1, int y1) {
  const auto c = ColourOf(picture, x0, y0, x1, y1);
  return (c[0] + c[1] + c[2]) / 3;
}
// How many pixels of the area (top-down, as above) pass the test.
template <typename F>
int CountIn(const BackBuffer& picture, int x0, int y0, int x1, int y1, F test) {
  int n = 0;
  picture.ForEach(x0, picture.height - y1, x1, picture.height - y0, [&](const unsigned char* p) { n += test(p); });
  return n;
}

class WaterGLTest : public scene_test::SceneGLTest {
 protected:
  WaterGLTest() : SceneGLTest({WaterDrawState, WaterInit, WaterDraw, WaterRelease}) {}
};

// Moments of the scene's benchmark timer (ms) worth looking at: the fade from black, the moon with its blue
// glints, the first flash, the day's turning sun flare, the sunset before the jet, the jet crossing with its
// trails and plume, and the closing flash.
const int ShotMs[] = {1000, 6625, 12125, 16315, 22875, 23375, 23625, 26125};

TEST_F(WaterGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  OpenWindow(640, 480);
  UseContentFolder();
  // 25 ms of the timer per frame, 50 ms of the scene's doubled clock; frame k (k >= 1) draws the clock
  // sampled at the end of frame k - 1, that is the timer's (k - 1) x 25 ms.
  constexpr double FrameMs = 25;
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(FrameMs));

  auto frameAt = [&](double ms) { return int(std::lround(ms / FrameMs)) + 1; };
  BackBuffer first, moon, flash, day, sunset, jet, last;
  const int frames = WalkScene(3000, [&](int frame) {
    if (frame == 0) first = ReadWindow();
    if (frame == frameAt(6625)) moon = ReadWindow();
    if (frame == frameAt(12125)) flash = ReadWindow();
    if (frame == frameAt(16315)) day = ReadWindow();
    if (frame == frameAt(22875)) sunset = ReadWindow();
    if (frame == frameAt(23625)) jet = ReadWindow();
    if (SceneState != WaterDrawState) last = ReadWindow();
    for (int ms : ShotMs) {
      if (frame != frameAt(ms)) continue;
      char name[32];
      std::snprintf(name, sizeof name, "water_%05dms", ms);
      scene_test::SaveIfAsked("TALVORA_WATER_SHOTS", name, ReadWindow());
    }
  });

  // Three phases of 24375, 15625 and 13250 ms of the doubled clock, each ending on the first frame past its
  // length and the next starting a frame later: the last frame draws the clock's 53450 ms.
  EXPECT_EQ(SceneState, WaterDrawState + 1);
  EXPECT_EQ(frames, frameAt(53450 / 2) + 1);
  EXPECT_NEAR(SceneClockOffset, 25 * (frames - 1), 1) << "the timer at the last frame, truncated";

  EXPECT_LT(first.Mean(), 2) << "the first frame is black";

  // Night: the moon high on the right, blue glints on the water below it, a dark blue sky.
  EXPECT_GT(moon.Peak(425, 480 - 145, 450, 480 - 115), 200) << "the moon";
  EXPECT_GT(CountIn(moon, 380, 290, 520, 470, [](const unsigned char* p) { return p[2] > p[0] + 60; }), 3000)
      << "blue glints";
  const auto night = ColourOf(moon, 0, 0, 640, 200);
  EXPECT_GT(night[2], night[0] + 15);
  EXPECT_LT(Brightness(moon, 0, 0, 640, 200), 60);

  EXPECT_GT(flash.Mean(), 200) << "the flash between night and day";

  // Day: a bright blue sky, the sea below it, the horizon band darkening the line between them.
  const auto sky = ColourOf(day, 0, 0, 640, 120);
  EXPECT_GT(sky[2], sky[0] + 80);
  EXPECT_GT(Brightness(day, 0, 320, 200, 420), 100) << "the sea";
  EXPECT_LT(Brightness(day, 0, 296, 200, 302), Brightness(day, 0, 320, 200, 330) - 60) << "the band";
  EXPECT_GT(day.Peak(340, 480 - 230, 380, 480 - 200), 240) << "the sun";

  // Sunset: orange, and the band glows on the horizon.
  const auto dusk = ColourOf(sunset, 0, 320, 640, 420);
  EXPECT_GT(dusk[0], dusk[2] + 60);
  EXPECT_GT(Brightness(sunset, 0, 290, 640, 298), 230) << "the glowing band";

  // The jet: a grey body over the orange sea, left of the centre; before it came, none.
  auto grey = [](const unsigned char* p) {
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 30 && p[0] < 180;
  };
  EXPECT_GT(CountIn(jet, 150, 240, 260, 340, grey), 300) << "the jet";
  EXPECT_LT(CountIn(sunset, 150, 240, 260, 340, grey), 30);

  EXPECT_GT(last.Mean(), 220) << "the closing flash";
}

TEST_F(WaterGLTest, DemoClockContinuesTheMusicOrRestartsTheSilentStream) {
  OpenWindow(640, 480);
  constexpr double FrameMs = 250;
  ASSERT_NO_FATAL_FAILURE(StartDemo(FrameMs));
  const struct {
    bool music;
    int cubeshowFrames;  // how long the stream played before: CUBESHOW's length
  } cases[] = {{true, 120}, {true, 177}, {false, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.music ? "music on" : "music off") << ", " << c.cubeshowFrames);
    Settings.music = c.music;
    // What CUBESHOW leaves: its song playing, or the silent stream, and the offset at which it ended.
    const StreamHandle before = scene_test::PlayPreviousSceneStream(c.music, "data/trpintsp.mp3", c.cubeshowFrames);
    const int cubeshowEnd = SceneClockOffset;
    ASSERT_EQ(cubeshowEnd, c.cubeshowFrames * FrameMs);

    SceneState = WaterDrawState;
    ASSERT_EQ(WaterInit(), 1);
    int firstPosition = -1;
    double firstMean = -1;
    const int frames = WalkScene(2000, [&](int frame) {
      if (frame == 0) {
        firstPosition = Audio.StreamTimeMs(CurrentStream);
        firstMean = ReadWindow().Mean();
      }
    });
    EXPECT_EQ(CurrentStream, before) << "no stream of its own";
    EXPECT_EQ(SceneState, WaterDrawState + 1);
    // The music plays on from where CUBESHOW ended; the silent stream starts over.
    EXPECT_EQ(firstPosition, c.music ? cubeshowEnd : 0);
    EXPECT_LT(firstMean, 2) << "the scene opens black in either case";
    // Either way the phases take 24375, 15625 and 13250 ms of the stream, each ended on the first frame
    // past its length and the next begun a frame later: 54250 ms, whatever CUBESHOW's length.
    EXPECT_EQ(frames, 54250 / 250 + 2);
    ReleaseSceneStreams(true);
  }
}

TEST_F(WaterGLTest, ADrawWithoutTheSceneSetUpHandsOverAtOnce) {
  OpenWindow(640, 480);
  UseContentFolder();
  Settings.benchmark = true;
  WaterRelease();  // before any Init: nothing to free, nothing to fail
  SceneState = WaterDrawState;
  EXPECT_EQ(WalkScene(10), 1) << "never set up";
  ASSERT_EQ(WaterInit(), 1);
  WaterRelease();
  SceneState = WaterDrawState;
  EXPECT_EQ(WalkScene(10), 1) << "released";
  WaterRelease();  // once more; TearDown adds another
}

TEST_F(WaterGLTest, WithoutItsPicturesTheScenePlaysOnTheCheckerToItsEnd) {
  OpenWindow(640, 480);
  UseEmptyInstallFolder();
  Settings.benchmark = true;
  SetClockForTesting(1.0, 200.0);
  SceneState = WaterDrawState;
  EXPECT_EQ(WaterInit(), 1) << "a missing picture is not the scene's failure";
  BackBuffer day;
  const int frames = WalkScene(1000, [&](int frame) {
    if (frame == 80) day = ReadWindow();  // phase 1, between its flashes
  });
  EXPECT_EQ(SceneState, WaterDrawState + 1);
  // 400 ms of the clock a frame: the phases end at 24400, 16000 and 13600 ms past their offsets, each
  // next one a frame later, so the last frame draws the clock's 54800 ms.
  EXPECT_EQ(frames, 54800 / 400 + 2);
  // The sky and the sea show the black-and-white checker's grey, not nothing.
  EXPECT_GT(day.Mean(), 40);
}

}  // namespace
