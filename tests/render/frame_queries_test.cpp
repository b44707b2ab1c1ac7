#include "render/frame_queries.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gl_context.h"

namespace {

void* LookUp(const char* name) { return SDL_GL_GetProcAddress(name); }

TEST(QueriesOffered, ByExtensionOrByVersion) {
  struct Case {
    const char* version;
    const char* extensions;
    bool timer, statistics;
  } cases[] = {
      {"2.1 Mesa 22.3.6", "GL_ARB_multitexture GL_ARB_timer_query GL_ARB_pipeline_statistics_query", true, true},
      {"2.1 Mesa 22.3.6", "GL_ARB_multitexture GL_EXT_timer_query", false, false},
      {"3.2 (Compatibility Profile) Mesa 22.3.6", "GL_ARB_multitexture", false, false},
      {"3.3 (Compatibility Profile) Mesa 22.3.6", "", true, false},
      {"4.5 (Compatibility Profile) Mesa 22.3.6", "GL_ARB_pipeline_statistics_query", true, true},
      {"4.6.0 NVIDIA 535.54", "", true, true},
      {"10.0", "", true, true},
      // A name that only starts or ends like the extension is not the extension.
      {"1.1", "GL_ARB_timer_query_extra XGL_ARB_pipeline_statistics_query", false, false},
      {"", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " / " << c.extensions);
    const QueriesOffered offered = QueriesOfferedBy(c.version, c.extensions);
    EXPECT_EQ(offered.timer, c.timer);
    EXPECT_EQ(offered.statistics, c.statistics);
  }
}

// Drawing in window pixels. The view reaches far beyond the 64 x 64 window, so that triangles over the whole
// window are not clipped (clipping would cut them into pieces with edges inside the window).
void PixelSpace() {
  glViewport(0, 0, 256, 256);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 256, 0, 256, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (GLenum capability : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_TEXTURE_2D}) glDisable(capability);
}

// The rectangle (x, y, w, h) cut into columns x rows cells of two triangles each.
void DrawGrid(float x, float y, float w, float h, int columns, int rows) {
  glBegin(GL_TRIANGLES);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const float x0 = x + w * c / columns, x1 = x + w * (c + 1) / columns;
      const float y0 = y + h * r / rows, y1 = y + h * (r + 1) / rows;
      glVertex2f(x0, y0), glVertex2f(x1, y0), glVertex2f(x1, y1);
      glVertex2f(x0, y0), glVertex2f(x1, y1), glVertex2f(x0, y1);
    }
  glEnd();
}

class FrameQueriesTest : public GlContextTest {
 protected:
  void SetUp() override {
    GlContextTest::SetUp();
    if (IsSkipped()) return;
    const QueriesOffered offered = FindQueriesOffered(LookUp);
    ASSERT_TRUE(offered.timer && offered.statistics) << "the drivers this project runs on offer both";
    ASSERT_TRUE(queries.Open(LookUp, offered));
    PixelSpace();
  }
  void TearDown() override {
    queries.Close();
    GlContextTest::TearDown();
  }

  // One frame's answers, waited for.
  template <typename Draw>
  GpuFrameFigures Measure(Draw draw) {
    glClear(GL_COLOR_BUFFER_BIT);
    queries.Begin();
    draw();
    queries.End(0);
    size_t tag = FrameQueries::NoTag;
    GpuFrameFigures figures;
    EXPECT_TRUE(queries.TakeWaiting(&tag, &figures));
    EXPECT_EQ(tag, 0u);
    return figures;
  }

  FrameQueries queries;
};

// One triangle over the whole 64 x 64 window, its long edge outside it and all of it inside the view.
void DrawOverWindow() {
  glBegin(GL_TRIANGLES);
  glVertex2f(0, 0), glVertex2f(200, 0), glVertex2f(0, 200);
  glEnd();
}

// A known load comes back exactly: the triangles drawn, and the pixels they cover once per covering. A
// driver may shade a triangle's edge in whole blocks (this rasteriser 4 x 4 pixels, cards 2 x 2), so the
// drawn area has no edges inside it: triangles over the whole window, cut by a scissor on block lines.
TEST_F(FrameQueriesTest, AKnownLoadComesBackExactly) {
  struct Case {
    const char* what;
    void (*draw)();
    uint32_t primitives, clippingOutput;
    uint64_t fragments;
  } cases[] = {
      {"one triangle over the window", DrawOverWindow, 1, 1, 64 * 64},
      {"five of them cut to 40 x 20 pixels",
       [] {
         glEnable(GL_SCISSOR_TEST);
         glScissor(8, 16, 40, 20);
         for (int i = 0; i < 5; ++i) DrawOverWindow();
         glDisable(GL_SCISSOR_TEST);
       },
       5, 5, 5 * 40 * 20},
      {"ten triangles outside the view", [] { DrawGrid(300, 0, 50, 10, 5, 1); }, 10, 0, 0},
      {"nothing", [] {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GpuFrameFigures figures = Measure(c.draw);
    EXPECT_TRUE(figures.timed);
    EXPECT_TRUE(figures.counted);
    EXPECT_EQ(figures.primitives, c.primitives);
    EXPECT_EQ(figures.clippingOutput, c.clippingOutput);
    EXPECT_EQ(figures.fragments, c.fragments);
  }
}

// Hundreds of blended full-window layers take the card longer than a single small triangle. The least of a
// few tries of each, so that a busy machine pausing one of them does not decide.
TEST_F(FrameQueriesTest, AHeavierFrameTakesMoreGpuTime) {
  auto heavy = [] {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glColor4f(0.001f, 0.001f, 0.001f, 1);
    for (int i = 0; i < 600; ++i) DrawOverWindow();
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
  };
  auto light = [] { DrawGrid(0, 0, 2, 2, 1, 1); };
  float heavyMs = 1e9f, lightMs = 1e9f;
  for (int i = 0; i < 3; ++i) {
    heavyMs = std::min(heavyMs, Measure(heavy).ms);
    lightMs = std::min(lightMs, Measure(light).ms);
  }
  EXPECT_GT(heavyMs, 0);
  EXPECT_GT(heavyMs, lightMs);
}

// The ring never waits: with every slot waiting for its answer, further frames go unmeasured, and answers
// come back oldest first with their frames' tags.
TEST_F(FrameQueriesTest, AFullRingLeavesFramesUnmeasured) {
  for (size_t frame = 0; frame < FrameQueries::RingSize + 2; ++frame) {
    queries.Begin();
    DrawGrid(0, 0, 8, 8, 1, 1);
    queries.End(frame);
  }
  size_t tag = FrameQueries::NoTag;
  GpuFrameFigures figures;
  for (size_t frame = 0; frame < FrameQueries::RingSize; ++frame) {
    ASSERT_TRUE(queries.TakeWaiting(&tag, &figures));
    EXPECT_EQ(tag, frame);
    EXPECT_EQ(figures.primitives, 2u);
  }
  EXPECT_FALSE(queries.TakeWaiting(&tag, &figures));

  // Room again: the next frame is measured, and once the card is done its answers are ready without waiting.
  queries.Begin();
  DrawGrid(0, 0, 8, 8, 1, 1);
  queries.End(42);
  glFinish();
  ASSERT_TRUE(queries.TakeReady(&tag, &figures));
  EXPECT_EQ(tag, 42u);
  EXPECT_FALSE(queries.TakeReady(&tag, &figures));
}

}  // namespace
