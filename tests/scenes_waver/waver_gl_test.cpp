// The WAVER scene drawn for real under a virtual X server: the whole time line in benchmark mode with every
// frame's GL error checked and a few pixels read back, the centred viewport on a larger display, demo mode
// with music on and off, and the failed-init path.
//
// With TALVORA_WAVER_SHOTS=folder set, the benchmark walk also saves PNGs at chosen moments of the scene's
// timer, for looking at the scene frame by frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/audio_handles.h"
#include "app/clock.h"
#include "app/display_window.h"
#include "app/frame_timer.h"
#include "app/program_state.h"
#include "platform/frame_capture.h"
#include "scenes/scenes.h"

namespace {

constexpr int WaverDrawState = 1;

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // bottom row first
  const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
  // Mean of all channels over the rectangle [x0, x1) x [y0, y1).
  double MeanBrightness(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += At(x, y)[0] + At(x, y)[1] + At(x, y)[2];
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
  }
  double MeanBrightness() const { return MeanBrightness(0, 0, width, height); }
  int MaxBrightness(int x0, int y0, int x1, int y1) const {
    int most = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c) most = std::max(most, int(At(x, y)[c]));
    return most;
  }
  // Pixels whose red or green clearly outweighs their blue: the sun's core and the sparks, never the logo.
  int WarmPixels() const {
    int warm = 0;
    for (size_t i = 0; i < rgb.size(); i += 3)
      if (rgb[i] > rgb[i + 2] + 25 || rgb[i + 1] > rgb[i + 2] + 25) ++warm;
    return warm;
  }
  // Share of pixels whose blue clearly outweighs their red: the logo's glow.
  double BlueShare() const {
    size_t blue = 0;
    for (size_t i = 0; i < rgb.size(); i += 3)
      if (rgb[i + 2] > 40 && rgb[i + 2] > rgb[i] + 20) ++blue;
    return double(blue) / (rgb.size() / 3);
  }
};

Picture ReadBackBuffer() {
  Picture picture;
  picture.width = int(Settings.width);
  picture.height = int(Settings.height);
  picture.rgb.resize(size_t(picture.width) * picture.height * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, picture.width, picture.height, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
  return picture;
}

class WaverGLTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    setenv("TALVORA_BATCH", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    oldFolder = std::filesystem::current_path();
    Settings = RunSettings{};
  }
  void TearDown() override {
    if (!HaveDisplay()) return;
    WaverRelease();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "release";
    CloseAudioSystem();
    CloseDisplayWindow();
    SetClockForTesting(1.0, 0.0);
    Settings = RunSettings{};
    SceneState = SceneStateLoadingNotStarted;
    SceneClockOffset = 0;
    std::filesystem::current_path(oldFolder);
  }
  void OpenWindow(int width, int height) {
    Settings.width = width;
    Settings.height = height;
    ASSERT_TRUE(OpenDisplayWindow("Talvora", width, height, 32, false));
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  void EnterContentFolder() { std::filesystem::current_path(std::string(TALVORA_BINARY_DIR) + "/content"); }

  // Draws frames until the scene hands over; fails at the first GL error. Returns the frames drawn.
  int WalkToTheEnd(int maxFrames, const std::function<void(int)>& afterFrame = {}) {
    int frames = 0;
    while (SceneState == WaverDrawState && frames < maxFrames) {
      WaverDraw();
      GLenum error = glGetError();
      EXPECT_EQ(error, GLenum(GL_NO_ERROR)) << "frame " << frames;
      if (error != GL_NO_ERROR) break;
      if (afterFrame) afterFrame(frames);
      AdvanceFrameClock();
      ++frames;
    }
    return frames;
  }

  std::filesystem::path oldFolder;
};

// Moments of the scene's benchmark timer (ms) worth looking at: the white first frame, the sparks fading
// in, the sheet face on, the first ripple, two ripples, all four, the final approach, half white.
const int ShotMs[] = {0, 2500, 5750, 9500, 13250, 20000, 22750, 23440};

TEST_F(WaverGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  OpenWindow(640, 480);
  EnterContentFolder();
  Settings.benchmark = true;
  // 25 ms per frame: t moves 0.1 per frame; frame k (k >= 1) draws the timer's (k - 1) x 25 ms.
  constexpr double FrameMs = 25;
  SetClockForTesting(1.0, FrameMs);
  SceneState = WaverDrawState;
  ASSERT_EQ(WaverInit(), 1);
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "init";
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 640) << "left alone at 640 x 480";

  const char* shotFolder = std::getenv("TALVORA_WAVER_SHOTS");
  if (shotFolder) std::filesystem::create_directories(shotFolder);
  auto frameAt = [&](double ms) { return ms == 0 ? 0 : int(std::lround(ms / FrameMs)) + 1; };
  Picture first, faceOn, sunUp, ripples, last;
  int frames = WalkToTheEnd(3000, [&](int frame) {
    if (frame == 0) first = ReadBackBuffer();
    if (frame == frameAt(2500)) faceOn = ReadBackBuffer();
    if (frame == frameAt(9500)) sunUp = ReadBackBuffer();
    if (frame == frameAt(20000)) ripples = ReadBackBuffer();
    if (SceneState != WaverDrawState) last = ReadBackBuffer();
    if (!shotFolder) return;
    for (int ms : ShotMs) {
      if (frame != frameAt(ms)) continue;
      Picture picture = ReadBackBuffer();
      char name[64];
      std::snprintf(name, sizeof name, "/waver_%05dms.png", ms);
      WriteRgbPng(shotFolder + std::string(name), picture.width, picture.height, picture.rgb.data());
    }
  });

  // The frame that draws t = 96 (23500 ms) samples 96.1 at its end and hands over.
  EXPECT_EQ(SceneState, WaverDrawState + 1);
  EXPECT_EQ(frames, frameAt(23500) + 1);
  EXPECT_NEAR(SceneClockOffset, 23525, 1) << "the timer at the last frame, truncated";

  EXPECT_GT(first.MeanBrightness(), 250) << "the first frame is white";
  // Face on, the logo's blue fills a good part of the picture; it is still there under the ripples.
  EXPECT_GT(faceOn.BlueShare(), 0.1);
  EXPECT_GT(ripples.BlueShare(), 0.1);
  // The sun and its sparks come into view at the top left once the camera has swung round.
  EXPECT_GT(sunUp.WarmPixels(), 500);
  EXPECT_GT(sunUp.MaxBrightness(90, 400, 170, 470), 240);
  EXPECT_GT(last.MeanBrightness(), 200) << "faded to white";
}

TEST_F(WaverGLTest, OnALargerDisplayTheBenchmarkDrawsInACentred640By480Area) {
  OpenWindow(1024, 768);
  EnterContentFolder();
  Settings.benchmark = true;
  SetClockForTesting(1.0, 100.0);
  // What the title card before leaves: a grey picture in both buffers.
  glClearColor(0.5f, 0.5f, 0.5f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SceneState = WaverDrawState;
  ASSERT_EQ(WaverInit(), 1);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 192);
  EXPECT_EQ(viewport[1], 144);
  EXPECT_EQ(viewport[2], 640);
  EXPECT_EQ(viewport[3], 480);
  Picture faceOn;
  int frames = WalkToTheEnd(1000, [&](int frame) {
    if (frame == 60) faceOn = ReadBackBuffer();  // t = 25.6
  });
  EXPECT_EQ(SceneState, WaverDrawState + 1);
  EXPECT_EQ(frames, 237);
  // Outside the area nothing was drawn after the two black frames; inside, the logo.
  EXPECT_EQ(faceOn.MaxBrightness(0, 0, 1024, 140), 0);
  EXPECT_EQ(faceOn.MaxBrightness(0, 0, 188, 768), 0);
  EXPECT_EQ(faceOn.MaxBrightness(836, 0, 1024, 768), 0);
  EXPECT_EQ(faceOn.MaxBrightness(0, 628, 1024, 768), 0);
  EXPECT_GT(faceOn.MeanBrightness(192, 144, 832, 624), 15);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 0) << "the whole screen again after the last frame";
  EXPECT_EQ(viewport[2], 1024);
  EXPECT_EQ(viewport[3], 768);
}

TEST_F(WaverGLTest, DemoClockContinuesTheMusicOrRestartsTheSilentStream) {
  OpenWindow(640, 480);
  EnterContentFolder();
  ASSERT_TRUE(StartAudioSystem());
  constexpr double FrameMs = 300;
  SetClockForTesting(1.0, FrameMs);
  const struct {
    bool music;
    int introFrames;  // how long the stream played before: INTRO's length
  } cases[] = {{true, 20}, {true, 45}, {false, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.music ? "music on" : "music off") << ", " << c.introFrames);
    Settings.music = c.music;
    // What INTRO leaves: its song playing, or the silent stream, and the offset at which it ended.
    CurrentStream = Audio.OpenStream(c.music ? "data/intro.mp3" : "data/blank.mp3",
                                     c.music ? StreamMode::PlayOnce : StreamMode::Loop);
    Audio.PlayStream(CurrentStream);
    for (int i = 0; i < c.introFrames; ++i) AdvanceFrameClock();
    const StreamHandle before = CurrentStream;
    const int introEnd = Audio.StreamTimeMs(CurrentStream);
    ASSERT_EQ(introEnd, c.introFrames * FrameMs);
    SceneClockOffset = introEnd;

    SceneState = WaverDrawState;
    ASSERT_EQ(WaverInit(), 1);
    int firstPosition = -1;
    const int frames = WalkToTheEnd(2000, [&](int frame) {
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

TEST_F(WaverGLTest, WithoutItsPicturesInitFailsAndTheSceneHandsOverAtOnce) {
  // A larger display, so the centred area is set up and must be given back.
  OpenWindow(1024, 768);
  std::filesystem::path empty = std::filesystem::temp_directory_path() / "waver_gl_test_empty";
  std::filesystem::create_directories(empty / "Data");
  std::filesystem::current_path(empty);
  Settings.benchmark = true;
  WaverRelease();  // before any Init: nothing to free, nothing to fail
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  SceneState = WaverDrawState;
  EXPECT_EQ(WaverInit(), 0);
  WaverDraw();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(SceneState, WaverDrawState + 1);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 1024);
  EXPECT_EQ(viewport[3], 768);
  WaverRelease();
  WaverRelease();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  std::filesystem::current_path(oldFolder);
  std::filesystem::remove_all(empty);
}

}  // namespace
