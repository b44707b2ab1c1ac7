// The overlay drawn for real (under Xvfb), with its pictures from the forge's content folder.
#include <cmath>

#include "bench/benchmark_accumulators.h"
#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "render/overlay.h"
#include "scenes/overlay_state.h"
#include "scenes/scene_table.h"
#include "tests/render_overlay/gl_test_window.h"

namespace {

class OverlayTest : public GlTestWindow {
 protected:
  void SetUp() override {
    GlTestWindow::SetUp();
    if (HasFatalFailure()) return;
    Settings.width = Width;
    Settings.height = Height;
    ResetOverlayState();
    FrontFacePending = false;  // FACESCAPE's winding as at program start
    ResetBenchmarkAccumulators();
    SetClockForTesting(1.0, 10.0);
    GlobalTimer.Restart();
    SceneState = -1;
    BuildGlyphLists();
    LoadOverlayTextures();
    glEnable(GL_TEXTURE_2D);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  void TearDown() override {
    DeleteGlyphLists();
    SetClockForTesting(1.0, 0.0);
    SceneState = SceneStateLoadingNotStarted;
    GlTestWindow::TearDown();
  }

  // One benchmark frame: a black picture, the overlay, the clock moved on by the fixed step.
  void Frame(int frameMs, bool titleCard = false) {
    glClear(GL_COLOR_BUFFER_BIT);
    OverlayStep(frameMs, titleCard);
    AdvanceFrameClock();
  }

  // Rightmost and leftmost columns brighter than `level` within a band of rows and columns; -1 if none.
  static int RightmostLit(const std::vector<unsigned char>& pixels, int y0, int y1, int x0, int x1, int level = 40) {
    for (int x = x1; x >= x0; --x)
      for (int y = y0; y <= y1; ++y)
        if (Brightness(pixels, x, y) > level) return x;
    return -1;
  }
  static int LeftmostLit(const std::vector<unsigned char>& pixels, int y0, int y1, int x0, int x1, int level = 40) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        if (Brightness(pixels, x, y) > level) return x;
    return -1;
  }
};

// Window column of x at z = -1.
int ColumnAt(double x) {
  const double halfWidth = std::tan(22.5 * M_PI / 180.0) * GlTestWindow::Width / GlTestWindow::Height;
  return int(std::lround(x / halfWidth * GlTestWindow::Width / 2 + GlTestWindow::Width / 2));
}
// The bar of a smoothed rate spans x = -0.435 to rate / 375 - 0.335 at z = -1.
int ExpectedBarEnd(int rate) { return ColumnAt(double(rate) / 375.0 - 0.335); }

TEST_F(OverlayTest, BarFollowsTheSmoothedRate) {
  // Bar row: y = -0.35 at z = -1; the scan stops short of the min and max numbers at x = 577.
  const int barRow = int(std::lround((1.0 - 0.35 / std::tan(22.5 * M_PI / 180.0)) * Height / 2));
  int previousEnd = 0;
  for (int frameMs : {20, 10, 4}) {  // 50, 100 and 250 frames per second
    for (int i = 0; i < 300; ++i) Frame(frameMs);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glClear(GL_COLOR_BUFFER_BIT);
    OverlayStep(frameMs, false);
    std::vector<unsigned char> pixels = ReadPixels();
    SaveShot("overlay_bar_" + std::to_string(1000 / frameMs), pixels);
    // The bar's picture is dashed: its last dash may end up to a gap's width before the quad does.
    const int end = RightmostLit(pixels, barRow - 2, barRow + 2, 0, 570, 20);
    EXPECT_LE(end, ExpectedBarEnd(1000 / frameMs) + 2) << frameMs << " ms frames";
    EXPECT_GE(end, ExpectedBarEnd(1000 / frameMs) - 30) << frameMs << " ms frames";
    EXPECT_GT(end, previousEnd + 40);
    previousEnd = end;
    EXPECT_NEAR(LeftmostLit(pixels, barRow - 2, barRow + 2, 60, 570, 20), ColumnAt(-0.435), 4);
    AdvanceFrameClock();
  }
}

TEST_F(OverlayTest, NumbersAreRightAligned) {
  // Frame-rate numbers at scale 1 end at the same column whatever their length; each digit more starts
  // one 14-unit glyph further left.
  int right = -1, left = -1;
  for (int v : {8, 88, 888, 8888}) {
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    glBlendFunc(GL_ONE, GL_ONE);
    DrawNumber(60, 30, 1.0f, v);
    std::vector<unsigned char> pixels = ReadPixels();
    const int r = RightmostLit(pixels, 30, 46, 0, 300), l = LeftmostLit(pixels, 30, 46, 0, 300);
    ASSERT_GT(r, 60) << v;
    if (right >= 0) {
      EXPECT_EQ(r, right) << v;
      EXPECT_EQ(l, left - 14) << v;
    }
    right = r, left = l;
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OverlayTest, MinAndMaxRightAlignUpToThreeDigitsAndFourShiftLeft) {
  FrameStats[0].lowest = 8;
  FrameStats[0].highest = 888;
  Frame(10);
  std::vector<unsigned char> pixels = ReadPixels();
  SaveShot("overlay_min_max", pixels);
  // The labels begin at x = 614; the max row is y 30..38, the min row 37..45 (they share two rows).
  const int minEnd = RightmostLit(pixels, 40, 45, 500, 612), maxEnd = RightmostLit(pixels, 30, 35, 500, 612);
  ASSERT_GT(minEnd, 577);
  EXPECT_EQ(minEnd, maxEnd);
  EXPECT_GT(LeftmostLit(pixels, 30, 45, 613, Width - 1), 612) << "the labels";

  FrameStats[0].highest = 8888;
  Frame(10);
  pixels = ReadPixels();
  EXPECT_EQ(RightmostLit(pixels, 30, 35, 500, 612), maxEnd - 7) << "a fourth digit shifts by half a glyph";
}

TEST_F(OverlayTest, CountsFramesOnlyInsideTheWindowAndFromTheSmoothedRate) {
  // INTRO counts after 1500 ms; the clock moves 10 ms per frame and OverlayStep reads it before the step.
  for (int i = 0; i < 300; ++i) Frame(10);
  EXPECT_EQ(FrameStats[0].frames, 300 - 151);
  EXPECT_EQ(FrameStats[0].lowest, 100);
  EXPECT_EQ(FrameStats[0].highest, 100);

  // Title-card frames aim at 0 and are not counted: the rate falls by 2 per frame (100 apart at most).
  for (int i = 0; i < 5; ++i) Frame(1001, true);
  EXPECT_EQ(FrameStats[0].frames, 149);
  Frame(10);
  EXPECT_EQ(FrameStats[0].lowest, 91) << "counting resumes from where the smoothing stood";

  Frame(0);  // no finite rate: the largest step down
  EXPECT_EQ(FrameStats[0].lowest, 81);
  Frame(-40);  // the timer was restarted since the previous frame
  EXPECT_EQ(FrameStats[0].lowest, 71);
  EXPECT_EQ(FrameStats[0].highest, 100);
  EXPECT_EQ(FrameStats[0].frames, 152);
  for (int k = 1; k < SceneCount; ++k) EXPECT_EQ(FrameStats[k].frames, 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OverlayTest, TheFirstCountedFrameOfEachSceneSetsBothRates) {
  struct Case {
    int state, scene;
    double firstCountedMs;
  } cases[] = {{1, 1, 1500}, {5, 3, 500}, {9, 5, 13500}, {19, 10, 5000}, {21, 11, 3000}};
  for (const Case& c : cases) {
    SceneState = c.state;
    GlobalTimer.Restart();
    int frames = 0;
    while (FrameStats[c.scene].frames == 0 && frames < 3000) Frame(10), ++frames;
    // The timer stands at 10 ms x (frames - 1) in the last of them.
    EXPECT_EQ(frames, int(c.firstCountedMs / 10) + 2) << c.state;
    EXPECT_EQ(FrameStats[c.scene].lowest, FrameStats[c.scene].highest) << c.state;
    EXPECT_GT(FrameStats[c.scene].lowest, 0) << c.state;
  }
  SceneState = 22;  // after OUTRO nothing counts
  for (int i = 0; i < 10; ++i) Frame(10);
  EXPECT_EQ(FrameStats[11].frames, 1);
}

// What each scene's frame leaves behind for its next frame once the overlay has drawn over it.
TEST_F(OverlayTest, GivesEachSceneItsStateBack) {
  struct Case {
    int state;
    bool frontFacePending;
    GLenum frontFace;
    GLboolean blend, depth, cull, fog, texGen;
    GLint blendDst;  // expected destination factor where blending stays on
  } cases[] = {
      {-1, false, GL_CCW, GL_TRUE, GL_FALSE, GL_FALSE, GL_TRUE, GL_FALSE, GL_ONE},
      {1, false, GL_CCW, GL_TRUE, GL_FALSE, GL_FALSE, GL_TRUE, GL_FALSE, GL_ONE},
      {3, true, GL_CW, GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE, GL_ONE},
      {3, false, GL_CW, GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE, GL_ONE},
      {9, false, GL_CCW, GL_TRUE, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE, GL_ONE},
      {11, false, GL_CCW, GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE, GL_TRUE, GL_ONE},
      {13, false, GL_CCW, GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE, GL_FALSE, GL_ONE},
      {19, false, GL_CCW, GL_TRUE, GL_FALSE, GL_FALSE, GL_TRUE, GL_FALSE, GL_ONE},
      {22, false, GL_CCW, GL_TRUE, GL_FALSE, GL_FALSE, GL_TRUE, GL_FALSE, GL_ONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // A scene's frame: clockwise front faces where FACESCAPE's switch is pending, fog, texture generation
    // and a projection of its own.
    SceneState = c.state;
    FrontFacePending = c.frontFacePending;
    glFrontFace(c.state == 3 ? GL_CW : GL_CCW);
    glEnable(GL_FOG);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glEnable(GL_CULL_FACE);
    if (c.state == 11) glEnable(GL_TEXTURE_GEN_S), glEnable(GL_TEXTURE_GEN_T);
    if (c.state != 3) glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3, 3, -2, 2, -1, 1);
    GLfloat before[16], after[16];
    glGetFloatv(GL_PROJECTION_MATRIX, before);
    GLint depthBefore = 0, depthAfter = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depthBefore);
    glMatrixMode(GL_MODELVIEW);

    Frame(10);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint mode = 0, frontFace = 0, blendDst = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    glGetIntegerv(GL_BLEND_DST, &blendDst);
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(depthAfter, depthBefore);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]) << "projection element " << i;
    EXPECT_EQ(GLenum(frontFace), c.frontFace);
    EXPECT_EQ(glIsEnabled(GL_BLEND), c.blend);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), c.depth);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), c.cull);
    EXPECT_EQ(glIsEnabled(GL_FOG), c.fog);
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_GEN_S), c.texGen);
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_GEN_T), c.texGen);
    EXPECT_EQ(blendDst, c.blendDst);
  }
  glDisable(GL_FOG);
}

TEST_F(OverlayTest, TextSkipsBytesWithoutAGlyph) {
  // Codes outside 32..127 would call display lists that are not the font's: make lists just below the
  // font's that turn the clear colour red, and feed every such byte.
  DeleteGlyphLists();
  const GLuint others = glGenLists(32);
  for (GLuint n = others; n < others + 32; ++n) {
    glNewList(n, GL_COMPILE);
    glClearColor(1, 0, 0, 1);
    glEndList();
  }
  BuildGlyphLists();
  std::string text = "ab";
  for (int c = -128; c < 32; ++c) text.push_back(char(c));
  glClearColor(0, 0, 0, 0);
  DrawText(0, 0, 1.0f, text);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(clear[0], 0.0f);
  glDeleteLists(others, 32);
}

}  // namespace
