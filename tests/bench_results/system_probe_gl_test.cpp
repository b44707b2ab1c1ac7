// Needs a display (the test suite runs under Xvfb when there is none).
#include "bench/display_devices.h"
#include "bench/system_probe.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <regex>

namespace {

class HiddenGlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TALVORA_BATCH", "1", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    window = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

TEST_F(HiddenGlWindow, DescribesThisMachineWithTheCurrentRenderer) {
  std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
  std::string description = DescribeSystem();
  EXPECT_EQ(description, SystemDescription);
  EXPECT_TRUE(description.ends_with(" | " + GraphicsMaker(vendor) + " | " + renderer)) << description;
  // maker based | name | reported@measured MHz | memory MB RAM | Linux release | ...
  std::regex shape(R"(^[^|]* based \| [^|]* \| (\d+|clocked)@(\d+) MHz \| (\d+) MB RAM \| Linux [^|]+ \| .*)");
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(description, parts, shape)) << description;
  EXPECT_GT(std::stoul(parts[3].str()), 16u) << "memory in MB";
#if defined(__x86_64__) || defined(__i386__)
  EXPECT_GT(std::stoul(parts[2].str()), 100u) << "a measured clock";
#endif
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(DisplayDevicesOnThisDisplay, ShowsTheDisplayAndItsMode) {
  setenv("TALVORA_BATCH", "1", 1);
  testing::internal::CaptureStderr();
  ListDisplayDevices();
  std::string shown = testing::internal::GetCapturedStderr();
  // Two boxes per display: its name, then its desktop mode (and its refresh rate when the server knows it).
  EXPECT_TRUE(std::regex_search(shown, std::regex(R"(^: .+\n: \d+x\d+@\d+(, \d+ Hz)?\n)"))) << shown;
}

}  // namespace
