// Runs under a virtual X server (make test); skipped when there is no display.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/vsync.h"
#include "core/error_log.h"
#include "core/program_state.h"
#include "platform/display_swap.h"
#include "platform/display_window.h"
#include "platform/gl_window.h"

namespace {

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

class GLWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    Settings = RunSettings{};
  }
  void TearDown() override {
    CloseDisplayWindow();
    Settings = RunSettings{};
  }
};

TEST_F(GLWindowTest, WindowedContextHasTheRequestedFormatAndDefaultState) {
  ASSERT_TRUE(OpenDisplayWindow("Talvora", 640, 480, 16, false));
  ASSERT_NE(MainWindow(), nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(MainWindow()), "Talvora");
  int depthBits = 0, doubleBuffer = 0;
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
  SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffer);
  EXPECT_GE(depthBits, 16);
  EXPECT_EQ(doubleBuffer, 1);
  // Legacy fixed-function calls must work.
  glMatrixMode(GL_MODELVIEW);
  glBegin(GL_TRIANGLES);
  glEnd();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 640);
  EXPECT_EQ(viewport[3], 480);
  GLint depthFunc = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  EXPECT_EQ(depthFunc, GL_LEQUAL);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLfloat clear[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[3], 0.5f);
  GLint shade = 0;
  glGetIntegerv(GL_SHADE_MODEL, &shade);
  EXPECT_EQ(shade, GL_SMOOTH);
}

TEST_F(GLWindowTest, ResizeWithHeightZeroUsesHeightOne) {
  ASSERT_TRUE(OpenDisplayWindow("Talvora", 640, 480, 32, false));
  ResizeViewport(300, 0);
  GLfloat projection[16] = {};
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  // gluPerspective: m[0] = f / aspect, m[5] = f, so m[5] / m[0] is the aspect width / 1.
  EXPECT_NEAR(projection[5] / projection[0], 300.0, 1e-3);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[3], 1);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(GLWindowTest, UnavailableFullScreenFallsBackToAWindowAfterAsking) {
  testing::internal::CaptureStderr();
  bool opened = OpenDisplayWindow("Talvora", 656, 492, 32, true);  // no display offers this mode
  std::string said = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(opened);
  EXPECT_FALSE(Settings.fullScreen);
  EXPECT_EQ(said,
            "Talvora: The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode "
            "Instead?\n");
  EXPECT_FALSE(SDL_GetWindowFlags(MainWindow()) & SDL_WINDOW_FULLSCREEN);
}

TEST_F(GLWindowTest, CloseIsSafeTwiceAndWithoutAWindow) {
  CloseDisplayWindow();
  ASSERT_TRUE(OpenDisplayWindow("Talvora", 640, 480, 16, false));
  CloseDisplayWindow();
  EXPECT_EQ(MainWindow(), nullptr);
  CloseDisplayWindow();
  // And it opens again afterwards, as the "v" check followed by a run would need.
  ASSERT_TRUE(OpenDisplayWindow("Talvora", 640, 480, 16, false));
}

TEST_F(GLWindowTest, VSyncControlFollowsWhatTheDriverAdvertises) {
  // Mesa on a virtual X server lists the swap-control extensions among its client extensions but not
  // among those the screen supports, and then refuses the interval; with a real display it offers and
  // honours them. Either way the flag must say what the driver actually does (a name lookup alone would
  // always succeed).
  ASSERT_TRUE(OpenDisplayWindow("Talvora", 640, 480, 16, false));
  SwapControlAvailable = true;
  DisableVSync();
  EXPECT_EQ(SwapControlAvailable, SDL_GL_SetSwapInterval(0) == 0);
}

TEST_F(GLWindowTest, ErrorLogRecordsPendingGLErrors) {
  std::filesystem::path previous = std::filesystem::current_path();
  char pattern[] = "/tmp/talvora-errlog-XXXXXX";
  std::filesystem::path folder = mkdtemp(pattern);
  std::filesystem::current_path(folder);
  ASSERT_TRUE(OpenErrorLog());
  ASSERT_TRUE(OpenDisplayWindow("Talvora", 640, 480, 16, false));
  LogGLError(-4);            // nothing pending
  glEnable(GLenum(0x7FFF));  // an invalid enumerant
  LogGLError(3);
  CloseErrorLog();
  std::FILE* file = std::fopen("errlog.txt", "r");
  ASSERT_NE(file, nullptr);
  char line[200] = {};
  std::string text;
  while (std::fgets(line, sizeof line, file)) text += line;
  std::fclose(file);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(text, "Error in scene 3: invalid enumerant\n");
}

TEST_F(GLWindowTest, SwapCapturesTheBackBufferAsNumberedPngs) {
  char pattern[] = "/tmp/talvora-capture-XXXXXX";
  std::filesystem::path folder = mkdtemp(pattern);
  setenv("TALVORA_CAPTURE_DIR", folder.c_str(), 1);
  setenv("TALVORA_CAPTURE_EVERY_MS", "0", 1);
  ASSERT_TRUE(OpenDisplayWindow("Talvora", 64, 48, 32, false));
  SceneState = 7;
  for (float red : {1.0f, 0.0f}) {
    glClearColor(red, 0.0f, 1.0f - red, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SwapDisplayBuffers();
  }
  SceneState = SceneStateLoadingNotStarted;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].substr(0, 19), "000000_state7_clock");
  EXPECT_EQ(names[1].substr(0, 19), "000001_state7_clock");
  // The first capture is red: the pixels of the frame before its swap. Check the PNG's first pixel.
  std::string magick = "convert '" + (folder / names[0]).string() + "' -format '%[pixel:p{0,0}]' info:";
  std::FILE* pipe = popen(magick.c_str(), "r");
  char pixel[64] = {};
  ASSERT_NE(pipe, nullptr);
  std::fgets(pixel, sizeof pixel, pipe);
  pclose(pipe);
  EXPECT_STREQ(pixel, "srgb(255,0,0)");
  std::filesystem::remove_all(folder);
}

}  // namespace
