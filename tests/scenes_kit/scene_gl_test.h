#pragma once
// For a scene's GL test: the program's own window (so the scene's swaps and captures work as in a run), the
// install folder (the forge's content, an empty one, or links to the content beside files the test makes),
// the scene's Init for a benchmark or for the demo after the scene before, a walk through the scene's draw
// state on the fixed-step clock with the GL error checked after every frame, and the back buffer read back
// for a look at its pixels or saved as a PNG.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "platform/display_window.h"
#include "platform/frame_capture.h"
#include "tests/scenes_kit/previous_scene_stream.h"

namespace scene_test {

// The back buffer as RGB rows, bottom row first (as glReadPixels gives them).
struct BackBuffer {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  const unsigned char* Pixel(int x, int y) const { return rgb.data() + 3 * (size_t(y) * width + x); }

  // Calls f(pixel) for every pixel of the columns [x0, x1) and rows [y0, y1).
  template <typename F>
  void ForEach(int x0, int y0, int x1, int y1, F f) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) f(Pixel(x, y));
  }
  // The mean of all three channels over the area.
  double Mean(int x0, int y0, int x1, int y1) const {
    double total = 0;
    ForEach(x0, y0, x1, y1, [&](const unsigned char* p) { total += p[0] + p[1] + p[2]; });
    return total / (3.0 * (x1 - x0) * (y1 - y0));
  }
  double Mean() const { return Mean(0, 0, width, height); }
  // Red, green and blue averaged over the area.
  std::array<double, 3> ChannelMeans(int x0, int y0, int x1, int y1) const {
    std::array<double, 3> sum{};
    ForEach(x0, y0, x1, y1, [&](const unsigned char* p) {
      for (int c = 0; c < 3; ++c) sum[c] += p[c];
    });
    for (double& c : sum) c /= double(x1 - x0) * (y1 - y0);
    return sum;
  }
  // The brightest channel value in the area.
  int Peak(int x0, int y0, int x1, int y1) const {
    int peak = 0;
    ForEach(x0, y0, x1, y1, [&](const unsigned char* p) { peak = std::max({peak, int(p[0]), int(p[1]), int(p[2])}); });
    return peak;
  }
  // The brightest pixel in the area, a pixel's brightness the mean of its three channels, rounded down: a
  // pure blue counts a third of a white.
  int BrightestPixel(int x0, int y0, int x1, int y1) const {
    int brightest = 0;
    ForEach(x0, y0, x1, y1, [&](const unsigned char* p) { brightest = std::max(brightest, (p[0] + p[1] + p[2]) / 3); });
    return brightest;
  }
  // How many pixels of the area pass the test.
  template <typename F>
  int Count(int x0, int y0, int x1, int y1, F test) const {
    int n = 0;
    ForEach(x0, y0, x1, y1, [&](const unsigned char* p) { n += test(p) ? 1 : 0; });
    return n;
  }
  // How many pixels of the whole picture pass the test.
  template <typename F>
  int Count(F test) const {
    return Count(0, 0, width, height, test);
  }
  // The share of the whole picture's pixels that pass the test, 0 to 1.
  template <typename F>
  double Share(F test) const {
    return double(Count(test)) / (double(width) * height);
  }
};

inline BackBuffer ReadBack(int width, int height) {
  BackBuffer picture{width, height, std::vector<unsigned char>(size_t(width) * height * 3)};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
  return picture;
}

// Saves the picture as folder/name.png when the environment variable `variable` names a folder.
inline void SaveIfAsked(const char* variable, const std::string& name, const BackBuffer& picture) {
  const char* folder = std::getenv(variable);
  if (!folder || !*folder) return;
  std::filesystem::create_directories(folder);
  WriteRgbPng(std::string(folder) + "/" + name + ".png", picture.width, picture.height, picture.rgb.data());
}

// A scene's entry points, as the sequencer calls them.
struct SceneEntry {
  int drawState = 0;
  int (*init)() = nullptr;
  void (*draw)() = nullptr;
  void (*release)() = nullptr;
};

class SceneGLTest : public testing::Test {
 protected:
  // The scene under test, given by the scene's fixture: WalkScene and InitForBenchmark use it, and TearDown
  // calls its Release first, with the GL error checked.
  explicit SceneGLTest(SceneEntry scene) : scene(scene) {}

  void SetUp() override {
    setenv("TALVORA_BATCH", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    startFolder = std::filesystem::current_path();
    Settings = RunSettings{};
  }

  // The scene's Release runs first (the subclass's TearDown), then this puts the program back.
  void TearDown() override {
    if (startFolder.empty()) return;
    scene.release();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "release";
    CloseAudioSystem();
    if (windowOpen) CloseDisplayWindow();
    windowOpen = false;
    SetClockForTesting(1.0, 0.0);
    SceneState = SceneStateLoadingNotStarted;
    SceneClockOffset = 0;
    Settings = RunSettings{};
    std::filesystem::current_path(startFolder);
    if (!madeFolder.empty()) std::filesystem::remove_all(madeFolder);
  }

  // A window of the given size, as the run settings say; no GL error left over from opening it.
  void OpenWindow(int width, int height) {
    Settings.width = uint32_t(width);
    Settings.height = uint32_t(height);
    windowOpen = OpenDisplayWindow("Talvora", Settings.width, Settings.height, 32, false);
    ASSERT_TRUE(windowOpen);
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    }
  }

  // The forge's content: "data\x.jpg" finds the pictures the build made.
  static void UseContentFolder() { std::filesystem::current_path(std::string(TALVORA_BINARY_DIR) + "/content"); }

  // An install folder whose Data folder holds nothing: every picture falls back to the checker, every
  // other file is missing. Removed again after the test.
  void UseEmptyInstallFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "talvora-scene-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    madeFolder = pattern;
    std::filesystem::create_directory(madeFolder / "Data");
    std::filesystem::current_path(madeFolder);
  }

  // An install folder whose Data folder links to every file of the forge's content but the `leftOut` ones,
  // which the test may make there itself (writing through a link would change the build's content).
  // Removed again after the test. Call it inside ASSERT_NO_FATAL_FAILURE.
  void UseLinkedContentFolder(std::initializer_list<std::string_view> leftOut = {}) {
    ASSERT_NO_FATAL_FAILURE(UseEmptyInstallFolder());
    const std::filesystem::path content = std::filesystem::path(TALVORA_BINARY_DIR) / "content" / "Data";
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(content)) {
      const std::string name = file.path().filename().string();
      if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end())
        std::filesystem::create_symlink(file.path(), madeFolder / "Data" / name);
    }
  }

  // Demo mode's start: the forge's content, the audio system, and the fixed-step clock (frameMs per frame),
  // which moves the streams' positions too. Call it inside ASSERT_NO_FATAL_FAILURE.
  static void StartDemo(double frameMs) {
    UseContentFolder();
    ASSERT_TRUE(StartAudioSystem());
    SetClockForTesting(1.0, frameMs);
  }

  BackBuffer ReadWindow() const { return ReadBack(int(Settings.width), int(Settings.height)); }

  // Benchmark mode on the fixed-step clock (frameMs of the timer per frame), SceneState at the scene's
  // draw state, and the scene's Init run: a failed Init or a GL error after it fails the test. Call it
  // inside ASSERT_NO_FATAL_FAILURE.
  void InitForBenchmark(double frameMs) const {
    Settings.benchmark = true;
    SetClockForTesting(1.0, frameMs);
    SceneState = scene.drawState;
    ASSERT_EQ(scene.init(), 1);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "init";
  }

  // The scene's demo Init after the scene before, with music or without: what that scene leaves playing
  // (PlayPreviousSceneStream), the scene's stream slot empty, then Init, which must succeed and open a song
  // of the scene's own only with music. Call it inside ASSERT_NO_FATAL_FAILURE.
  void InitAfterPreviousScene(bool music, const char* previousSong, int previousFrames, int slot) const {
    Settings.music = music;
    const StreamHandle before = PlayPreviousSceneStream(music, previousSong, previousFrames);
    SceneStreamSlot[slot] = {};
    SceneState = scene.drawState;
    ASSERT_EQ(scene.init(), 1);
    ExpectOwnSongOpened(music, slot, before);
  }

  // Where the scene's pictures cannot be had (after UseEmptyInstallFolder): Release before any Init frees
  // nothing and fails nothing, Init gives `initResult` (a picture that falls back to the checker is not the
  // scene's failure), and the benchmark time line plays on the fixed-step clock to its hand-over. Returns
  // the frames drawn.
  int PlayWithoutPictures(double frameMs, int initResult = 1, int maxFrames = 20000) const {
    scene.release();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "release before init";
    Settings.benchmark = true;
    SetClockForTesting(1.0, frameMs);
    SceneState = scene.drawState;
    EXPECT_EQ(scene.init(), initResult);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "init";
    const int frames = WalkScene(maxFrames);
    EXPECT_EQ(SceneState, scene.drawState + 1) << "the time line ran out";
    EXPECT_GT(frames, 5) << "the scene played on the checker";
    return frames;
  }

  // Calls `draw` while SceneState stays at `drawState` (at most maxFrames times), moving the fixed-step
  // clock on after each frame as a swap would. The first GL error fails the test and ends the walk.
  // Returns how many frames were drawn; `afterFrame` sees each frame's number before the clock moves on.
  static int Walk(int drawState, void (*draw)(), int maxFrames, const std::function<void(int)>& afterFrame = {}) {
    int frame = 0;
    for (; frame < maxFrames && SceneState == drawState; ++frame) {
      draw();
      if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        ADD_FAILURE() << "GL error " << error << " in frame " << frame;
        return frame + 1;
      }
      if (afterFrame) afterFrame(frame);
      AdvanceFrameClock();
    }
    return frame;
  }

  // Walk through the scene under test.
  int WalkScene(int maxFrames, const std::function<void(int)>& afterFrame = {}) const {
    return Walk(scene.drawState, scene.draw, maxFrames, afterFrame);
  }

 private:
  SceneEntry scene;
  std::filesystem::path startFolder;
  std::filesystem::path madeFolder;  // by UseEmptyInstallFolder or UseLinkedContentFolder
  bool windowOpen = false;
};

}  // namespace scene_test
