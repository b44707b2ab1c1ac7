// INTRO over its whole time line, drawn for real under Xvfb with the forge's pictures. TALVORA_TEST_SHOTS=dir
// saves a picture at every step of the time line for looking at.
#include <filesystem>
#include <set>
#include <string>

#include "audio/audio_handles.h"
#include "bench/benchmark_accumulators.h"
#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "render/overlay.h"
#include "render/overlay_textures.h"
#include "scenes/scene_table.h"
#include "scenes/scenes.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/render_overlay/gl_test_window.h"

namespace {

class IntroTest : public GlTestWindow {
 protected:
  void SetUp() override {
    GlTestWindow::SetUp();
    if (HasFatalFailure()) return;
    Settings = RunSettings{};
    Settings.width = Width;
    Settings.height = Height;
    ResetOverlayState();
    ResetBenchmarkAccumulators();
    SceneState = -1;
    SceneClockOffset = -1;
  }
  void TearDown() override {
    IntroRelease();
    DeleteGlyphLists();
    SetClockForTesting(1.0, 0.0);
    SceneState = SceneStateLoadingNotStarted;
    Settings = RunSettings{};
    GlTestWindow::TearDown();
  }

  static int MeanBrightness(const std::vector<unsigned char>& pixels, int fromRow) {
    long sum = 0, count = 0;
    for (int y = fromRow; y < Height; ++y)
      for (int x = 0; x < Width; ++x) sum += Brightness(pixels, x, y), ++count;
    return int(sum / count);
  }
  static int MaxBrightness(const std::vector<unsigned char>& pixels, int fromRow) {
    int most = 0;
    for (int y = fromRow; y < Height; ++y)
      for (int x = 0; x < Width; ++x) most = std::max(most, Brightness(pixels, x, y));
    return most;
  }
};

// Frame n of a fixed-step run draws t = step (n - 1), the time computed at the end of the frame before; one
// unit of t is 20 s of the timer in benchmark mode and 50 s of music in the demo.
constexpr double BenchmarkFrameMs = 40.0, DemoFrameMs = 250.0;
constexpr int FrameAt(double t, double step) { return int(t / step + 0.5) + 1; }
constexpr int BenchmarkFrameAt(double t) { return FrameAt(t, BenchmarkFrameMs / 20000.0); }
constexpr int DemoFrameAt(double t) { return FrameAt(t, DemoFrameMs / 50000.0); }

TEST_F(IntroTest, BenchmarkRunPlaysTheWholeTimeLineUnderTheOverlay) {
  Settings.benchmark = true;
  SetClockForTesting(1.0, BenchmarkFrameMs);
  ASSERT_EQ(IntroInit(), 1);
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  struct Shot {
    double t;
    const char* what;
  } shots[] = {
      {0.0, "black"},
      {0.05, "fade_in"},
      {0.16, "word1_introducing"},
      {0.26, "word2_wholenew"},
      {0.31, "word1_split_word3"},
      {0.36, "word3_experience"},
      {0.47, "word4_featuring"},
      {0.56, "opengl"},
      {0.601, "dust"},
      {0.62, "opengl_fading"},
      {0.76, "logo_word"},
      {0.803, "beams_opening"},
      {0.86, "beams_logo_split"},
      {0.927, "flash"},
  };
  std::vector<std::vector<unsigned char>> pictures;
  int previous = 0, frame = 0;
  while (SceneState == -1 && frame < 2000) {
    IntroDraw();
    // What the sequencer does after each benchmark frame.
    const int now = int(GlobalTimer.ElapsedMs());
    OverlayStep(now - previous, false);
    previous = now;
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "frame " << frame;
    for (const Shot& shot : shots)
      if (frame == BenchmarkFrameAt(shot.t)) {
        pictures.push_back(ReadPixels());
        SaveShot("intro_" + std::to_string(frame) + "_" + shot.what, pictures.back());
      }
    AdvanceFrameClock();
    ++frame;
  }
  // The scene ends once t passes 0.92 + 1/75, 18.67 s of the timer, and hands over to WAVER's init state.
  EXPECT_EQ(SceneState, 0);
  EXPECT_EQ(frame, BenchmarkFrameAt(0.934) + 1);
  EXPECT_NEAR(SceneClockOffset, 18720, 1) << "the timer at the last frame, truncated";
  ASSERT_EQ(pictures.size(), std::size(shots));

  // Above the overlay (its bar and numbers sit in the bottom 60 rows): black at first, white in the flash.
  EXPECT_LT(MaxBrightness(pictures.front(), 60), 8);
  EXPECT_GT(MeanBrightness(pictures.back(), 60), 150);
  for (size_t i = 1; i + 1 < pictures.size(); ++i) EXPECT_GT(MeanBrightness(pictures[i], 60), 5) << shots[i].what;
  // The overlay counted the frames after 1.5 s, from the 39th (1520 ms) on, but not the last, which
  // already belongs to WAVER's state.
  EXPECT_EQ(FrameStats[0].frames, frame - 39);
  EXPECT_GT(FrameStats[0].lowest, 0);
}

TEST_F(IntroTest, ReleaseKeepsTheOverlayPictures) {
  // Benchmark without INTRO: its Init runs for the overlay and its Release follows at once.
  Settings.benchmark = true;
  IntroInit();
  IntroRelease();
  IntroRelease();  // any number of times
  for (const TextureSlot* slot :
       {&OverlayFontTexture, &OverlayLabelTexture, &OverlaySliderTexture, &OverlaySliderShadowTexture}) {
    ASSERT_NE(slot->glName, 0u) << slot->fileName;
    EXPECT_TRUE(glIsTexture(slot->glName - 1)) << slot->fileName;
    EXPECT_NE(slot->width, 2) << slot->fileName << " is the forge's picture, not the stand-in checker";
  }
  glClear(GL_COLOR_BUFFER_BIT);
  OverlayStep(10, false);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_GT(MaxBrightness(ReadPixels(), 0), 100);
}

// Demo mode: the clock is the music's position. Sound files are made on the spot: a tone for the music and
// the silent stream, another for the beams' sample.
class IntroDemoTest : public IntroTest {
 protected:
  void SetUp() override {
    IntroTest::SetUp();
    if (HasFatalFailure()) return;
    folder = audio_fixtures::MakeTempFolder("talvora-intro-");
    ASSERT_FALSE(folder.empty());
    namespace fs = std::filesystem;
    fs::create_directory(folder + "/Data");
    // Links to the forge's pictures; the three sound files are made here instead (writing through a link
    // would overwrite the build's own content).
    const std::set<std::string> madeHere = {"intro.mp3", "blank.mp3", "iceroom.mp3"};
    for (const fs::directory_entry& entry : fs::directory_iterator("Data"))
      if (!madeHere.count(entry.path().filename().string()))
        fs::create_symlink(fs::absolute(entry.path()), folder + "/Data/" + entry.path().filename().string());
    ASSERT_TRUE(audio_fixtures::MakeToneMp3(folder + "/Data/intro.mp3", 440, 2.0));
    ASSERT_TRUE(audio_fixtures::MakeToneMp3(folder + "/Data/blank.mp3", 300, 1.0, 0.0));
    ASSERT_TRUE(audio_fixtures::MakeToneMp3(folder + "/Data/iceroom.mp3", 1000, 1.0, 0.8));
    ASSERT_EQ(chdir(folder.c_str()), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(StartAudioSystem());
    // The fixed-step clock moves the music's position too: 250 ms per frame.
    SetClockForTesting(1.0, DemoFrameMs);
  }
  void TearDown() override {
    CloseAudioSystem();
    IntroTest::TearDown();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // Draws until the scene hands over; returns the number of frames.
  int PlayToTheEnd() {
    int frames = 0;
    while (SceneState == -1 && frames < 100000) {
      IntroDraw();
      EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
      if (frames == 0) firstFramePosition = Audio.StreamTimeMs(CurrentStream);
      AdvanceFrameClock();
      ++frames;
    }
    return frames;
  }

  std::string folder;
  int firstFramePosition = -1;
};

TEST_F(IntroDemoTest, MusicOnStartsIntroStreamAndEndsWithItsPosition) {
  Settings.music = Settings.soundEffects = true;
  LoadEffectSamples();
  const StreamHandle before = CurrentStream = Audio.OpenStream("data/blank.mp3", StreamMode::Loop);
  Audio.StartCaptureForTesting();
  IntroInit();
  EXPECT_EQ(SceneStreamSlot[IntroStreamSlot], before) << "the stream before INTRO's is kept in its slot";
  ASSERT_TRUE(CurrentStream);
  EXPECT_NE(CurrentStream, before);
  // The end comes once t passes 0.92 + 1/75 (46.7 s); the offset is the music's position in that frame.
  EXPECT_EQ(PlayToTheEnd(), DemoFrameAt(0.935) + 1);
  EXPECT_EQ(SceneState, 0);
  EXPECT_NE(CurrentMusicChannel, NoChannel);
  EXPECT_EQ(SceneClockOffset, 188 * 250);
  // The beams' sample played: its 1 kHz tone is in the mix beside the 440 Hz music.
  audio_fixtures::SleepMs(300);
  std::vector<int16_t> mixed = Audio.TakeCaptureForTesting();
  EXPECT_GT(audio_fixtures::ToneStrength(mixed, 1000), 0.02);
}

TEST_F(IntroDemoTest, MusicOffRestartsTheSilentStream) {
  OpenSilentStream();  // as the sequencer does at INTRO's init state
  ASSERT_TRUE(CurrentStream);
  Audio.PlayStream(CurrentStream);
  for (int i = 0; i < 8; ++i) AdvanceFrameClock();  // the loading screen's frames
  ASSERT_EQ(Audio.StreamTimeMs(CurrentStream), 2000);
  const StreamHandle silent = CurrentStream;
  IntroInit();
  EXPECT_EQ(CurrentStream, silent) << "no music of its own";
  EXPECT_FALSE(SceneStreamSlot[IntroStreamSlot]);
  EXPECT_EQ(PlayToTheEnd(), DemoFrameAt(0.935) + 1);
  EXPECT_EQ(firstFramePosition, 0) << "started over on the first frame";
  EXPECT_EQ(SceneState, 0);
  EXPECT_EQ(SceneClockOffset, 188 * 250);
}

}  // namespace
