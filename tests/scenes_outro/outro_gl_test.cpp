// The OUTRO scene drawn for real under a virtual X server: the whole time line in benchmark mode with
// every frame's GL error checked and a few pixels read back, the fades on a wide display, demo mode with
// music on and off (the black hold at the end included), and the failed-init path.
//
// With TALVORA_OUTRO_SHOTS=folder set, the benchmark walk also saves PNGs at chosen moments of the scene's
// timer, for looking at the scene frame by frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>

#include "app/sequencer.h"
#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "scenes/scenes.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

using scene_test::BackBuffer;

constexpr int OutroDrawState = 21;
constexpr int OutroIndex = 11;
constexpr double NsPerMs = 1e6;

// Moments of the scene's benchmark timer (ms): the fade from black half way, the logo approaching, the
// flash, the copy swinging back, the logo settled with its halo and the credit line, the fade to black
// half way, nearly black.
const int ShotMs[] = {1250, 3750, 5125, 7000, 11250, 16250, 20500};

class OutroGLTest : public scene_test::SceneGLTest {
 protected:
  OutroGLTest() : SceneGLTest({OutroDrawState, OutroInit, OutroDraw, OutroRelease}) {}
  // The scene set up for a benchmark walk with the forged pictures, `frameMs` per frame.
  void StartBenchmark(int width, int height, double frameMs) {
    OpenWindow(width, height);
    UseContentFolder();
    ASSERT_NO_FATAL_FAILURE(InitForBenchmark(frameMs));
  }
};

TEST_F(OutroGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndEndsTheRun) {
  // 25 ms per frame; the scene reads its clock before drawing, so frame k draws the timer's k x 25 ms.
  constexpr double FrameMs = 25;
  StartBenchmark(640, 480, FrameMs);
  if (HasFatalFailure()) return;

  auto frameAt = [&](double ms) { return int(std::lround(ms / FrameMs)); };
  std::map<int, BackBuffer> shot;  // by moment (ms)
  BackBuffer first, last;
  double corners = 0, edges = 0;
  const uint64_t startNs = ProgramClockNs();
  const int frames = WalkScene(2000, [&](int frame) {
    if (frame == 0) first = ReadWindow();
    if (SceneState != OutroDrawState) last = ReadWindow();
    for (const int ms : ShotMs) {
      if (frame != frameAt(ms)) continue;
      shot[ms] = ReadWindow();
      char name[40];
      std::snprintf(name, sizeof name, "outro_%05dms", ms);
      scene_test::SaveIfAsked("TALVORA_OUTRO_SHOTS", name, shot[ms]);
    }
    // The vignette's corners and the edges' middles, summed over every eighth frame while the clouds drift.
    if (frame % 8 == 0 && frame >= frameAt(3000) && frame < frameAt(16000)) {
      const BackBuffer p = ReadWindow();
      corners += p.Mean(0, 0, 60, 60) + p.Mean(580, 0, 640, 60) + p.Mean(0, 420, 60, 480) + p.Mean(580, 420, 640, 480);
      edges += p.Mean(290, 0, 350, 60) + p.Mean(290, 420, 350, 480) + p.Mean(0, 210, 60, 270) + p.Mean(580, 210, 640, 270);
    }
  });
  ASSERT_EQ(shot.size(), std::size(ShotMs));
  const BackBuffer &approach = shot[3750], &flash = shot[5125], &swing = shot[7000], &settled = shot[11250],
                   &fading = shot[16250];

  // t passes 7.25 in the frame that reads 20650 ms; the run's end state follows without the demo's hold,
  // and the sequencer's table makes that 20650 - 3000 ms of measured scene.
  EXPECT_EQ(SceneState, OutroDrawState + 1);
  EXPECT_EQ(frames, frameAt(20650) + 1);
  EXPECT_NEAR(GlobalTimer.ElapsedMs(), 20650 + FrameMs, 0.01) << "the timer ran on one step after the last frame";
  EXPECT_DOUBLE_EQ((ProgramClockNs() - startNs) / NsPerMs, frames * FrameMs) << "no hold in a benchmark";
  EXPECT_EQ(MeasuredSceneDuration(OutroIndex, 20650), 17650);

  // Rows count from the bottom.
  EXPECT_LT(first.Peak(0, 0, 640, 480), 2) << "the first frame is black";
  EXPECT_LT(last.Peak(0, 0, 640, 480), 2) << "faded to black";
  // Grey clouds over much of the picture.
  for (const BackBuffer* picture : {&approach, &settled}) {
    EXPECT_GT(picture->Count([](const unsigned char* p) { return p[0] > 25; }), 640 * 480 / 3);
  }
  // The logo: still dim while it approaches, near white from the flash on, and only in the middle.
  const auto nearWhite = [](const unsigned char* p) { return std::min({p[0], p[1], p[2]}) > 220; };
  EXPECT_EQ(approach.Count(nearWhite), 0);
  for (const BackBuffer* picture : {&flash, &swing, &settled}) {
    const int white = picture->Count(nearWhite);
    EXPECT_GT(white, 8000);
    int inMiddle = 0;
    picture->ForEach(100, 190, 540, 290, [&](const unsigned char* p) { inMiddle += nearWhite(p) ? 1 : 0; });
    EXPECT_GT(inMiddle, white * 0.99);
  }
  // The credit line lights its thin strip under the logo, against the clouds just below it.
  EXPECT_GT(settled.Peak(60, 88, 600, 104), 220);
  EXPECT_GT(settled.Peak(60, 88, 600, 104), settled.Peak(60, 66, 600, 82) + 60);
  // The vignette: over the middle of the time line the corners average well below the middles of the
  // edges (about 0.57 of them; without it the drifting clouds give about 0.85).
  EXPECT_LT(corners, 0.7 * edges);
  // Half way through the fade to black (38% dark) the picture is clearly dimmer than when it settled.
  EXPECT_LT(fading.Mean(), 0.8 * settled.Mean());
}

TEST_F(OutroGLTest, OnAWideDisplayTheFadesReachTheEdges) {
  // 2:1, wider than a 1.2-unit square at z = -1 covers: the picture must still start and end black from
  // edge to edge, and show its clouds in between.
  constexpr double FrameMs = 250;
  StartBenchmark(960, 480, FrameMs);
  if (HasFatalFailure()) return;
  BackBuffer first, settled, last;
  WalkScene(200, [&](int frame) {
    if (frame == 0) first = ReadWindow();
    if (frame == 11250 / FrameMs) settled = ReadWindow();
    if (SceneState != OutroDrawState) last = ReadWindow();
  });
  ASSERT_EQ(SceneState, OutroDrawState + 1);
  for (const int x0 : {0, 860}) {
    SCOPED_TRACE(x0);
    EXPECT_LT(first.Peak(x0, 0, x0 + 100, 480), 2);
    EXPECT_LT(last.Peak(x0, 0, x0 + 100, 480), 2);
    EXPECT_GT(settled.Mean(x0, 0, x0 + 100, 480), 10);
  }
}

TEST_F(OutroGLTest, DemoClockPlaysItsOwnSongOrRestartsTheSilentStreamAndHoldsTheBlackEnd) {
  OpenWindow(640, 480);
  constexpr double FrameMs = 300;
  ASSERT_NO_FATAL_FAILURE(StartDemo(FrameMs));
  for (const bool music : {true, false}) {
    SCOPED_TRACE(music ? "music on" : "music off");
    // What SKY leaves: its song, well into it, or the silent stream.
    ASSERT_NO_FATAL_FAILURE(InitAfterPreviousScene(music, "data/endcred.mp3", 30, OutroStreamSlot));
    int firstPosition = -1;
    const uint64_t startNs = ProgramClockNs();
    const int frames = WalkScene(1000, [&](int frame) {
      if (frame == 0) firstPosition = Audio.StreamTimeMs(CurrentStream);
    });
    EXPECT_EQ(SceneState, OutroDrawState + 1);
    // Either stream starts at 0 on the first frame; t passes 7.25 in the frame that reads 41400 ms.
    EXPECT_EQ(firstPosition, 0);
    EXPECT_EQ(frames, 41400 / 300 + 1);
    // The last frame held the black for 4 s of program time before the run ended.
    EXPECT_DOUBLE_EQ((ProgramClockNs() - startNs) / NsPerMs, frames * FrameMs + 4000);
    ReleaseSceneStreams(true);
    OutroRelease();
  }
}

TEST_F(OutroGLTest, WithoutItsPicturesTheScenePlaysOnTheCheckerToItsEnd) {
  OpenWindow(640, 480);
  UseEmptyInstallFolder();
  const int frames = PlayWithoutPictures(200);
  EXPECT_GE(frames, 20) << "its whole time line, not one frame";
}

}  // namespace
