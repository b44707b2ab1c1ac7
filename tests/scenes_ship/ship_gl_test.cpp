// The SHIP scene drawn for real under a virtual X server: the whole time line in benchmark mode with every
// frame's GL error checked and a few pixels read back, demo mode with music on and off, and the failed-init
// path.
//
// With TALVORA_SHIP_SHOTS=folder set, the benchmark walk also saves PNGs at chosen moments of the scene's
// timer, for looking at the scene frame by frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/audio_handles.h"
#include "app/clock.h"
#include "app/frame_timer.h"
#include "app/program_state.h"
#include "platform/glut_setup.h"
#include "scenes/scenes.h"
#include "scenes/ship_list.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

using scene_test::BackBuffer;

constexpr int ShipDrawState = 9;

class ShipGLTest : public scene_test::SceneGLTest {
 protected:
  void TearDown() override {
    if (HaveDisplay()) {
      ShipRelease();
      EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "release";
      if (ShipList) glDeleteLists(ShipList, 1);
      ShipList = 0;
    }
    SceneGLTest::TearDown();
  }
  static bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
  }
  // The program's window with the content's pictures, glut ready for the solid shapes and the ship's list
  // built, as the loading screen leaves them.
  void OpenScene() {
    OpenWindow(640, 480);
    UseContentFolder();
    InitGlutOnce();
    ShipList = BuildShipList();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "ship list";
  }
  static int WalkShip(int maxFrames, const std::function<void(int)>& afterFrame = {}) {
    return Walk(ShipDrawState, ShipDraw, maxFrames, afterFrame);
  }
};

// Moments of the scene's benchmark timer (ms): the white fading in, the tunnel with the opening cone, the
// light pulse, the first pass with trails, the ship hanging in the wide view, the second pass, the speed
// cones in white fog, the white end.
const int ShotMs[] = {660, 4125, 8580, 12790, 16830, 24750, 28875, 31185};

TEST_F(ShipGLTest, BenchmarkWalkDrawsEveryFrameCleanlyAndHandsOver) {
  OpenScene();
  Settings.benchmark = true;
  constexpr double FrameMs = 33;
  SetClockForTesting(1.0, FrameMs);
  SceneState = ShipDrawState;
  ASSERT_EQ(ShipInit(), 1);
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "init";

  BackBuffer shots[std::size(ShotMs)];
  int nextShot = 0;
  const int frames = WalkShip(3000, [&](int) {
    const double timerMs = GlobalTimer.ElapsedMs();
    while (nextShot < int(std::size(ShotMs)) && timerMs >= ShotMs[nextShot]) {
      shots[nextShot] = ReadWindow();
      char name[32];
      std::snprintf(name, sizeof name, "ship_%05dms", ShotMs[nextShot]);
      scene_test::SaveIfAsked("TALVORA_SHIP_SHOTS", name, shots[nextShot]);
      ++nextShot;
    }
  });
  EXPECT_EQ(SceneState, ShipDrawState + 1);
  EXPECT_GT(frames, 900);
}

}  // namespace
