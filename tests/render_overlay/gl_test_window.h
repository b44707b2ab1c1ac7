#pragma once
// A hidden 640 x 480 window with a legacy OpenGL context, the working directory set to the forge's content
// (so "data\x.jpg" finds its picture), and read-back helpers. Needs a display (the suite runs under Xvfb).
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/frame_capture.h"

class GlTestWindow : public ::testing::Test {
 public:
  static constexpr int Width = 640;
  static constexpr int Height = 480;

 protected:
  void SetUp() override {
    setenv("TALVORA_BATCH", "1", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    window = SDL_CreateWindow("test", 0, 0, Width, Height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    glViewport(0, 0, Width, Height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, double(Width) / Height, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    previousFolder = here;
    ASSERT_EQ(chdir(TALVORA_BINARY_DIR "/content"), 0) << "the forge's content is built with the tests";
  }

  void TearDown() override {
    if (!previousFolder.empty()) {
      EXPECT_EQ(chdir(previousFolder.c_str()), 0);
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // The back buffer as RGB rows, bottom row first.
  static std::vector<unsigned char> ReadPixels() {
    std::vector<unsigned char> pixels(size_t(Width) * Height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  static int Brightness(const std::vector<unsigned char>& pixels, int x, int y) {
    const unsigned char* p = &pixels[(size_t(y) * Width + size_t(x)) * 3];
    return (p[0] + p[1] + p[2]) / 3;
  }
  // For looking at a test's picture: TALVORA_TEST_SHOTS=dir saves it there.
  static void SaveShot(const std::string& name, const std::vector<unsigned char>& pixels) {
    if (const char* folder = std::getenv("TALVORA_TEST_SHOTS"))
      WriteRgbPng(std::string(folder) + "/" + name + ".png", Width, Height, pixels.data());
  }

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string previousFolder;
};
