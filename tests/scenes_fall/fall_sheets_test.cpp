// The curling sheets' vertex arcs and the pool layers' rows, colours and texture coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenes/fall/fall_scene.h"

using namespace fall_scene;

namespace {

std::vector<SheetVertex> Arc(SheetKind kind, float L, float s0, float flow) {
  std::vector<SheetVertex> arc(SheetVertexCount);
  arc.resize(size_t(SheetArc(kind, SheetSteps, L, s0, flow, arc)));
  return arc;
}

TEST(FallSheets, EveryRoutineCurlsAQuarterArcOfRadiusThreeTowardTheViewer) {
  for (SheetKind kind : {SheetKind::Narrowing, SheetKind::Drifting, SheetKind::Flaring}) {
    SCOPED_TRACE(int(kind));
    const std::vector<SheetVertex> arc = Arc(kind, 0.3f, 0.2f, -1.0f);
    ASSERT_EQ(arc.size(), 38u) << "19 vertex pairs, 18 quads";
    for (size_t k = 0; k < arc.size(); k += 2) {
      const SheetVertex& right = arc[k];
      const SheetVertex& left = arc[k + 1];
      const int i = int(k / 2) + 1;
      EXPECT_GT(right.x, 0);
      EXPECT_FLOAT_EQ(left.x, -right.x);
      EXPECT_EQ(left.y, right.y);
      EXPECT_EQ(left.z, right.z);
      EXPECT_NEAR(std::hypot(right.y, right.z), 3, 1e-5f);
      // 4.5 degrees a step from the top, so the last pair lies at 85.5 degrees, nearly facing the viewer.
      EXPECT_NEAR(std::atan2(right.z, right.y) * 180 / 3.1415f, 4.5f * i, 1e-3f);
      EXPECT_FLOAT_EQ(right.t, i * 0.3f / 20 - 1.0f);
      EXPECT_EQ(left.t, right.t);
      EXPECT_FLOAT_EQ(right.s - left.s, 1);
    }
    EXPECT_GT(arc.back().z, 2.99f);
    EXPECT_LT(arc.back().y, 0.24f);
  }
}

TEST(FallSheets, NarrowAtTheTopOrFlaringAndTheFoamSlidesOnlyOnTheDriftingSheet) {
  const struct {
    SheetKind kind;
    float topWidth, bottomWidth;
    float rightS;  // the right vertex's texture S, with s0 = 0.7 and flow = -1
  } cases[] = {
      {SheetKind::Narrowing, 0.05f, 0.25f - 0.2f / 19, 1.7f},
      {SheetKind::Drifting, 0.05f, 0.25f - 0.2f / 19, 1.7f - 0.2f},
      {SheetKind::Flaring, 0.3f, 0.25f + 0.05f / 19, 1.0f},  // always the whole texture across
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    const std::vector<SheetVertex> arc = Arc(c.kind, 0.2f, 0.7f, -1.0f);
    EXPECT_FLOAT_EQ(arc.front().x, c.topWidth);
    EXPECT_FLOAT_EQ(arc[arc.size() - 2].x, c.bottomWidth);
    for (size_t k = 2; k < arc.size(); k += 2) {
      // Widening downward (Narrowing, Drifting) or narrowing toward 0.25 (Flaring), never crossing 0.
      if (c.kind == SheetKind::Flaring)
        EXPECT_LT(arc[k].x, arc[k - 2].x);
      else
        EXPECT_GT(arc[k].x, arc[k - 2].x);
      EXPECT_FLOAT_EQ(arc[k].s, c.rightS);
    }
  }
}

TEST(FallSheets, AShortBufferGetsWhatFitsAndNoMore) {
  SheetVertex buffer[11];
  buffer[10].x = 99;
  EXPECT_EQ(SheetArc(SheetKind::Narrowing, SheetSteps, 1, 0, 0, std::span(buffer, 10)), 10);
  EXPECT_EQ(buffer[10].x, 99);
  // A count of 1 has no inner step: nothing to draw.
  EXPECT_EQ(SheetArc(SheetKind::Flaring, 1, 1, 0, 0, buffer), 0);
}

TEST(FallPool, EachLayerFadesOutAtOneEdgeAndMovesItsTexture) {
  const float e = 7, A = 0.3f, flow = -1.0f;
  const auto in = PoolStrip(PoolFade::In, e, A, flow);
  const auto out = PoolStrip(PoolFade::Out, e, A, flow);
  const float su = -0.5f * std::cos(-0.75f), sv = 0.35f * std::sin(-1.5f);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    for (const auto* strip : {&in, &out}) {
      const PoolVertex& left = (*strip)[2 * k];
      const PoolVertex& right = (*strip)[2 * k + 1];
      EXPECT_FLOAT_EQ(left.x, -3.5f);
      EXPECT_FLOAT_EQ(right.x, 3.5f);
      EXPECT_FLOAT_EQ(left.y, (k - 1) * 3.5f);
      EXPECT_EQ(right.y, left.y);
      const bool clear = (strip == &in) ? k == 0 : k == 2;
      for (const PoolVertex* p : {&left, &right}) {
        EXPECT_FLOAT_EQ(p->a, clear ? 0 : A);
        EXPECT_FLOAT_EQ(p->r, clear ? 0 : 1);
        EXPECT_EQ(p->g, p->r);
        EXPECT_EQ(p->b, p->r);
      }
    }
    EXPECT_FLOAT_EQ(in[2 * k].s, su);
    EXPECT_FLOAT_EQ(in[2 * k + 1].s, 1 + su);
    EXPECT_FLOAT_EQ(in[2 * k].t, k + sv);
    EXPECT_EQ(in[2 * k + 1].t, in[2 * k].t);
    // The upper layer repeats its texture twice across and slides it diagonally.
    EXPECT_FLOAT_EQ(out[2 * k].s, -0.4f);
    EXPECT_FLOAT_EQ(out[2 * k + 1].s, 1.6f);
    EXPECT_FLOAT_EQ(out[2 * k].t, k - 0.5f);
  }
}

}  // namespace
