// The loading screen as the sequencer runs it: one loading step and one LoadingDraw per frame, with the
// forge's real pictures and tune, a small loading pack of 147 entries, and the mixer's output captured.
#include "app/loading_screen.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/pack_extraction.h"
#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "pack/writer.h"
#include "scenes/scenes.h"
#include "tests/render/gl_context.h"

namespace fs = std::filesystem;

namespace {

const fs::path content = fs::path(TALVORA_BINARY_DIR) / "content" / "Data";

class LoadingScreenTest : public GlContextTest {
 protected:
  void SetUp() override {
    GlContextTest::SetUp();
    if (IsSkipped()) return;
    if (!fs::exists(content / "init.xm")) GTEST_SKIP() << "the forge's content is not built";
    char pattern[] = "/tmp/talvora-loading-XXXXXX";
    folder = mkdtemp(pattern);
    previous = fs::current_path();
    fs::current_path(folder);
    // What the start-up pack would have unpacked, and the effect samples the late resources load.
    fs::create_directory("Data");
    for (const char* name : {"loading.bmp", "btn.bmp", "loadings.bmp", "logocol.jpg", "init.xm"})
      fs::create_symlink(content / name, fs::path("Data") / name);
    for (const char* file : EffectSampleFile) {
      std::string name = fs::path(file).filename();
      fs::create_symlink(content / name, fs::path("Data") / name);
    }
    PackWriter writer;
    ASSERT_TRUE(writer.Open(LoadingPackFile, PackPassword));
    for (int i = 0; i < LoadingPackEntryCount; ++i) {
      std::string text = "entry " + std::to_string(i);
      ASSERT_TRUE(writer.Add("entry" + std::to_string(i) + ".txt", reinterpret_cast<const uint8_t*>(text.data()),
                             uint32_t(text.size())));
    }
    ASSERT_TRUE(writer.Close());
    ResetPackExtraction();
    ListLoadingPack();
    ResetLoadingScreen();
    Settings = RunSettings{};
    Settings.width = Settings.height = 64;
    SceneState = SceneStateLoading;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(StartAudioSystem());
  }
  void TearDown() override {
    if (!folder.empty()) {
      CloseAudioSystem();
      ResetPackExtraction();
      ResetLoadingScreen();
      SetClockForTesting(1.0, 0.0);
      Settings = RunSettings{};
      SceneState = SceneStateLoadingNotStarted;
      fs::current_path(previous);
      fs::remove_all(folder);
    }
    GlContextTest::TearDown();
  }

  // One frame as the sequencer and the main loop make it. False once the loading screen has handed over.
  bool Frame() {
    EXPECT_TRUE(RunLoadingStep());
    LoadingDraw();
    SDL_GL_SwapWindow(window_);
    AdvanceFrameClock();
    return SceneState == SceneStateLoading;
  }

  fs::path folder;
  fs::path previous;
};

struct Loudness {
  double sumOfSquares = 0;
  size_t samples = 0;
  void Add(const std::vector<int16_t>& pcm) {
    for (int16_t s : pcm) sumOfSquares += double(s) * s;
    samples += pcm.size();
  }
  double Rms() const { return samples ? std::sqrt(sumOfSquares / double(samples)) : 0.0; }
};

TEST_F(LoadingScreenTest, DemoTuneRisesPlaysAndFallsAsTheScreenFades) {
  Settings.soundEffects = true;
  // Real time: the song's clock and the mixer's output then stay together even on a busy machine.
  ASSERT_EQ(LoadingInit(), 1);
  Audio.StartCaptureForTesting();
  Loudness fadeIn, full, fadeOut;  // song time 0-400 ms, 1200-2000 ms, the final 300 ms of the fade
  std::vector<std::pair<int, std::vector<int16_t>>> chunks;
  auto start = std::chrono::steady_clock::now();
  while (Frame()) {
    int t = Audio.SongTimeMs(LoadingSong);
    chunks.push_back({t, Audio.TakeCaptureForTesting()});
    Audio.StartCaptureForTesting();
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "the screen never ended";
  }
  EXPECT_EQ(SceneState, -2);
  EXPECT_FALSE(LoadingSong);  // stopped and freed at the hand-over
  int end = chunks.back().first;
  for (const auto& [t, pcm] : chunks) {
    if (t < 400) fadeIn.Add(pcm);
    if (t >= 1200 && t < 2000) full.Add(pcm);
    if (t > end - 300) fadeOut.Add(pcm);
  }
  ASSERT_GT(fadeIn.samples, 0u);
  ASSERT_GT(full.samples, 0u);
  EXPECT_GT(full.Rms(), 500.0);
  EXPECT_LT(fadeIn.Rms(), full.Rms() / 2);  // the volume rises from 0 to 128 over the first second
  // A busy machine's mixer can run some way behind the song clock, so the margins are wide; once the song is
  // stopped and freed nothing more may sound.
  EXPECT_LT(fadeOut.Rms(), full.Rms() / 3);
  Audio.StartCaptureForTesting();
  SDL_Delay(200);
  for (int16_t s : Audio.TakeCaptureForTesting()) ASSERT_EQ(s, 0);
  // The late resources ran: the effect samples are loaded, and every entry of the pack is in "Data".
  for (SampleHandle sample : EffectSample) EXPECT_TRUE(sample);
  EXPECT_TRUE(fs::exists("Data/entry0.txt"));
  EXPECT_TRUE(fs::exists("Data/entry146.txt"));
}

TEST_F(LoadingScreenTest, BenchmarkIsSilentAndTimedFrameByFrame) {
  Settings.benchmark = true;
  Settings.packMode = 2;  // walk the pack without unpacking: the bars fill all the same
  SetClockForTesting(1.0, 10.0);
  ASSERT_EQ(LoadingInit(), 1);
  EXPECT_FALSE(LoadingSong);
  Audio.StartCaptureForTesting();
  int frames = 1;
  while (Frame()) ASSERT_LT(++frames, 2000) << "the screen never ended";
  // GlobalTimer restarts on the first frame and moves 10 ms a frame: 200 frames of bars appearing, then
  // one entry a frame (147), bar 10 fills over 1000 ms (100 frames) and the fade passes 1.1 x 1500 ms.
  EXPECT_NEAR(frames, 200 + 147 + 100 + 165, 3);
  for (int16_t s : Audio.TakeCaptureForTesting()) ASSERT_EQ(s, 0);
  EXPECT_FALSE(fs::exists("Data/entry0.txt"));
}

TEST_F(LoadingScreenTest, MissingPictureStillRunsTheScreen) {
  fs::remove("Data/btn.bmp");
  Settings.benchmark = true;
  SetClockForTesting(1.0, 10.0);
  EXPECT_EQ(LoadingInit(), 0);
  int frames = 1;
  while (Frame()) ASSERT_LT(++frames, 2000);
  EXPECT_EQ(SceneState, -2);
}

}  // namespace
