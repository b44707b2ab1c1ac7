// The LOGO scene drawn for real under a virtual X server with the forge's pictures: its 401 frames in
// benchmark mode with every frame's GL error checked and a few pixels read back, demo mode with music on
// (INTRO's stream faded out, heard in the mixer's capture) and off, the explosions' sounds, and the
// hand-over without Init.
//
// With TALVORA_LOGO_SHOTS=folder set, the benchmark walk also saves PNGs of chosen frames for looking at.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/render_overlay/gl_test_window.h"

namespace {

constexpr int LogoDrawState = 5;
constexpr int LastFrame = 401;
// Frames worth looking at: the logo alone, the first blast with its particles, the fourth explosion, the
// eleventh's start, the fade's start and middle, and the end.
const int ShotFrames[] = {15, 30, 120, 231, 240, 300, 350, 400, 401};

class LogoGLTest : public GlTestWindow {
 protected:
  void SetUp() override {
    GlTestWindow::SetUp();
    if (HasFatalFailure()) return;
    Settings = RunSettings{};
    Settings.width = Width;
    Settings.height = Height;
    SceneState = LogoDrawState;
    SceneClockOffset = -1;
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  void TearDown() override {
    LogoRelease();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "release";
    CloseAudioSystem();
    SetClockForTesting(1.0, 0.0);
    Settings = RunSettings{};
    SceneState = SceneStateLoadingNotStarted;
    SceneClockOffset = 0;
    GlTestWindow::TearDown();
  }

  // Draws frames until the scene hands over; stops at the first GL error. afterFrame gets the frame number
  // F (from 1) of the frame just drawn. Returns the frames drawn.
  int WalkToTheEnd(const std::function<void(int)>& afterFrame = {}) {
    int frames = 0;
    while (SceneState == LogoDrawState && frames < 1000) {
      LogoDraw();
      ++frames;
      GLenum error = glGetError();
      EXPECT_EQ(error, GLenum(GL_NO_ERROR)) << "frame " << frames;
      if (error != GL_NO_ERROR) break;
      if (afterFrame) afterFrame(frames);
      AdvanceFrameClock();
    }
    return frames;
  }

  // Mean brightness of a w x h box with its lower left corner at (x, y).
  static double BoxBrightness(const std::vector<unsigned char>& pixels, int x, int y, int w, int h) {
    double sum = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) sum += Brightness(pixels, i, j);
    return sum / (w * h);
  }
  // Orange pixels within 60 pixels of the picture's edges, where only the shards fly.
  static int ShardPixelsAtTheEdges(const std::vector<unsigned char>& pixels) {
    int count = 0;
    for (int j = 0; j < Height; ++j) {
      for (int i = 0; i < Width; ++i) {
        if (i >= 60 && i < Width - 60 && j >= 60 && j < Height - 60) continue;
        const unsigned char* p = &pixels[(size_t(j) * Width + size_t(i)) * 3];
        if (p[0] > 60 && p[0] > p[2] + 30) ++count;
      }
    }
    return count;
  }
  // Pixels of fire colour (red well above blue) in the box.
  static int FirePixels(const std::vector<unsigned char>& pixels, int x, int y, int w, int h) {
    int count = 0;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        const unsigned char* p = &pixels[(size_t(j) * Width + size_t(i)) * 3];
        if (p[0] > 230 && p[1] > 150 && p[0] > p[2] + 50) ++count;
      }
    }
    return count;
  }
  static int BrightestInBox(const std::vector<unsigned char>& pixels, int x, int y, int w, int h) {
    int most = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) most = std::max(most, Brightness(pixels, i, j));
    return most;
  }
};

TEST_F(LogoGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  Settings.benchmark = true;
  constexpr double FrameMs = 10;
  SetClockForTesting(1.0, FrameMs);
  ASSERT_EQ(LogoInit(), 1);
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "init";

  const char* shotFolder = std::getenv("TALVORA_LOGO_SHOTS");
  if (shotFolder) std::filesystem::create_directories(shotFolder);
  std::map<int, std::vector<unsigned char>> seen;
  const std::set<int> kept = {15, 21, 60, 300, 350, 400, 401};
  int shardPixels = 0;
  const int frames = WalkToTheEnd([&](int frame) {
    if (kept.count(frame)) seen[frame] = ReadPixels();
    // Late in each 21-frame period, when the newest explosion's rings have faded.
    if (frame >= 90 && frame <= 210 && frame % 21 == 18) shardPixels += ShardPixelsAtTheEdges(ReadPixels());
    if (!shotFolder) return;
    for (int shot : ShotFrames) {
      if (frame != shot) continue;
      char name[64];
      std::snprintf(name, sizeof name, "/logo_F%03d.png", frame);
      WriteRgbPng(shotFolder + std::string(name), Width, Height, ReadPixels().data());
    }
  });

  // 400 frames and the one that ends it; no pause in benchmark mode, so the timer that restarted on the
  // first frame has run 400 steps when the scene ends, and the offset is that reading.
  EXPECT_EQ(frames, LastFrame);
  EXPECT_EQ(SceneState, LogoDrawState + 1);
  EXPECT_NEAR(SceneClockOffset, 400 * FrameMs, 1);
  EXPECT_NEAR(GlobalTimer.ElapsedMs(), 401 * FrameMs, 0.5);

  // The logo (10 x 5 units at z = -15: pixels 127..513 across, 144..336 up) lit, the corners black.
  const std::vector<unsigned char>& logo = seen[15];
  EXPECT_GT(BrightestInBox(logo, 140, 160, 360, 160), 150);
  EXPECT_LT(BrightestInBox(logo, 0, 0, 100, 100), 10);
  EXPECT_LT(BrightestInBox(logo, 540, 380, 100, 100), 10);

  // The first explosion sits at (4, 0) on the ellipse, around pixel (474, 240) over the logo's last letter:
  // on its first frame (F 21) only the scorch and the big ring, from F 24 on the fire. The logo is blue, the
  // fire orange.
  EXPECT_EQ(FirePixels(seen[15], 424, 190, 100, 100), 0);
  EXPECT_GT(FirePixels(seen[60], 424, 190, 100, 100), 1000) << "the fire sprites are missing";
  EXPECT_GT(BrightestInBox(seen[21], 400, 170, 150, 140), BrightestInBox(seen[15], 400, 170, 150, 140))
      << "the first ring is missing";
  EXPECT_EQ(ShardPixelsAtTheEdges(seen[15]), 0);
  EXPECT_GT(shardPixels, 40) << "no shards reached the edges";

  // By frame 300 all eleven scorch marks have grown over the logo; they darken it only lightly, so its
  // emblem (around pixel (185, 240)) still reads when the fade begins, and half faded at 350.
  EXPECT_GT(BoxBrightness(seen[300], 140, 195, 90, 90), 25) << "the scorch marks blacked the logo out";
  EXPECT_GT(BoxBrightness(seen[350], 140, 195, 90, 90), 12);

  // The fade: the picture darkens to the end, and the last frame does not flash the logo back.
  const double half = BoxBrightness(seen[350], 0, 0, Width, Height);
  const double dark = BoxBrightness(seen[400], 0, 0, Width, Height);
  const double last = BoxBrightness(seen[401], 0, 0, Width, Height);
  EXPECT_LT(dark, half);
  EXPECT_LE(last, dark + 1);
  EXPECT_LT(BrightestInBox(seen[401], 127, 144, 386, 192), 5) << "the faded logo came back";
}

// A Release before any Init, a Draw without Init, Release twice: nothing fails and the scene hands over.
TEST_F(LogoGLTest, WithoutInitTheSceneHandsOverAtOnce) {
  Settings.benchmark = true;
  LogoRelease();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  LogoDraw();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(SceneState, LogoDrawState + 1);

  // After a whole pass the scene has released itself: a stray Draw must not draw with deleted pictures.
  SceneState = LogoDrawState;
  ASSERT_EQ(LogoInit(), 1);
  EXPECT_EQ(WalkToTheEnd(), LastFrame);
  SceneState = LogoDrawState;
  LogoDraw();
  EXPECT_EQ(SceneState, LogoDrawState + 1);
  LogoRelease();
  LogoRelease();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Missing pictures become checkers: the scene still plays its 401 frames without a GL error.
TEST_F(LogoGLTest, MissingPicturesStillPlayThrough) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "logo_gl_test_empty";
  std::filesystem::create_directories(empty / "Data");
  ASSERT_EQ(chdir(empty.c_str()), 0);
  Settings.benchmark = true;
  SetClockForTesting(1.0, 10);
  EXPECT_EQ(LogoInit(), 1);
  EXPECT_EQ(WalkToTheEnd(), LastFrame);
  EXPECT_EQ(SceneState, LogoDrawState + 1);
  ASSERT_EQ(chdir(TALVORA_BINARY_DIR "/content"), 0);
  std::filesystem::remove_all(empty);
}

// Demo mode: sound files made on the spot (the music a 440 Hz tone, the explosions 1 kHz), the forge's
// pictures linked in.
class LogoDemoTest : public LogoGLTest {
 protected:
  void SetUp() override {
    LogoGLTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    namespace fs = std::filesystem;
    folder = audio_fixtures::MakeTempFolder("talvora-logo-");
    ASSERT_FALSE(folder.empty());
    fs::create_directory(folder + "/Data");
    const std::set<std::string> madeHere = {"intro.mp3", "blank.mp3", "xp1.mp3", "xp2.mp3",
                                            "xp3.mp3",   "xp4.mp3",   "xp5.mp3", "crash.mp3"};
    for (const fs::directory_entry& entry : fs::directory_iterator("Data"))
      if (!madeHere.count(entry.path().filename().string()))
        fs::create_symlink(fs::absolute(entry.path()), folder + "/Data/" + entry.path().filename().string());
    ASSERT_TRUE(audio_fixtures::MakeToneMp3(folder + "/Data/intro.mp3", 440, 60.0));
    ASSERT_TRUE(audio_fixtures::MakeToneMp3(folder + "/Data/blank.mp3", 300, 1.0, 0.0));
    for (const char* sound : {"xp1", "xp2", "xp3", "xp4", "xp5", "crash"})
      ASSERT_TRUE(audio_fixtures::MakeToneMp3(folder + "/Data/" + sound + ".mp3", 1000, 0.5, 0.8));
    ASSERT_EQ(chdir(folder.c_str()), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(StartAudioSystem());
    SetClockForTesting(1.0, FrameMs);
  }
  void TearDown() override {
    LogoGLTest::TearDown();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // The strength of a tone in its loudest quarter second (separate plays of a sample do not add up in phase).
  static double StrongestTone(const std::vector<int16_t>& stereo, double hz) {
    constexpr size_t Window = 11025 * 2;
    double most = 0;
    for (size_t from = 0; from + Window <= stereo.size(); from += Window) {
      std::vector<int16_t> part(stereo.begin() + long(from), stereo.begin() + long(from + Window));
      most = std::max(most, audio_fixtures::ToneStrength(part, hz));
    }
    return most;
  }

  static constexpr double FrameMs = 5;
  std::string folder;
};

TEST_F(LogoDemoTest, MusicOnFadesIntrosStreamToSilenceByTheEnd) {
  Settings.music = true;
  // As INTRO left it: its song playing on the current music channel, 20 s in.
  CurrentStream = Audio.OpenStream("data/intro.mp3", StreamMode::PlayOnce);
  CurrentMusicChannel = Audio.PlayStream(CurrentStream);
  ASSERT_NE(CurrentMusicChannel, NoChannel);
  for (int i = 0; i < 4000; ++i) AdvanceFrameClock();
  const StreamHandle intro = CurrentStream;
  Audio.StartCaptureForTesting();
  audio_fixtures::SleepMs(300);
  EXPECT_GT(audio_fixtures::ToneStrength(Audio.TakeCaptureForTesting(), 440), 0.05) << "the music before";

  ASSERT_EQ(LogoInit(), 1);
  EXPECT_EQ(CurrentStream, intro) << "LOGO opens no stream";
  EXPECT_EQ(WalkToTheEnd(), LastFrame);
  EXPECT_EQ(SceneState, LogoDrawState + 1);
  // Each frame took its step and the 20 ms pause; the stream kept playing under the scene.
  EXPECT_NEAR(GlobalTimer.ElapsedMs(), 401 * (FrameMs + 20), 0.5);
  EXPECT_NEAR(SceneClockOffset, 20000 + 400 * (FrameMs + 20), 50) << "the music's position on the last frame";

  // What CRYPT's music would play over: nothing of INTRO's song is left.
  audio_fixtures::SleepMs(100);
  Audio.StartCaptureForTesting();
  audio_fixtures::SleepMs(300);
  const std::vector<int16_t> after = Audio.TakeCaptureForTesting();
  EXPECT_LT(audio_fixtures::Rms(after), 1.0);
}

TEST_F(LogoDemoTest, MusicOffStopsTheSilentStreamAndTheExplosionsAreHeard) {
  Settings.soundEffects = true;
  OpenSilentStream();
  Audio.PlayStream(CurrentStream);
  for (int i = 0; i < 100; ++i) AdvanceFrameClock();
  const int stoppedAt = Audio.StreamTimeMs(CurrentStream);

  Audio.StartCaptureForTesting();
  ASSERT_EQ(LogoInit(), 1);
  EXPECT_EQ(WalkToTheEnd(), LastFrame);
  EXPECT_EQ(SceneState, LogoDrawState + 1);
  EXPECT_EQ(Audio.StreamTimeMs(CurrentStream), stoppedAt) << "stopped by Init, not restarted";
  EXPECT_EQ(SceneClockOffset, stoppedAt);
  EXPECT_NEAR(GlobalTimer.ElapsedMs(), 401 * (FrameMs + 20), 0.5);
  audio_fixtures::SleepMs(300);
  EXPECT_GT(StrongestTone(Audio.TakeCaptureForTesting(), 1000), 0.05) << "no blast was heard";
}

TEST_F(LogoDemoTest, WithoutSoundEffectsNothingIsLoadedOrHeard) {
  OpenSilentStream();
  Audio.PlayStream(CurrentStream);
  Audio.StartCaptureForTesting();
  ASSERT_EQ(LogoInit(), 1);
  EXPECT_EQ(WalkToTheEnd(), LastFrame);
  audio_fixtures::SleepMs(300);
  EXPECT_LT(audio_fixtures::Rms(Audio.TakeCaptureForTesting()), 1.0);
}

}  // namespace
