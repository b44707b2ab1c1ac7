// The FACESCAPE scene drawn for real under a virtual X server: the whole time line in benchmark mode with
// every frame's GL error checked and a few pixels read back, demo mode with music on and off, and the
// failed-init path.
//
// With TALVORA_FACESCAPE_SHOTS=folder set, the benchmark walk also saves PNGs at chosen moments of the
// scene's timer, for looking at the scene frame by frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/program_state.h"
#include "scenes/facescape/facescape_map.h"
#include "scenes/overlay_state.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/previous_scene_stream.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

using scene_test::BackBuffer;

constexpr int FacescapeDrawState = 3;

GLint FrontFace() {
  GLint winding = 0;
  glGetIntegerv(GL_FRONT_FACE, &winding);
  return winding;
}

bool Lit(const unsigned char* p) { return p[0] + p[1] + p[2] > 60; }

class FacescapeGLTest : public scene_test::SceneGLTest {
 protected:
  FacescapeGLTest() : SceneGLTest({FacescapeDrawState, FacescapeInit, FacescapeDraw, FacescapeRelease}) {}
  // The window, and the relief the loading screen builds in it.
  void OpenWindowWithRelief() {
    OpenWindow(640, 480);
    UseContentFolder();
    LoadFaceMap();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "relief";
  }
};

// Moments of the scene's benchmark timer (ms) worth looking at: the line relief growing (T = -7), the solid
// face under the opening title (0), DESIGN (20), the five letters (45), TECHNIQUE (70), backing away (85),
// the trails with the cards sliding in (96.5) and the logo fading in (105).
const int ShotMs[] = {1280, 4080, 12080, 22080, 32080, 38080, 42680, 46080};

TEST_F(FacescapeGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  OpenWindowWithRelief();
  // 40 ms per frame: T moves 0.1 per frame; frame k (k >= 1) draws the timer's (k - 1) x 40 ms.
  constexpr double FrameMs = 40;
  SceneClockOffset = 5000;  // where WAVER left it: the benchmark starts from 0 all the same
  ASSERT_NO_FATAL_FAILURE(InitForBenchmark(FrameMs));
  EXPECT_TRUE(FrontFacePending);
  EXPECT_EQ(FrontFace(), GL_CW);

  auto frameAt = [&](double ms) { return int(std::lround(ms / FrameMs)) + 1; };
  BackBuffer first, lines, solid, letters, cards;
  bool pendingBeforeCut = false, pendingAfterCut = true;
  const int frames = WalkScene(2000, [&](int frame) {
    if (frame == 0) first = ReadWindow();
    if (frame == frameAt(1280)) lines = ReadWindow();
    if (frame == frameAt(3080)) solid = ReadWindow();                 // T = -2.5: the flash is over
    if (frame == frameAt(22080)) letters = ReadWindow();              // T = 45
    if (frame == frameAt(44120)) cards = ReadWindow();                // T = 100.1: the logo not yet in
    if (frame == frameAt(6360)) pendingBeforeCut = FrontFacePending;  // T = 5.7
    if (frame == frameAt(6520)) pendingAfterCut = FrontFacePending;   // T = 6.1
    for (int ms : ShotMs) {
      if (frame != frameAt(ms)) continue;
      char name[40];
      std::snprintf(name, sizeof name, "facescape_%05dms", ms);
      scene_test::SaveIfAsked("TALVORA_FACESCAPE_SHOTS", name, ReadWindow());
    }
  });

  // T = 110 at 48080 ms: the frame that samples past it hands over.
  EXPECT_EQ(SceneState, FacescapeDrawState + 1);
  EXPECT_NEAR(frames, frameAt(48080), 1);
  EXPECT_NEAR(SceneClockOffset, (frames - 1) * FrameMs, 1) << "the timer at the last frame, truncated";
  EXPECT_FALSE(FrontFacePending);
  EXPECT_EQ(FrontFace(), GL_CCW);
  EXPECT_TRUE(pendingBeforeCut);
  EXPECT_FALSE(pendingAfterCut) << "cleared by the first frame of the second camera row";

  EXPECT_GT(first.Mean(), 250) << "the scene opens white";
  // The line-drawn relief leaves most of the picture dark; the solid face covers far more of it.
  EXPECT_GT(lines.Share(Lit), 0.02);
  EXPECT_LT(lines.Share(Lit), 0.5);
  EXPECT_GT(solid.Share(Lit), lines.Share(Lit) + 0.15);
  // The five letters stand in the black above the face's horizon; nothing above them.
  EXPECT_GT(letters.Peak(290, 360, 590, 420), 200);
  EXPECT_EQ(letters.Peak(0, 440, 640, 480), 0);
  // At rest, over black, the cards leave the middle band to the logo that fades in there: the first card's
  // "OpenGL" below it on the left, the second's "TALVORA" above it on the right.
  EXPECT_GT(cards.Peak(240, 185, 340, 215), 200);
  EXPECT_GT(cards.Peak(360, 275, 450, 305), 200);
  EXPECT_LT(cards.Peak(240, 222, 500, 268), 100) << "a card's words in the logo's band";
  EXPECT_LT(cards.Mean(), 20);
}

TEST_F(FacescapeGLTest, DemoClockContinuesTheMusicOrRestartsTheSilentStream) {
  OpenWindowWithRelief();
  constexpr double FrameMs = 300;
  ASSERT_NO_FATAL_FAILURE(StartDemo(FrameMs));
  const struct {
    bool music;
    int before;  // frames the stream played before: INTRO's and WAVER's length
    int frames;  // the scene's frames
  } cases[] = {
      // Music on: the stream plays on, and the scene's clock starts 1250 ms behind: 88016.5 ms of it.
      {true, 20, 295},
      {true, 45, 295},
      // Music off: the silent stream starts over for the scene's 86766.5 ms.
      {false, 20, 291},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.music ? "music on" : "music off") << ", " << c.before);
    Settings.music = c.music;
    scene_test::PlayPreviousSceneStream(c.music, "data/intro.mp3", c.before);
    const int previousEnd = SceneClockOffset;
    ASSERT_EQ(previousEnd, c.before * FrameMs);
    const StreamHandle before = CurrentStream;

    SceneState = FacescapeDrawState;
    ASSERT_EQ(FacescapeInit(), 1);
    int firstPosition = -1;
    const int frames = WalkScene(2000, [&](int frame) {
      if (frame == 0) firstPosition = Audio.StreamTimeMs(CurrentStream);
    });
    EXPECT_EQ(CurrentStream, before) << "no stream of its own";
    EXPECT_EQ(SceneState, FacescapeDrawState + 1);
    EXPECT_EQ(firstPosition, c.music ? previousEnd : 0);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(SceneClockOffset, firstPosition + (frames - 1) * FrameMs) << "where the next scene measures from";
    ReleaseSceneStreams(true);
  }
}

TEST_F(FacescapeGLTest, WithoutItsPicturesTheScenePlaysOnTheCheckerToItsEnd) {
  OpenWindow(640, 480);
  UseEmptyInstallFolder();
  LoadFaceMap();  // no face map either: a flat relief, and no GL error
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  PlayWithoutPictures(200);
  // The winding is given back as the other scenes and the overlay expect it.
  EXPECT_FALSE(FrontFacePending);
  EXPECT_EQ(FrontFace(), GL_CCW);
  FacescapeRelease();  // once more after the scene's own; TearDown adds a third
}

}  // namespace
