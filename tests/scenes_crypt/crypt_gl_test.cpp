// The CRYPT scene drawn for real under a virtual X server: the whole time line in benchmark and demo mode
// with every frame's GL error checked, a few pixels read back, and the failed-init path.
//
// With TALVORA_CRYPT_SHOTS=folder set, the benchmark walk also saves PNGs at chosen scene times, for looking
// at the scene frame by frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "render/bmp_reader.h"
#include "scenes/crypt/crypt_scene.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 480;
constexpr int CryptDrawState = 7;

using scene_test::BackBuffer;

// Any channel above 40.
bool Lit(const unsigned char* p) { return p[0] > 40 || p[1] > 40 || p[2] > 40; }

class CryptGLTest : public scene_test::SceneGLTest {
 protected:
  void SetUp() override {
    SceneGLTest::SetUp();
    if (IsSkipped()) return;
    OpenWindow(Width, Height);
  }
  CryptGLTest() : SceneGLTest({CryptDrawState, CryptInit, CryptDraw, CryptRelease}) {}
};

// Scene times worth looking at: first frame, torches, flash peak, big glows, dust, end room, lamp right
// (x = +2 at T = 6π·6), lamp left (x = -2 at T = 3π·13), bands opening, fade.
const double ShotTimes[] = {0,     5,     20,  30.4,  33,  40,  50,  60,  75,  90,  100,   104,  108,
                            109.5, 113.1, 117, 122.5, 127, 130, 133, 136, 139, 140, 141.5, 142.9};

TEST_F(CryptGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  UseContentFolder();
  // 40 ms per frame: T moves 0.16 per frame; frame k (k >= 1) is drawn at T = 0.16 (k - 1).
  constexpr double StepT = 0.16;
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(StepT / 0.004));

  auto frameAt = [](double T) { return int(std::lround(T / StepT)) + 1; };
  BackBuffer first, torchesLit, flashPeak, beforeFlash, last;
  int frames = WalkScene(2000, [&](int frame) {
    double T = frame == 0 ? 0 : (frame - 1) * StepT;
    if (frame == 0) first = ReadWindow();
    if (frame == frameAt(20)) torchesLit = ReadWindow();
    if (frame == frameAt(30.4)) flashPeak = ReadWindow();
    if (frame == frameAt(28)) beforeFlash = ReadWindow();
    if (SceneState != CryptDrawState) last = ReadWindow();
    for (double shot : ShotTimes) {
      if (frame != (shot == 0 ? 0 : frameAt(shot))) continue;
      char name[64];
      std::snprintf(name, sizeof name, "crypt_T%05.1f", T);
      scene_test::SaveIfAsked("TALVORA_CRYPT_SHOTS", name, ReadWindow());
    }
  });

  // The scene ends on the first frame whose end-of-frame sample passes 143: the one drawn at 142.88, which
  // samples 143.04.
  EXPECT_EQ(SceneState, CryptDrawState + 1);
  EXPECT_EQ(frames, frameAt(142.88) + 1);
  EXPECT_NEAR(SceneClockOffset, 143.04 / 0.004, 1.0);

  // The walk opens looking up into the dark, then tilts down onto the torch-lit corridor; the flash whitens
  // the picture; the last frame is almost the fade's full white.
  EXPECT_LT(first.Mean(), 10);
  EXPECT_GT(torchesLit.Share(Lit), 0.1);
  EXPECT_GT(flashPeak.Mean(), 245);
  EXPECT_LT(beforeFlash.Mean(), flashPeak.Mean() - 100);
  EXPECT_GT(last.Mean(), 240);
}

TEST_F(CryptGLTest, DemoWalkRunsOnItsStreamAndLeavesTheOffsetForTheNextScene) {
  // 300 ms per frame: T moves 0.45 per frame on the stream's clock.
  constexpr double FrameMs = 300;
  ASSERT_NO_FATAL_FAILURE(StartDemo(FrameMs));
  for (bool music : {true, false}) {
    SCOPED_TRACE(music ? "music on" : "music off");
    CurrentMusicChannel = NoChannel;
    // What the earlier scenes leave: their song, or the silent stream.
    ASSERT_NO_FATAL_FAILURE(InitAfterPreviousScene(music, "data/intro.mp3", 20, CryptStreamSlot));
    int frames = WalkScene(2000);
    EXPECT_EQ(SceneState, CryptDrawState + 1);
    // The stream started at 0 on the first frame and the scene ran 143 / 0.0015 ms of it.
    EXPECT_NEAR(frames, 143 / 0.0015 / FrameMs + 2, 1.5);
    EXPECT_NEAR(SceneClockOffset, 143 / 0.0015, FrameMs);
    if (music) {
      EXPECT_NE(CurrentMusicChannel, NoChannel);
    }
    ReleaseSceneStreams(true);
  }
}

// A very slow machine: 400 ms frames move T by 1.6 each, so the dust count jumps past the records there
// are (from 96 at T = 68.8 to 3 (70.4 - 36) = 102; the sanitizer build catches a read beyond them) and the
// calibration makes every dust step 57 times larger.
TEST_F(CryptGLTest, SlowMachineWalksTheTimeLineInBigSteps) {
  UseContentFolder();
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(400.0));
  int frames = WalkScene(200);
  EXPECT_EQ(SceneState, CryptDrawState + 1);
  EXPECT_EQ(frames, 91);
}

// The plate's three passes seen straight on, one pixel per texel, with the lamp far out on either side: the
// change between the two pictures follows the relief's slopes, brighter on the faces turned toward the lamp.
TEST_F(CryptGLTest, ReliefIsLitFromTheLampsSide) {
  UseContentFolder();
  Settings.benchmark = true;
  SceneState = CryptDrawState;
  ASSERT_EQ(CryptInit(), 1);
  RgbImage* relief = ReadBmpFile("Data\\bump5.bmp");
  ASSERT_NE(relief, nullptr);
  const int n = relief->width;
  ASSERT_EQ(relief->height, n);
  auto height = [&](int x, int y) {
    const unsigned char* p = relief->data + (size_t(y) * n + x) * 3;
    return (p[0] + p[1] + p[2]) / 3.0;
  };
  auto litFrom = [&](float lampX) {
    glViewport(0, 0, n, n);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4ub(255, 255, 255, 255);
    const float lamp[4] = {lampX, 0, 0.1f, 1};
    crypt_scene::DrawReliefHeight();
    crypt_scene::DrawReliefLight(lamp);
    return scene_test::ReadBack(n, n);
  };
  const BackBuffer right = litFrom(3), left = litFrom(-3);
  glViewport(0, 0, Width, Height);
  scene_test::SaveIfAsked("TALVORA_CRYPT_SHOTS", "relief_lamp_right", right);
  scene_test::SaveIfAsked("TALVORA_CRYPT_SHOTS", "relief_lamp_left", left);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  // Correlation of (right - left) with the height's slope along +x, inside the disc.
  double ds = 0, dd = 0, ss = 0;
  for (int y = 1; y < n - 1; ++y) {
    for (int x = 1; x < n - 1; ++x) {
      double u = (x + 0.5) / n * 2 - 1, v = (y + 0.5) / n * 2 - 1;
      if (u * u + v * v > 0.8 * 0.8) continue;
      const unsigned char *r = right.Pixel(x, y), *l = left.Pixel(x, y);
      double change = (r[0] + r[1] + r[2] - l[0] - l[1] - l[2]) / 3.0;
      double slope = height(x + 1, y) - height(x - 1, y);
      ds += change * slope;
      dd += change * change;
      ss += slope * slope;
    }
  }
  FreeRgbImage(relief);
  ASSERT_GT(dd, 0) << "the lamp's side changed nothing";
  // Rising toward the lamp on the right means a face turned away from it: darker than with the lamp left.
  EXPECT_LT(ds / std::sqrt(dd * ss), -0.5);
}

TEST_F(CryptGLTest, WithoutTheReliefPicturesInitFailsAndTheSceneHandsOverAtOnce) {
  // An install folder whose Data folder lacks everything: the JPEG slots fall back to the checker, the BMPs
  // are missing.
  UseEmptyInstallFolder();
  Settings.benchmark = true;
  CryptRelease();  // before any Init: nothing to free, nothing to fail
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  SceneState = CryptDrawState;
  EXPECT_EQ(CryptInit(), 0);
  CryptDraw();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(SceneState, CryptDrawState + 1);
  CryptRelease();
  CryptRelease();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
