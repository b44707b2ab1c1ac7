// INTRO over its whole time line, drawn for real with the forge's pictures: the benchmark under the overlay,
// the overlay's pictures kept by Release, and demo mode with music on and off. TALVORA_INTRO_SHOTS=dir saves a
// picture at every step of the time line for looking at.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

using scene_test::BackBuffer;

constexpr int Width = 640;
constexpr int Height = 480;
// INTRO draws before the sequencer's first scene state and hands over to WAVER's init state, 0.
constexpr int IntroDrawState = -1;

class IntroTest : public scene_test::SceneGLTest {
 protected:
  IntroTest() : SceneGLTest({IntroDrawState, IntroInit, IntroDraw, IntroRelease}) {}
  void SetUp() override {
    SceneGLTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenWindow(Width, Height));
    UseContentFolder();
    ResetOverlayState();
    ResetBenchmarkAccumulators();
    SceneState = IntroDrawState;
    SceneClockOffset = -1;
  }
  // The overlay's glyphs, which INTRO's Init builds for every run, go with the window.
  void TearDown() override {
    DeleteGlyphLists();
    SceneGLTest::TearDown();
  }
};

// Frame n of a fixed-step run draws t = step (n - 1), the time computed at the end of the frame before; one
// unit of t is 20 s of the timer in benchmark mode and 50 s of music in the demo.
constexpr double BenchmarkFrameMs = 40.0, DemoFrameMs = 250.0;
constexpr int FrameAt(double t, double step) { return int(t / step + 0.5) + 1; }
constexpr int BenchmarkFrameAt(double t) { return FrameAt(t, BenchmarkFrameMs / 20000.0); }
constexpr int DemoFrameAt(double t) { return FrameAt(t, DemoFrameMs / 50000.0); }

TEST_F(IntroTest, BenchmarkRunPlaysTheWholeTimeLineUnderTheOverlay) {
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(BenchmarkFrameMs));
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
  std::vector<BackBuffer> pictures;
  int previous = 0;
  const int frames = WalkScene(2000, [&](int frame) {
    // What the sequencer does after each benchmark frame.
    const int now = int(GlobalTimer.ElapsedMs());
    OverlayStep(now - previous, false);
    previous = now;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "overlay in frame " << frame;
    for (const Shot& shot : shots)
      if (frame == BenchmarkFrameAt(shot.t)) {
        pictures.push_back(ReadWindow());
        scene_test::SaveIfAsked("TALVORA_INTRO_SHOTS", "intro_" + std::to_string(frame) + "_" + shot.what,
                                pictures.back());
      }
  });
  // The scene ends once t passes 0.92 + 1/75, 18.67 s of the timer, and hands over to WAVER's init state.
  EXPECT_EQ(SceneState, IntroDrawState + 1);
  EXPECT_EQ(frames, BenchmarkFrameAt(0.934) + 1);
  EXPECT_NEAR(SceneClockOffset, 18720, 1) << "the timer at the last frame, truncated";
  ASSERT_EQ(pictures.size(), std::size(shots));

  // Above the overlay (its bar and numbers sit in the bottom 60 rows): black at first, white in the flash.
  EXPECT_LT(pictures.front().BrightestPixel(0, 60, Width, Height), 8);
  EXPECT_GT(pictures.back().Mean(0, 60, Width, Height), 150);
  for (size_t i = 1; i + 1 < pictures.size(); ++i)
    EXPECT_GT(pictures[i].Mean(0, 60, Width, Height), 5) << shots[i].what;
  // The overlay counted the frames after 1.5 s, from the 39th (1520 ms) on, but not the last, which
  // already belongs to WAVER's state.
  EXPECT_EQ(FrameStats[0].frames, frames - 39);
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
  EXPECT_GT(ReadWindow().BrightestPixel(0, 0, Width, Height), 100);
}

// Demo mode: the clock is the music's position. Sound files are made on the spot: a tone for the music and
// the silent stream, another for the beams' sample.
class IntroDemoTest : public IntroTest {
 protected:
  void SetUp() override {
    IntroTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(UseLinkedContentFolder({"intro.mp3", "blank.mp3", "iceroom.mp3"}));
    ASSERT_TRUE(audio_fixtures::MakeToneMp3("Data/intro.mp3", 440, 2.0));
    ASSERT_TRUE(audio_fixtures::MakeToneMp3("Data/blank.mp3", 300, 1.0, 0.0));
    ASSERT_TRUE(audio_fixtures::MakeToneMp3("Data/iceroom.mp3", 1000, 1.0, 0.8));
    ASSERT_TRUE(StartAudioSystem());
    // The fixed-step clock moves the music's position too: 250 ms per frame.
    SetClockForTesting(1.0, DemoFrameMs);
  }

  // Draws until the scene hands over, noting the music's position in the first frame; returns the number
  // of frames.
  int PlayToTheEnd() {
    return WalkScene(100000, [&](int frame) {
      if (frame == 0) firstFramePosition = Audio.StreamTimeMs(CurrentStream);
    });
  }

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
  EXPECT_EQ(SceneState, IntroDrawState + 1);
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
  EXPECT_EQ(SceneState, IntroDrawState + 1);
  EXPECT_EQ(SceneClockOffset, 188 * 250);
}

}  // namespace
