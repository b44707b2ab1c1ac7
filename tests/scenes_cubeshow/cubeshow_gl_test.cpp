// The CUBESHOW scene drawn for real under a virtual X server: the whole time line in benchmark mode with every
// frame's GL error checked and a few pixels read back, demo mode with music on and off, and the failed-init
// path.
//
// With TALVORA_CUBESHOW_SHOTS=folder set, the benchmark walk also saves PNGs at chosen moments of the scene's
// timer, for looking at the scene frame by frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "scenes/cubeshow/cubeshow_scene.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/previous_scene_stream.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

using scene_test::BackBuffer;

constexpr int CubeshowDrawState = 11;

// The text picture the sky and the cubes are drawn with is blue.
bool Blue(const unsigned char* p) { return p[2] > 60 && p[2] > p[0] + 30; }
// Pixels lit in the ring round the glow's white middle, where the burst's fragments fly first.
int LitAroundTheMiddle(const BackBuffer& picture) {
  auto lit = [](const unsigned char* p) { return p[0] > 150 && p[1] > 150; };
  return picture.Count(220, 140, 420, 340, lit) - picture.Count(280, 200, 360, 280, lit);
}

class CubeshowGLTest : public scene_test::SceneGLTest {
 protected:
  CubeshowGLTest() : SceneGLTest({CubeshowDrawState, CubeshowInit, CubeshowDraw, CubeshowRelease}) {}
  void OpenSceneWindow() {
    OpenWindow(640, 480);
  }
};

// Moments of the scene's benchmark timer (ms): the flash fading, the white pulse, the flare bright, the core
// with its sparks, the wide field of view, the burst, the fog with the white wash, grey falling to black.
const int ShotMs[] = {225, 1950, 7725, 11250, 18975, 27750, 29625, 31500};

TEST_F(CubeshowGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  OpenSceneWindow();
  UseContentFolder();
  // 75 ms per frame: every moment above falls on a frame. Frame k (k >= 1) draws the timer's (k - 1) x 75 ms,
  // t = (k - 1) / 10, and u from the frame before.
  constexpr double FrameMs = 75;
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(FrameMs));

  auto frameAt = [&](int ms) { return int(std::lround(ms / FrameMs)) + 1; };
  BackBuffer first, pulse, darkWindow, flareBright, beforeFragments, burst, grey;
  const int frames = WalkScene(2000, [&](int frame) {
    if (frame == 0) first = ReadWindow();
    if (frame == frameAt(1950)) pulse = ReadWindow();
    if (frame == frameAt(4200)) darkWindow = ReadWindow();  // u = 3.4: flare and glow faded out
    if (frame == frameAt(7725)) flareBright = ReadWindow();
    if (frame == frameAt(27000)) beforeFragments = ReadWindow();  // u = 28.1: the burst not yet visible
    if (frame == frameAt(28500)) burst = ReadWindow();
    if (frame == frameAt(31500)) grey = ReadWindow();
    for (int ms : ShotMs) {
      if (frame != frameAt(ms)) continue;
      char name[32];
      std::snprintf(name, sizeof name, "cubeshow_%05dms", ms);
      scene_test::SaveIfAsked("TALVORA_CUBESHOW_SHOTS", name, ReadWindow());
    }
  });

  // u passes 33 in the frame that draws t = 42.4 (timer 31800 ms) and the scene hands over.
  EXPECT_EQ(SceneState, CubeshowDrawState + 1);
  EXPECT_EQ(frames, 426);
  EXPECT_NEAR(SceneClockOffset, 425 * 75, 1) << "WATER measures from the timer at the last frame, truncated";

  EXPECT_GT(first.Mean(), 250) << "the first frame is white";
  EXPECT_GT(pulse.Mean(), 200) << "the white pulse at t = 2.6";
  // The grid and the sky in their blue picture, through the fog.
  EXPECT_GT(darkWindow.Share(Blue), 0.5);
  // The flare's glow lights the middle of the picture, and leaves it to the cubes in a dark window.
  EXPECT_LT(darkWindow.Mean(290, 210, 350, 270), 120);
  EXPECT_GT(flareBright.Mean(290, 210, 350, 270), 240);
  // The fragments light up the ring round the glow once u passes 28.5.
  EXPECT_GT(LitAroundTheMiddle(burst), 2 * LitAroundTheMiddle(beforeFragments));
  // At 31500 ms the picture is one grey: u = (41.9 - 1.4) / 1.24, grey level 1 - 2 (u - 32.5).
  const float u = cubeshow_scene::ProgressAt(41.9f);
  const int level = int(std::lround(255 * cubeshow_scene::GreyLevel(u)));
  EXPECT_NEAR(grey.Peak(0, 0, 640, 480), level, 1);
  EXPECT_NEAR(grey.Mean(), level, 1);
}

TEST_F(CubeshowGLTest, DemoClockIsItsOwnStreamOrTheRestartedSilentOne) {
  OpenSceneWindow();
  constexpr double FrameMs = 300;
  ASSERT_NO_FATAL_FAILURE(StartDemo(FrameMs));
  Settings.soundEffects = true;
  LoadEffectSamples();
  for (bool music : {true, false}) {
    SCOPED_TRACE(music ? "music on" : "music off");
    Settings.music = music;
    // What SHIP leaves: CRYPT's song playing on, or the silent stream, and the offset at which SHIP ended.
    const StreamHandle before = scene_test::PlayPreviousSceneStream(music, "data/ingame.mp3", 30);

    SceneState = CubeshowDrawState;
    ASSERT_EQ(CubeshowInit(), 1);
    scene_test::ExpectOwnSongOpened(music, CubeshowStreamSlot, before);
    int firstPosition = -1;
    const int frames = WalkScene(1000, [&](int frame) {
      if (frame == 0) firstPosition = Audio.StreamTimeMs(CurrentStream);
    });
    EXPECT_EQ(SceneState, CubeshowDrawState + 1);
    EXPECT_EQ(firstPosition, 0) << "the stream starts with the scene";
    // t = (k - 1) x 300 / 1500 in frame k: 63.48 s of music, u passing 33 in the frame that draws t = 42.4.
    EXPECT_EQ(frames, 214);
    EXPECT_EQ(SceneClockOffset, 213 * 300) << "WATER continues the stream from here";
    ReleaseSceneStreams(true);
  }
}

// Without its pictures the scene plays on the checker; without its cube table every cell is empty and the
// scene plays on without cubes, saying so.
TEST_F(CubeshowGLTest, WithAnEmptyDataFolderTheScenePlaysOnToItsEnd) {
  OpenSceneWindow();
  UseEmptyInstallFolder();
  PlayWithoutPictures(200);
}

TEST_F(CubeshowGLTest, WithItsPicturesButNoCubeTableTheScenePlaysOnWithoutCubes) {
  OpenSceneWindow();
  UseEmptyInstallFolder();
  const std::filesystem::path content = std::string(TALVORA_BINARY_DIR) + "/content/Data";
  for (const char* name : {"text.jpg", "white.jpg", "circle.jpg", "circleempty.jpg", "circlefill.jpg", "sground.jpg"})
    std::filesystem::create_symlink(content / name, std::filesystem::path("Data") / name);
  testing::internal::CaptureStderr();
  PlayWithoutPictures(200);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Talvora: Data/data could not be read; CUBESHOW draws no cubes\n");
}

}  // namespace
